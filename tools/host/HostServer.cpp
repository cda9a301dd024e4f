#include "HostServer.h"

#include "ContentTypes.h"
#include "SafePath.h"

#include "util/Failure.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdio>

namespace HostServer {

QString storedName(const QString &fileName)
{
    return fileName == QLatin1String("Tarsel") ? QStringLiteral("offlinetab/Tarsel.txt") : fileName;
}

namespace {

// The answer for the stored file `name` (below the content root), exactly as stored.
void answerFile(const httplib::Request &request, httplib::Response &response, const QString &contentRoot, const QString &name)
{
    if (!QFileInfo(contentRoot).isDir())
        return Serving::answerStatus(response, 503);
    // Names arrive percent-decoded by the library; the rule below refuses any name that leaves
    // the content root, whichever way it was written.
    const auto path = Serving::resolveBelow(contentRoot, name);
    if (!path)
        return Serving::answerStatus(response, 404);
    try {
        Serving::answerWithBytes(request, response,
                                 {std::make_shared<Serving::LocalFileSource>(*path), Serving::contentTypeOf(name),
                                  Serving::Validators::ofFile(*path)});
    } catch (const Failure &failure) {
        std::fprintf(stderr, "velmora-host: %s\n", failure.what());
        Serving::answerStatus(response, 500);
    }
}

// The names of the regular files directly in the stored folder `name`, as a JSON array: what a
// pupil's PC copies when it must show a folder whole. The folder is found by the same rule as a
// file, and an entry that leads out of the content root (a symbolic link) is left out.
void answerListing(httplib::Response &response, const QString &contentRoot, const QString &name)
{
    if (!QFileInfo(contentRoot).isDir())
        return Serving::answerStatus(response, 503);
    const auto folder = Serving::resolveFolderBelow(contentRoot, name);
    if (!folder)
        return Serving::answerStatus(response, 404);
    QJsonArray names;
    const QDir listed(*folder);
    for (const QString &entry : listed.entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        if (Serving::resolveBelow(contentRoot, name + u'/' + entry))
            names.append(entry);
    }
    response.set_content(QJsonDocument(names).toJson(QJsonDocument::Compact).toStdString(), "application/json");
}

} // namespace

void install(Serving::Listener &listener, const QString &contentRoot)
{
    listener.Get(kFilePath, [contentRoot](const httplib::Request &request, httplib::Response &response) {
        answerFile(request, response, contentRoot, storedName(QString::fromStdString(request.get_param_value("file_name"))));
    });
    listener.Get(Serving::HostFileService::kListPath, [contentRoot](const httplib::Request &request, httplib::Response &response) {
        answerListing(response, contentRoot, QString::fromStdString(request.get_param_value("folder")));
    });
    listener.Get(std::string(Serving::HostFileService::kDrivePath) + "(.+)",
                 [contentRoot](const httplib::Request &request, httplib::Response &response) {
                     answerFile(request, response, contentRoot, QString::fromStdString(request.matches[1].str()));
                 });
}

} // namespace HostServer
