/*
 * Keeps the navigation stack and announces each move. push(), replace() and replaceAll() all go
 * through change(), which trims the stack, appends a new entry and then emits navigated() and
 * stackChanged(). pop() drops the top entry and emits the same two signals for the one uncovered.
 * A fixed table, indexed by route id, supplies each route's definition.
 */
#include "state/router/AppRouter.h"

#include "util/Log.h"

// The stack holds the initial route from the start. No signal is emitted for it, so a listener
// finds it through current() and currentKey().
AppRouter::AppRouter(QObject *parent) : QObject(parent) { m_stack.append(RouteEntry{m_nextKey++, kInitialRoute, {}}); }

// A row's position is its lookup index in definition(), so a new route id needs its row at the
// same place as in the enum. The table is built on the first call and shared afterwards. change()
// does not compare the arguments it gets with the names in the last column.
const QVector<RouteDef> &AppRouter::routes()
{
    // Every route of the program, in the order of Route::Id.
    static const QVector<RouteDef> table = {
        {Route::Splash, QStringLiteral("/splash"), QStringLiteral("SplashRoute"), {}},
        {Route::PathNotFound, QStringLiteral("/pathnotfound"), QStringLiteral("PathNotFoundRoute"), {}},
        {Route::IP, QStringLiteral("/ipinput"), QStringLiteral("IPRoute"), {}},
        {Route::Auth, QStringLiteral("/auth"), QStringLiteral("AuthRoute"), {}},
        {Route::UserDetail, QStringLiteral("/userdetail"), QStringLiteral("UserDetailRoute"), {}},
        {Route::UserDetailsOnline, QStringLiteral("/userdetailsonline"), QStringLiteral("UserDetailsOnlineRoute"), {}},
        {Route::Board, QStringLiteral("/board"), QStringLiteral("BoardRoute"), {}},
        {Route::Class, QStringLiteral("/class"), QStringLiteral("ClassRoute"), {}},
        {Route::Stream, QStringLiteral("/stream"), QStringLiteral("StreamRoute"), {QStringLiteral("classNum")}},
        {Route::Language, QStringLiteral("/language"), QStringLiteral("LanguageRoute"), {}},
        {Route::Dashboard, QStringLiteral("/dashboard"), QStringLiteral("DashboardRoute"), {}},
        {Route::Subject, QStringLiteral("/subject"), QStringLiteral("SubjectRoute"), {QStringLiteral("subject")}},
        {Route::Stem, QStringLiteral("/stem"), QStringLiteral("StemRoute"), {QStringLiteral("extraContent")}},
        {Route::Reports, QStringLiteral("/reports"), QStringLiteral("ReportsRoute"), {}},
        {Route::CategoryReports, QStringLiteral("/category"), QStringLiteral("CategoryReportsRoute"), {QStringLiteral("categoryReport")}},
        {Route::Profile, QStringLiteral("/profile"), QStringLiteral("ProfileRoute"), {}},
        {Route::DocRead, QStringLiteral("/read"), QStringLiteral("DocReadRoute"),
         {QStringLiteral("content"), QStringLiteral("subject"), QStringLiteral("category")}},
        {Route::HowTheAppWorks, QStringLiteral("/howtheappworks"), QStringLiteral("HowTheAppWorksRoute"), {}},
        {Route::ContactUs, QStringLiteral("/contactus"), QStringLiteral("ContactUsRoute"), {}},
        {Route::Faq, QStringLiteral("/faq"), QStringLiteral("FaqRoute"), {}},
        {Route::WebView, QStringLiteral("/webview"), QStringLiteral("WebViewRoute"), {QStringLiteral("path"), QStringLiteral("playContent")}},
        {Route::Practice, QStringLiteral("/practice"), QStringLiteral("PracticeRoute"), {QStringLiteral("subject"), QStringLiteral("content")}},
        {Route::Tests, QStringLiteral("/test"), QStringLiteral("TestsRoute"), {QStringLiteral("content")}},
        {Route::Audio, QStringLiteral("/audio"), QStringLiteral("AudioRoute"),
         {QStringLiteral("content"), QStringLiteral("imageSource"), QStringLiteral("subjectColor")}},
        {Route::Search, QStringLiteral("/search"), QStringLiteral("SearchRoute"), {}},
        {Route::Error404, QStringLiteral("/error404"), QStringLiteral("Error404Route"), {QStringLiteral("message")}},
    };
    return table;
}

const RouteDef &AppRouter::definition(Route::Id route)
{
    const auto &table = routes();
    // Checks both the range and that the row found carries the id asked for. Release builds
    // normally compile the assertion out, so the order of the table has to be right without it.
    Q_ASSERT(int(route) >= 0 && int(route) < table.size() && table[int(route)].id == route);
    return table[int(route)];
}

QString AppRouter::pathOf(Route::Id route) { return definition(route).path; }

// From a stack of Dashboard and Subject, going to DocRead gives Dashboard, Subject, DocRead with
// Push; Dashboard, DocRead with Replace; and DocRead alone with ReplaceAll.
void AppRouter::change(Operation operation, Route::Id route, const QVariantMap &arguments)
{
    if (operation == ReplaceAll)
        m_stack.clear();
    else if (operation == Replace && !m_stack.isEmpty())
        m_stack.removeLast();
    // Each entry takes a fresh key, even when the same route is opened twice, so two screens of
    // one route can be told apart.
    m_stack.append(RouteEntry{m_nextKey++, route, arguments});
    qCDebug(lcUi).noquote() << "Route" << pathOf(route);
    // Emitted only after the stack has changed, so a directly connected slot that asks current()
    // or isShown() already gets the new top.
    Q_EMIT navigated(operation, route, arguments, m_stack.last().key);
    Q_EMIT stackChanged();
}

void AppRouter::push(Route::Id route, const QVariantMap &arguments) { change(Push, route, arguments); }

void AppRouter::replace(Route::Id route, const QVariantMap &arguments) { change(Replace, route, arguments); }

void AppRouter::replaceAll(Route::Id route, const QVariantMap &arguments) { change(ReplaceAll, route, arguments); }

bool AppRouter::pop()
{
    // The last entry is never popped; false tells the caller that nothing moved and no signal went
    // out.
    if (m_stack.size() < 2)
        return false;
    m_stack.removeLast();
    // The uncovered entry keeps the key and arguments it was opened with, so a listener can match
    // it to the screen it already has.
    const RouteEntry &top = m_stack.last();
    Q_EMIT navigated(Pop, top.route, top.arguments, top.key);
    Q_EMIT stackChanged();
    return true;
}

// True for the top entry only; an entry further down the stack is not shown, even if it has the
// same route as the top.
bool AppRouter::isShown(int key) const { return !m_stack.isEmpty() && m_stack.last().key == key; }

// An empty stack answers with the initial route here and with key 0 in currentKey().
Route::Id AppRouter::current() const { return m_stack.isEmpty() ? kInitialRoute : m_stack.last().route; }

int AppRouter::currentKey() const { return m_stack.isEmpty() ? 0 : m_stack.last().key; }

#include "moc_AppRouter.cpp"
