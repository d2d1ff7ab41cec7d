#pragma once
// The bare baselines the benchmarks measure the program against: what a minimal C
// program does for the same work, with no layer of ours (and no Qt) in between.
//   frames: a blocking POSIX TCP socket, each frame written and its reply's bytes read;
//   files:  copy_file_range into a new file, one syncfs for all of them at the end.

#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bare {

[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "bench: %s (errno %d)\n", what.c_str(), errno);
    std::exit(1);
}

// A connected blocking socket to 127.0.0.1:`port`; -1 when the connection fails.
inline int Connect_Loopback(unsigned short port)
{
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(handle);
        return -1;
    }
    return handle;
}

// Writes `frame` whole and reads exactly `reply_length` bytes; false on any failure.
inline bool Exchange(int handle, const QByteArray& frame, qsizetype reply_length)
{
    for (qsizetype done = 0; done < frame.size();) {
        const ssize_t put = ::write(handle, frame.constData() + done, std::size_t(frame.size() - done));
        if (put <= 0) {
            if (put < 0 && errno == EINTR)
                continue;
            return false;
        }
        done += put;
    }
    char buffer[4096];
    for (qsizetype got = 0; got < reply_length;) {
        const std::size_t want = std::size_t(std::min<qsizetype>(reply_length - got, qsizetype(sizeof buffer)));
        const ssize_t read = ::read(handle, buffer, want);
        if (read <= 0) {
            if (read < 0 && errno == EINTR)
                continue;
            return false;
        }
        got += read;
    }
    return true;
}

// Copies `from` to the new file `to` in the kernel; no sync.
inline void Copy_File(const char* from, const char* to)
{
    const int in = ::open(from, O_RDONLY | O_CLOEXEC);
    const int out = ::open(to, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (in < 0 || out < 0)
        Fail(std::string("cannot open ") + from + " or " + to);
    ssize_t copied = 0;
    while ((copied = ::copy_file_range(in, nullptr, out, nullptr, std::size_t(1) << 30, 0)) > 0) {
    }
    if (copied < 0)
        Fail(std::string("cannot copy to ") + to);
    ::close(in);
    ::close(out);
}

// Copies every file of `from` to `folder`/00001.<ext> ... , then one syncfs.
inline void Copy_Files_Synced_Once(const std::vector<std::string>& from, const std::string& folder,
                                   const std::string& extension)
{
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
        Fail("cannot make " + folder);
    char name[32];
    for (std::size_t i = 0; i < from.size(); ++i) {
        std::snprintf(name, sizeof name, "/%05zu.", i + 1);
        Copy_File(from[i].c_str(), (folder + name + extension).c_str());
    }
    const int handle = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0 || ::syncfs(handle) != 0)
        Fail("cannot sync " + folder);
    ::close(handle);
}

}  // namespace bare
