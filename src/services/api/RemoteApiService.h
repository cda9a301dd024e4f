#pragma once

#include "services/api/HttpClient.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <boost/json/object.hpp>

#include <optional>

// The event channel on which each saved usage record is announced; report synchronisation
// listens to it.
class SyncReportChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    void add() { Q_EMIT added(); }

Q_SIGNALS:
    void added();
};

// The program's web services: the profile and content service (zeltoRemote), the account
// service (backendRemote) and the reports server (reportRemote), each through one client
// created on first use and kept for the process; and the account calls made on them.
class RemoteApiService {
public:
    static HttpClient &zeltoRemote();
    static HttpClient &backendRemote();
    static HttpClient &reportRemote();

    static QString reportBaseURL();
    static QString bcBaseURL();
    static QString appID();
    static QString ngoID();

    // Start-up: installs the token renewal and listens to the report channel; for every saved
    // record, when a network is up, a report synchronisation pass runs. Failures are logged.
    static QCoro::Task<> loadService();
    // Installs the token renewal on zeltoRemote.
    static void initializeDebugging();
    static SyncReportChannel &syncReportController();
    // One report synchronisation pass (ReportSync.cpp): every waiting usage record of box
    // "contentReport" is posted to both routes of the reports server and deleted once both
    // answered 200; anything else leaves it for a later pass. Never fails (failures are logged).
    // One pass runs at a time: a pass asked for while one runs is folded into a single further
    // pass that starts when the running one ends (and reads the keys afresh), so no record is
    // ever in flight twice and the task of such a call ends at once. syncIdle() tells when no
    // pass runs or waits.
    static QCoro::Task<> syncReports();
    static bool syncIdle();

    // PUT "/ip/saveUserInfo" with the fields as body, signed in with token. The answer when it is
    // a JSON object, else nothing; a failure is logged and passed on.
    static QCoro::Task<std::optional<boost::json::object>> saveUserInfo(QString token, boost::json::object fields);

    // The one-time-password calls: they never fail; they log why and give nothing or false.
    static QCoro::Task<std::optional<QString>> sendOTP(QString identifier);
    static QCoro::Task<bool> verifyOTP(QString otp, QString reqId);
    static QCoro::Task<std::optional<QString>> resendOtp(QString reqId);

    // Drops the clients and the listeners so the next use starts from the configuration (tests).
    static void resetForTesting();
    static void resetSyncForTesting();

    // Time-outs in milliseconds: connect, send, receive.
    struct Timeouts {
        int connectMs;
        int sendMs;
        int receiveMs;
    };
    static constexpr Timeouts kZeltoTimeouts{5'000, 5'000, 15'000};
    static constexpr Timeouts kBackendTimeouts{10'000, 10'000, 15'000};
    static constexpr Timeouts kReportTimeouts{5'000, 5'000, 15'000};
    // Time-outs of reportRemote from its next creation on (tests; resetForTesting restores).
    static void setReportTimeoutsForTesting(Timeouts timeouts);
};
