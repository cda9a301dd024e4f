#include "services/manager/PathMgr.h"

QCoro::Task<> PathMgr::init()
{
    co_return;
}
