#pragma once

#include <QCoro/QCoroTask>

// The content cipher of the content drive.
class DecryptionService {
public:
    // Derives the key and the initialisation vector and builds the cipher; failures are logged.
    static QCoro::Task<> loadService();
};
