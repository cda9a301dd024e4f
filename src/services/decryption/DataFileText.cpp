#include "services/decryption/DataFileText.h"

#include <QFile>

namespace DataFileText {

Either<QByteArray> read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(QStringLiteral("%1: %2").arg(path, file.errorString()));
    if (file.size() > kMaxBytes)
        return std::unexpected(QStringLiteral("The data file %1 is larger than %2 MB and is not read")
                                   .arg(path)
                                   .arg(kMaxBytes / (1024 * 1024)));
    // Read one byte past the limit: a file that grows while it is read is caught too.
    QByteArray content = file.read(kMaxBytes + 1);
    if (content.size() > kMaxBytes)
        return std::unexpected(QStringLiteral("The data file %1 is larger than %2 MB and is not read")
                                   .arg(path)
                                   .arg(kMaxBytes / (1024 * 1024)));
    if (file.error() != QFileDevice::NoError)
        return std::unexpected(QStringLiteral("%1: %2").arg(path, file.errorString()));
    return content;
}

} // namespace DataFileText
