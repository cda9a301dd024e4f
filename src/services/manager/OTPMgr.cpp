/*
 * Hands the widget id and auth token from the configuration to OtpClient at start-up; missing
 * values or a thrown error end in a warning, so start-up continues.
 */
#include "services/manager/OTPMgr.h"

#include "config/ConfigReader.h"
#include "services/api/OtpClient.h"
#include "util/Failure.h"
#include "util/Log.h"

QCoro::Task<> OTPMgr::init()
{
    try {
        const Config &config = ConfigReader::config();
        OtpClient::configure(config.otpWidgetId, config.otpAuthToken);
        if (!OtpClient::isConfigured())
            qCWarning(lcApi) << "The configuration has no one-time-password widget id or auth token";
    } catch (const std::exception &e) {
        qCWarning(lcApi).noquote() << failureText(e);
    }
    co_return;
}
