/*
 * Offers the web engine as a Qt plugin whose instance can be cast to the WebEngineRuntime
 * interface.
 */
#pragma once

#include "app/WebEngineRuntime.h"

#include <QObject>

class WebEnginePlugin final : public QObject, public WebEngineRuntime {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebEngineRuntime_iid)
    Q_INTERFACES(WebEngineRuntime)

public:
    QString chromiumVersion() const override;
    QObject *createEnvironment(FileReadRule rule) override;
};
