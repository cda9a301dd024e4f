#include "services/manager/UserMgr.h"

QCoro::Task<> UserMgr::init()
{
    co_return;
}
