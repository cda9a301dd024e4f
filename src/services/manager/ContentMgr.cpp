#include "services/manager/ContentMgr.h"

QCoro::Task<> ContentMgr::initContent()
{
    co_return;
}
