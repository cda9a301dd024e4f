#pragma once

#include "AccountService.h"
#include "Catalogue.h"
#include "OtpService.h"
#include "ProfileService.h"
#include "ReportsServer.h"
#include "UserDirectory.h"
#include "VideoHost.h"

#include <memory>
#include <optional>

namespace Standins {

struct StandinOptions {
    QString driveFolder;      // a plain content drive (the folder that holds ".Tarsel_content")
    // The credentials the services expect (from the installation's configuration); an empty
    // one is not checked.
    QString authorizationToken;
    QString otpWidgetId;
    QString otpAuthToken;
    QString videoAccessToken;
    bool demo = false;        // print the one-time passwords the service "sends"
};

enum class StandinKind { profile, account, reports, otp, video };

// Every stand-in service over one shared set of accounts; each listens once started.
class StandinSet : public QObject {
    Q_OBJECT
public:
    explicit StandinSet(const StandinOptions &options, QObject *parent = nullptr);
    ~StandinSet() override;

    // Starts one service on 127.0.0.1 (port 0: a free port); false when the port is taken.
    bool start(StandinKind kind, quint16 port = 0);
    // Starts every service on free ports.
    bool startAll();

    Service &service(StandinKind kind);
    ProfileService &profile() { return *m_profile; }
    AccountService &account() { return *m_account; }
    ReportsServer &reports() { return *m_reports; }
    OtpService &otp() { return *m_otp; }
    VideoHost &video() { return *m_video; }
    UserDirectory &users() { return m_users; }

    static QString nameOf(StandinKind kind);
    static std::optional<StandinKind> kindFromName(const QString &name);
    static QList<StandinKind> allKinds();

private:
    UserDirectory m_users;
    Catalogue m_catalogue;
    std::unique_ptr<ProfileService> m_profile;
    std::unique_ptr<AccountService> m_account;
    std::unique_ptr<ReportsServer> m_reports;
    std::unique_ptr<OtpService> m_otp;
    std::unique_ptr<VideoHost> m_video;
};

// The tiny plain content drive shipped with the stand-ins (tests; demos without the demo drive).
QString fixtureDrive();

} // namespace Standins
