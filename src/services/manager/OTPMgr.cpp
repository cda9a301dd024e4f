#include "services/manager/OTPMgr.h"

QCoro::Task<> OTPMgr::init()
{
    co_return;
}
