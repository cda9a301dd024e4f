#include "state/router/AppRouter.h"

#include "util/Log.h"

AppRouter::AppRouter(QObject *parent) : QObject(parent)
{
    m_stack.append(makeEntry(kInitialRoute, {}));
}

AppRouter *AppRouter::create(QQmlEngine *, QJSEngine *)
{
    static_assert(!std::is_default_constructible_v<AppRouter>, "QML would build its own router");
    auto *router = &sl().get<AppRouter>();
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

const QVector<RouteDef> &AppRouter::routes()
{
    // Every route of the program; a route whose screen is not built yet has no screen file and
    // shows the not-found page.
    static const QVector<RouteDef> table = {
        {QStringLiteral("/splash"), QStringLiteral("SplashRoute"), QStringLiteral("features/splash/SplashScreen.qml"), {}},
        {QStringLiteral("/pathnotfound"), QStringLiteral("PathNotFoundRoute"), QStringLiteral("features/pathnotfound/PathNotFoundScreen.qml"), {}},
        {QStringLiteral("/ipinput"), QStringLiteral("IPRoute"), QStringLiteral("features/ip/IPScreen.qml"), {}},
        {QStringLiteral("/auth"), QStringLiteral("AuthRoute"), {}, {}},
        {QStringLiteral("/userdetail"), QStringLiteral("UserDetailRoute"), QStringLiteral("features/auth/UserDetailScreen.qml"), {}},
        {QStringLiteral("/userdetailsonline"), QStringLiteral("UserDetailsOnlineRoute"), {}, {}},
        {QStringLiteral("/board"), QStringLiteral("BoardRoute"), QStringLiteral("features/onboard/BoardScreen.qml"), {}},
        {QStringLiteral("/class"), QStringLiteral("ClassRoute"), QStringLiteral("features/onboard/ClassScreen.qml"), {}},
        {QStringLiteral("/stream"), QStringLiteral("StreamRoute"), QStringLiteral("features/onboard/StreamScreen.qml"), {QStringLiteral("classNum")}},
        {QStringLiteral("/language"), QStringLiteral("LanguageRoute"), QStringLiteral("features/onboard/LanguageScreen.qml"), {}},
        {QStringLiteral("/dashboard"), QStringLiteral("DashboardRoute"), QStringLiteral("features/dashboard/DashboardScreen.qml"), {}},
        {QStringLiteral("/subject"), QStringLiteral("SubjectRoute"), {}, {QStringLiteral("subject")}},
        {QStringLiteral("/stem"), QStringLiteral("StemRoute"), {}, {QStringLiteral("extraContent")}},
        {QStringLiteral("/reports"), QStringLiteral("ReportsRoute"), {}, {}},
        {QStringLiteral("/category"), QStringLiteral("CategoryReportsRoute"), {}, {QStringLiteral("categoryReport")}},
        {QStringLiteral("/profile"), QStringLiteral("ProfileRoute"), {}, {}},
        {QStringLiteral("/read"), QStringLiteral("DocReadRoute"), {}, {QStringLiteral("content"), QStringLiteral("subject"), QStringLiteral("category")}},
        {QStringLiteral("/howtheappworks"), QStringLiteral("HowTheAppWorksRoute"), {}, {}},
        {QStringLiteral("/contactus"), QStringLiteral("ContactUsRoute"), {}, {}},
        {QStringLiteral("/faq"), QStringLiteral("FaqRoute"), {}, {}},
        {QStringLiteral("/webview"), QStringLiteral("WebViewRoute"), {}, {QStringLiteral("path"), QStringLiteral("playContent")}},
        {QStringLiteral("/practice"), QStringLiteral("PracticeRoute"), {}, {QStringLiteral("subject"), QStringLiteral("content")}},
        {QStringLiteral("/test"), QStringLiteral("TestsRoute"), {}, {QStringLiteral("content")}},
        {QStringLiteral("/audio"), QStringLiteral("AudioRoute"), {}, {QStringLiteral("content"), QStringLiteral("imageSource"), QStringLiteral("subjectColor")}},
        {QStringLiteral("/search"), QStringLiteral("SearchRoute"), {}, {}},
        {QStringLiteral("/error404"), QStringLiteral("Error404Route"), QStringLiteral("features/error/Error404Page.qml"), {QStringLiteral("message")}},
    };
    return table;
}

const RouteDef *AppRouter::find(const QString &path)
{
    for (const auto &route : routes())
        if (route.path == path)
            return &route;
    return nullptr;
}

bool AppRouter::accept(const QString &path) const
{
    if (find(path))
        return true;
    qCWarning(lcUi).noquote() << "No route named" << path;
    return false;
}

RouteEntry AppRouter::makeEntry(const QString &path, const QVariantMap &arguments)
{
    return RouteEntry{m_nextKey++, path, arguments};
}

void AppRouter::push(const QString &path, const QVariantMap &arguments)
{
    if (!accept(path))
        return;
    m_stack.append(makeEntry(path, arguments));
    Q_EMIT navigated(QStringLiteral("push"), path, arguments, m_stack.last().key);
    Q_EMIT stackChanged();
}

void AppRouter::replace(const QString &path, const QVariantMap &arguments)
{
    if (!accept(path))
        return;
    if (!m_stack.isEmpty())
        m_stack.removeLast();
    m_stack.append(makeEntry(path, arguments));
    Q_EMIT navigated(QStringLiteral("replace"), path, arguments, m_stack.last().key);
    Q_EMIT stackChanged();
}

void AppRouter::replaceAll(const QString &path, const QVariantMap &arguments)
{
    if (!accept(path))
        return;
    m_stack.clear();
    m_stack.append(makeEntry(path, arguments));
    Q_EMIT navigated(QStringLiteral("replaceAll"), path, arguments, m_stack.last().key);
    Q_EMIT stackChanged();
}

bool AppRouter::pop()
{
    if (m_stack.size() < 2)
        return false;
    m_stack.removeLast();
    Q_EMIT navigated(QStringLiteral("pop"), m_stack.last().path, m_stack.last().arguments, m_stack.last().key);
    Q_EMIT stackChanged();
    return true;
}

bool AppRouter::isShown(int key) const { return !m_stack.isEmpty() && m_stack.last().key == key; }

QString AppRouter::screenOf(const QString &path) const
{
    const auto *route = find(path);
    return route ? route->screen : QString();
}

QString AppRouter::currentPath() const { return m_stack.isEmpty() ? QString() : m_stack.last().path; }

int AppRouter::currentKey() const { return m_stack.isEmpty() ? 0 : m_stack.last().key; }

void AppRouter::resetForTesting()
{
    m_stack.clear();
    m_stack.append(makeEntry(kInitialRoute, {}));
    Q_EMIT stackChanged();
}
