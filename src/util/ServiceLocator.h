#pragma once

#include <QObject>

#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

// The registry of process-wide singletons ("sl"), keyed by type. Each entry is created on its
// first lookup; the same instance is returned for the rest of the process and nothing is ever
// unregistered (the reset is for tests and for an orderly shutdown).
class ServiceLocator {
public:
    template <class T>
    void registerLazySingleton(std::function<std::unique_ptr<T>()> factory)
    {
        Entry entry;
        entry.factory = [factory = std::move(factory)]() -> Holder {
            std::unique_ptr<T> made = factory();
            T *raw = made.release();
            return Holder(raw, [](void *p) { delete static_cast<T *>(p); });
        };
        m_entries[std::type_index(typeid(T))] = std::move(entry);
    }

    // QObjects are made without a parent: the registry owns them.
    template <class T>
    void registerLazySingleton()
    {
        if constexpr (std::is_constructible_v<T, QObject *>)
            registerLazySingleton<T>([] { return std::make_unique<T>(nullptr); });
        else
            registerLazySingleton<T>([] { return std::make_unique<T>(); });
    }

    template <class T>
    bool isRegistered() const
    {
        return m_entries.contains(std::type_index(typeid(T)));
    }

    // The instance, created on first lookup. Fails loudly for a type that was never registered:
    // that is a programming error, not a run-time condition.
    template <class T>
    T &get()
    {
        return *static_cast<T *>(instance(std::type_index(typeid(T)), typeid(T).name()));
    }

    // Destroys every created instance, newest first, and forgets the registrations.
    void reset();

private:
    using Holder = std::unique_ptr<void, void (*)(void *)>;
    struct Entry {
        std::function<Holder()> factory;
        Holder instance{nullptr, [](void *) {}};
    };
    void *instance(std::type_index type, const char *name);

    std::unordered_map<std::type_index, Entry> m_entries;
    std::vector<std::type_index> m_creationOrder;
};

ServiceLocator &sl();
