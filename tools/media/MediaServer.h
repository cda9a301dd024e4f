#pragma once

#include "HttpServing.h"
#include "MediaStore.h"

#include <QByteArray>

// velmora-media's answers: GET and HEAD of "/<folder>/<offlineLink>" give the plain media of that
// stored file (decrypted on the fly), with byte ranges; "/" names the service and its store (the
// content root, or the classroom host), which a second start uses to see that it is already
// there. Every other name is 404, as is any name that would leave the content root; a store
// that fails (a host that does not answer) gives 500, or ends an answer already begun.
// Started by the program, the service is given a token (kTokenVariable in its environment,
// which no other user can read): every media address then lies below "/<token>/", so no other
// user of the machine can have it decrypt the drive's media, and "/?challenge=<c>" adds the
// proof that it holds the token (PeerProof::answer of c), so no other user's program on the
// port can pass for it.
namespace MediaServer {

inline constexpr int kDefaultPort = 5757;
inline constexpr char kIdentity[] = "velmora-media";
inline constexpr char kTokenVariable[] = "VELMORA_MEDIA_TOKEN";

void install(Serving::Listener &listener, const MediaStore &store, const QByteArray &key, const QByteArray &token);

// What "/?challenge=<challenge>" answers: the identity line, the store's description, and with
// a token the proof.
QByteArray identityOf(const MediaStore &store, const QByteArray &token, const QByteArray &challenge);

} // namespace MediaServer
