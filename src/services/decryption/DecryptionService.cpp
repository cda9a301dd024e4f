#include "services/decryption/DecryptionService.h"

#include "config/ConfigReader.h"
#include "services/decryption/ContentCipher.h"
#include "util/Json.h"
#include "util/Log.h"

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
    state.built = false;
    if (state.key.size() != ContentCipher::kKeySize)
        throw Failure(QStringLiteral("The content key is missing"));
    if (state.iv.size() != ContentCipher::kBlockSize)
        throw Failure(QStringLiteral("The initialisation vector must have %1 characters, not %2")
                          .arg(ContentCipher::kBlockSize)
                          .arg(state.iv.size()));
    state.built = true;
}

Either<boost::json::object> DecryptionService::decryptNow(const QByteArray &text)
{
    const auto &state = cipher();
    if (!state.built)
        return std::unexpected(QStringLiteral("The content cipher is not initialised"));
    auto plain = ContentCipher::decrypt(text, state.key, state.iv);
    if (!plain)
        return std::unexpected(plain.error());
    try {
        return Json::parseObject(*plain);
    } catch (const std::exception &e) {
        return std::unexpected(failureText(e));
    }
}

QCoro::Task<Either<boost::json::object>> DecryptionService::decrypt(const QString &text)
{
    co_return decryptNow(text.toUtf8());
}

void DecryptionService::resetForTesting() { cipher() = CipherState{}; }
