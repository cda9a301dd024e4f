#include "util/JsonArena.h"

#include <QtGlobal>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

namespace Json {

namespace {

constexpr std::size_t kMB = 1024 * 1024;
// Decoded JSON takes about four times the space of its text (each value 16 bytes, each member a
// key and a value, long texts apart).
constexpr std::size_t kTreePerTextByte = 4;
constexpr std::size_t kSmallestBlock = 16 * 1024;
constexpr std::size_t kLargestFirstBlock = 512 * kMB;
// Blocks from here on are mapped whole, in huge pages where the system offers them.
constexpr std::size_t kMappedBlock = 2 * kMB;
// What the pool keeps of released mapped blocks: about the class and search files of one more
// catalogue load of a large class (a 43 MB class file decodes to some 170 MB); beyond it,
// memory goes back to the system.
constexpr std::size_t kPoolLimit = 256 * kMB;

Arena::Block mapBlock(std::size_t size)
{
    size = (size + kMappedBlock - 1) / kMappedBlock * kMappedBlock;
#ifdef Q_OS_LINUX
    void *data = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (data == MAP_FAILED)
        throw std::bad_alloc();
    // A hundred MB faulted in page by page costs more than decoding into it.
    ::madvise(data, size, MADV_HUGEPAGE);
    return {static_cast<char *>(data), size, true};
#else
    void *data = std::malloc(size);
    if (!data)
        throw std::bad_alloc();
    return {static_cast<char *>(data), size, true};
#endif
}

void unmapBlock(const Arena::Block &block)
{
#ifdef Q_OS_LINUX
    ::munmap(block.data, block.size);
#else
    std::free(block.data);
#endif
}

// Released mapped blocks, kept for the next documents.
class BlockPool {
public:
    Arena::Block take(std::size_t size)
    {
        {
            std::lock_guard lock(m_mutex);
            // The smallest kept block that is large enough.
            auto best = m_blocks.end();
            for (auto it = m_blocks.begin(); it != m_blocks.end(); ++it) {
                if (it->size >= size && (best == m_blocks.end() || it->size < best->size))
                    best = it;
            }
            if (best != m_blocks.end()) {
                const Arena::Block block = *best;
                m_blocks.erase(best);
                m_kept -= block.size;
                return block;
            }
        }
        return mapBlock(size);
    }

    void give(const Arena::Block &block)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_kept + block.size <= kPoolLimit) {
                m_blocks.push_back(block);
                m_kept += block.size;
                return;
            }
        }
        unmapBlock(block);
    }

private:
    std::mutex m_mutex;
    std::vector<Arena::Block> m_blocks;
    std::size_t m_kept = 0;
};

BlockPool &pool()
{
    // Never destroyed: documents may outlive static destruction at exit.
    static auto *instance = new BlockPool;
    return *instance;
}

Arena::Block newBlock(std::size_t size)
{
    if (size >= kMappedBlock)
        return pool().take(size);
    void *data = std::malloc(size);
    if (!data)
        throw std::bad_alloc();
    return {static_cast<char *>(data), size, false};
}

} // namespace

Arena::Arena(std::size_t textBytes, Arena **self)
    : m_nextBlockSize(std::clamp(textBytes * kTreePerTextByte, kSmallestBlock, kLargestFirstBlock))
{
    if (self)
        *self = this;
}

Arena::~Arena()
{
    for (const Block &block : m_blocks) {
        if (block.mapped)
            pool().give(block);
        else
            std::free(block.data);
    }
}

boost::json::storage_ptr Arena::make(std::size_t textBytes, Arena **arena)
{
    // The shared storage holds the arena inside; the constructor tells where.
    return boost::json::make_shared_resource<Arena>(textBytes, arena);
}

void *Arena::carve(std::size_t size, std::size_t align)
{
    auto aligned = [&](char *at) {
        return reinterpret_cast<char *>((reinterpret_cast<std::uintptr_t>(at) + align - 1) & ~std::uintptr_t(align - 1));
    };
    char *at = m_next ? aligned(m_next) : nullptr;
    if (!at || at + size > m_end) {
        // A new block; the unused end of the current one stays unused.
        const Block block = newBlock(std::max(m_nextBlockSize, size + align));
        m_blocks.push_back(block);
        m_nextBlockSize = std::min(block.size * 2, kLargestFirstBlock);
        m_end = block.data + block.size;
        at = aligned(block.data);
    }
    m_next = at + size;
    return at;
}

void *Arena::do_allocate(std::size_t size, std::size_t align)
{
    if (!m_shared.load(std::memory_order_acquire))
        return carve(size, align);
    std::lock_guard lock(m_mutex);
    return carve(size, align);
}

} // namespace Json
