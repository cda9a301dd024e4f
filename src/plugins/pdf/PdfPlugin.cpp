/*
 * Counts a PDF's pages with a temporary document; a load error and a document without pages both
 * give -1.
 */
#include "PdfPlugin.h"

#include <QPdfDocument>

int PdfPlugin::pageCount(const QString &path) const
{
    QPdfDocument document;
    const QPdfDocument::Error error = document.load(path);
    if (error != QPdfDocument::Error::None || document.pageCount() <= 0)
        return -1;
    return document.pageCount();
}

#include "moc_PdfPlugin.cpp"
