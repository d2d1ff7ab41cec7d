#pragma once
// Runs a simulated clock on its own thread, so that a link blocking on the test's thread
// still gets its answers.

#include "clock-sim/clock_simulator.h"

#include <QThread>

#include <memory>

// A loopback port that was free a moment ago: nothing listens there, so a connection
// to it is refused. 0 when no port could be probed.
quint16 Closed_Port();

class TSimulator_Thread
{
public:
    explicit TSimulator_Thread(const TSimulator_Options& options);
    ~TSimulator_Thread();
    quint16 Port() const { return Listening_Port; }
    // The simulator's log and received image, read once the exchange is over.
    QStringList Log() const;
    TByte_Buffer Image() const;

private:
    QThread Thread;
    TClock_Simulator* Simulator;
    quint16 Listening_Port = 0;
};
