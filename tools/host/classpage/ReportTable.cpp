/*
 * Turns a table of typed cells into the two forms the class page hands out: JSON for drawing,
 * through toJson, and CSV for export, through toCsv. In both, a cell is read by its position, and
 * the column at the same position says what its number or text means. JSON passes raw values on,
 * while CSV converts them and resolves status codes in one language. The remaining functions make
 * texts fit for spreadsheets, file names and download headers.
 */
#include "ReportTable.h"

#include <QDateTime>
#include <QStringList>
#include <QJsonArray>
#include <QUrl>

namespace ClassPage {

Language languageNamed(const QString &code) { return code == QLatin1String("hi") ? Language::Hindi : Language::English; }

namespace {

struct StatusText {
    const char *code;
    const char *english;
    const char *hindi;
};
constexpr StatusText kStatuses[] = {
    {"mastered", "Mastered", "महारत प्राप्त"},
    {"struggling", "Struggling", "कठिनाई में"},
    {"practising", "Practising", "अभ्यास जारी"},
};

// The switch has no default, so a compiler can warn when a new Kind lacks its name here.
const char *kindName(Kind kind)
{
    switch (kind) {
    case Kind::Text: return "text";
    case Kind::Count: return "count";
    case Kind::Minutes: return "minutes";
    case Kind::Percent: return "percent";
    case Kind::DateTime: return "datetime";
    case Kind::Day: return "day";
    case Kind::Status: return "status";
    }
    return "text";
}

QJsonValue jsonOf(const Cell &cell)
{
    if (const auto *text = std::get_if<QString>(&cell))
        return *text;
    // JSON numbers are doubles, exact for whole numbers up to 2^53; milliseconds since the epoch
    // stay far below that.
    if (const auto *number = std::get_if<qint64>(&cell))
        return double(*number);
    return QJsonValue::Null;
}

QString quoted(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    // Inner quotes are doubled before the outer pair is added: a "b" becomes "a ""b""".
    return u'"' + QString(text).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString csvOf(const Cell &cell, Kind kind, Language language)
{
    if (std::holds_alternative<std::monostate>(cell))
        return {};
    // The order matters: the label is looked up by its bare code, then the apostrophe is added,
    // and quoting comes last so that the apostrophe lands inside the quotes.
    if (const auto *text = std::get_if<QString>(&cell))
        return quoted(spreadsheetSafe(kind == Kind::Status ? statusLabel(*text, language) : *text));
    const qint64 number = std::get<qint64>(cell);
    switch (kind) {
    case Kind::Minutes:
        // 90000 ms gives 1.5. QString::number ignores the locale, so the decimal sign is a point
        // and cannot clash with the comma between cells.
        return QString::number(double(number) / 60000.0, 'f', 1);
    case Kind::DateTime:
        // A form every spreadsheet reads as a date and time.
        return QDateTime::fromMSecsSinceEpoch(number).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    default:
        return QString::number(number);
    }
}

} // namespace

QString statusLabel(const QString &code, Language language)
{
    for (const StatusText &status : kStatuses)
        if (code == QLatin1String(status.code))
            return QString::fromUtf8(language == Language::Hindi ? status.hindi : status.english);
    // An unknown code is shown as it is rather than as an empty cell.
    return code;
}

QJsonObject statusLabels()
{
    QJsonObject labels;
    for (const StatusText &status : kStatuses)
        labels.insert(QLatin1String(status.code),
                      QJsonObject{{QStringLiteral("en"), QString::fromUtf8(status.english)}, {QStringLiteral("hi"), QString::fromUtf8(status.hindi)}});
    return labels;
}

QJsonObject toJson(const Table &table)
{
    QJsonArray columns;
    for (const Column &column : table.columns)
        columns.append(QJsonObject{{QStringLiteral("key"), QLatin1String(column.key)},
                                   {QStringLiteral("kind"), QLatin1String(kindName(column.kind))},
                                   {QStringLiteral("en"), QString::fromUtf8(column.english)},
                                   {QStringLiteral("hi"), QString::fromUtf8(column.hindi)}});
    QJsonArray rows;
    for (const auto &row : table.rows) {
        QJsonArray cells;
        for (const Cell &cell : row)
            cells.append(jsonOf(cell));
        rows.append(cells);
    }
    // Links are matched to rows by index alone, so whoever sorts or drops rows must do the same to
    // the links.
    QJsonArray links;
    for (const QJsonObject &link : table.links)
        links.append(link);
    return {{QStringLiteral("columns"), columns}, {QStringLiteral("rows"), rows}, {QStringLiteral("links"), links}};
}

QByteArray toCsv(const Table &table, Language language)
{
    QString text = QStringLiteral("\uFEFF");
    QStringList cells;
    for (const Column &column : table.columns)
        cells.append(quoted(QString::fromUtf8(language == Language::Hindi ? column.hindi : column.english)));
    text += cells.join(u',') + QStringLiteral("\r\n");
    for (const auto &row : table.rows) {
        cells.clear();
        // Stops at the shorter of row and columns: surplus cells have no kind and are left out.
        for (size_t i = 0; i < row.size() && i < table.columns.size(); ++i)
            cells.append(csvOf(row[i], table.columns[i].kind, language));
        text += cells.join(u',') + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QString spreadsheetSafe(const QString &text)
{
    if (text.isEmpty())
        return text;
    // Only text cells come through here, so a negative number in a numeric cell stays a number.
    const QChar first = text.front();
    if (first == u'=' || first == u'+' || first == u'-' || first == u'@' || first.unicode() < 0x20)
        return u'\'' + text;
    return text;
}

QString fileNamePart(const QString &text)
{
    QString part;
    // Marks are kept because Devanagari vowel signs are marks, not letters. "Class 7/B" becomes
    // "Class-7-B".
    for (const QChar c : text)
        part += c.isLetterOrNumber() || c.isMark() || c == u'_' ? c : u'-';
    return part;
}

std::string attachmentHeader(const QString &name)
{
    QString ascii;
    // Quotes and backslashes would break the quoted file name, and control characters could break
    // the header line; each becomes "_".
    for (const QChar c : name)
        ascii += c.unicode() < 0x80 && c != u'"' && c != u'\\' && c.unicode() >= 0x20 ? c : u'_';
    return "attachment; filename=\"" + ascii.toStdString() + "\"; filename*=UTF-8''" + QUrl::toPercentEncoding(name).toStdString();
}

} // namespace ClassPage
