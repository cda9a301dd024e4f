#include "IssuedSecrets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Standins::IssuedSecrets {

void note(const QString &kind, const QString &secret)
{
    static const QString path = [] {
        const QString named = qEnvironmentVariable("VELMORA_ISSUED_SECRETS");
        if (!named.isEmpty())
            QDir().mkpath(QFileInfo(named).path());
        return named;
    }();
    if (path.isEmpty() || secret.isEmpty())
        return;
    // One write of one whole line in append mode: tests running side by side, each with stand-ins
    // of its own, do not tear each other's lines.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        file.write((kind + u'\t' + secret + u'\n').toUtf8());
}

} // namespace Standins::IssuedSecrets
