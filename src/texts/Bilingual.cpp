#include "texts/Bilingual.h"

#include "config/InstallationSettings.h"
#include "util/AssetBundle.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "util/constants/ContentFileNames.h"

#include <QSet>

#include <array>

namespace {

boost::json::object &table()
{
    static boost::json::object source;
    return source;
}

#define VELMORA_STATIC_TEXT_ENTRY(getter, key, defaultText) Bilingual::Entry{key, defaultText},
constexpr std::array kEntries{
    VELMORA_STATIC_TEXTS(VELMORA_STATIC_TEXT_ENTRY)
    Bilingual::Entry{"contact_email", nullptr},
    Bilingual::Entry{"contact_phone_text", nullptr},
    Bilingual::Entry{"support_number", nullptr},
};
#undef VELMORA_STATIC_TEXT_ENTRY

// A support contact: the language's table may word it, else the installation's setting holds it.
QString contactText(const char *key)
{
    return Bilingual::text(key, InstallationSettings::text(QString::fromLatin1(key)));
}

// Keys whose value in the current table is not a text, each logged once per table.
QSet<QByteArray> &reportedKeys()
{
    static QSet<QByteArray> keys;
    return keys;
}

} // namespace

QCoro::Task<> Bilingual::init(QString language)
{
    try {
        // The language comes from the pupil's record or the drive: like a class id it may not
        // make the asset's name point into another folder.
        const QString asset = QStringLiteral("assets/jsons/bilingual_%1.json").arg(EndpointConstants::fileNamePart(language));
        table() = Json::parseObject(AssetBundle::loadString(asset));
        reportedKeys().clear();
        Q_EMIT notifier().changed();
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Static texts:" << failureText(e);
    }
    co_return;
}

BilingualNotifier &Bilingual::notifier()
{
    static BilingualNotifier instance;
    return instance;
}

const boost::json::object &Bilingual::source() { return table(); }

QString Bilingual::text(const char *key, const QString &defaultText)
{
    const auto *value = table().if_contains(key);
    if (!value)
        return defaultText;
    if (!value->is_string()) {
        // A screen reads texts in property bindings: a failure there would end the program, so a
        // table that holds something else under a key shows the built-in text.
        if (!reportedKeys().contains(QByteArray(key))) {
            reportedKeys().insert(QByteArray(key));
            qCWarning(lcContent).noquote() << "Static texts: the value of" << QLatin1String(key)
                                           << "is not a text; the built-in text is shown";
        }
        return defaultText;
    }
    return Json::toQString(value->get_string());
}

QString Bilingual::textFor(const QString &key)
{
    const QByteArray latin = key.toLatin1();
    for (const auto &entry : kEntries) {
        if (latin == entry.key)
            return entry.defaultText ? text(entry.key, QString::fromUtf8(entry.defaultText)) : contactText(entry.key);
    }
    return {};
}

std::span<const Bilingual::Entry> Bilingual::entries() { return kEntries; }

QString Bilingual::contactEmail() { return contactText("contact_email"); }
QString Bilingual::contactPhoneText() { return contactText("contact_phone_text"); }
QString Bilingual::supportNumber() { return contactText("support_number"); }

void Bilingual::resetForTesting()
{
    table() = boost::json::object{};
    reportedKeys().clear();
    Q_EMIT notifier().changed();
}

#include "moc_Bilingual.cpp"
