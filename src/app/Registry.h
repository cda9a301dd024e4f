#pragma once

#include "config/Preferences.h"

#include <memory>

class ServiceLocator;

// Fills the service locator: the preferences store first (obtained before any registration, so a
// failure to open it stops start-up), then the connectivity monitor, the router, every state
// holder and every other object QML reads as a singleton, in this order. Entries are created on
// first lookup.
void registerServices(ServiceLocator &locator, std::unique_ptr<Preferences> preferences);
