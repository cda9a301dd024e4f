#include "services/manager/IpManager.h"

QCoro::Task<> IpManager::init()
{
    co_return;
}
