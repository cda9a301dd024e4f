#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <QTemporaryDir>

#include <exception>
#include <memory>
#include <optional>

class ManualClock;

namespace TestSupport {

namespace detail {
// QCoro::waitFor never returns when the task throws (its helper coroutine ends before it quits
// the loop), so the failure is caught inside and thrown again by wait().
template <class T>
QCoro::Task<std::optional<T>> guarded(QCoro::Task<T> task, std::exception_ptr &error)
{
    try {
        co_return co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    co_return std::nullopt;
}
inline QCoro::Task<> guarded(QCoro::Task<> task, std::exception_ptr &error)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
}
} // namespace detail

// Runs a coroutine to its end on the current event loop; what it throws is thrown here.
template <class T>
T wait(QCoro::Task<T> &&task)
{
    std::exception_ptr error;
    auto result = QCoro::waitFor(detail::guarded(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}
inline void wait(QCoro::Task<> &&task)
{
    std::exception_ptr error;
    QCoro::waitFor(detail::guarded(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
}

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
