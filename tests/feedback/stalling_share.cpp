// Not a test of its own: a share that stops answering, for the tests of the feedback program (StallingShare).
// A FUSE file system of one file, mounted in a mount namespace of its own, so that nothing of it is seen
// outside this process but through /proc/PID/root, and it goes when the process goes.
//
//   stalling_share MOUNTPOINT NAME CONTENT-FILE
//
// It serves the file NAME with the bytes of CONTENT-FILE, answering every look at it at once, and reads too
// until it is told on its standard input:
//   stall    from now on reads of the file are never answered (the kernel keeps the reader waiting, whatever
//            signal it gets, as for a share whose server has gone); says "stalled"
// Each read it holds it says as "held". It says "ready" once mounted, or "unavailable: WHY" and ends with
// status 3 where FUSE cannot be used. At the end of its standard input, or killed, it ends, and the kernel
// ends every read it held with an error.

#define FUSE_USE_VERSION 34
#include <fuse_lowlevel.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sched.h>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr fuse_ino_t FileInode = 2;
// The file's details are kept by the kernel this long: they come back at once, whatever the reads do.
constexpr double DetailsSeconds = 3600;
constexpr time_t FileTime = 1700000000;

std::string fileName;
std::string content;
bool stalled = false;

void say(const char *line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

[[noreturn]] void unavailable(const std::string &why)
{
    std::printf("unavailable: %s\n", why.c_str());
    std::fflush(stdout);
    std::_Exit(3);
}

bool writeFile(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    ::close(fd);
    return written;
}

// A mount namespace of its own, as root, or else in a user namespace of its own where this user is root.
void enterNamespace()
{
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWNS) != 0) {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            unavailable(std::string("no mount namespace of its own: ") + std::strerror(errno));
        if (!writeFile("/proc/self/setgroups", "deny") || !writeFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1")
            || !writeFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
            unavailable(std::string("no user namespace of its own: ") + std::strerror(errno));
    }
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        unavailable(std::string("mounts cannot be made private: ") + std::strerror(errno));
}

void attributesOf(fuse_ino_t inode, struct stat &attributes)
{
    attributes = {};
    attributes.st_ino = inode;
    attributes.st_uid = ::getuid();
    attributes.st_gid = ::getgid();
    attributes.st_mtime = attributes.st_ctime = attributes.st_atime = FileTime;
    if (inode == FUSE_ROOT_ID) {
        attributes.st_mode = S_IFDIR | 0755;
        attributes.st_nlink = 2;
    } else {
        attributes.st_mode = S_IFREG | 0644;
        attributes.st_nlink = 1;
        attributes.st_size = off_t(content.size());
    }
}

void fsLookup(fuse_req_t request, fuse_ino_t parent, const char *name)
{
    if (parent != FUSE_ROOT_ID || fileName != name) {
        fuse_reply_err(request, ENOENT);
        return;
    }
    fuse_entry_param entry {};
    entry.ino = FileInode;
    entry.attr_timeout = entry.entry_timeout = DetailsSeconds;
    attributesOf(FileInode, entry.attr);
    fuse_reply_entry(request, &entry);
}

void fsGetattr(fuse_req_t request, fuse_ino_t inode, fuse_file_info *)
{
    if (inode != FUSE_ROOT_ID && inode != FileInode) {
        fuse_reply_err(request, ENOENT);
        return;
    }
    struct stat attributes;
    attributesOf(inode, attributes);
    fuse_reply_attr(request, &attributes, DetailsSeconds);
}

void fsOpen(fuse_req_t request, fuse_ino_t inode, fuse_file_info *file)
{
    if (inode != FileInode) {
        fuse_reply_err(request, EISDIR);
        return;
    }
    // Every read comes here, none from the kernel's cache.
    file->direct_io = 1;
    file->keep_cache = 0;
    fuse_reply_open(request, file);
}

void fsRead(fuse_req_t request, fuse_ino_t, size_t size, off_t offset, fuse_file_info *)
{
    if (stalled) {
        // Never answered: the request stays with this process until it ends.
        say("held");
        return;
    }
    const size_t from = std::min(size_t(offset), content.size());
    fuse_reply_buf(request, content.data() + from, std::min(size, content.size() - from));
}

void fsReaddir(fuse_req_t request, fuse_ino_t inode, size_t size, off_t offset, fuse_file_info *)
{
    if (inode != FUSE_ROOT_ID) {
        fuse_reply_err(request, ENOTDIR);
        return;
    }
    std::vector<char> buffer(size);
    size_t used = 0;
    const char *names[] = {".", "..", fileName.c_str()};
    const fuse_ino_t inodes[] = {FUSE_ROOT_ID, FUSE_ROOT_ID, FileInode};
    for (off_t entry = offset; entry < 3; ++entry) {
        struct stat attributes;
        attributesOf(inodes[entry], attributes);
        const size_t needed = fuse_add_direntry(request, buffer.data() + used, size - used, names[entry],
                                                &attributes, entry + 1);
        if (needed > size - used)
            break;
        used += needed;
    }
    fuse_reply_buf(request, buffer.data(), used);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fputs("usage: stalling_share MOUNTPOINT NAME CONTENT-FILE\n", stderr);
        return 2;
    }
    fileName = argv[2];
    std::ifstream source(argv[3], std::ios::binary);
    if (!source)
        unavailable(std::string("cannot read ") + argv[3]);
    content.assign(std::istreambuf_iterator<char>(source), std::istreambuf_iterator<char>());
    if (::access("/dev/fuse", R_OK | W_OK) != 0)
        unavailable(std::string("/dev/fuse: ") + std::strerror(errno));
    enterNamespace();

    fuse_lowlevel_ops operations {};
    operations.lookup = fsLookup;
    operations.getattr = fsGetattr;
    operations.open = fsOpen;
    operations.read = fsRead;
    operations.readdir = fsReaddir;
    char program[] = "stalling_share";
    char *arguments[] = {program, nullptr};
    fuse_args args = FUSE_ARGS_INIT(1, arguments);
    fuse_session *session = fuse_session_new(&args, &operations, sizeof operations, nullptr);
    if (!session)
        unavailable("libfuse cannot start a session");
    if (fuse_session_mount(session, argv[1]) != 0)
        unavailable(std::string("cannot mount at ") + argv[1]);
    say("ready");

    fuse_buf buffer {};
    std::string command;
    pollfd watched[] = {{fuse_session_fd(session), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    bool running = true;
    while (running && !fuse_session_exited(session)) {
        if (::poll(watched, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (watched[1].revents) {
            char c = 0;
            const ssize_t n = ::read(STDIN_FILENO, &c, 1);
            if (n <= 0) {
                running = false;
            } else if (c != '\n') {
                command += c;
            } else {
                if (command == "stall") {
                    stalled = true;
                    say("stalled");
                }
                command.clear();
            }
        }
        if (running && watched[0].revents) {
            const int received = fuse_session_receive_buf(session, &buffer);
            if (received == -EINTR || received == -EAGAIN)
                continue;
            if (received <= 0)
                break;
            fuse_session_process_buf(session, &buffer);
        }
    }
    // The reads held are ended by the kernel, with an error, as the connection goes.
    std::_Exit(0);
}
