#include "state/onboard/OnboardNavigation.h"

#include "util/ServiceLocator.h"
#include "config/ConfigReader.h"
#include "services/manager/UserMgr.h"
#include "state/router/AppRouter.h"
#include "state/router/OnboardStep.h"
#include "state/router/StartupRouting.h"
#include "util/text/TextUtils.h"

namespace {

AppRouter &router() { return sl().get<AppRouter>(); }

bool hasStreams(const QString &classId) { return extractInteger(classId) >= 11; }

QVariantMap classNumArgument(const QString &classNum) { return {{QStringLiteral("classNum"), classNum}}; }

void openOnlineStep(int step, const QString &path, const QVariantMap &arguments = {})
{
    OnboardStep::instance().set(step);
    router().replace(path, arguments);
}

} // namespace

bool OnboardNavigation::online() { return ConfigReader::config().appType == AppType::online; }

void OnboardNavigation::nextOffline(const QString &kind, const QString &id)
{
    if (kind == QLatin1String("board"))
        router().replace(QStringLiteral("/class"));
    else if (kind == QLatin1String("class"))
        hasStreams(id) ? router().replace(QStringLiteral("/stream"), classNumArgument(id))
                       : router().replace(QStringLiteral("/language"));
    else if (kind == QLatin1String("stream"))
        router().replace(QStringLiteral("/language"));
    else if (kind == QLatin1String("language"))
        OnboardFunctions::replaceRoute(); // every choice is made: the dashboard
}

void OnboardNavigation::nextOnline(const QString &kind, const QString &id)
{
    if (kind == QLatin1String("board"))
        openOnlineStep(1, QStringLiteral("/language"));
    else if (kind == QLatin1String("language"))
        openOnlineStep(2, QStringLiteral("/class"));
    else if (kind == QLatin1String("class"))
        hasStreams(id) ? openOnlineStep(3, QStringLiteral("/stream"), classNumArgument(id))
                       : openOnlineStep(4, QStringLiteral("/userdetailsonline"));
    else if (kind == QLatin1String("stream"))
        router().replace(QStringLiteral("/userdetailsonline"));
}

void OnboardNavigation::backOffline(const QString &kind)
{
    if (kind == QLatin1String("class")) {
        router().replace(QStringLiteral("/board"));
    } else if (kind == QLatin1String("stream")) {
        router().replace(QStringLiteral("/class"));
    } else if (kind == QLatin1String("language")) {
        const User &user = UserMgr::user();
        user.streamID.isEmpty() ? router().replace(QStringLiteral("/class"))
                                : router().replace(QStringLiteral("/stream"), classNumArgument(user.classID));
    }
}

void OnboardNavigation::backOnline(const QString &kind)
{
    auto push = [](int step, const QString &path) {
        OnboardStep::instance().set(step);
        router().push(path);
    };
    if (kind == QLatin1String("language"))
        push(0, QStringLiteral("/board"));
    else if (kind == QLatin1String("class"))
        push(1, QStringLiteral("/language"));
    else if (kind == QLatin1String("stream"))
        push(2, QStringLiteral("/class"));
}
