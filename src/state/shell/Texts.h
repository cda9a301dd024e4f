#pragma once

#include "state/QmlSingleton.h"
#include "texts/Bilingual.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The static texts as the screens read them: one property per text, named as its getter
// (`Texts.yourSubjects` is the text of key "your_subjects" in the pupil's language, or its
// default). Every property is announced again whenever a language table is loaded, so each
// binding that reads one follows a language change. A look-up never fails: a text the table
// cannot give shows its built-in default.
class Texts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(Texts)
#define VELMORA_TEXT_PROPERTY(getter, key, defaultText) Q_PROPERTY(QString getter READ getter NOTIFY changed)
    VELMORA_STATIC_TEXTS(VELMORA_TEXT_PROPERTY)
#undef VELMORA_TEXT_PROPERTY
    Q_PROPERTY(QString contactEmail READ contactEmail NOTIFY changed)
    Q_PROPERTY(QString contactPhoneText READ contactPhoneText NOTIFY changed)
    Q_PROPERTY(QString supportNumber READ supportNumber NOTIFY changed)
public:
    explicit Texts(QObject *parent);

#define VELMORA_TEXT_READER(getter, key, defaultText) \
    QString getter() const { return read(&Bilingual::getter, key, QStringLiteral(defaultText)); }
    VELMORA_STATIC_TEXTS(VELMORA_TEXT_READER)
#undef VELMORA_TEXT_READER
    QString contactEmail() const { return read(&Bilingual::contactEmail, "contact_email", {}); }
    QString contactPhoneText() const { return read(&Bilingual::contactPhoneText, "contact_phone_text", {}); }
    QString supportNumber() const { return read(&Bilingual::supportNumber, "support_number", {}); }

Q_SIGNALS:
    void changed();

private:
    static QString read(QString (*getter)(), const char *key, const QString &defaultText);
};
