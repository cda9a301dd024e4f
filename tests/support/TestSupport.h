#pragma once

#include "util/BlockingWait.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class ManualClock;

namespace TestSupport {

// Runs a coroutine to its end on the current event loop and returns its result; a failure the
// coroutine throws is thrown here (blockingWait, util/BlockingWait.h).
template <class T>
T wait(QCoro::Task<T> &&task)
{
    return blockingWait(std::move(task));
}

inline void wait(QCoro::Task<> &&task) { blockingWait(std::move(task)); }

// Forgets what every process-wide manager holds (registry, store, configuration, session, content,
// clients, texts, clock, log); the sandbox does it on both ends.
void resetProcessState();

// A clean process state for one test: a temporary local data directory and asset folder copy
// when asked, the default configuration, an empty registry with a preferences file of its own.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();
    QString dir() const { return m_dir.path(); }
    QString path(const QString &relative) const;
    // Writes a text file below the sandbox (creating folders) and returns its path.
    QString writeFile(const QString &relative, const QByteArray &content) const;
    // Points the asset folder at a sandbox folder holding only the given configuration text
    // (no configuration file when the text is null).
    void useAssetFolderWithConfig(const QByteArray &configJson);
    // Installs a manual clock for the test and returns it.
    ManualClock &manualClock();

private:
    QTemporaryDir m_dir;
};

} // namespace TestSupport
