#include "services/decryption/DataFileText.h"

#include <QFile>

namespace DataFileText {

namespace {
QString tooLarge(const QString &path)
{
    return QStringLiteral("The data file %1 is larger than %2 MB and is not read").arg(path).arg(kMaxBytes / (1024 * 1024));
}
} // namespace

std::optional<QString> open(QFile &file)
{
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return QStringLiteral("%1: %2").arg(file.fileName(), file.errorString());
    if (file.size() > kMaxBytes)
        return tooLarge(file.fileName());
    return std::nullopt;
}

Either<QByteArray> read(const QString &path)
{
    QFile file(path);
    if (const auto refused = open(file))
        return std::unexpected(*refused);
    // Read one byte past the limit: a file that grows while it is read is caught too.
    QByteArray content = file.read(kMaxBytes + 1);
    if (content.size() > kMaxBytes)
        return std::unexpected(tooLarge(path));
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return content;
}

} // namespace DataFileText
