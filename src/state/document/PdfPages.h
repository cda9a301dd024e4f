#pragma once

#include <QString>
#include <QtPlugin>

// The PDF renderer as the document screen's state needs it before the viewer opens, implemented
// by the plugin "velmora_pdf" (LazyPlugin), the one part of the program that links the renderer.
class PdfPages {
public:
    virtual ~PdfPages() = default;
    // The page count of a readable PDF file, or -1.
    virtual int pageCount(const QString &path) const = 0;
};

#define PdfPages_iid "org.velmora.PdfPages/1"
Q_DECLARE_INTERFACE(PdfPages, PdfPages_iid)
