#pragma once

#include "models/Subject.h"
#include "state/dashboard/ExtraContent.h"

#include <QList>
#include <QStringList>

struct DashboardInitialState {
    static constexpr const char *name = "DashboardInitialState";
};

// A fetch succeeded: the pupil's subjects and the extra-content strips, in shelf order.
struct DashboardLoadedState {
    static constexpr const char *name = "DashboardLoadedState";
    QList<Subject> subjects;
    QList<ExtraContentLayoutModel> extraStrips;

    QString describe() const;
    bool operator==(const DashboardLoadedState &) const = default;
};

// A fetch failed; the screen keeps what it showed.
struct DashboardFailedState {
    static constexpr const char *name = "DashboardFailedState";
};

// The partner logo folder was listed: the image files in it, in listing order.
struct PartnerImageLoadedState {
    static constexpr const char *name = "PartnerImageLoadedState";
    QStringList paths;
    QString describe() const;
};
