#pragma once

#include "state/Cubit.h"
#include "state/ListModelBase.h"
#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QUrl>

// One explanation of the how-the-app-works page of the offline modes.
struct HowAppWorksEntry {
    QString icon;     // asset path of its icon; "" for none
    QString name;     // heading
    QString content;  // the text shown when the entry is expanded
    bool operator==(const HowAppWorksEntry &) const = default;
};

struct HowAppWorksInitial {
    static constexpr const char *name = "HowAppWorksInitial";
};
struct HowAppWorksLoading {
    static constexpr const char *name = "HowAppWorksLoading";
};
struct HowAppWorksLoaded {
    static constexpr const char *name = "HowAppWorksLoaded";
    QList<HowAppWorksEntry> entries;
    QString describe() const { return QStringLiteral("HowAppWorksLoaded(%1 entries)").arg(entries.size()); }
};
struct HowAppWorksError {
    static constexpr const char *name = "HowAppWorksError";
    QString message;
    QString describe() const { return QStringLiteral("HowAppWorksError(%1)").arg(message); }
};

// The entries as the page lists them: roles icon, name, content.
class HowAppWorksModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit HowAppWorksModel(QObject *parent);
    void setEntries(const QList<HowAppWorksEntry> &entries);
};

// State holder of the how-the-app-works page. Offline it reads the entries for the pupil's
// board and language from the drive's how-the-app-works file; every failure (file missing or
// empty, board or language missing, a member that is not a text) ends in HowAppWorksError with
// the pen-drive hint. Online the page shows the guide at `guideUrl` (installation setting
// "how_the_app_works_guide_url") instead; an installation without that setting says so
// (guideMissing), rather than leaving the page blank.
class HowAppWorksCubit
    : public CubitBase,
      public StateStore<HowAppWorksCubit, HowAppWorksInitial, HowAppWorksLoading, HowAppWorksLoaded, HowAppWorksError> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(HowAppWorksCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(QString message READ message NOTIFY stateChanged)
    Q_PROPERTY(HowAppWorksModel *entries READ entries CONSTANT)
    Q_PROPERTY(bool online READ online CONSTANT)
    Q_PROPERTY(QUrl guideUrl READ guideUrl CONSTANT)
    Q_PROPERTY(bool guideMissing READ guideMissing CONSTANT)
public:
    enum Status { Initial, Loading, Loaded, Error };
    Q_ENUM(Status)

    explicit HowAppWorksCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    QString message() const { return is<HowAppWorksError>() ? as<HowAppWorksError>()->message : QString(); }
    HowAppWorksModel *entries() { return &m_entries; }
    bool online() const;
    QUrl guideUrl() const;
    // Whether the installation names no guide (the setting is absent or blank).
    bool guideMissing() const { return guideUrl().isEmpty(); }

    // HowAppWorksLoading, then HowAppWorksLoaded or HowAppWorksError. A load while one runs
    // starts another; the later one's result is the one kept (both read the same file).
    QCoro::Task<> initHowAppWorks();
    // The page opens: offline the entries load; online there is nothing to load, and a missing
    // guide setting is logged for whoever installed the program.
    Q_INVOKABLE void load();

    // The icon asset of an entry's "offlineicon"; "" for a name the table does not know.
    static QString iconOf(const QString &offlineIcon);

    static inline const QString kGuideSetting = QStringLiteral("how_the_app_works_guide_url");

private:
    HowAppWorksModel m_entries;
    quint64 m_generation = 0;
};
