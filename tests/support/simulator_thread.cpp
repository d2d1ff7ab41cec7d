/*
 * Hosts the simulator on a worker thread's event loop and reaches it through blocking queued
 * calls, so the port is set once the constructor returns.
 */
#include "simulator_thread.h"

#include <QMetaObject>
#include <QTcpServer>

quint16 Closed_Port()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

TSimulator_Thread::TSimulator_Thread(const TSimulator_Options& options) : Simulator(new TClock_Simulator(options))
{
    Simulator->moveToThread(&Thread);
    // The simulator has to be deleted on the thread it lives on, so its deletion hangs on that
    // thread's end.
    QObject::connect(&Thread, &QThread::finished, Simulator, &QObject::deleteLater);
    Thread.start();
    QMetaObject::invokeMethod(
        Simulator, [this] {
            Simulator->Listen(QStringLiteral("127.0.0.1"), 0);
            Listening_Port = Simulator->Port();
        },
        Qt::BlockingQueuedConnection);
}

TSimulator_Thread::~TSimulator_Thread()
{
    Thread.quit();
    Thread.wait();
}

QStringList TSimulator_Thread::Log() const
{
    QStringList log;
    // Copies on the worker while the caller waits, so the log cannot change midway.
    QMetaObject::invokeMethod(Simulator, [&] { log = Simulator->Log; }, Qt::BlockingQueuedConnection);
    return log;
}

TByte_Buffer TSimulator_Thread::Image() const
{
    TByte_Buffer image;
    QMetaObject::invokeMethod(Simulator, [&] { image = Simulator->Image; }, Qt::BlockingQueuedConnection);
    return image;
}
