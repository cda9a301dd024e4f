/*
 * Serves the teacher's pages and report data over HTTP, with one Page object shared by the route
 * handlers through a shared_ptr. A sign-in passes the waiting check, then the password hash under
 * a mutex, and ends with a session token in a cookie; guarded looks that cookie up on later
 * requests before it runs a handler. Report requests run beforeReading, open a StoreReader, let
 * buildView make the view, and send it as JSON or one of its tables as CSV. In install the
 * catch-all route has to be added last.
 */
#include "ClassPage.h"

#include "ClassReports.h"
#include "StoreReader.h"
#include "TeacherPassword.h"
#include "TeacherSessions.h"

#include "StateFolder.h"

#include "util/Failure.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <memory>
#include <mutex>

namespace ClassPage {

namespace {

// The sign-in body is a password in a small JSON object.
constexpr size_t kSignInBodyBytes = 4096;

// The page's files, compiled into the program (the qt_add_resources of classpage/CMakeLists.txt).
struct PageFile {
    const char *name;
    const char *contentType;
};
// Served without a session. index.html and app.js are not in this list: their routes look at the
// session first, and adding them here would open them to anyone.
constexpr PageFile kPublicFiles[] = {
    {"style.css", "text/css; charset=utf-8"},
    {"signin.js", "text/javascript; charset=utf-8"},
    {"texts.js", "text/javascript; charset=utf-8"},
    {"Lohit-Devanagari.ttf", "font/ttf"},
    {"favicon.svg", "image/svg+xml"},
};

// A name that cannot be opened gives empty bytes, not an error, so a file named in a route must
// also be among the compiled resources under /classpage/.
QByteArray resource(const char *name)
{
    QFile file(QStringLiteral(":/classpage/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What every answer of the page says: its pupils' data is kept by no cache, it runs only its own
// files and in no other site's frame, and a browser takes each file for what it is declared.
void secure(httplib::Response &response, bool mayCache = false)
{
    // no-cache lets a browser keep a copy but makes it ask again before using it; no-store forbids
    // the copy. Pass mayCache only for answers that are the same with and without a session.
    response.set_header("Cache-Control", mayCache ? "no-cache" : "no-store");
    response.set_header("X-Content-Type-Options", "nosniff");
    response.set_header("Referrer-Policy", "no-referrer");
    response.set_header("X-Frame-Options", "DENY");
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' data:; font-src 'self'; "
                        "connect-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
}

void answerJson(httplib::Response &response, int status, const QJsonObject &json)
{
    response.status = status;
    response.set_content(QJsonDocument(json).toJson(QJsonDocument::Compact).toStdString(), "application/json; charset=utf-8");
}

void answerError(httplib::Response &response, int status, const char *code)
{
    answerJson(response, status, {{QStringLiteral("error"), QLatin1String(code)}});
}

// Walks the pairs of each Cookie header and returns the first match, or an empty string. For "a=1;
// velmora_teacher=abc" the first pair ends at 3, the second starts at 4 with a space that is
// stripped, and "abc" is returned. The '=' in the prefix keeps a longer name such as
// "velmora_teacher2" from matching.
std::string cookieToken(const httplib::Request &request)
{
    const std::string prefix = std::string(kCookie) + '=';
    for (size_t i = 0, n = request.get_header_value_count("Cookie"); i < n; ++i) {
        const std::string header = request.get_header_value("Cookie", i);
        size_t start = 0;
        while (start < header.size()) {
            size_t end = header.find(';', start);
            if (end == std::string::npos)
                end = header.size();
            std::string_view pair(header.data() + start, end - start);
            while (!pair.empty() && pair.front() == ' ')
                pair.remove_prefix(1);
            if (pair.starts_with(prefix))
                return std::string(pair.substr(prefix.size()));
            start = end + 1;
        }
    }
    return {};
}

// The returned function holds the request by reference, so it must be used up before the handler
// returns. A parameter that is absent reads as an empty string, which the filter takes as not
// given.
Params paramsOf(const httplib::Request &request)
{
    return [&request](const char *name) { return QString::fromStdString(request.get_param_value(name)); };
}

struct Page {
    QString stateFolder;
    std::function<void()> beforeReading;
    TeacherSessions sessions;
    // One password hash at a time: each takes 32 MB and a tenth of a second.
    std::mutex hashing;

    bool signedIn(const httplib::Request &request) { return sessions.isOpen(cookieToken(request)); }

    void signIn(const httplib::Request &request, httplib::Response &response)
    {
        secure(response);
        if (const qint64 waitMs = sessions.waitBeforeAttempt(request.remote_addr); waitMs > 0) {
            // Rounded up to whole seconds, since rounding down would invite a retry that is still
            // too early: 1500 ms gives (1500 + 999) / 1000 = 2, and 2000 ms also gives 2.
            response.set_header("Retry-After", std::to_string((waitMs + 999) / 1000));
            return answerError(response, 429, "wait");
        }
        // A body that is not a JSON object, or has no "password" text, ends up as an empty
        // password and goes through the same check as any other.
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(request.body)).object();
        const QByteArray password = body.value(QStringLiteral("password")).toString().toUtf8();
        TeacherPassword::Check check;
        {
            // The lock covers the hash alone, so other requests and the answers below do not wait
            // for it.
            const std::lock_guard lock(hashing);
            check = TeacherPassword::check(stateFolder, password);
        }
        // Answered before attemptFailed, so trying a host without a password does not count
        // against the address.
        if (check == TeacherPassword::Check::NotSet)
            return answerError(response, 503, "no-password");
        if (check == TeacherPassword::Check::Mismatch) {
            sessions.attemptFailed(request.remote_addr);
            return answerError(response, 401, "wrong-password");
        }
        sessions.attemptSucceeded(request.remote_addr);
        response.status = 204;
        // The cookie lives as long as the session; Max-Age is in seconds, hence the division of
        // the lifetime in milliseconds.
        response.set_header("Set-Cookie", std::string(kCookie) + '=' + sessions.open() +
                                              "; Path=/class/; HttpOnly; SameSite=Strict; Max-Age=" +
                                              std::to_string(TeacherSessions::kLifetimeMs / 1000));
    }

    void signOut(const httplib::Request &request, httplib::Response &response)
    {
        secure(response);
        // Not behind guarded: signing out without a session gets the same 204 and the same expired
        // cookie.
        sessions.close(cookieToken(request));
        response.status = 204;
        // Name and Path must equal those set at sign-in, or the browser treats this as another
        // cookie and keeps the old one. Max-Age=0 makes it drop the cookie at once.
        std::string expired(kCookie);
        expired += "=; Path=/class/; HttpOnly; SameSite=Strict; Max-Age=0";
        response.set_header("Set-Cookie", expired);
    }

    void view(const QString &name, const httplib::Request &request, httplib::Response &response)
    {
        // Runs before the store is opened, so that what it writes is there for the queries. The
        // std::function may be empty, and calling an empty one would throw.
        if (beforeReading)
            beforeReading();
        const StoreReader store(HostState::reportStorePath(stateFolder));
        const auto view = buildView(store, name, paramsOf(request), QDateTime::currentMSecsSinceEpoch());
        if (!view)
            return answerError(response, 404, "not-found");
        answerJson(response, 200, toJson(*view));
    }

    void csv(const httplib::Request &request, httplib::Response &response)
    {
        if (beforeReading)
            beforeReading();
        const StoreReader store(HostState::reportStorePath(stateFolder));
        const QString viewName = QString::fromStdString(request.get_param_value("view"));
        const auto view = buildView(store, viewName, paramsOf(request), QDateTime::currentMSecsSinceEpoch());
        if (!view)
            return answerError(response, 404, "not-found");
        // The table is looked up by its key in the view, such as "pupils" or "topics"; an unknown
        // key is a 404 like an unknown view.
        const QString tableName = QString::fromStdString(request.get_param_value("table"));
        const auto table = view->tables.find(tableName);
        if (table == view->tables.end())
            return answerError(response, 404, "not-found");
        // "pupil-records_Asha-Verma_class-6_2026-12-18.csv": what, whose, which class, when.
        QStringList parts{fileNamePart(viewName + u'-' + tableName)};
        // Views without a fileSubject, such as the class list, skip this part, and without a class
        // filter the next part reads "class-all".
        if (!view->fileSubject.isEmpty())
            parts.append(fileNamePart(view->fileSubject));
        parts.append(QStringLiteral("class-") + (view->fileClass.isEmpty() ? QStringLiteral("all") : fileNamePart(view->fileClass)));
        parts.append(QDate::currentDate().toString(Qt::ISODate));
        response.set_header("Content-Disposition", attachmentHeader(parts.join(u'_') + QStringLiteral(".csv")));
        response.set_content(toCsv(table->second, languageNamed(QString::fromStdString(request.get_param_value("lang")))).toStdString(),
                             "text/csv; charset=utf-8");
    }
};

// A handler that answers only within a session: 401 otherwise, before anything is read.
template <class Handler>
httplib::Server::Handler guarded(const std::shared_ptr<Page> &page, Handler handler)
{
    // The headers go on first so that the 401 and the 500 carry them too. The lambda's copy of the
    // shared_ptr keeps Page alive for as long as the route exists.
    return [page, handler](const httplib::Request &request, httplib::Response &response) {
        secure(response);
        if (!page->signedIn(request))
            return answerError(response, 401, "sign-in");
        try {
            handler(request, response);
        } catch (const Failure &failure) {
            // The detail goes to the host's stderr only; the browser gets the bare code "store".
            std::fprintf(stderr, "velmora-host: class page: %s\n", failure.what());
            answerError(response, 500, "store");
        }
    };
}

} // namespace

void install(Serving::Listener &listener, const QString &stateFolder, std::function<void()> beforeReading)
{
    auto page = std::make_shared<Page>();
    page->stateFolder = stateFolder;
    page->beforeReading = std::move(beforeReading);

    listener.admit({"POST", "/class/api/signin", kSignInBodyBytes, {}});
    listener.admit({"POST", "/class/api/signout", 0, {}});

    listener.Get("/class", [](const httplib::Request &, httplib::Response &response) {
        secure(response, true);
        response.set_redirect(kPath, 301);
    });
    // One address gives two different pages, so it must stay no-store: a kept copy of the form
    // could otherwise show up again after signing in.
    listener.Get(kPath, [page](const httplib::Request &request, httplib::Response &response) {
        // The form holds nothing of the pupils; the page itself only within a session.
        const bool signedIn = page->signedIn(request);
        secure(response);
        response.set_content(resource(signedIn ? "index.html" : "signin.html").toStdString(), "text/html; charset=utf-8");
    });
    // The server tries GET routes in the order they were added. These have to come before the
    // guarded catch-all at the end, or the sign-in form's own files would answer 401.
    for (const PageFile &file : kPublicFiles) {
        listener.Get(std::string(kPath) + "static/" + file.name, [file](const httplib::Request &, httplib::Response &response) {
            secure(response, true);
            response.set_content(resource(file.name).toStdString(), file.contentType);
        });
    }
    listener.Get("/class/app.js", guarded(page, [](const httplib::Request &, httplib::Response &response) {
                     response.set_content(resource("app.js").toStdString(), "text/javascript; charset=utf-8");
                 }));
    listener.Post("/class/api/signin", [page](const httplib::Request &request, httplib::Response &response) { page->signIn(request, response); });
    listener.Post("/class/api/signout", [page](const httplib::Request &request, httplib::Response &response) { page->signOut(request, response); });
    listener.Get("/class/api/csv", guarded(page, [page](const httplib::Request &request, httplib::Response &response) {
                     page->csv(request, response);
                 }));
    listener.Get("/class/api/(choices|class|pupil|subjects|subject|relay)",
                 guarded(page, [page](const httplib::Request &request, httplib::Response &response) {
                     // matches[1] is the word between the brackets of the route, so view gets one
                     // of those six names. A new view needs its name there and in buildView.
                     page->view(QString::fromStdString(request.matches[1].str()), request, response);
                 }));
    // Any other path of the page: refused alike without a session, not found with one.
    listener.Get("/class/(.*)", guarded(page, [](const httplib::Request &, httplib::Response &response) {
                     answerError(response, 404, "not-found");
                 }));
}

} // namespace ClassPage
