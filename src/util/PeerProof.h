#pragma once

#include <QByteArray>

// Proof that a peer on this machine holds the same secret, without the secret crossing the wire:
// one side sends a fresh random challenge, the other answers with a keyed hash of it
// (HMAC-SHA256 under the secret). Whoever listens in its place (another user's program on the
// same port) sees only the challenge, and cannot answer the next one.
namespace PeerProof {

// A new random secret (hex), from the system's randomness.
QByteArray newSecret();
// A new random challenge (hex).
QByteArray newChallenge();
// The answer to `challenge` under `secret` (hex).
QByteArray answer(const QByteArray &secret, const QByteArray &challenge);
// Whether two texts are equal, in a time that does not tell where they differ.
bool sameText(const QByteArray &a, const QByteArray &b);

} // namespace PeerProof
