#pragma once

#include "support/AppDriver.h"

#include <functional>

// Runs `change` against the program's store in the driver's profile while the program is not
// running (before a start or after a stop), as an earlier run would have left the store.
void withStoreOf(const AppDriver &app, const std::function<void()> &change);
