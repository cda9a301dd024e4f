#include "services/database/Database.h"

void Database::init() {}
