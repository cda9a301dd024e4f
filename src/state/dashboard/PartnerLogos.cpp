#include "state/dashboard/PartnerLogos.h"

#include "services/content/ContentImages.h"
#include "util/constants/Constants.h"

#include <QDir>
#include <QRegularExpression>

namespace PartnerLogos {

std::optional<QStringList> list()
{
    const QString root = contentRoot();
    if (root.isEmpty())
        return std::nullopt;
    const QDir folder(root + QStringLiteral("config"));
    if (!folder.exists())
        return std::nullopt;
    static const QRegularExpression image(QStringLiteral(".*\\.(jpg|jpeg|png|gif|bmp|webp)$"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList paths;
    for (const auto &entry : folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        const QString path = root + QStringLiteral("config") + Constants::sp() + entry.fileName();
        if (image.match(path).hasMatch())
            paths.append(path);
    }
    return paths;
}

} // namespace PartnerLogos
