#include "services/api/ApiService.h"

QCoro::Task<> ApiService::loadService()
{
    co_return;
}
