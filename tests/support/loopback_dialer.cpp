#include "loopback_dialer.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QThread>
#include <QMutexLocker>
#include <QTest>

bool Is_Loopback_Host(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    // Only a literal address: a name is never looked up here.
    return address.setAddress(host) && address.isLoopback();
}

namespace {

void Fail_For(const QString& host)
{
    QTest::qFail(qPrintable(QStringLiteral("the clock's link was asked to dial %1, which is not loopback").arg(host)),
                 __FILE__, __LINE__);
}

}  // namespace

TLoopback_Dialer::~TLoopback_Dialer()
{
    // Addresses asked for on a job's thread: the test hears of them here.
    for (const QString& host : std::as_const(Refused_Hosts)) {
        if (!Expected.contains(host) && !Reported.contains(host))
            Fail_For(host);
    }
}

int TLoopback_Dialer::Dial(const QString& host, quint16 port, int timeout_ms) const
{
    {
        const QMutexLocker locker(&Lock);
        Asked_Hosts << host;
        if (!Is_Loopback_Host(host)) {
            Refused_Hosts << host;
            // On the test's own thread the test fails at once, where the link was built.
            if (!Expected.contains(host) && QCoreApplication::instance()
                && QThread::currentThread() == QCoreApplication::instance()->thread()) {
                Reported << host;
                Fail_For(host);
            }
            return -1;
        }
    }
    return Dial_Tcp(host, port, timeout_ms);
}

void TLoopback_Dialer::Expect(const QString& host)
{
    const QMutexLocker locker(&Lock);
    Expected << host;
}

QStringList TLoopback_Dialer::Asked() const
{
    const QMutexLocker locker(&Lock);
    return Asked_Hosts;
}

QStringList TLoopback_Dialer::Not_Dialled() const
{
    const QMutexLocker locker(&Lock);
    return Refused_Hosts;
}

const TLoopback_Dialer& Shared_Loopback_Dialer()
{
    static const TLoopback_Dialer dialer;
    return dialer;
}
