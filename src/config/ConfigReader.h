#pragma once

#include "config/Config.h"

#include <QCoro/QCoroTask>

// Owner of the configuration in force.
class ConfigReader {
public:
    static const Config &config();

    // Reads "configuration/debug.json" from the asset folder and installs it. Any failure (no
    // asset, malformed JSON, a top level that is not an object, a missing key or a wrong type)
    // is logged with its text and the default configuration stays in force.
    static QCoro::Task<> initialize();

    // Tests: install a configuration directly / go back to the defaults.
    static void setConfigForTesting(const Config &config);
    static void resetForTesting();

    static inline const QString kAsset = QStringLiteral("configuration/debug.json");
};
