#pragma once

#include <QLoggingCategory>
#include <QString>

// Developer log categories, one per area of the program ("velmora.<area>").
Q_DECLARE_LOGGING_CATEGORY(lcStartup)
Q_DECLARE_LOGGING_CATEGORY(lcConfig)
Q_DECLARE_LOGGING_CATEGORY(lcStore)
Q_DECLARE_LOGGING_CATEGORY(lcSession)
Q_DECLARE_LOGGING_CATEGORY(lcContent)
Q_DECLARE_LOGGING_CATEGORY(lcApi)
Q_DECLARE_LOGGING_CATEGORY(lcState)
Q_DECLARE_LOGGING_CATEGORY(lcUi)
Q_DECLARE_LOGGING_CATEGORY(lcMedia)
Q_DECLARE_LOGGING_CATEGORY(lcReports)
Q_DECLARE_LOGGING_CATEGORY(lcSearch)

// The developer log: every message of the program goes to stderr and to a log file in the local
// data directory (a folder and file readable by this user only). Lines written before that
// directory is known are kept and written to the file when it opens. Registered secrets
// (configuration credentials, tokens) are masked wherever they appear in a line, whatever code
// wrote it; short codes (one-time passwords) are masked where they stand as a value.
namespace DeveloperLog {

// Installs the message handler; lines go to stderr and are buffered for the file.
void install();
// Opens (appending) "<directory>/logs/velmora.log" and writes the buffered lines to it.
bool openFile(const QString &directory);
QString filePath();
// Masks this text wherever it appears in a later log line. Short texts are ignored: masking
// a two-character value would garble ordinary words.
void addSecret(const QString &secret);
// Masks a short code (a one-time password) where it stands as a value in a later log line: a
// whole word after "=", ":" or a quote (otp=123456, "otp": "123456"). Masking its digits
// everywhere would garble timestamps, counts and ids that happen to contain them.
void addValueSecret(const QString &value);
// The masked form of a line (what the handler writes).
QString redact(QString line);
// Closes the file, forgets secrets and buffered lines and gives back the message handler it replaced (tests).
void resetForTesting();

} // namespace DeveloperLog
