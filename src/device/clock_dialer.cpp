/*
 * Opens TCP connections with a time limit: the host's addresses are tried in turn on non-blocking
 * sockets until one connects. System_Dialer() offers the same through the dialer interface.
 */
#include "device/clock_dialer.h"

#include <QByteArray>
#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>

#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Never negative, since poll() would take a negative timeout as waiting without end.
int Left_Ms(const QElapsedTimer& timer, int timeout)
{
    return std::max(0, timeout - int(timer.elapsed()));
}

// True also on an error or hang-up, so the caller has to ask the socket how the connection ended.
bool Wait_Writable(int socket, int timeout_ms)
{
    pollfd entry{socket, POLLOUT, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, timeout_ms);
        if (ready > 0)
            return (entry.revents & (POLLOUT | POLLHUP | POLLERR)) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

class TSystem_Dialer : public TClock_Dialer
{
public:
    int Dial(const QString& host, quint16 port, int timeout_ms) const override { return Dial_Tcp(host, port, timeout_ms); }
};

}  // namespace

const TClock_Dialer& System_Dialer()
{
    // Holds no state of its own, so threads can share the one object.
    static const TSystem_Dialer dialer;
    return dialer;
}

int Dial_Tcp(const QString& host, quint16 port, int timeout_ms)
{
    // One timer covers the name lookup and all addresses: with 5000 ms allowed and 4000 used, the
    // next address waits at most 1000.
    QElapsedTimer timer;
    timer.start();
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray name = host.toUtf8();
    const QByteArray service = QByteArray::number(port);
    if (::getaddrinfo(name.constData(), service.constData(), &hints, &found) != 0 || found == nullptr)
        return -1;
    int connected = -1;
    for (addrinfo* entry = found; entry != nullptr && connected < 0; entry = entry->ai_next) {
        const int socket = ::socket(entry->ai_family, entry->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                                    entry->ai_protocol);
        if (socket < 0)
            continue;
        bool ok = ::connect(socket, entry->ai_addr, entry->ai_addrlen) == 0;
        if (!ok && errno == EINPROGRESS && Wait_Writable(socket, Left_Ms(timer, timeout_ms))) {
            int error = 0;
            socklen_t length = sizeof error;
            // A refused connection makes the socket writable too; only SO_ERROR being 0 means it
            // is connected.
            ok = ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
        }
        if (ok) {
            // Frames are small and each waits for its reply: send each at once.
            const int on = 1;
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
            connected = socket;
        } else {
            ::close(socket);
        }
    }
    ::freeaddrinfo(found);
    // The caller owns the socket and has to close it.
    return connected;
}
