#pragma once

#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

// The static texts as the screens read them: `Texts.table.<key>` is the text of that key in the
// pupil's language (or its default). The table is rebuilt whenever a language table is loaded,
// so every binding that reads it follows a language change.
class Texts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantMap table READ table NOTIFY changed)
public:
    static Texts *create(QQmlEngine *, QJSEngine *);
    static Texts &instance();

    QVariantMap table() const { return m_table; }
    Q_INVOKABLE QString get(const QString &key) const { return m_table.value(key).toString(); }

Q_SIGNALS:
    void changed();

private:
    explicit Texts(QObject *parent = nullptr);
    void rebuild();
    QVariantMap m_table;
};
