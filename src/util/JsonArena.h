#pragma once

#include <boost/json/memory_resource.hpp>
#include <boost/json/storage_ptr.hpp>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <vector>

namespace Json {

// The memory of one large decoded document (a class file decodes to a tree of more than a
// hundred MB and a million nodes): values are carved one after the other out of big blocks and
// nothing is freed until the whole document goes. Decoding then costs no allocator work per
// value, and dropping the document frees a few blocks instead of a million nodes.
//
// Every value of the document holds the arena, and so does every copy made from one of them
// (Boost.JSON copies into the source's memory): the arena goes with the last of them. Hold
// catalogue JSON beyond the next catalogue load only as a copy into other memory
// (`boost::json::value(v, boost::json::storage_ptr())`) or as the program's own records, or the
// replaced document stays in memory.
//
// While the document is decoded only the decoding thread allocates, without a lock; once it is
// handed over (share()), allocations (copies) may come from any thread and take a lock.
//
// Blocks of 2 MB and more are asked of the system as huge pages where it offers them, and go
// back to a small process-wide pool when the arena goes: the next load of the catalogue reuses
// memory that is already mapped instead of faulting in a hundred MB page by page.
class Arena final : public boost::json::memory_resource {
public:
    // `textBytes`: the size of the JSON text, from which the first block is sized. `self`, when
    // given, receives the arena's address (make() needs it).
    explicit Arena(std::size_t textBytes, Arena **self = nullptr);
    ~Arena() override;
    Arena(const Arena &) = delete;
    Arena &operator=(const Arena &) = delete;

    // From now on any thread may allocate.
    void share() { m_shared.store(true, std::memory_order_release); }

    // A new arena for a document of `textBytes` of text, as the storage its values hold; `arena`
    // receives the arena itself (to share() it when decoded).
    static boost::json::storage_ptr make(std::size_t textBytes, Arena **arena);

    struct Block {
        char *data = nullptr;
        std::size_t size = 0;
        bool mapped = false; // from the system's page mapping (pooled), else from malloc
    };

private:
    void *do_allocate(std::size_t size, std::size_t align) override;
    void do_deallocate(void *, std::size_t, std::size_t) override {}
    bool do_is_equal(const boost::json::memory_resource &other) const noexcept override { return this == &other; }

    void *carve(std::size_t size, std::size_t align);

    std::vector<Block> m_blocks;
    char *m_next = nullptr;
    char *m_end = nullptr;
    std::size_t m_nextBlockSize;
    std::atomic<bool> m_shared{false};
    std::mutex m_mutex;
};

} // namespace Json

// Nothing is freed value by value: Boost.JSON may skip the calls.
template <>
struct boost::json::is_deallocate_trivial<Json::Arena> {
    static constexpr bool value = true;
};
