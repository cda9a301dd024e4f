#pragma once

// The writes the store writer makes, one of every kind the program makes: a new record, a record
// replaced (the installation record, a subject's aggregate that grows), a record of many pages,
// records removed together (usage records once they were sent), a box emptied (sign-out). The writer
// prints each write before it starts and once it has returned, so the test knows which writes
// are committed and which one a kill may have caught half-way.

#include "services/database/Adapters.h"
#include "services/database/Boxes.h"
#include "services/database/RecordCodec.h"
#include "StoredFixtures.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <algorithm>
#include <utility>

namespace StoreWrites {

struct Write {
    enum class Kind { put, remove, clear };
    Kind kind = Kind::put;
    QString box;
    QString key; // for a removal, the keys removed together, joined by ","
    QString tag; // what the put record is built from (recordOf)

    // "put <box> <key> <tag>", "remove <box> <key>[,<key>...]" or "clear <box>".
    QString toText() const
    {
        switch (kind) {
        case Kind::put:
            return QStringLiteral("put %1 %2 %3").arg(box, key, tag);
        case Kind::remove:
            return QStringLiteral("remove %1 %2").arg(box, key);
        case Kind::clear:
            return QStringLiteral("clear %1").arg(box);
        }
        return {};
    }
    static Write fromText(const QString &text)
    {
        const QStringList parts = text.split(u' ');
        const QString verb = parts.value(0);
        const Kind kind = verb == QLatin1String("remove") ? Kind::remove
                          : verb == QLatin1String("clear") ? Kind::clear
                                                           : Kind::put;
        return Write{kind, parts.value(1), parts.value(2), parts.value(3)};
    }
};

// The number of reports in the grown subject aggregate of a tag ("<round>-<i>").
inline int subjectReports(const QString &tag) { return 1 + tag.section(u'-', 1).toInt() % 6; }

// The record a put of box with tag stores.
inline QByteArray recordOf(const QString &box, const QString &tag)
{
    if (box == Boxes::contentReport)
        return encodeRecord(StoredFixtures::localReport(tag));
    if (box == Boxes::user)
        return encodeRecord(StoredFixtures::user(tag));
    if (box == Boxes::subjectReport)
        return encodeRecord(StoredFixtures::subjectReport(tag, subjectReports(tag)));
    if (box == Boxes::categoryReport)
        return encodeRecord(StoredFixtures::categoryReport(tag, 8, 4)); // several pages
    return encodeRecord(StoredFixtures::application(tag));
}

// The writes of step i of a round, in order.
inline QList<Write> step(const QString &round, int i)
{
    using Kind = Write::Kind;
    const QString key = round + u'-' + QString::number(i);
    QList<Write> writes{
        {Kind::put, Boxes::contentReport, key, key},
        {Kind::put, Boxes::user, key, key},
        {Kind::put, Boxes::subjectReport, QStringLiteral("maths"), key},
        {Kind::put, Boxes::categoryReport, key, key},
        {Kind::put, Boxes::application, Boxes::applicationKey, key},
    };
    if (i > 0 && i % 2 == 0)
        writes.append({Kind::remove, Boxes::contentReport,
                       QStringList{round + u'-' + QString::number(i - 2), round + u'-' + QString::number(i - 1)}.join(u','),
                       {}});
    if (i % 3 == 1)
        writes.append({Kind::clear, Boxes::user, {}, {}});
    return writes;
}

inline const QStringList &boxes()
{
    static const QStringList all{Boxes::application, Boxes::user, Boxes::contentReport, Boxes::subjectReport,
                                 Boxes::categoryReport};
    return all;
}

// What the boxes hold: per box its (key, stored record) pairs in insertion order.
using Contents = QMap<QString, QList<std::pair<QString, QByteArray>>>;

// The contents after the write, as the store defines it: a replaced key keeps its place.
inline Contents applied(Contents contents, const Write &write)
{
    auto &entries = contents[write.box];
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const auto &e) { return e.first == write.key; });
    switch (write.kind) {
    case Write::Kind::put:
        if (at != entries.end())
            at->second = recordOf(write.box, write.tag);
        else
            entries.append({write.key, recordOf(write.box, write.tag)});
        break;
    case Write::Kind::remove: {
        const QStringList keys = write.key.split(u',');
        entries.removeIf([&](const auto &e) { return keys.contains(e.first); });
        break;
    }
    case Write::Kind::clear:
        entries.clear();
        break;
    }
    return contents;
}

} // namespace StoreWrites
