/*
 * Wraps the PDF page counter as a Qt plugin, reached through the PdfPages interface.
 */
#pragma once

#include "state/document/PdfPages.h"

#include <QObject>

class PdfPlugin final : public QObject, public PdfPages {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PdfPages_iid)
    Q_INTERFACES(PdfPages)

public:
    int pageCount(const QString &path) const override;
};
