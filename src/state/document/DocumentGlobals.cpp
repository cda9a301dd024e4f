/*
 * Keeps the open document's page state and emits one shared signal when it is set or reset. The
 * page buttons' targets are computed from it on demand and change nothing themselves.
 */
#include "state/document/DocumentGlobals.h"

#include "texts/Bilingual.h"

QString DocumentGlobals::pageText() const
{
    return QStringLiteral("%1 %2 of %3")
        .arg(Bilingual::page())
        .arg(m_currentPage, 2, 10, QLatin1Char('0'))
        .arg(m_documentPages, 2, 10, QLatin1Char('0'));
}

void DocumentGlobals::init() { reset(); }

void DocumentGlobals::reset()
{
    m_viewerReady = false;
    m_currentPage = 0;
    m_documentPages = 0;
    Q_EMIT changed();
}

void DocumentGlobals::viewerIsReady(int pageCount)
{
    m_viewerReady = true;
    m_documentPages = qMax(0, pageCount);
    Q_EMIT changed();
}

void DocumentGlobals::setCurrentPage(int page)
{
    if (page == m_currentPage)
        return;
    m_currentPage = qMax(0, page);
    Q_EMIT changed();
}

int DocumentGlobals::previousPage() const
{
    if (!m_viewerReady)
        return 0;
    // Page 1 stays 1, and page 0 (none shown yet) stays 0.
    return m_currentPage > 1 ? m_currentPage - 1 : m_currentPage;
}

int DocumentGlobals::nextPage() const
{
    if (!m_viewerReady)
        return 0;
    // On page 12 of 12 this gives 12; from page 0 it gives 1.
    return m_currentPage < m_documentPages ? m_currentPage + 1 : m_currentPage;
}

#include "moc_DocumentGlobals.cpp"
