#pragma once

#include "util/Failure.h"

#include <QByteArray>
#include <QString>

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

} // namespace ContentCipher
