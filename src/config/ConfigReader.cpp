/*
 * Holds the one Config in force and replaces it when the asset has been read and checked in full.
 * Readers get a reference to that same object, so they see a later replacement.
 */
#include "config/ConfigReader.h"

#include "util/AssetBundle.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/Json.h"

namespace {
Config &current()
{
    static Config config;
    return config;
}
} // namespace

const Config &ConfigReader::config() { return current(); }

QCoro::Task<> ConfigReader::initialize()
{
    try {
        const QString text = AssetBundle::loadString(kAsset);
        const auto object = Json::parseObject(text);
        // Built in a local first: a throw up to here leaves current() untouched.
        Config loaded = Config::fromJSON(object);
        // Registered before the configuration is installed, so before other code can read and log
        // these values.
        for (const auto &secret : loaded.secrets())
            DeveloperLog::addSecret(secret);
        current() = std::move(loaded);
        qCInfo(lcConfig).noquote() << "Configuration loaded, mode" << appTypeText(current().appType);
    } catch (const std::exception &e) {
        qCWarning(lcConfig).noquote() << failureText(e);
    }
    co_return;
}

void ConfigReader::setConfigForTesting(const Config &config) { current() = config; }

void ConfigReader::resetForTesting() { current() = Config{}; }
