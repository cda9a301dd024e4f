#include "MediaServer.h"

#include "ContentTypes.h"

#include "util/Failure.h"

#include <cstdio>

namespace MediaServer {

QByteArray identityOf(const MediaStore &store)
{
    return QByteArray(kIdentity) + '\n' + store.describe().toUtf8() + '\n';
}

void install(Serving::Listener &listener, const MediaStore &store, const QByteArray &key)
{
    listener.Get(".*", [&store, key](const httplib::Request &request, httplib::Response &response) {
        if (request.path == "/") {
            response.set_content(identityOf(store).toStdString(), "text/plain");
            return;
        }
        // The library has percent-decoded the path; the store refuses any name that leaves the
        // content root.
        const QString name = QString::fromStdString(request.path).mid(1);
        try {
            auto stored = store.open(name);
            if (!stored)
                return Serving::answerStatus(response, 404);
            Serving::answerWithBytes(request, response,
                                     {plainMedia(std::move(stored->bytes), key, name), Serving::contentTypeOf(name),
                                      std::move(stored->validators)});
        } catch (const Failure &failure) {
            std::fprintf(stderr, "velmora-media: %s\n", failure.what());
            Serving::answerStatus(response, 500);
        }
    });
}

} // namespace MediaServer
