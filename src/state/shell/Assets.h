#pragma once

#include "state/QmlSingleton.h"

#include "util/AssetBundle.h"
#include "models/category/CategoryTable.h"

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

// The asset folder as the screens see it: asset names become addresses they can load.
class Assets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(Assets)
public:
    explicit Assets(QObject *parent) : QObject(parent) {}
    Q_INVOKABLE QUrl url(const QString &relative) const { return AssetBundle::url(relative); }
    Q_INVOKABLE bool exists(const QString &relative) const { return AssetBundle::exists(relative); }
    // The icon of a content category in the reports.
    Q_INVOKABLE QUrl categoryIcon(const QString &categoryId) const { return url(categoryIconAsset(categoryId)); }
};
