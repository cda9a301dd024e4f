#pragma once

#include <QCoro/QCoroTask>

// The API services: local content files, the web services and the host PC.
class ApiService {
public:
    // Start-up: loads the local, remote and server API services, then starts the report
    // synchronisation on connectivity (not waited for); failures are logged.
    static QCoro::Task<> loadService();
    // Listens to the connectivity stream for the rest of the process: every "connected" value
    // runs a report synchronisation pass.
    static QCoro::Task<> syncService();
    // Ends the connectivity listener (tests).
    static void resetForTesting();
};
