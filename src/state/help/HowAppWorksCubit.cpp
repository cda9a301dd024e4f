/*
 * Feeds the how-the-app-works page. Offline, load() starts a coroutine that fetches a JSON array,
 * checks and converts each entry, then fills the list model and emits the final state. Online it
 * only checks that a guide address is set. A generation counter, raised by each fetch, lets only
 * the newest one publish its result.
 */
#include "state/help/HowAppWorksCubit.h"

#include "config/ConfigReader.h"
#include "config/InstallationSettings.h"
#include "services/manager/ContentMgr.h"
#include "texts/Bilingual.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"

#include <QHash>
#include <QPointer>

HowAppWorksModel::HowAppWorksModel(QObject *parent) : ListModelBase({"icon", "name", "content"}, parent) {}

void HowAppWorksModel::setEntries(const QList<HowAppWorksEntry> &entries)
{
    QList<QVariantList> rows;
    for (const auto &entry : entries)
        rows.append({entry.icon, entry.name, entry.content});
    replaceRows(std::move(rows));
}

HowAppWorksCubit::HowAppWorksCubit(QObject *parent)
    : CubitBase(parent), StateStore(HowAppWorksInitial{}), m_entries(this)
{
}

bool HowAppWorksCubit::online() const { return ConfigReader::config().appType == AppType::online; }

// Trimming turns a setting of blanks into an empty URL, which is what guideMissing() tests.
QUrl HowAppWorksCubit::guideUrl() const { return QUrl(InstallationSettings::text(kGuideSetting).trimmed()); }

void HowAppWorksCubit::load()
{
    if (!online()) {
        initHowAppWorks();
        return;
    }
    if (guideMissing())
        qCWarning(lcState).noquote() << "How the app works: the installation setting" << kGuideSetting << "names no guide";
}

QString HowAppWorksCubit::iconOf(const QString &offlineIcon)
{
    static const QHash<QString, QString> icons{
        {QStringLiteral("video_lessons.png"), QStringLiteral("assets/images/icons/video.svg")},
        {QStringLiteral("books.png"), QStringLiteral("assets/images/icons/books.svg")},
        {QStringLiteral("practice.png"), QStringLiteral("assets/images/icons/practice.svg")},
        {QStringLiteral("mastery.png"), QStringLiteral("assets/images/icons/mastery.svg")},
        {QStringLiteral("my_reports.png"), QStringLiteral("assets/images/icons/report.svg")},
        // The drive's files spell it so.
        {QStringLiteral("manage_pofile.png"), QStringLiteral("assets/images/icons/profile.svg")},
        {QStringLiteral("share.png"), QStringLiteral("assets/images/icons/share.svg")},
        {QStringLiteral("test.png"), QStringLiteral("assets/images/icons/test.svg")},
    };
    // An unknown name yields an empty string, so the entry is still listed, without an icon.
    return icons.value(offlineIcon);
}

namespace {

QString textMember(const boost::json::object &entry, std::string_view key)
{
    const auto *text = Json::stringAt(entry, key);
    // Throwing here ends the whole load: one entry without a text member means that none are
    // shown.
    if (!text)
        throw Failure(QStringLiteral("A how-the-app-works entry has no text \"%1\"")
                          .arg(QString::fromUtf8(key.data(), qsizetype(key.size()))));
    return Json::toQString(*text);
}

} // namespace

QCoro::Task<> HowAppWorksCubit::initHowAppWorks()
{
    const quint64 generation = ++m_generation;
    // The cubit can be destroyed while the fetch is suspended; this pointer then becomes null.
    QPointer<HowAppWorksCubit> self(this);
    emitState(HowAppWorksLoading{});
    QList<HowAppWorksEntry> entries;
    QString failure;
    try {
        const boost::json::array list = co_await ContentMgr::fetchHowTheAppWorks();
        for (const auto &element : list) {
            const auto *entry = element.if_object();
            if (!entry)
                throw Failure(QStringLiteral("A how-the-app-works entry is not an object"));
            entries.append({iconOf(textMember(*entry, "offlineicon")), textMember(*entry, "name"),
                            textMember(*entry, "content")});
        }
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "How the app works:" << failureText(e);
        failure = Bilingual::errorFetchingFile();
    }
    // `self` must be tested first, since reading m_generation needs a living object. With two
    // loads running, the first holds 1 while the member is 2, so it leaves without touching the
    // model or state.
    if (!self || generation != m_generation)
        co_return;
    if (!failure.isEmpty()) {
        // Rows of an earlier successful load must not remain beside the error.
        m_entries.setEntries({});
        emitState(HowAppWorksError{failure});
        co_return;
    }
    // The model is filled before the state is emitted, so whoever reacts to Loaded finds the rows
    // in place.
    m_entries.setEntries(entries);
    emitState(HowAppWorksLoaded{entries});
}

#include "moc_HowAppWorksCubit.cpp"
