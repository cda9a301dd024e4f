/*
 * Derives the data files' key and vector from the configuration, keeps them in one process-wide
 * state and turns encrypted text into JSON objects. Both decryptNow overloads give decryptObject a
 * function that feeds the text in, and the plain bytes flow from the cipher straight into the JSON
 * reader. The state has no lock, so loadService must have finished before other threads decrypt.
 */
#include "services/decryption/DecryptionService.h"

#include "config/ConfigReader.h"
#include "services/decryption/ContentCipher.h"
#include "util/Json.h"
#include "util/Log.h"

#include <algorithm>
#include <memory>

namespace {

struct CipherState {
    QByteArray key;
    QByteArray iv;
    bool built = false;
};

CipherState &cipher()
{
    static CipherState state;
    return state;
}

} // namespace

QCoro::Task<> DecryptionService::loadService()
{
    try {
        initCipherKey();
        setInitilizationVector();
        initDecryption();
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Content cipher:" << failureText(e);
    }
    co_return;
}

void DecryptionService::initCipherKey() { cipher().key = ContentCipher::deriveKey(ConfigReader::config().decpass); }

void DecryptionService::setInitilizationVector() { cipher().iv = ContentCipher::deriveIv(ConfigReader::config().initvector); }

void DecryptionService::initDecryption()
{
    auto &state = cipher();
    // Cleared first, so a throw below leaves the cipher unbuilt even when an earlier call had
    // succeeded.
    state.built = false;
    if (state.key.size() != ContentCipher::kKeySize)
        throw Failure(QStringLiteral("The content key is missing"));
    // deriveIv gives one byte per UTF-16 code unit, so a configured text of 15 characters is
    // refused here with size 15.
    if (state.iv.size() != ContentCipher::kBlockSize)
        throw Failure(QStringLiteral("The initialisation vector must have %1 characters, not %2")
                          .arg(ContentCipher::kBlockSize)
                          .arg(state.iv.size()));
    state.built = true;
}

namespace {

// Runs the cipher over the text that `feed` writes into it and decodes the plain bytes as JSON on
// the way. The cipher's verdict (Base64, length, padding) comes before the decoder's, whatever
// piece showed either first.
template <class Feed>
Either<boost::json::object> decryptObject(qint64 textBytes, Feed &&feed)
{
    const auto &state = cipher();
    if (!state.built)
        return std::unexpected(QStringLiteral("The content cipher is not initialised"));
    // Four Base64 characters carry three bytes: 1000 characters give an expected plain size of
    // 750. A negative size counts as 0.
    Json::ObjectReader json(std::size_t(std::max<qint64>(textBytes, 0)) / 4 * 3);
    // The sink holds a reference to json, so json is declared first and outlives the decryptor.
    ContentCipher::Decryptor decryptor(state.key, state.iv,
                                       [&json](const char *plain, std::size_t size) { json.write(plain, size); });
    if (auto fed = feed(decryptor); !fed)
        return std::unexpected(fed.error());
    // Must run before json.finish(), because it hands the last plain block to json.
    if (auto done = decryptor.finish(); !done)
        return std::unexpected(done.error());
    try {
        return json.finish();
    } catch (const std::exception &e) {
        return std::unexpected(failureText(e));
    }
}

} // namespace

Either<boost::json::object> DecryptionService::decryptNow(const QByteArray &text)
{
    return decryptObject(text.size(), [&text](ContentCipher::Decryptor &decryptor) -> Either<void> {
        // The result of write() is not needed here: finish() reports a broken text.
        decryptor.write(text.constData(), std::size_t(text.size()));
        return {};
    });
}

Either<boost::json::object> DecryptionService::decryptNow(QIODevice &source)
{
    return decryptObject(source.size(), [&source](ContentCipher::Decryptor &decryptor) -> Either<void> {
        // Pieces of a size that keeps each one's plain bytes in the cache while they are decoded.
        constexpr qint64 kPiece = 256 * 1024;
        auto piece = std::make_unique_for_overwrite<char[]>(kPiece);
        for (;;) {
            const qint64 read = source.read(piece.get(), kPiece);
            // A negative count is a read error, zero is the end of the text.
            if (read < 0)
                return std::unexpected(source.errorString());
            if (read == 0)
                return {};
            if (!decryptor.write(piece.get(), std::size_t(read)))
                return {}; // broken already; finish() says how
        }
    });
}

QCoro::Task<Either<boost::json::object>> DecryptionService::decrypt(const QString &text)
{
    co_return decryptNow(text.toUtf8());
}

// Back to an empty key and vector with built false, so decryptions return an error until the
// cipher is built again.
void DecryptionService::resetForTesting() { cipher() = CipherState{}; }
