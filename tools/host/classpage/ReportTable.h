#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <span>
#include <variant>
#include <vector>

// One table of the class page as the host builds it: the page draws it from its JSON and the
// export writes it as CSV, so both show the same columns, headed in the teacher's language.
namespace ClassPage {

enum class Language { English, Hindi };
// "hi" is Hindi; anything else English.
Language languageNamed(const QString &code);

// What a column holds, which decides how the page shows it and how the export writes it.
enum class Kind {
    Text,
    Count,    // a whole number
    Minutes,  // a duration held in milliseconds, shown and exported in minutes
    Percent,  // a whole per cent, or empty
    DateTime, // milliseconds since the epoch, exported in the host's local time
    Day,      // a date, "yyyy-MM-dd"
    Status,   // a practice topic's state: one of the codes of statusLabel
};

struct Column {
    const char *key;
    Kind kind;
    const char *english;
    const char *hindi;
};

// Empty, a text, or a whole number.
using Cell = std::variant<std::monostate, QString, qint64>;

struct Table {
    std::span<const Column> columns;
    std::vector<std::vector<Cell>> rows;
    // Per row, what the page needs to open it (a pupil, a subject); never exported.
    std::vector<QJsonObject> links;
};

// A practice topic's state ("mastered", "struggling", "practising") in a language.
QString statusLabel(const QString &code, Language language);
// Every status code's labels, for the page.
QJsonObject statusLabels();

QJsonObject toJson(const Table &table);

// The table as a spreadsheet opens it: UTF-8 with a byte order mark (so that Excel reads the
// Devanagari names as they are), CRLF line ends, one header line in the language, numbers
// written as plain numbers (minutes with one decimal), texts quoted where they must be.
QByteArray toCsv(const Table &table, Language language);

// A text cell as a spreadsheet will not run it: a name a pupil's PC sent that begins with "=",
// "+", "-", "@" or a control character would be taken for a formula, so it gets a leading "'".
QString spreadsheetSafe(const QString &text);

// The value of a Content-Disposition header that offers the file under `name` (any language):
// an ASCII stand-in for old clients and the name itself, percent-encoded.
std::string attachmentHeader(const QString &name);
// A name's part for a file name: letters, digits and marks kept (Devanagari too), the rest "-".
QString fileNamePart(const QString &text);

} // namespace ClassPage
