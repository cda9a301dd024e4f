/*
 * Answers HTTP requests with a store's media in plain form. A request for "/" gets the identity
 * text; any other path must carry the token prefix, and what follows the prefix goes as a name
 * through MediaStore::open and plainMedia into the byte-range answer. The handler keeps a
 * reference to the store, which must outlive the listener, and its own copies of the key and
 * token.
 */
#include "MediaServer.h"

#include "ContentTypes.h"

#include "util/Failure.h"
#include "util/PeerProof.h"

#include <cstdio>

namespace MediaServer {

QByteArray identityOf(const MediaStore &store, const QByteArray &token, const QByteArray &challenge)
{
    const QByteArray identity = QByteArray(kIdentity) + '\n' + store.describe().toUtf8() + '\n';
    // Without a token the challenge is ignored and two lines remain. A second start compares the
    // whole text, so both sides must build it here.
    return token.isEmpty() ? identity : identity + PeerProof::answer(token, challenge) + '\n';
}

void install(Serving::Listener &listener, const MediaStore &store, const QByteArray &key, const QByteArray &token)
{
    // With the token "abc" this is "/abc/", so the path "/abc/f/x" leaves the name "f/x".
    const QByteArray below = token.isEmpty() ? QByteArray("/") : '/' + token + '/';
    listener.Get(".*", [&store, key, token, below](const httplib::Request &request, httplib::Response &response) {
        if (request.path == "/") {
            const QByteArray challenge = QByteArray::fromStdString(request.get_param_value("challenge"));
            response.set_content(identityOf(store, token, challenge).toStdString(), "text/plain");
            return;
        }
        const QByteArray path = QByteArray::fromStdString(request.path);
        if (!PeerProof::sameText(path.left(below.size()), below))
            return Serving::answerStatus(response, 404);
        // The library has percent-decoded the path; the store refuses any name that leaves the
        // content root.
        const QString name = QString::fromUtf8(path.mid(below.size()));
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
