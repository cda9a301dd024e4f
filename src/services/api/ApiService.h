#pragma once

#include <QCoro/QCoroTask>

// The API services: local content files, the web services and the host PC.
class ApiService {
public:
    // Loads the local, remote and server API services, then starts the report synchronisation
    // on connectivity; failures are logged.
    static QCoro::Task<> loadService();
};
