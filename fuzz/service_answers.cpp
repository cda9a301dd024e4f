// The answers of the web services the program reads: the online dashboard's
// (/ip/home_category_data), the account and profile answers of an online sign-in, and the
// answer of a token renewal. Each JSON input is given to every reader, which may refuse it with
// a text and nothing else. A pupil read from a profile answer is stored and must read back as
// the same pupil; the tokens of an account answer must be masked in every later log line.

#include "FuzzSupport.h"

#include "services/api/RefreshTokenInterceptor.h"
#include "services/database/Adapters.h"
#include "services/database/RecordCodec.h"
#include "services/manager/UserMgr.h"
#include "state/dashboard/OnlineDashboard.h"
#include "util/Log.h"

using FuzzSupport::require;

namespace {

template <class F>
void tolerate(F &&step)
{
    try {
        step();
    } catch (const std::exception &) {
        // An answer of an unexpected shape is refused with a text; that is all it may do.
    }
}

void requireMasked(const QString &secret)
{
    // Texts under four characters are not masked: that would garble ordinary words.
    if (secret.size() >= 4)
        require(!DeveloperLog::redact(QStringLiteral("token ") + secret).contains(secret), "a token is masked in the log");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto answer = FuzzSupport::json(FuzzSupport::bytes(data, size));
    if (!answer)
        return 0;
    // Secrets collect for the whole run otherwise.
    DeveloperLog::resetForTesting();
    FuzzSupport::quietLogs();

    tolerate([&] { (void)OnlineDashboard::read(*answer).describe(); });
    tolerate([&] {
        const auto account = UserMgr::accountOf(*answer);
        require(!account.uid.isEmpty(), "an account has a user id");
        requireMasked(account.token);
        requireMasked(account.refreshToken);
    });
    tolerate([&] {
        const std::optional<boost::json::object> profile =
            answer->is_object() ? std::optional(answer->get_object()) : std::nullopt;
        const User pupil = UserMgr::pupilOf(profile);
        require(decodeRecord<User>(encodeRecord(pupil)) == pupil, "a pupil stored reads back as the same pupil");
    });
    tolerate([&] { (void)RefreshTokenInterceptor::renewedTokens(*answer, QStringLiteral("old-refresh-token")); });
    return 0;
}
