// The reading of the installation's configuration file and its installation settings. The input
// is the file's text; it is read as the program reads it at start-up (from the configuration
// folder) and must either be installed or refused with the defaults left in force. Whatever is
// installed names its credentials, and none of them may then appear in a log line.

#include "FuzzSupport.h"

#include "config/ConfigReader.h"
#include "config/InstallationSettings.h"
#include "util/AssetBundle.h"
#include "util/BlockingWait.h"
#include "util/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using FuzzSupport::require;

namespace {

QTemporaryDir &root()
{
    static QTemporaryDir dir;
    return dir;
}

void writeAsset(const QString &relative, const QByteArray &text)
{
    QFile file(root().filePath(relative));
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size(),
            "the configuration file is written");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The reading is a coroutine, waited for in an event loop as at start-up.
    static QCoreApplication application(*argc, *argv);
    FuzzSupport::quietLogs();
    require(root().isValid() && QDir(root().path()).mkpath(QStringLiteral("configuration")), "a configuration folder");
    AssetBundle::setRootForTesting(root().path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text = FuzzSupport::bytes(data, size);

    // Secrets collect for the whole run otherwise.
    DeveloperLog::resetForTesting();
    FuzzSupport::quietLogs();
    ConfigReader::resetForTesting();
    writeAsset(ConfigReader::kAsset, text);
    blockingWait(ConfigReader::initialize());
    const Config &config = ConfigReader::config();
    if (config != Config{}) {
        // Installed: the same text read directly gives the same configuration. (Read as text,
        // as the asset is: bytes that are not UTF-8 stand for U+FFFD.)
        const Config direct = Config::fromJSON(Json::parseObject(QString::fromUtf8(text)));
        require(direct == config, "the installed configuration is the file's");
        // No credential of it reaches a log line (texts under four characters are not masked:
        // masking them would garble ordinary words).
        for (const QString &secret : config.secrets())
            if (secret.size() >= 4)
                require(!DeveloperLog::redact(QStringLiteral("value ") + secret).contains(secret),
                        "a credential of the configuration is masked in the log");
    }

    InstallationSettings::resetForTesting();
    writeAsset(InstallationSettings::kAsset, text);
    (void)InstallationSettings::text(QStringLiteral("name"), QStringLiteral("default"));
    return 0;
}
