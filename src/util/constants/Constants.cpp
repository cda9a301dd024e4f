/*
 * Holds the process-wide path separator, native until setSp() replaces it, and joins path parts
 * with it.
 */
#include "util/constants/Constants.h"

#include <QDir>

namespace {
QString &separator()
{
    static QString sp = Constants::nativeSeparator();
    return sp;
}
} // namespace

namespace Constants {

const QString &sp() { return separator(); }

void setSp(const QString &value) { separator() = value; }

QString nativeSeparator() { return QString(QDir::separator()); }

QString joinPath(std::initializer_list<QString> parts)
{
    QString joined;
    // Testing joined for emptiness instead would lose the separator after an empty first part: ""
    // and "a" must give "/a" when sp() is "/".
    bool first = true;
    for (const auto &part : parts) {
        if (!first)
            joined += sp();
        joined += part;
        first = false;
    }
    return joined;
}

} // namespace Constants
