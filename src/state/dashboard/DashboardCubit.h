#pragma once

#include "state/Cubit.h"
#include "state/QmlSingleton.h"
#include "state/dashboard/DashboardModels.h"
#include "state/dashboard/DashboardStates.h"

#include <QCoro/QCoroTask>
#include <QUrl>

#include <optional>

// State holder of the dashboard: assembles the pupil's subject shelf and the extra-content
// strips (from the catalogue offline, from the profile and content service online) and lists
// the partner logos of the content folder. The shelves the screen shows are those of the last
// DashboardLoadedState, whatever came after it: a dashboard built anew shows them while its own
// refresh runs, and a failed refresh changes nothing.
class DashboardCubit
    : public CubitBase,
      public StateStore<DashboardCubit, DashboardInitialState, DashboardLoadedState, DashboardFailedState, PartnerImageLoadedState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(DashboardCubit)
    Q_PROPERTY(Status status READ status NOTIFY stateChanged)
    Q_PROPERTY(SubjectListModel *subjects READ subjects CONSTANT)
    Q_PROPERTY(ExtraStripListModel *extraStrips READ extraStrips CONSTANT)
    // The partner logos of the last listing, as file addresses.
    Q_PROPERTY(QList<QUrl> partnerLogos READ partnerLogos NOTIFY partnerLogosChanged)
public:
    // One per state, in the order of the states above.
    enum Status { Initial, Loaded, Failed, PartnerImagesLoaded };
    Q_ENUM(Status)

    explicit DashboardCubit(QObject *parent);
    QString stateName() const override { return currentStateName(); }
    Status status() const { return Status(state().index()); }
    SubjectListModel *subjects() { return &m_subjects; }
    ExtraStripListModel *extraStrips() { return &m_strips; }
    QList<QUrl> partnerLogos() const { return m_partnerLogos; }

    // One fetch for the pupil's current choices; ends with exactly one DashboardLoadedState or
    // DashboardFailedState. No loading state: the screen keeps its shelves meanwhile. Fetches
    // may overlap; the one that ends last decides what is shown.
    QCoro::Task<> fetchData();
    // Lists the partner logo folder of the content drive (on a classroom PC once the host's logos
    // are copied): one PartnerImageLoadedState when the folder exists, nothing otherwise.
    Q_INVOKABLE void loadPartnerImages();

    // The subject page of a subject of the shelf, and the STEM page of a tile of an extra strip.
    Q_INVOKABLE void openSubject(int row);
    Q_INVOKABLE void openExtra(int strip, int tile);

    const std::optional<DashboardLoadedState> &lastLoaded() const { return m_lastLoaded; }

Q_SIGNALS:
    void partnerLogosChanged();

private:
    QCoro::Task<DashboardLoadedState> fetchOffline();
    QCoro::Task<DashboardLoadedState> fetchOnline();
    QCoro::Task<> showPartnerLogos();

    std::optional<DashboardLoadedState> m_lastLoaded;
    SubjectListModel m_subjects;
    ExtraStripListModel m_strips;
    QList<QUrl> m_partnerLogos;
};
