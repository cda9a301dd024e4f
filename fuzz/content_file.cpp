// The data files of a content drive: Base64 text of the AES encryption of a JSON object, read
// with the demo drive's key. The first byte of the input picks the form of the rest, the second
// way of reading it and the size of the pieces the text arrives in:
//  - bit 0 clear: the rest is the file's text as it lies on the drive; set: the rest is a plain
//    JSON text, encrypted here first (its decryption must give it back);
//  - bit 1 clear: the text is also decrypted piece by piece; set: its object is also decoded from
//    a device read to its end (each reader holds buffers of a few hundred KB, which the address
//    checks make slow to get; one second way per input keeps the runs brisk).
// Every way must agree with decrypting the whole text and decoding its object from memory, on the
// plain bytes and the object, or on the refusal and its text. A text that decrypts must decode to
// the object the plain text holds.

#include "FuzzSupport.h"

#include "config/ConfigReader.h"
#include "services/decryption/ContentCipher.h"
#include "services/decryption/DecryptionService.h"

#include <QBuffer>

using FuzzSupport::require;

namespace {

// The demo drive's pass phrase and vector (configuration/debug.json).
const QString kPassPhrase = QStringLiteral("velmora-demo-pass-phrase");
const QString kVector = QStringLiteral("vlm0demo0iv0016b");

QByteArray &key()
{
    static QByteArray bytes = ContentCipher::deriveKey(kPassPhrase);
    return bytes;
}

QByteArray &iv()
{
    static QByteArray bytes = ContentCipher::deriveIv(kVector);
    return bytes;
}

Either<QByteArray> decryptInPieces(const QByteArray &text, qsizetype piece)
{
    QByteArray plain;
    ContentCipher::Decryptor decryptor(key(), iv(), [&plain](const char *data, std::size_t size) {
        plain.append(data, qsizetype(size));
    });
    for (qsizetype at = 0; at < text.size(); at += piece)
        if (!decryptor.write(text.constData() + at, std::size_t(std::min(piece, text.size() - at))))
            break;
    if (auto done = decryptor.finish(); !done)
        return std::unexpected(done.error());
    return plain;
}

Either<QByteArray> checkText(const QByteArray &text, qsizetype piece, bool fromDeviceToo)
{
    const auto whole = ContentCipher::decrypt(text, key(), iv());
    const auto fromMemory = DecryptionService::decryptNow(text);
    if (!fromDeviceToo) {
        const auto pieces = decryptInPieces(text, piece);
        require(whole.has_value() == pieces.has_value(), "whole and piecewise decryption agree on success");
        if (whole)
            require(*whole == *pieces, "whole and piecewise decryption give the same bytes");
        else
            require(whole.error() == pieces.error(), "whole and piecewise decryption give the same refusal");
    } else {
        QBuffer device;
        device.setData(text);
        require(device.open(QIODevice::ReadOnly), "a buffer opens");
        const auto fromDevice = DecryptionService::decryptNow(device);
        require(fromMemory.has_value() == fromDevice.has_value(), "decoding from memory and from a device agree on success");
        if (fromMemory)
            require(*fromMemory == *fromDevice, "decoding from memory and from a device give the same object");
        else
            require(fromMemory.error() == fromDevice.error(), "decoding from memory and from a device give the same refusal");
    }

    if (!whole) {
        require(!fromMemory, "a text that does not decrypt gives no object");
        return whole;
    }
    std::optional<boost::json::object> direct;
    try {
        direct = Json::parseObject(*whole);
    } catch (const std::exception &) {
    }
    require(direct.has_value() == fromMemory.has_value(), "the object decoded on the way is there when the plain text holds one");
    if (direct)
        require(*direct == *fromMemory, "the object decoded on the way is the plain text's");
    return whole;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    Config config;
    config.decpass = kPassPhrase;
    config.initvector = kVector;
    ConfigReader::setConfigForTesting(config);
    DecryptionService::initCipherKey();
    DecryptionService::setInitilizationVector();
    DecryptionService::initDecryption();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const bool plainGiven = data[0] & 1;
    const bool fromDeviceToo = data[0] & 2;
    const qsizetype piece = 1 + (data[0] >> 2);
    const QByteArray rest = FuzzSupport::bytes(data + 1, size - 1);
    const auto plain = checkText(plainGiven ? ContentCipher::encrypt(rest, key(), iv()) : rest, piece, fromDeviceToo);
    if (plainGiven)
        require(plain && *plain == rest, "a plain text encrypted decrypts to itself");
    return 0;
}
