#include "services/decryption/DecryptionService.h"

QCoro::Task<> DecryptionService::loadService()
{
    co_return;
}
