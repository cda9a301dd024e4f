#pragma once

#include <QString>

// What the stand-ins issue or expect that must never reach a log (access and refresh tokens,
// one-time passwords, the credentials they check) is noted, one "<kind>\t<secret>" line each, in
// the file named by the environment variable VELMORA_ISSUED_SECRETS when it is set. The test
// run's secret scan reads that file and looks for every secret in the logs and artifacts the
// tests left.
namespace Standins::IssuedSecrets {

// Appends the secret to the file (nothing when the variable is unset or the secret empty).
void note(const QString &kind, const QString &secret);

} // namespace Standins::IssuedSecrets
