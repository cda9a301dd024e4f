#pragma once

#include "state/QmlSingleton.h"

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Facts about the installation that screens show.
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(AppInfo)
public:
    explicit AppInfo(QObject *parent) : QObject(parent) {}
    // "v " and the installation's recorded version, or "v 1.0.0" when it has none.
    Q_INVOKABLE static QString versionLine();
    // The support WhatsApp number the contact page shows (installation setting "support_whatsapp").
    Q_INVOKABLE static QString supportWhatsapp();
};
