#pragma once

#include "models/Content.h"
#include "models/Subject.h"

#include <QString>

// Keeps one open item's place for the player that shows it: progress() while it plays writes at
// most every ResumeRules::kSaveEveryMs, leave() writes at once (the item is left or replaced).
// Nothing is written before the item's length is known: a place without it cannot be judged.
class ResumeWriter {
public:
    // The item now shown; what was begun before is forgotten, not written (leave() first).
    void begin(const QString &kind, const Content &item, const Subject &subject, const QString &categoryID);
    void progress(qint64 position, qint64 length);
    void leave(qint64 position, qint64 length);
    // The item is gone without a place worth keeping (nothing to write any more).
    void end() { m_active = false; }
    bool active() const { return m_active; }
    const Content &item() const { return m_item; }

private:
    void write(qint64 position, qint64 length);

    bool m_active = false;
    QString m_kind;
    Content m_item;
    Subject m_subject;
    QString m_categoryID;
    qint64 m_lastWriteMs = 0;
};
