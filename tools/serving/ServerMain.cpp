#include "ServerMain.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <atomic>
#include <chrono>
#include <thread>

namespace Serving {

namespace {
sigset_t stopSignals()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}
} // namespace

void blockStopSignals()
{
    const sigset_t set = stopSignals();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    // A client that goes away mid-answer must not end the server.
    std::signal(SIGPIPE, SIG_IGN);
}

bool serveUntilStopped(Listener &listener)
{
    // The signal is taken by a thread of its own with sigwait, so stopping runs as ordinary
    // code, not inside a signal handler.
    std::atomic<bool> stopping = false;
    std::atomic<bool> finished = false;
    std::thread waiter([&] {
        const sigset_t set = stopSignals();
        int signal = 0;
        sigwait(&set, &signal);
        if (finished)
            return;
        stopping = true;
        // A signal that came before the listener got going stops it once it runs.
        while (!listener.is_running() && !finished)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        listener.stop();
    });
    listener.listen_after_bind();
    finished = true;
    if (!stopping) {
        // The listener ended by itself: wake the waiter so it can be joined.
        pthread_kill(waiter.native_handle(), SIGTERM);
    }
    waiter.join();
    return stopping;
}

int serveToExitStatus(Listener &listener, const char *program)
{
    errno = 0;
    if (!serveUntilStopped(listener)) {
        const int error = errno;
        std::fprintf(stderr, "%s: stopped taking connections on its own%s%s\n", program, error ? ": " : "",
                     error ? std::strerror(error) : "");
        return kListenerFailed;
    }
    std::printf("%s stopped\n", program);
    std::fflush(stdout);
    return 0;
}

} // namespace Serving
