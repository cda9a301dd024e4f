// The driver of a fuzz target in the ordinary build, where libFuzzer is not at hand: it replays
// every seed of the target's corpus and every kept regression input, then mutates the seeds at
// random for a given number of seconds. No coverage guidance; it is the regression run of the
// test suite, so an input that crashed a target once keeps being tried. The deep runs are
// libFuzzer's (scripts/fuzz).
//
//   fuzz_<target> [--seconds N] [--seed S] [file…]
//
// With files, only those are run (to reproduce a failure). The seed of the random mutations is
// printed first; the same seed and the same corpus give the same inputs. When an input makes
// the target crash or abort, its bytes are written to FUZZ_CRASH_DIR/<target>-crash before the
// process dies, so the failure can be replayed and kept as a regression input.

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int *argc, char ***argv);

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Inputs grow by insertion; past this they only shrink or change.
constexpr size_t kMaxInput = 64 * 1024;

// The input being run, for the signal handler. Written before each run.
const Bytes *g_current = nullptr;
char g_crashPath[4096];

void writeCurrentInput(int)
{
    if (g_current) {
        const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            const uint8_t *p = g_current->data();
            size_t left = g_current->size();
            while (left > 0) {
                const ssize_t n = ::write(fd, p, left);
                if (n <= 0)
                    break;
                p += n;
                left -= size_t(n);
            }
            ::close(fd);
            static const char note[] = "\nfuzz: the failing input was written to ";
            (void)!::write(2, note, sizeof note - 1);
            (void)!::write(2, g_crashPath, std::strlen(g_crashPath));
            (void)!::write(2, "\n", 1);
        }
    }
}

void onFatalSignal(int signal)
{
    writeCurrentInput(signal);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

Bytes readFile(const fs::path &path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> filesIn(const fs::path &dir)
{
    std::vector<fs::path> files;
    std::error_code error;
    if (!fs::is_directory(dir, error))
        return files;
    for (const auto &entry : fs::directory_iterator(dir))
        if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// The tokens of a libFuzzer dictionary: one quoted text per line, \" \\ and \xNN escapes.
std::vector<Bytes> readDictionary(const fs::path &path)
{
    std::vector<Bytes> tokens;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        const auto open = line.find('"');
        const auto close = line.rfind('"');
        if (line.empty() || line.front() == '#' || open == std::string::npos || close <= open)
            continue;
        Bytes token;
        for (size_t i = open + 1; i < close; ++i) {
            if (line[i] == '\\' && i + 1 < close) {
                ++i;
                if (line[i] == 'x' && i + 2 < close) {
                    token.push_back(uint8_t(std::stoi(line.substr(i + 1, 2), nullptr, 16)));
                    i += 2;
                    continue;
                }
            }
            token.push_back(uint8_t(line[i]));
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

void run(const Bytes &input)
{
    g_current = &input;
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_current = nullptr;
}

class Mutator {
public:
    Mutator(uint64_t seed, std::vector<Bytes> pool, std::vector<Bytes> dictionary)
        : m_random(seed), m_pool(std::move(pool)), m_dictionary(std::move(dictionary))
    {
        if (m_pool.empty())
            m_pool.push_back(Bytes{});
    }

    Bytes next()
    {
        Bytes input = m_pool[below(m_pool.size())];
        const size_t steps = 1 + below(8);
        for (size_t i = 0; i < steps; ++i)
            mutate(input);
        if (input.size() > kMaxInput)
            input.resize(kMaxInput);
        return input;
    }

private:
    size_t below(size_t n) { return n == 0 ? 0 : size_t(m_random() % n); }

    void mutate(Bytes &input)
    {
        switch (below(8)) {
        case 0: // flip one bit
            if (!input.empty())
                input[below(input.size())] ^= uint8_t(1u << below(8));
            break;
        case 1: { // one byte to a value that often marks a boundary
            static constexpr uint8_t kInteresting[] = {0, 1, 0x7f, 0x80, 0xff, '"', '{', '}', '[', ']', ',', ':', '0', '-'};
            if (!input.empty())
                input[below(input.size())] = kInteresting[below(sizeof kInteresting)];
            break;
        }
        case 2: // insert a random byte
            input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)), uint8_t(m_random()));
            break;
        case 3: { // delete a run
            if (input.empty())
                break;
            const size_t at = below(input.size());
            const size_t n = 1 + below(std::min<size_t>(input.size() - at, 64));
            input.erase(input.begin() + std::ptrdiff_t(at), input.begin() + std::ptrdiff_t(at + n));
            break;
        }
        case 4: // copy a chunk of this or another input to a random place
        case 5: {
            const Bytes &source = below(2) ? input : m_pool[below(m_pool.size())];
            if (source.empty())
                break;
            const size_t from = below(source.size());
            const size_t n = 1 + below(std::min<size_t>(source.size() - from, 256));
            const Bytes chunk(source.begin() + std::ptrdiff_t(from), source.begin() + std::ptrdiff_t(from + n));
            input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)), chunk.begin(), chunk.end());
            break;
        }
        case 6: // a dictionary token
        case 7: {
            if (m_dictionary.empty())
                break;
            const Bytes &token = m_dictionary[below(m_dictionary.size())];
            input.insert(input.begin() + std::ptrdiff_t(below(input.size() + 1)), token.begin(), token.end());
            break;
        }
        }
    }

    std::mt19937_64 m_random;
    std::vector<Bytes> m_pool;
    std::vector<Bytes> m_dictionary;
};

} // namespace

int main(int argc, char **argv)
{
    double seconds = 0;
    uint64_t seed = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    std::vector<fs::path> only;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (arg == "--seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else
            only.emplace_back(arg);
    }

    const std::string target = FUZZ_TARGET_NAME;
    fs::create_directories(FUZZ_CRASH_DIR);
    std::snprintf(g_crashPath, sizeof g_crashPath, "%s/%s-crash", FUZZ_CRASH_DIR, target.c_str());
    for (const int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(signal, onFatalSignal);

    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);

    if (!only.empty()) {
        for (const auto &path : only) {
            std::printf("fuzz %s: running %s\n", target.c_str(), path.c_str());
            run(readFile(path));
        }
        return 0;
    }

    std::vector<Bytes> pool;
    for (const auto *dir : {FUZZ_CORPUS_DIR, FUZZ_REGRESSION_DIR})
        for (const auto &path : filesIn(dir))
            pool.push_back(readFile(path));
    for (const auto &input : pool)
        run(input);
    std::printf("fuzz %s: %zu seeds and regression inputs passed\n", target.c_str(), pool.size());

    std::printf("fuzz %s: mutating for %g s with --seed %llu\n", target.c_str(), seconds, (unsigned long long)seed);
    std::fflush(stdout);
    Mutator mutator(seed, std::move(pool), readDictionary(FUZZ_DICTIONARY));
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    unsigned long long runs = 0;
    while (std::chrono::steady_clock::now() < end) {
        // Checking the clock is cheap next to a run, but there is no need to do it every time.
        for (int i = 0; i < 16; ++i, ++runs)
            run(mutator.next());
    }
    std::printf("fuzz %s: %llu mutated inputs passed\n", target.c_str(), runs);
    return 0;
}
