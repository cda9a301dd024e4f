/*
 * Keeps one password as a single line of text holding the scrypt cost, salt and hash, and checks
 * later attempts against it. Both store and check derive the hash through scrypt(): store with a
 * new salt and the default cost, check with the salt and cost that parse reads back from the file.
 * setFromTerminal reads the password from standard input and hands it to store. Nothing is cached
 * between calls; the file is the only shared state. Failures while storing are thrown as Failure,
 * while a missing or unusable file makes check answer NotSet.
 */
#include "TeacherPassword.h"

#include "util/Failure.h"
#include "util/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/kdf.h>
#include <openssl/rand.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <optional>
#include <string>
#include <termios.h>
#include <unistd.h>

namespace TeacherPassword {

namespace {

// scrypt's cost: 2^15 × 8 × 128 bytes = 32 MB and about a tenth of a second per sign-in on a
// modest PC; the stored line names its own cost, so a later release may raise it.
struct Cost {
    quint64 n = quint64(1) << 15;
    quint32 r = 8;
    quint32 p = 1;
};
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray scrypt(const QByteArray &password, const QByteArray &salt, const Cost &cost)
{
    EVP_KDF *kdf = EVP_KDF_fetch(nullptr, "SCRYPT", nullptr);
    EVP_KDF_CTX *context = kdf ? EVP_KDF_CTX_new(kdf) : nullptr;
    // The context holds its own reference to the algorithm, so this one can go at once, also when
    // the context could not be made.
    EVP_KDF_free(kdf);
    if (!context)
        throw Failure(QStringLiteral("OpenSSL offers no scrypt"));
    // Copies, because the OSSL_PARAM constructors take pointers to non-const values.
    uint64_t n = cost.n;
    quint32 r = cost.r;
    quint32 p = cost.p;
    // The memory scrypt needs (128 × r × N, plus its buffers) with room; OpenSSL's default
    // ceiling of 32 MB would refuse the cost above.
    uint64_t maxMemory = 128 * quint64(r) * n * 2 + (quint64(1) << 20);
    // The entries point at the locals and the two byte arrays instead of copying them, so these
    // must live until EVP_KDF_derive returns. For N = 32768 and r = 8 the memory ceiling is 2 × 32
    // MiB + 1 MiB = 65 MiB.
    const OSSL_PARAM parameters[] = {
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_PASSWORD, const_cast<char *>(password.constData()), size_t(password.size())),
        OSSL_PARAM_construct_octet_string(OSSL_KDF_PARAM_SALT, const_cast<char *>(salt.constData()), size_t(salt.size())),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_N, &n),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_R, &r),
        OSSL_PARAM_construct_uint32(OSSL_KDF_PARAM_SCRYPT_P, &p),
        OSSL_PARAM_construct_uint64(OSSL_KDF_PARAM_SCRYPT_MAXMEM, &maxMemory),
        OSSL_PARAM_construct_end(),
    };
    QByteArray hash(kHashBytes, Qt::Uninitialized);
    const bool ok = EVP_KDF_derive(context, reinterpret_cast<unsigned char *>(hash.data()), size_t(hash.size()), parameters) == 1;
    EVP_KDF_CTX_free(context);
    if (!ok)
        throw Failure(QStringLiteral("scrypt failed"));
    return hash;
}

QString filePath(const QString &stateFolder) { return QDir(stateFolder).filePath(QLatin1String(kFileName)); }

// The stored line: "scrypt:<N>:<r>:<p>:<salt>:<hash>", salt and hash in Base64.
struct Stored {
    Cost cost;
    QByteArray salt;
    QByteArray hash;
};

std::optional<Stored> parse(const QByteArray &line)
{
    // Base64 contains no colon, so a well-formed line splits into exactly six parts.
    const QList<QByteArray> parts = line.trimmed().split(':');
    if (parts.size() != 6 || parts[0] != "scrypt")
        return std::nullopt;
    Stored stored;
    bool ok[3] = {};
    // The check below wants N to be a power of two, as scrypt does: 32768 & 32767 is 0, but 32769
    // & 32768 is not.
    stored.cost = {parts[1].toULongLong(&ok[0]), parts[2].toUInt(&ok[1]), parts[3].toUInt(&ok[2])};
    stored.salt = QByteArray::fromBase64(parts[4]);
    stored.hash = QByteArray::fromBase64(parts[5]);
    // Bounded, so a damaged file cannot make a sign-in take the machine's memory.
    const bool sane = ok[0] && ok[1] && ok[2] && stored.cost.n >= 2 && stored.cost.n <= (quint64(1) << 20) &&
                      (stored.cost.n & (stored.cost.n - 1)) == 0 && stored.cost.r >= 1 && stored.cost.r <= 32 &&
                      stored.cost.p >= 1 && stored.cost.p <= 16 && !stored.salt.isEmpty() && stored.hash.size() == kHashBytes;
    // A result always carries a hash of kHashBytes, which check relies on when it compares that
    // many bytes.
    return sane ? std::optional(stored) : std::nullopt;
}

// Reads errno, so call it before any other call that may change it.
QString reason() { return QString::fromLocal8Bit(std::strerror(errno)); }

} // namespace

void store(const QString &stateFolder, const QByteArray &password)
{
    if (password.size() < kMinimumLength)
        throw Failure(QStringLiteral("The password needs at least %1 characters").arg(kMinimumLength));
    PrivateFiles::makeDirectory(stateFolder);
    // A new salt each time, so storing the same password twice gives different lines.
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    if (RAND_bytes(reinterpret_cast<unsigned char *>(salt.data()), kSaltBytes) != 1)
        throw Failure(QStringLiteral("No randomness for the salt"));
    const Cost cost;
    const QByteArray line = "scrypt:" + QByteArray::number(cost.n) + ':' + QByteArray::number(cost.r) + ':' +
                            QByteArray::number(cost.p) + ':' + salt.toBase64() + ':' + scrypt(password, salt, cost).toBase64() + '\n';

    // Written beside its place and renamed over it, so a host that stops halfway keeps the old
    // password; created 0600 and never through a link planted in its place.
    const QString path = filePath(stateFolder);
    const QByteArray temporary = QFile::encodeName(path + QStringLiteral(".new"));
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Failure(QStringLiteral("%1: %2").arg(QFile::decodeName(temporary), reason()));
    // The data is flushed to disk before the rename, so the final name does not come to stand for
    // a file whose content was not yet written.
    const bool written = ::write(fd, line.constData(), size_t(line.size())) == line.size() && ::fsync(fd) == 0;
    // Taken before close, which may overwrite errno.
    const QString writeError = reason();
    ::close(fd);
    if (!written || ::rename(temporary.constData(), QFile::encodeName(path).constData()) != 0) {
        // A failed rename has set errno itself, and its text is needed before unlink can change
        // it.
        const QString error = written ? reason() : writeError;
        ::unlink(temporary.constData());
        throw Failure(QStringLiteral("%1: %2").arg(path, error));
    }
}

Check check(const QString &stateFolder, const QByteArray &password)
{
    QFile file(filePath(stateFolder));
    if (!file.exists())
        return Check::NotSet;
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velmora-host: the teacher's password cannot be read: %s\n", qPrintable(file.errorString()));
        return Check::NotSet;
    }
    // Ample room: with the default cost the line is 87 bytes long.
    const auto stored = parse(file.read(4096));
    if (!stored) {
        std::fprintf(stderr, "velmora-host: %s is damaged; set the password again (--set-teacher-password)\n",
                     qPrintable(file.fileName()));
        return Check::NotSet;
    }
    // Uses the cost from the file, not today's default, so lines stored with another cost still
    // match. Throws a Failure when the derivation fails.
    const QByteArray hash = scrypt(password, stored->salt, stored->cost);
    // CRYPTO_memcmp takes the same time wherever the first difference lies, so timing does not
    // tell how much of the hash agreed.
    return CRYPTO_memcmp(hash.constData(), stored->hash.constData(), size_t(kHashBytes)) == 0 ? Check::Match : Check::Mismatch;
}

namespace {

// One line from standard input, its line end removed; on a terminal the typing is not shown.
std::optional<QByteArray> readSecretLine(const char *prompt)
{
    const bool terminal = ::isatty(STDIN_FILENO);
    termios saved {};
    if (terminal) {
        // Prompts go to the error output, which keeps standard output for the final message.
        std::fprintf(stderr, "%s", prompt);
        std::fflush(stderr);
        ::tcgetattr(STDIN_FILENO, &saved);
        // Changes a copy, so that the saved settings can be put back as they were. TCSAFLUSH also
        // drops input typed ahead of the prompt.
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    std::string line;
    const bool got = bool(std::getline(std::cin, line));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fprintf(stderr, "\n");
    }
    // A last line without a line end still counts. An empty line is returned as an empty password,
    // which store then refuses as too short.
    if (!got && line.empty())
        return std::nullopt;
    // Input with CRLF line ends would otherwise leave a carriage return in the password.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QByteArray::fromStdString(line);
}

} // namespace

int setFromTerminal(const QString &stateFolder)
{
    const auto password = readSecretLine("Teacher password: ");
    if (!password) {
        std::fprintf(stderr, "velmora-host: no password given\n");
        return 2;
    }
    // Piped input is taken from a single line; only typing that cannot be seen needs the second
    // reading.
    if (::isatty(STDIN_FILENO)) {
        const auto again = readSecretLine("The same again: ");
        if (!again || *again != *password) {
            std::fprintf(stderr, "velmora-host: the two passwords differ; nothing changed\n");
            return 2;
        }
    }
    try {
        store(stateFolder, *password);
    } catch (const Failure &failure) {
        std::fprintf(stderr, "velmora-host: %s; nothing changed\n", failure.what());
        return 2;
    }
    std::printf("velmora-host: the teacher's password is set (%s)\n", qPrintable(filePath(stateFolder)));
    return 0;
}

} // namespace TeacherPassword
