#pragma once

#include "util/Failure.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>

// The cipher of the data files of a content drive. A file is the Base64 text (RFC 4648) of the
// AES-256-CBC encryption, with PKCS#7 padding, of the file's UTF-8 JSON text; it carries no
// header, no initialisation vector and no authentication tag. Both directions live here so the
// publisher's tool writes exactly what the program reads.
namespace ContentCipher {

constexpr int kKeySize = 32;
constexpr int kBlockSize = 16;

// The 32 key bytes: the first 32 characters of the lowercase hexadecimal SHA-256 digest of the
// pass phrase's UTF-8 bytes, taken as bytes (so only "0"-"9" and "a"-"f" occur).
QByteArray deriveKey(const QString &passPhrase);
// The initialisation vector: the low 8 bits of each UTF-16 code unit of the configured text.
QByteArray deriveIv(const QString &initVector);

// Base64 of the encrypted, padded bytes. Fails when the key or the vector has the wrong size.
QByteArray encrypt(const QByteArray &plain, const QByteArray &key, const QByteArray &iv);
// The plain bytes of a Base64 cipher text, or a text naming what is wrong with it (not Base64,
// a length that is not a multiple of 16, bad padding, a wrong key size).
Either<QByteArray> decrypt(const QByteArray &base64, const QByteArray &key, const QByteArray &iv);

// The same decryption for a text that arrives in pieces of any size (a data file as it is read):
// the plain bytes are handed to the sink as they come, except the last block, which waits for
// the padding check in finish(). Class files run to tens of MB; this way neither the whole text
// nor the whole plain file is ever held, and each piece is decoded, decrypted and consumed while
// it is in the processor's cache.
//
// What is wrong with a text is reported in a fixed order, whichever piece shows it first: a
// wrong key size, then Base64 anywhere in the text, then the length, then the padding. So a
// sink that judges the plain bytes (the JSON decoder) must keep its own verdict until finish()
// has passed.
class Decryptor {
public:
    using Sink = std::function<void(const char *plain, std::size_t size)>;

    Decryptor(const QByteArray &key, const QByteArray &iv, Sink sink);
    ~Decryptor();
    Decryptor(const Decryptor &) = delete;
    Decryptor &operator=(const Decryptor &) = delete;

    // Takes the next piece of the Base64 text. False once the text is known to be broken; the
    // rest need not be written then.
    bool write(const char *text, std::size_t size);
    // Ends the text, hands the last plain bytes to the sink, and tells what is wrong, if anything.
    Either<void> finish();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace ContentCipher
