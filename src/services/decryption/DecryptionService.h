#pragma once

#include "util/Failure.h"

#include <QByteArray>
#include <QIODevice>
#include <QCoro/QCoroTask>
#include <QString>
#include <boost/json/object.hpp>

// The content cipher of the content drive (format: ContentCipher.h). Built once at start-up
// from the configuration's pass phrase and vector and used for every encrypted data file. The
// key and the vector never reach the log.
class DecryptionService {
public:
    // Derives the key and the initialisation vector and builds the cipher, in this order;
    // failures are logged.
    static QCoro::Task<> loadService();

    static void initCipherKey();
    static void setInitilizationVector();
    // Fails when the key or the vector is missing or of the wrong size; the cipher then stays
    // unbuilt and every decryption reports it.
    static void initDecryption();

    // The JSON object held by an encrypted data file, or the text of whatever went wrong
    // (Base64, length, padding, UTF-8, JSON, not an object, no cipher). Never fails itself.
    static QCoro::Task<Either<boost::json::object>> decrypt(const QString &text);
    // The same without waiting; safe on any thread once the cipher is built.
    static Either<boost::json::object> decryptNow(const QByteArray &text);
    // The same for the text read from `source` to its end, piece by piece: a class file of tens
    // of MB is decoded, decrypted and decoded as JSON in one pass, never held whole. A read
    // error is reported with the device's error text.
    static Either<boost::json::object> decryptNow(QIODevice &source);

    static void resetForTesting();
};
