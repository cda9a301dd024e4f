#include "state/dashboard/DashboardStates.h"

#include <QUrl>

QVariantMap DashboardLoadedState::toVariant() const
{
    QVariantList subjectList;
    for (const auto &subject : subjects)
        subjectList.append(subjectToVariant(subject));
    QVariantList strips;
    for (const auto &strip : extraStrips)
        strips.append(strip.toVariant());
    return {{QStringLiteral("subjects"), subjectList}, {QStringLiteral("extraStrips"), strips}};
}

QString DashboardLoadedState::describe() const
{
    return QStringLiteral("%1(%2 subjects, %3 extra strips)").arg(QLatin1String(name)).arg(subjects.size()).arg(extraStrips.size());
}

QVariantMap PartnerImageLoadedState::toVariant() const
{
    QVariantList urls;
    for (const auto &path : paths)
        urls.append(QUrl::fromLocalFile(path));
    return {{QStringLiteral("paths"), paths}, {QStringLiteral("urls"), urls}};
}

QString PartnerImageLoadedState::describe() const
{
    return QStringLiteral("%1(%2 images)").arg(QLatin1String(name)).arg(paths.size());
}
