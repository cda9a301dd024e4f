/*
 * Holds the item begun last and passes its place to ResumePositions, at intervals from progress()
 * and at once from leave(). Both do nothing unless begin() came before.
 */
#include "state/resume/ResumeWriter.h"

#include "state/resume/ResumePositions.h"
#include "state/resume/ResumeRules.h"
#include "util/Clock.h"

void ResumeWriter::begin(const QString &kind, const Content &item, const Subject &subject, const QString &categoryID)
{
    m_active = true;
    m_kind = kind;
    m_item = item;
    m_subject = subject;
    m_categoryID = categoryID;
    // Counting starts at the opening, so the first progress() write waits a full interval.
    m_lastWriteMs = Clock::instance().nowMs();
}

void ResumeWriter::progress(qint64 position, qint64 length)
{
    if (!m_active || Clock::instance().nowMs() - m_lastWriteMs < ResumeRules::kSaveEveryMs)
        return;
    write(position, length);
}

void ResumeWriter::leave(qint64 position, qint64 length)
{
    if (!m_active)
        return;
    write(position, length);
    m_active = false;
}

void ResumeWriter::write(qint64 position, qint64 length)
{
    // Stamped even when the length is unknown, so progress() then waits another interval.
    m_lastWriteMs = Clock::instance().nowMs();
    if (length <= 0)
        return;
    ResumePositions::write(ResumePositions::placeOf(m_kind, m_item, m_subject, m_categoryID, position, length));
}
