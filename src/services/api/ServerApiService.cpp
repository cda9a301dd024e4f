/*
 * Gives start-up a task that finishes without doing any work.
 */
#include "services/api/ServerApiService.h"

QCoro::Task<> ServerApiService::loadService() { co_return; }
