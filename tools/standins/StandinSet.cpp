#include "StandinSet.h"

#include "IssuedSecrets.h"

namespace Standins {

// The profile service keeps references to m_users and m_catalogue, so both must be declared ahead
// of the services in the class: members are built in declaration order and destroyed in reverse.
StandinSet::StandinSet(const StandinOptions &options, QObject *parent)
    : QObject(parent),
      m_catalogue(options.driveFolder),
      m_profile(std::make_unique<ProfileService>(m_users, m_catalogue)),
      m_account(std::make_unique<AccountService>(m_users, options.authorizationToken)),
      m_reports(std::make_unique<ReportsServer>(options.authorizationToken)),
      m_otp(std::make_unique<OtpService>(options.otpWidgetId, options.otpAuthToken)),
      m_video(std::make_unique<VideoHost>(options.videoAccessToken, &m_catalogue))
{
    m_otp->setDemo(options.demo);
    // The credentials the installation was given for the services are secrets of the run too.
    IssuedSecrets::note(QStringLiteral("authorization token"), options.authorizationToken);
    IssuedSecrets::note(QStringLiteral("one-time-password widget id"), options.otpWidgetId);
    IssuedSecrets::note(QStringLiteral("one-time-password service token"), options.otpAuthToken);
    IssuedSecrets::note(QStringLiteral("video access token"), options.videoAccessToken);
}

StandinSet::~StandinSet() = default;

bool StandinSet::start(StandinKind kind, quint16 port)
{
    // A plain listen would leave the catalogue without the address of its media.
    if (kind == StandinKind::profile)
        return m_profile->listenAndPublish(port);
    return service(kind).listen(port);
}

// Stops at the first service that fails to start; those started before it keep listening.
bool StandinSet::startAll()
{
    for (const auto kind : allKinds())
        if (!start(kind))
            return false;
    return true;
}

Service &StandinSet::service(StandinKind kind)
{
    switch (kind) {
    case StandinKind::profile: return *m_profile;
    case StandinKind::account: return *m_account;
    case StandinKind::reports: return *m_reports;
    case StandinKind::otp: return *m_otp;
    case StandinKind::video: return *m_video;
    }
    // Reached only for a value outside the cases above, since the function has to return a
    // reference.
    return *m_profile;
}

// startAll and kindFromName both walk this list, so a new kind has to be added here as well as in
// the two switches.
QList<StandinKind> StandinSet::allKinds()
{
    return {StandinKind::profile, StandinKind::account, StandinKind::reports,
            StandinKind::otp,     StandinKind::video};
}

QString StandinSet::nameOf(StandinKind kind)
{
    switch (kind) {
    case StandinKind::profile: return QStringLiteral("profile");
    case StandinKind::account: return QStringLiteral("account");
    case StandinKind::reports: return QStringLiteral("reports");
    case StandinKind::otp: return QStringLiteral("otp");
    case StandinKind::video: return QStringLiteral("video");
    }
    return {};
}

// The comparison is exact, including case: "otp" is found, "OTP" is not.
std::optional<StandinKind> StandinSet::kindFromName(const QString &name)
{
    for (const auto kind : allKinds())
        if (nameOf(kind) == name)
            return kind;
    return std::nullopt;
}

QString fixtureDrive() { return QStringLiteral(VELMORA_STANDINS_FIXTURE); }

} // namespace Standins
