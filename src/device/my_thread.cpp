/*
 * Runs one clock job on its own thread and turns the job's callbacks into signals.
 */
#include "device/my_thread.h"

TMyThread::TMyThread(const TClock_Job_Input& input, QObject* parent) : QThread(parent), Input(input)
{
    // Signals queued to another thread copy their arguments, which needs these types registered.
    qRegisterMetaType<TClock_Status>();
    qRegisterMetaType<TClock_Job_Outcome>();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TMyThread::run()
{
    TClock_Job_Events events;
    events.Progress = [this](int position) { emit Progress(position); };
    events.Address_Used = [this](const QString& address) { emit Address_Used(address); };
    events.Status_Read = [this](const TClock_Status& status, int difference) { emit Status_Read(status, difference); };
    // The job polls this object's own flag, so Request_Stop reaches it while it runs.
    Input.Stop = &Stop;
    // Execute lets nothing escape, so the end signal always comes.
    const TClock_Job_Outcome outcome = TClock_Job(Input, events).Execute();
    emit Job_Ended(outcome);
}
