#include "util/constants/ContentFileNames.h"

#include "util/Failure.h"

namespace EndpointConstants {

// Class ids and languages come from the drive's own lists; a separator in one would make the
// file name point outside the content tab.
const QString &fileNamePart(const QString &part)
{
    if (part.contains(QLatin1Char('/')) || part.contains(QLatin1Char('\\')))
        throw Failure(QStringLiteral("\"%1\" cannot be part of a file name").arg(part));
    return part;
}

namespace {
const QString &namePart(const QString &part) { return fileNamePart(part); }
} // namespace

QString classFileName(const QString &classID, const QString &language)
{
    return QStringLiteral("Class") + namePart(classID) + namePart(language) + QStringLiteral(".txt");
}

QString classSearchFileName(const QString &classID)
{
    return QStringLiteral("Class") + namePart(classID) + QStringLiteral("_search.txt");
}

QString questionFileName(const QString &classID, const QString &language)
{
    const QString kind = language == QLatin1String("hindi") ? QStringLiteral("Hindi_questions") : QStringLiteral("questions");
    return QStringLiteral("Class") + namePart(classID) + kind + QStringLiteral(".txt");
}

} // namespace EndpointConstants
