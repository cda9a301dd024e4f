#include "state/shell/Texts.h"

#include "util/Log.h"
#include "texts/Bilingual.h"

Texts::Texts(QObject *parent) : QObject(parent)
{
    rebuild();
    connect(&Bilingual::notifier(), &BilingualNotifier::changed, this, [this] {
        rebuild();
        Q_EMIT changed();
    });
}

Texts &Texts::instance()
{
    static Texts texts;
    return texts;
}

Texts *Texts::create(QQmlEngine *, QJSEngine *)
{
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

void Texts::rebuild()
{
    QVariantMap table;
    for (const auto &entry : Bilingual::entries()) {
        const QString key = QString::fromLatin1(entry.key);
        try {
            table.insert(key, Bilingual::textFor(key));
        } catch (const std::exception &e) {
            // A table that holds a non-text under a key: the screens show the default instead.
            qCWarning(lcContent).noquote() << e.what();
            table.insert(key, QString::fromUtf8(entry.defaultText ? entry.defaultText : ""));
        }
    }
    m_table = table;
}
