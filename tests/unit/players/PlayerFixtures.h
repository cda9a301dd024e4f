#pragma once

#include "models/Content.h"
#include "models/LocalReport.h"
#include "models/User.h"
#include "services/database/Boxes.h"
#include "config/InstallationSettings.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "support/TestSupport.h"
#include "util/Json.h"

#include <QBuffer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QVariantMap>
#include <QtEndian>

// A content drive in the sandbox, the signed-in pupil, real PDF and WAV files, and the route
// arguments the subject and STEM pages push, for the content players' tests.
namespace PlayerFixtures {

// Points the installation at <sandbox>/drive and signs a pupil in; returns the content root.
inline QString useDrive(TestSupport::Sandbox &sandbox)
{
    QDir().mkpath(sandbox.path(QStringLiteral("drive/.Tarsel_content")));
    Database::updateAppData(Database::appData().copyWith({.offlineContentPath = sandbox.path(QStringLiteral("drive"))}));
    User user;
    user.id = QStringLiteral("u1");
    user.fullName = QStringLiteral("Asha Rao");
    user.boardID = QStringLiteral("cbse");
    user.classID = QStringLiteral("6");
    user.language = QStringLiteral("english");
    UserMgr::replaceUser(user);
    return sandbox.path(QStringLiteral("drive/.Tarsel_content"));
}

// The demo drive's audio book `file` (in the media format the publishing tool writes) copied to
// the sandbox drive, and the built velmora-media as the media service, which reads its media key
// from the configuration beside it as in an installation. False when the build made no demo drive.
inline bool demoAudioBook(TestSupport::Sandbox &sandbox, const QString &file)
{
    const QString tools = qEnvironmentVariable("VELMORA_TOOLS_DIR");
    QFile book(QDir(tools).filePath(QStringLiteral("demo-content/.Tarsel_content/audiobooks/") + file));
    if (!book.open(QIODevice::ReadOnly))
        return false;
    sandbox.writeFile(QStringLiteral("drive/.Tarsel_content/audiobooks/") + file, book.readAll());
    sandbox.useAssetFolderWithConfig(QByteArray());
    sandbox.writeFile(QStringLiteral("assetroot/configuration/installation.json"),
                      QStringLiteral("{\"media_service_command\": \"%1\"}").arg(QDir(tools).filePath(QStringLiteral("velmora-media"))).toUtf8());
    InstallationSettings::resetForTesting();
    return true;
}

// A PDF of `pages` pages, each with its number written on it.
inline QByteArray pdf(int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(72);
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        if (page > 1)
            writer.newPage();
        painter.drawText(100, 100, QStringLiteral("Page %1").arg(page));
    }
    painter.end();
    return bytes;
}

// A mono 16-bit WAV of silence lasting `seconds`.
inline QByteArray wav(int seconds, int rate = 8000)
{
    const quint32 dataBytes = quint32(seconds * rate * 2);
    QByteArray bytes;
    auto put32 = [&](quint32 v) { char b[4]; qToLittleEndian(v, b); bytes.append(b, 4); };
    auto put16 = [&](quint16 v) { char b[2]; qToLittleEndian(v, b); bytes.append(b, 2); };
    bytes.append("RIFF");
    put32(36 + dataBytes);
    bytes.append("WAVEfmt ");
    put32(16);
    put16(1);
    put16(1);
    put32(quint32(rate));
    put32(quint32(rate * 2));
    put16(2);
    put16(16);
    bytes.append("data");
    put32(dataBytes);
    bytes.append(QByteArray(int(dataBytes), '\0'));
    return bytes;
}

inline Content item(const QString &offlineLink, const QString &onlineLink = {})
{
    Content content;
    content.id = QStringLiteral("c1");
    content.name = QStringLiteral("Rain and Rivers");
    content.topicName = QStringLiteral("Water");
    content.offlineLink = offlineLink;
    content.onlineLink = onlineLink;
    return content;
}

// The forms the pages push: the item's JSON as a map, the subject and category maps.
inline QVariantMap contentArg(const Content &content)
{
    return QJsonDocument::fromJson(Json::serialize(content.toJSON()).toUtf8()).object().toVariantMap();
}
inline QVariantMap subjectArg()
{
    return {{QStringLiteral("id"), QStringLiteral("science")}, {QStringLiteral("name"), QStringLiteral("Science")},
            {QStringLiteral("shortName"), QStringLiteral("Sci")}, {QStringLiteral("icon"), QString()},
            {QStringLiteral("color"), QStringLiteral("#ff336699")}};
}
inline QVariantMap categoryArg(const QString &id)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("label"), QStringLiteral("Books")}, {QStringLiteral("icon"), QString()}};
}

inline QList<LocalReport> records() { return Database::getBox<LocalReport>(Boxes::contentReport).values(); }

} // namespace PlayerFixtures
