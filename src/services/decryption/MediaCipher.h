#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include <array>
#include <optional>

// The cipher of the media files of a content drive (videos and audio books), made so that a
// server can answer any byte range of the plain file without decrypting from the start:
//
//   offset 0  "VLMM"                       magic
//          4  0x01                         format version
//          5  16 bytes                     initial counter block
//         21  8 bytes                      key check: SHA-256(key ‖ "velmora media key check")[0..8)
//         29  AES-256-CTR(plain file)      same length as the plain file
//
// The counter block of plain byte offset o is the initial counter plus o / 16 (a 128-bit
// big-endian sum), as AES-CTR counts. The initial counter is derived from the key and the plain
// bytes, so encrypting the same file twice gives the same bytes (a drive can be rebuilt and
// compared) while two different files never share a counter stream.
//
// The media key is SHA-256 of a fixed label and the pass phrase, deliberately different from
// the data-file key (ContentCipher), so the two ciphers never share a key.
namespace MediaCipher {

constexpr qint64 kHeaderSize = 29;

QByteArray deriveKey(const QString &passPhrase);

// Whether the file starts with the format's magic and version.
bool isMediaFile(const QString &path);
// Whether stored bytes (the start of a file) begin with the format's magic and version.
bool isMediaHeader(QByteArrayView head);

// Writes the encrypted form of plainPath to encryptedPath. Fails with a text on I/O errors.
void encryptFile(const QString &plainPath, const QString &encryptedPath, const QByteArray &key);

// Turns stored bytes of an encrypted media file into plain bytes, wherever they come from (a
// local file, a range fetched from another machine). Holds no file; safe to share between
// threads once made.
class Decryptor {
public:
    // From the first kHeaderSize stored bytes; fails with a text naming `name` when they are not
    // this format's header or the file was encrypted with another key.
    Decryptor(QByteArrayView header, const QByteArray &key, const QString &name);

    // Decrypts in place `length` stored bytes that hold the plain bytes from plainOffset on.
    void apply(qint64 plainOffset, char *data, qint64 length) const;

private:
    QByteArray m_key;
    std::array<unsigned char, 16> m_counter{};
};

// Reads plain bytes from an encrypted media file at any offset.
class Reader {
public:
    // Opens the file and checks its header and that it was encrypted with this key; fails with
    // a text otherwise.
    Reader(const QString &path, const QByteArray &key);

    // Size of the plain file.
    qint64 size() const { return m_size; }
    // Plain bytes [offset, offset + length), cut at the end of the file; fails on I/O errors.
    QByteArray read(qint64 offset, qint64 length);

private:
    QFile m_file;
    std::optional<Decryptor> m_decryptor;
    qint64 m_size = 0;
};

} // namespace MediaCipher
