#pragma once

#include "state/QmlSingleton.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// What the document reader's parts share while a document is open: whether the viewer is ready
// (it stands for the viewer's controller, which lives in the screen), the page shown (1-based, 0
// before the viewer reports one) and the page count (0 until the viewer is ready). The page strip
// and the page buttons read and ask here; the reader's record on leaving reads the last page.
class DocumentGlobals : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(DocumentGlobals)
    Q_PROPERTY(bool viewerReady READ viewerReady NOTIFY changed)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY changed)
    Q_PROPERTY(int documentPages READ documentPages NOTIFY changed)
    // "Page 03 of 12": both numbers with at least two digits.
    Q_PROPERTY(QString pageText READ pageText NOTIFY changed)
public:
    explicit DocumentGlobals(QObject *parent) : QObject(parent) {}

    bool viewerReady() const { return m_viewerReady; }
    int currentPage() const { return m_currentPage; }
    int documentPages() const { return m_documentPages; }
    QString pageText() const;

    // A fresh reader: no viewer yet, page 0 of 0.
    Q_INVOKABLE void init();
    // The reader is gone: no viewer, page 0 of 0.
    Q_INVOKABLE void reset();
    // The viewer is ready with the document's page count; it shows no page until it says so.
    Q_INVOKABLE void viewerIsReady(int pageCount);
    // The viewer shows this page (1-based; 0 when it shows none).
    Q_INVOKABLE void setCurrentPage(int page);

    // The page the previous-page button goes to: current − 1 when the current page is above 1,
    // else the current page. The next-page button: current + 1 while below the page count. Both
    // are 0 (nowhere) while no viewer is ready.
    Q_INVOKABLE int previousPage() const;
    Q_INVOKABLE int nextPage() const;

Q_SIGNALS:
    void changed();

private:
    bool m_viewerReady = false;
    int m_currentPage = 0;
    int m_documentPages = 0;
};
