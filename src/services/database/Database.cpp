#include "services/database/Database.h"

namespace {
Application &current()
{
    static Application app;
    return app;
}
} // namespace

void Database::init() {}

const Application &Database::appData() { return current(); }

void Database::updateAppData(const Application &changed) { current() = changed; }
