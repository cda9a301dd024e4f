#pragma once

#include "HttpServing.h"
#include "MediaStore.h"

#include <QByteArray>

// velmora-media's answers: GET and HEAD of "/<folder>/<offlineLink>" give the plain media of that
// stored file (decrypted on the fly), with byte ranges; "/" names the service and its store (the
// content root, or the classroom host), which a second start uses to see that it is already
// there. Every other name is 404, as is any name that would leave the content root; a store
// that fails (a host that does not answer) gives 500, or ends an answer already begun.
namespace MediaServer {

inline constexpr int kDefaultPort = 5757;
inline constexpr char kIdentity[] = "velmora-media";

void install(Serving::Listener &listener, const MediaStore &store, const QByteArray &key);

// What "/" answers: the identity line, then the store's description.
QByteArray identityOf(const MediaStore &store);

} // namespace MediaServer
