#pragma once

#include "util/ServiceLocator.h"
#include "state/Cubit.h"
#include "state/dashboard/DashboardStates.h"

#include <QCoro/QCoroTask>

#include <optional>

// State holder of the dashboard: assembles the pupil's subject shelf and the extra-content
// strips (from the catalogue offline, from the profile and content service online) and lists
// the partner logos of the content folder.
class DashboardCubit
    : public CubitOf<DashboardInitialState, DashboardLoadedState, DashboardFailedState, PartnerImageLoadedState> {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(DashboardCubit)
    // The payload of the last DashboardLoadedState ({} before the first): what a dashboard built
    // anew shows while its own refresh runs, whatever state came after it.
    Q_PROPERTY(QVariantMap lastLoaded READ lastLoadedData NOTIFY lastLoadedChanged)
public:
    explicit DashboardCubit(QObject *parent) : CubitOf(DashboardInitialState{}, parent) {}

    // One fetch for the pupil's current choices; ends with exactly one DashboardLoadedState or
    // DashboardFailedState. No loading state: the screen keeps its shelves meanwhile. Fetches
    // may overlap; the one that ends last decides what is shown.
    QCoro::Task<> fetchData();
    // Lists the partner logo folder of the content drive: one PartnerImageLoadedState when the
    // folder exists, nothing otherwise.
    Q_INVOKABLE void loadPartnerImages();

    const std::optional<DashboardLoadedState> &lastLoaded() const { return m_lastLoaded; }
    QVariantMap lastLoadedData() const { return m_lastLoaded ? m_lastLoaded->toVariant() : QVariantMap(); }

Q_SIGNALS:
    void lastLoadedChanged();

private:
    QCoro::Task<DashboardLoadedState> fetchOffline();
    QCoro::Task<DashboardLoadedState> fetchOnline();

    std::optional<DashboardLoadedState> m_lastLoaded;
};
