#pragma once

#include <QString>

#include <string>

// What the report relay needs to know, with the tokens kept off every command line and log:
// read from the environment (the service's EnvironmentFile, /etc/default/velmora-host) and
// then from a settings file the host is given (--settings), whose lines are written the same
// way ("NAME=value", "#" starts a comment), the file winning.
//   VELMORA_RELAY_TOKEN         the installation's authorizationToken, which the pupils' PCs
//                               send; without it the relay is off (no route takes reports)
//   VELMORA_REPORTS_URL         the reports server's base address ("reports_base_url");
//                               without it the host keeps what it takes and forwards nothing
//   VELMORA_REPORTS_TOKEN       the "Authorization" the host sends there (default: the relay's)
//   VELMORA_FORWARD_PER_SECOND  posts per second the host sends at most (default 10)
//   VELMORA_FORWARD_EVERY_SECONDS  time between tries while records wait (default 300)
struct RelaySettings {
    std::string pupilToken;
    std::string reportsUrl;
    std::string reportsToken;
    double forwardPerSecond = 10;
    int retrySeconds = 300;

    bool relayOn() const { return !pupilToken.empty(); }
    bool forwardingOn() const { return relayOn() && !reportsUrl.empty(); }

    // Fails with a Failure naming the file or the setting that cannot be used.
    static RelaySettings load(const QString &settingsFile);
};
