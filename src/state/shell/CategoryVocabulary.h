#pragma once

#include "state/QmlSingleton.h"

#include "models/category/Category.h"
#include "models/category/CategoryTable.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The category rules as the screens read them.
class CategoryVocabulary : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(CategoryVocabulary)
public:
    explicit CategoryVocabulary(QObject *parent) : QObject(parent) {}
    // {"id", "label", "icon"}: the icon as the glyph text of the icon font, "" for none.
    Q_INVOKABLE QVariantMap category(const QString &id) const { return Category::fromId(id).toVariant(); }
    Q_INVOKABLE QString label(const QString &id) const { return getLabelFromCategory(id); }
    Q_INVOKABLE QString tabIcon(const QString &id) const
    {
        const auto icon = getIconFromCategory(id);
        return icon ? icon->glyph() : QString();
    }
    Q_INVOKABLE QString countSuffix(const QString &id) const { return getSuffixFromCategoryID(id); }
    // The content kind's name ("video", "pdf", …, "unset").
    Q_INVOKABLE QString kind(const QString &id) const { return categoryMimeTypeName(getCategoryMime(id)); }
};
