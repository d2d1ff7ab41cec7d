#pragma once
// The dialer every test hands to the clock's link: it dials loopback addresses for real
// (the simulated clock) and never any other. Another address is noted and answered like
// a clock that does not answer; unless the test said it expects that address (the
// fallback of an empty box, say), the test fails: at once when the link runs on the
// test's thread, else when the dialer goes.

#include "device/clock_dialer.h"

#include <QMutex>
#include <QString>
#include <QStringList>

// 127.0.0.0/8, ::1 and "localhost".
bool Is_Loopback_Host(const QString& host);

class TLoopback_Dialer : public TClock_Dialer
{
public:
    TLoopback_Dialer() = default;
    // Fails the running test for every address asked for that is neither loopback nor expected.
    ~TLoopback_Dialer() override;
    TLoopback_Dialer(const TLoopback_Dialer&) = delete;
    TLoopback_Dialer& operator=(const TLoopback_Dialer&) = delete;

    int Dial(const QString& host, quint16 port, int timeout_ms) const override;

    // Addresses the test means the link to ask for; they are not dialled either.
    void Expect(const QString& host);
    // Every host asked for, in order, and those of them not dialled.
    QStringList Asked() const;
    QStringList Not_Dialled() const;

private:
    mutable QMutex Lock;
    mutable QStringList Asked_Hosts;
    mutable QStringList Refused_Hosts;
    mutable QStringList Reported;
    QStringList Expected;
};

// One dialer for the whole test program, for inputs built by helpers that outlive a test
// function; links that run on the test's thread fail the test at once through it.
const TLoopback_Dialer& Shared_Loopback_Dialer();
