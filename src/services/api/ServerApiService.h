#pragma once

#include <QCoro/QCoroTask>

// The host PC's services of the classroom network. Nothing to prepare at start-up: the host
// address is checked by IpManager.
class ServerApiService {
public:
    static QCoro::Task<> loadService();
};
