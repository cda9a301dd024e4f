#pragma once

#include "config/AppType.h"

#include <QString>
#include <boost/json/object.hpp>

// The installation's configuration, read once from "configuration/debug.json". Immutable; the
// defaults below are in force until a file has been read, and for the whole run when it cannot be.
struct Config {
    bool isEncrypted = true;
    QString reportsBaseUrl;
    QString backendBaseUrl;
    QString decpass;
    QString initvector;
    QString authorizationToken;
    QString otpWidgetId;
    QString otpAuthToken;
    QString personalAccessTokenVimeo;
    AppType appType = AppType::standalone;
    bool showBoardChip = false;
    bool showSearch = false;
    QString zeltoBaseUrl;

    // Builds the record from the decoded file. Every key but "type" (and "showBoardChip" in
    // online mode) is required with its exact JSON type; otherwise fails naming the key.
    static Config fromJSON(const boost::json::object &map);

    // The credentials, which must never reach a log or a screen.
    QStringList secrets() const;

    bool operator==(const Config &) const = default;
};
