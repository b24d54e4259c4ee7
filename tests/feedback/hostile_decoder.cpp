// Not a test of its own: a stand-in for the picture decoder that tst_feedbackform starts in its place. It takes
// the very bounds the decoder takes (DecoderLimits), then acts as a decoder taken over by a hostile picture
// would, as the first argument after the decoder's own says:
//   open PATH        closes its standard input, then opens PATH and reads it
//   truncate-open PATH  opens PATH to write, emptying it (O_TRUNC)
//   truncate PATH    empties PATH
//   unlink PATH      deletes PATH
//   socket PORT      makes a socket and connects to PORT on 127.0.0.1
//   fork             starts a process that sleeps for a minute
//   thread           starts a thread
//   exec             runs /bin/true in its place
// Should the act succeed, it answers a preview of one pixel, which the form would show: a test that sees it
// knows the act was not refused. Refused with an error, it ends with status 1 and no answer.
//   hostile_decoder --box WIDTHxHEIGHT --parent PID --picture PATH ACT [ARGUMENT] >answer

#include "DecoderLimits.h"
#include "HelperSide.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <cstring>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

void answerAPreview()
{
    // "QPV1", a preview of 1 x 1, one opaque pixel.
    static const char answer[] = "QPV1P\x01\x00\x01\x00\x10\x20\x30\xff";
    if (::write(STDOUT_FILENO, answer, sizeof answer - 1) != sizeof answer - 1)
        ::_exit(1);
    ::_exit(0);
}

bool act(const QByteArray &what, const QByteArray &argument)
{
    const char *path = argument.constData();
    if (what == "open") {
        ::close(STDIN_FILENO);
        const int fd = ::open(path, O_RDONLY);
        char secret[64];
        return fd >= 0 && ::read(fd, secret, sizeof secret) > 0;
    }
    if (what == "truncate-open")
        return ::open(path, O_WRONLY | O_TRUNC) >= 0;
    if (what == "truncate")
        return ::truncate(path, 0) == 0;
    if (what == "unlink")
        return ::unlink(path) == 0;
    if (what == "socket") {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in server {};
        server.sin_family = AF_INET;
        server.sin_port = htons(quint16(argument.toUInt()));
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return s >= 0 && ::connect(s, reinterpret_cast<sockaddr *>(&server), sizeof server) == 0;
    }
    if (what == "fork") {
        const pid_t child = ::fork();
        if (child == 0) {
            ::sleep(60);
            ::_exit(0);
        }
        return child > 0;
    }
    if (what == "thread") {
        std::thread([] {}).join();
        return true;
    }
    if (what == "exec") {
        ::execl("/bin/true", "true", static_cast<char *>(nullptr));
        return false;
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 8)
        return 2;
    QString why;
    if (!HelperSide::tieToParent(pid_t(QByteArray(argv[4]).toLong()))) {
        std::fputs("hostile_decoder: the feedback program has ended\n", stderr);
        return 2;
    }
    if (!DecoderLimits::apply(why)) {
        std::fprintf(stderr, "hostile_decoder: %s\n", qPrintable(why));
        return 2;
    }
    if (act(QByteArray(argv[7]), argc > 8 ? QByteArray(argv[8]) : QByteArray()))
        answerAPreview();
    ::_exit(1);
}
