#pragma once

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QtQml/qqmlregistration.h>

// Facts about the installation that screens show.
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    // "v " and the installation's recorded version, or "v 1.0.0" when it has none.
    Q_INVOKABLE static QString versionLine();
};
