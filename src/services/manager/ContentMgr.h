#pragma once

#include <QCoro/QCoroTask>

// The content catalogue of the content drive, held in memory.
class ContentMgr {
public:
    // Loads the catalogue from the content tab; never fails.
    static QCoro::Task<> initContent();
};
