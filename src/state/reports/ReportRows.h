#pragma once

#include "state/ListModelBase.h"

#include <QtQml/qqmlregistration.h>

// A list of the reports screens: rows of values under the role names it was made with. The
// reports state holder fills each of its lists with one of these.
class ReportRows : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    ReportRows(QByteArrayList roles, QObject *parent) : ListModelBase(std::move(roles), parent) {}
    void setRows(QList<QVariantList> rows) { replaceRows(std::move(rows)); }
};
