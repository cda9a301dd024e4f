/*
 * Finds the logo pictures under the content root and, where host content is in use, has their
 * folder refreshed. bringUpToDate has to finish before list is called for new host files to show
 * up, as list only reads what is on disk.
 */
#include "state/dashboard/PartnerLogos.h"

#include "services/content/ContentImages.h"
#include "services/content/HostContent.h"
#include "util/constants/Constants.h"

#include <QDir>
#include <QRegularExpression>

namespace PartnerLogos {

namespace {

const QString kFolder = QStringLiteral("config");

bool isLogo(const QString &name)
{
    static const QRegularExpression image(QStringLiteral(".*\\.(jpg|jpeg|png|gif|bmp|webp)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    return image.match(name).hasMatch();
}

} // namespace

std::optional<QStringList> list()
{
    const QString root = contentRoot();
    if (root.isEmpty())
        return std::nullopt;
    // The root is joined without a separator, so it has to end in one.
    const QDir folder(root + kFolder);
    if (!folder.exists())
        return std::nullopt;
    QStringList paths;
    for (const auto &entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const QString path = root + kFolder + Constants::sp() + entry.fileName();
        // The pattern is anchored at the end, so testing the full path gives the same answer as
        // the file name. A folder without pictures gives an empty list, not nothing.
        if (isLogo(path))
            paths.append(path);
    }
    return paths;
}

QCoro::Task<> bringUpToDate()
{
    if (HostContent::inUse())
        co_await HostContent::bringFolderUpToDate(kFolder, isLogo);
}

} // namespace PartnerLogos
