#include "device/clock_job_runner.h"

#include "device/my_thread.h"
#include "core/texts.h"

TClock_Job_Runner::TClock_Job_Runner(QObject* parent) : QObject(parent)
{
}

TClock_Job_Runner::~TClock_Job_Runner()
{
    Request_Stop();
    Wait();
}

bool TClock_Job_Runner::Is_Running() const
{
    return !Running.isNull();
}

void TClock_Job_Runner::Wait()
{
    if (Running)
        Running->wait();
}

void TClock_Job_Runner::Request_Stop()
{
    if (Running)
        Running->Request_Stop();
}

bool TClock_Job_Runner::Start(const TClock_Job_Input& input)
{
    if (Is_Running())
        return false;
    auto* job = new TMyThread(input);
    Running = job;
    // The job's signals come from its thread; received here they are queued to this one.
    connect(job, &TMyThread::Progress, this, &TClock_Job_Runner::Progress);
    connect(job, &TMyThread::Address_Used, this, &TClock_Job_Runner::Address_Used);
    connect(job, &TMyThread::Status_Read, this, &TClock_Job_Runner::Status_Read);
    const TJob_Kind kind = input.Pro_Type;
    connect(job, &TMyThread::Job_Ended, this, [this, job, kind](const TClock_Job_Outcome& outcome) {
        // The end signal is the job's last act: what is left of its thread ends at once.
        job->wait();
        if (Running == job)
            Running = nullptr;
        emit Job_Ended(outcome, kind);
    });
    job->start();
    return true;
}

QString Job_Running_Text(bool arabic)
{
    return Lang_Text(arabic, u"لا تزال عملية مع الساعة قيد التنفيذ. انتظر حتى تنتهي ثم أعد المحاولة.",
                     "A job with the clock is still running. Wait until it ends, then try again.");
}
