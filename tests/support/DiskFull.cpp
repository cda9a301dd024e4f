// Loaded into velmora-host with LD_PRELOAD, stands in for a full disk: while the file named by
// VELMORA_DISK_FULL_FLAG exists, every write to a file of the report store fails with ENOSPC,
// as the kernel answers when the disk has no room left. Removing the flag makes room again.
// Built without sanitizers: it is loaded before their runtime.
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/types.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

bool full(int fd)
{
    const char *flag = std::getenv("VELMORA_DISK_FULL_FLAG");
    if (!flag || ::access(flag, F_OK) != 0)
        return false;
    char link[64];
    char target[4096] = {};
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t length = ::readlink(link, target, sizeof target - 1);
    return length > 0 && std::strstr(target, "reports.sqlite") != nullptr;
}

template <class F>
F next(const char *name)
{
    return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" ssize_t write(int fd, const void *buffer, size_t count)
{
    if (full(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void *, size_t)>("write");
    return real(fd, buffer, count);
}

extern "C" ssize_t pwrite(int fd, const void *buffer, size_t count, off_t offset)
{
    if (full(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void *, size_t, off_t)>("pwrite");
    return real(fd, buffer, count, offset);
}

extern "C" ssize_t pwrite64(int fd, const void *buffer, size_t count, off64_t offset)
{
    if (full(fd)) {
        errno = ENOSPC;
        return -1;
    }
    static auto real = next<ssize_t (*)(int, const void *, size_t, off64_t)>("pwrite64");
    return real(fd, buffer, count, offset);
}
