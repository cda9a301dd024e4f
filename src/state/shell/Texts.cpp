#include "state/shell/Texts.h"

#include "util/Log.h"

Texts::Texts(QObject *parent) : QObject(parent)
{
    connect(&Bilingual::notifier(), &BilingualNotifier::changed, this, &Texts::changed);
}

QString Texts::read(QString (*getter)(), const char *key, const QString &defaultText)
{
    try {
        return getter();
    } catch (const std::exception &e) {
        // A table that holds a non-text under a key: the screens show the default instead.
        qCWarning(lcContent).noquote() << "Static text" << key << e.what();
        return defaultText;
    }
}

#include "moc_Texts.cpp"
