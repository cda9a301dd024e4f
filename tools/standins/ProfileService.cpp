/*
 * Answers profile, token renewal and content requests out of two objects it shares and does not
 * own, the user directory and the catalogue. handle serves media and renewal without an access
 * token, then resolves the bearer token to a uid for the profile and catalogue branches. What no
 * earlier branch takes goes to catalogueAnswer, which shapes its answers by that user's stored
 * profile. Start the service with listenAndPublish, so that the catalogue learns the address its
 * media are served from.
 */
#include "ProfileService.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QImage>
#include <QPainter>
#include <boost/json.hpp>

namespace Standins {

namespace json = boost::json;

namespace {

json::object data(json::value value) { return json::object{{"data", std::move(value)}}; }

} // namespace

// The id alone decides the colour, so a tile looks the same on every request without being stored
// anywhere.
QByteArray tilePng(const QString &id)
{
    const QByteArray hash = QCryptographicHash::hash(id.toUtf8(), QCryptographicHash::Md5);
    // Scales the first hash byte to the hues 0 to 359 that fromHsv accepts: 0 gives 0, 128 gives
    // 180, 255 gives 359. The cast matters because char may be signed, and bytes above 127 would
    // then turn into negative hues.
    const QColor colour = QColor::fromHsv(quint8(hash[0]) * 359 / 255, 140, 230);
    QImage image(96, 96, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(4, 4, 88, 88), 18, 18);
    painter.setBrush(colour.lighter(140));
    painter.drawEllipse(QRectF(28, 28, 40, 40));
    // Finishes the drawing before the image is encoded below.
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

ProfileService::ProfileService(UserDirectory &users, Catalogue &catalogue, QObject *parent)
    : Service(QStringLiteral("profile"), parent), m_users(users), m_catalogue(catalogue)
{
}

// With port 0 the real port is known only once the server listens, so the address is handed to the
// catalogue afterwards. When listening fails, the catalogue keeps the media base it had.
bool ProfileService::listenAndPublish(quint16 port)
{
    if (!listen(port))
        return false;
    m_catalogue.setMediaBase(baseUrl());
    return true;
}

Response ProfileService::handle(const Request &request)
{
    // Media come ahead of the token check, so picture and video links work without an
    // Authorization header.
    if (request.path.startsWith(QLatin1String("/media/")) && (request.method == "GET" || request.method == "HEAD")) {
        const QString relative = request.path.mid(7);
        // The prefix stays part of the id: "/media/tiles/x" is hashed as "tiles/x". Any id yields
        // a picture, so a tile request is not answered with 404.
        if (relative.startsWith(QLatin1String("tiles/"))) {
            Response tile;
            tile.contentType = "image/png";
            tile.body = tilePng(relative);
            return tile;
        }
        const QString file = m_catalogue.mediaFile(relative);
        return file.isEmpty() ? Response::error(404, QStringLiteral("media/not-found")) : Response::file(file);
    }
    // Also ahead of the token check: a client renews when its access token has expired, and would
    // otherwise get 401 here.
    if (request.path == QLatin1String("/refreshIdToken"))
        return refresh(request);

    // A missing header or another scheme counts as an unknown token. The 7 characters cut off are
    // "Bearer " with its space.
    const QByteArray authorization = request.header("Authorization");
    QString uid;
    const auto state = authorization.startsWith("Bearer ")
                           ? m_users.check(QString::fromUtf8(authorization.mid(7)), &uid)
                           : UserDirectory::TokenState::unknown;
    if (state == UserDirectory::TokenState::expired)
        return Response::error(401, QStringLiteral("auth/token-expired"));
    if (state == UserDirectory::TokenState::unknown)
        return Response::error(401, QStringLiteral("auth/invalid-token"));

    if (request.path == QLatin1String("/onBoard"))
        return Response::json(200, json::object{{"status", "success"}, {"message", "onboarded"}});
    if (request.path == QLatin1String("/ip/saveUserInfo")) {
        if (request.method != "PUT")
            return Response::error(405, QStringLiteral("method-not-allowed"));
        const auto body = request.json();
        // get_object below requires a value that holds an object; an empty or unreadable body
        // arrives as null and is refused here.
        if (!body.is_object())
            return Response::error(400, QStringLiteral("profile/body-must-be-an-object"));
        json::object answer{{"status", "success"}, {"message", "User info saved"}};
        answer["data"] = m_users.updateProfile(uid, body.get_object());
        return Response::json(200, answer);
    }
    return catalogueAnswer(request, uid);
}

Response ProfileService::refresh(const Request &request)
{
    if (request.method != "POST")
        return Response::error(405, QStringLiteral("method-not-allowed"));
    // One flag is passed to the user directory and also decides whether the answer carries the
    // refresh token, so both follow the same setting.
    const auto tokens = m_users.refresh(textAt(request.json(), "refreshToken"), m_topLevelRefreshToken);
    if (!tokens)
        return Response::error(401, QStringLiteral("auth/invalid-refresh-token"));
    json::object answer{{"data", json::object{{"token", tokens->token.toStdString()}, {"expiresIn", "3600"}}}};
    if (m_topLevelRefreshToken)
        answer["refreshToken"] = tokens->refreshToken.toStdString();
    return Response::json(200, answer);
}

Response ProfileService::catalogueAnswer(const Request &request, const QString &uid)
{
    if (request.method != "GET")
        return Response::error(405, QStringLiteral("method-not-allowed"));
    // Built anew for each request, so a profile change saved through /ip/saveUserInfo shows in the
    // next answer.
    const Learner learner = Learner::fromProfile(m_users.profile(uid));
    const QString &path = request.path;
    if (path == QLatin1String("/boards/all"))
        return Response::json(200, data(m_catalogue.boards()));
    if (path == QLatin1String("/classes/all"))
        return Response::json(200, data(m_catalogue.classes(request.queryValue(QStringLiteral("board")),
                                                             request.queryValue(QStringLiteral("language")))));
    if (path == QLatin1String("/languages/all"))
        return Response::json(200, data(m_catalogue.languages(request.queryValue(QStringLiteral("board")))));
    if (path == QLatin1String("/streams"))
        return Response::json(200, data(m_catalogue.streams(learner, request.queryValue(QStringLiteral("cls")))));
    if (path == QLatin1String("/ip/home_category_data"))
        return Response::json(200, data(m_catalogue.homeCategories(learner)));

    std::optional<json::array> chapters;
    const QString id1 = request.queryValue(QStringLiteral("id1"));
    const QString id2 = request.queryValue(QStringLiteral("id2"));
    // This exact path has to be tested before the "/ip/content/" prefix, which would take
    // "subjects" for a category. The offsets 12 and 15 below are the lengths of the two prefixes,
    // so "/ip/assessment/abc" passes on "abc".
    if (path == QLatin1String("/ip/content/subjects"))
        chapters = m_catalogue.subjectContent(learner, id1, id2);
    else if (path.startsWith(QLatin1String("/ip/content/")))
        chapters = m_catalogue.extraContent(learner, path.mid(12), id1, id2);
    else if (path.startsWith(QLatin1String("/ip/assessment/")))
        chapters = m_catalogue.assessment(learner, path.mid(15));
    else
        return Response::error(404, QStringLiteral("not-found"));
    // No value means the catalogue has nothing under that name and gives 404; an empty array is
    // still a 200 with empty "data".
    if (!chapters)
        return Response::error(404, QStringLiteral("content/not-found"));
    return Response::json(200, data(std::move(*chapters)));
}

std::optional<Response> ProfileService::control(const Request &request)
{
    const QString call = request.path.mid(kControlPrefix.size());
    if (call == QLatin1String("expire-tokens")) {
        m_users.expireAllTokens();
        return Response::json(200, json::object{{"expired", true}});
    }
    // body points into payload, so payload must stay alive as long as body is used. It is null
    // when the request carries no JSON object, and the calls below then fall through to nullopt,
    // like an unknown call.
    const auto payload = request.json();
    const auto *body = payload.if_object();
    if (call == QLatin1String("token-lifetime") && body && body->contains("ms") && body->at("ms").is_number()) {
        m_users.setTokenLifetimeMs(body->at("ms").to_number<qint64>());
        return Response::json(200, json::object{{"ms", body->at("ms")}});
    }
    if (call == QLatin1String("refresh-answer") && body && body->contains("topLevelRefreshToken")) {
        // Only a JSON true switches this on; 1 or "true" switches it off. is_bool comes first
        // because get_bool requires a boolean.
        setTopLevelRefreshToken(body->at("topLevelRefreshToken").is_bool() && body->at("topLevelRefreshToken").get_bool());
        return Response::json(200, json::object{{"topLevelRefreshToken", m_topLevelRefreshToken}});
    }
    return std::nullopt;
}

} // namespace Standins
