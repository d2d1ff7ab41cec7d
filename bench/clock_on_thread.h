#pragma once
// The simulated clock answering from its own thread while a link blocks on the
// benchmark's thread, listening on a free loopback port.

#include "device/clock_simulator.h"

#include <QMetaObject>
#include <QThread>

struct TClock_On_Thread
{
    QThread Thread;
    TClock_Simulator* Simulator = new TClock_Simulator(TSimulator_Options{});
    quint16 Port = 0;

    TClock_On_Thread()
    {
        Simulator->moveToThread(&Thread);
        QObject::connect(&Thread, &QThread::finished, Simulator, &QObject::deleteLater);
        Thread.start();
        QMetaObject::invokeMethod(
            Simulator, [this] {
                Simulator->Listen(QStringLiteral("127.0.0.1"), 0);
                Port = Simulator->Port();
            },
            Qt::BlockingQueuedConnection);
    }
    ~TClock_On_Thread()
    {
        Thread.quit();
        Thread.wait();
    }
    TClock_On_Thread(const TClock_On_Thread&) = delete;
    TClock_On_Thread& operator=(const TClock_On_Thread&) = delete;
};
