#include "my_thread.h"

TMyThread::TMyThread(const TClock_Job_Input& input, QObject* parent) : QThread(parent), Input(input)
{
    qRegisterMetaType<TClock_Status>();
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

void TMyThread::run()
{
    TClock_Job_Events events;
    events.Progress = [this](int position) { emit Progress(position); };
    events.Address_Used = [this](const QString& address) { emit Address_Used(address); };
    events.Status_Read = [this](const TClock_Status& status, int difference) { emit Status_Read(status, difference); };
    TClock_Job job(Input, events);
    const bool succeeded = job.Execute();
    emit Job_Ended(succeeded);
}
