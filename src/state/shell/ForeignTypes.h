#pragma once

#include "services/api/NetworkInfo.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// Types of the lower layers that screens create as QML elements. The lower layers know nothing
// of QML; they are registered here, in the screens' C++ module.

struct ConnectivityStreamForeign {
    Q_GADGET
    QML_FOREIGN(ConnectivityStream)
    QML_NAMED_ELEMENT(ConnectivityStream)
};
