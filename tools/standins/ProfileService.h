#pragma once

#include "Catalogue.h"
#include "HttpCore.h"
#include "UserDirectory.h"

namespace Standins {

// The profile and content service. Every request but "/refreshIdToken" and the media links
// needs "Authorization: Bearer <access token>"; an expired token is answered with 401 and
// {"errorCode": "auth/token-expired"}, an unknown one with 401 and "auth/invalid-token".
//   GET  /onBoard                       PUT /ip/saveUserInfo (profile fields → {"data": user})
//   POST /refreshIdToken {"refreshToken"} → {"data": {"token"}, "refreshToken"}
//   GET  /boards/all  /classes/all?board&language  /languages/all?board  /streams?cls
//   GET  /ip/home_category_data  /ip/content/subjects?id1&id2  /ip/content/<category>?id1&id2
//   GET  /ip/assessment/<topic>     GET /media/<path> (drive files, generated option tiles)
// Catalogue answers follow the signed-in pupil's board, language and class from the profile.
// Control calls: POST /__standin/expire-tokens, POST /__standin/token-lifetime {"ms"},
// POST /__standin/refresh-answer {"topLevelRefreshToken": bool}.
class ProfileService final : public Service {
    Q_OBJECT
public:
    ProfileService(UserDirectory &users, Catalogue &catalogue, QObject *parent = nullptr);

    // Whether renewal answers carry the top-level "refreshToken" (and rotate it); default yes.
    void setTopLevelRefreshToken(bool on) { m_topLevelRefreshToken = on; }
    bool listenAndPublish(quint16 port);

protected:
    Response handle(const Request &request) override;
    std::optional<Response> control(const Request &request) override;

private:
    Response refresh(const Request &request);
    Response catalogueAnswer(const Request &request, const QString &uid);

    UserDirectory &m_users;
    Catalogue &m_catalogue;
    bool m_topLevelRefreshToken = true;
};

// A small generated picture for the option tiles (boards, classes, languages, streams) that a
// content drive has no images for.
QByteArray tilePng(const QString &id);

} // namespace Standins
