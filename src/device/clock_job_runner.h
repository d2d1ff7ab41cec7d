#pragma once
// One clock job at a time in the program. Every job starts here; a start while another
// job runs is refused, whatever asked for it, because the clock takes one conversation
// at a time and a programming run's prepared files and data folder must not change
// under it. The runner lives on the window thread: the running job's signals arrive
// here in the order the job made them, and Job_Ended comes last, after which the
// runner is free again.

#include "device/clock_job.h"

#include <QObject>
#include <QPointer>

class TMyThread;

class TClock_Job_Runner : public QObject
{
    Q_OBJECT
public:
    explicit TClock_Job_Runner(QObject* parent = nullptr);
    // Asks the running job to stop and waits for it: it may use things its owner is
    // about to free.
    ~TClock_Job_Runner() override;

    // From a start until the job's end has been handed on.
    bool Is_Running() const;
    // Starts the job on a worker of its own; false, and nothing started, while a job runs.
    bool Start(const TClock_Job_Input& input);
    // Waits until the running job's thread has ended; its end is still handed on later.
    void Wait();
    // Asks the running job to stop: it sends nothing more after the exchange under way
    // and ends as a failure, which is handed on as any end is. Nothing when none runs.
    void Request_Stop();

signals:
    void Progress(int position);
    void Address_Used(const QString& address);
    void Status_Read(const TClock_Status& status, int seconds_difference);
    // The runner is free again when this comes; `kind` is the job that ended.
    void Job_Ended(const TClock_Job_Outcome& outcome, TJob_Kind kind);

private:
    QPointer<TMyThread> Running;
};

// Why a job, a data folder change or a preparation is refused while a job runs.
QString Job_Running_Text(bool arabic);
