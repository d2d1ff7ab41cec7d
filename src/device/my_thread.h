#pragma once
// The worker that runs one clock job off the window thread. It frees itself when the
// job has ended; its signals reach the window in the order the job made them, and
// Job_Ended, with the job's outcome, comes last.

#include "device/clock_job.h"

#include <QThread>

#include <atomic>

class TMyThread : public QThread
{
    Q_OBJECT
public:
    explicit TMyThread(const TClock_Job_Input& input, QObject* parent = nullptr);
    // Asks the job to stop (from any thread); it ends within the exchange under way.
    void Request_Stop() { Stop.store(true); }

signals:
    void Progress(int position);
    void Address_Used(const QString& address);
    void Status_Read(const TClock_Status& status, int seconds_difference);
    void Job_Ended(const TClock_Job_Outcome& outcome);

protected:
    void run() override;

private:
    TClock_Job_Input Input;
    std::atomic<bool> Stop{false};
};
