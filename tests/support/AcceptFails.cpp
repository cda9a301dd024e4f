// Loaded into a server with LD_PRELOAD, stands in for a machine short of memory: every accept()
// fails with ENOMEM, as it may under memory pressure, so a test sees what the server does when
// its listener dies on its own. Built without sanitizers: it is loaded before their runtime.
#include <cerrno>
#include <sys/socket.h>

extern "C" int accept(int, sockaddr *, socklen_t *)
{
    errno = ENOMEM;
    return -1;
}

extern "C" int accept4(int, sockaddr *, socklen_t *, int)
{
    errno = ENOMEM;
    return -1;
}
