#include "HostServer.h"

#include "ContentTypes.h"
#include "SafePath.h"

#include "util/Failure.h"

#include <QFileInfo>

#include <cstdio>

namespace HostServer {

QString storedName(const QString &fileName)
{
    return fileName == QLatin1String("Tarsel") ? QStringLiteral("offlinetab/Tarsel.txt") : fileName;
}

void install(Serving::Listener &listener, const QString &contentRoot)
{
    listener.Get(kFilePath, [contentRoot](const httplib::Request &request, httplib::Response &response) {
        if (!QFileInfo(contentRoot).isDir())
            return Serving::answerStatus(response, 503);
        // The query value is percent-decoded by the library; the rule below refuses any name
        // that leaves the content root, whichever way it was written.
        const QString name = storedName(QString::fromStdString(request.get_param_value("file_name")));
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
    });
}

} // namespace HostServer
