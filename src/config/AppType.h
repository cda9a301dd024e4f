#pragma once

#include <QString>

// The deployment mode. The declaration order is the mode's index, and code that switches on the
// mode switches on this index.
enum class AppType { serverclient = 0, standalone = 1, online = 2 };

inline int appTypeIndex(AppType type) { return static_cast<int>(type); }

// "AppType." followed by the mode's name.
QString appTypeText(AppType type);
