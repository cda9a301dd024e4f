#pragma once

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>
#include <utility>

// Runs a coroutine to its end from code that cannot await (main(), a benchmark's fixture, a
// test): a nested event loop turns until the task finishes, then its value is returned or the
// failure it threw is thrown here. Every blocking wait of the program goes through this.
//
// Why not QCoro::waitFor directly: with the QCoro of Debian 12 a task that throws never signals
// its end to waitFor, whose event loop then turns for ever; start-up, which runs its stages
// this way, would hang instead of failing. Here the task is awaited inside a wrapper that
// catches everything, and only the wrapper, which cannot throw, is waited for.
template <class T>
T blockingWait(QCoro::Task<T> &&task)
{
    std::exception_ptr error;
    std::optional<T> result;
    auto wrapper = [](QCoro::Task<T> inner, std::optional<T> &out, std::exception_ptr &failure) -> QCoro::Task<> {
        try {
            T value = co_await std::move(inner);
            out.emplace(std::move(value));
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(wrapper(std::move(task), result, error));
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void blockingWait(QCoro::Task<> &&task)
{
    std::exception_ptr error;
    auto wrapper = [](QCoro::Task<> inner, std::exception_ptr &failure) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (...) {
            failure = std::current_exception();
        }
    };
    QCoro::waitFor(wrapper(std::move(task), error));
    if (error)
        std::rethrow_exception(error);
}
