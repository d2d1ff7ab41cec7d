#pragma once
// The worker that runs one clock job off the window thread. It frees itself when the
// job has ended; its signals reach the window in the order the job made them, and
// Job_Ended, with the job's outcome, comes last.

#include "clock_job.h"

#include <QThread>


class TMyThread : public QThread
{
    Q_OBJECT
public:
    explicit TMyThread(const TClock_Job_Input& input, QObject* parent = nullptr);

signals:
    void Progress(int position);
    void Address_Used(const QString& address);
    void Status_Read(const TClock_Status& status, int seconds_difference);
    void Job_Ended(const TClock_Job_Outcome& outcome);

protected:
    void run() override;

private:
    TClock_Job_Input Input;
};
