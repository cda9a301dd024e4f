#pragma once

#include "state/QmlSingleton.h"
#include "state/dashboard/ChoiceDialog.h"
#include "state/onboard/OptionKind.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// Which choice dialog the dashboard opens, and what follows when it ends.
//
// From a header chip: a dialog that can be closed; when it ends Changed the shelves reload (not
// waited for) and the success dialog shows at once. From the choice check (OnboardCubit's
// OnboardValidationError while a dashboard exists): the language dialog when the stored language
// is no longer offered and the dashboard is the screen shown, else the class dialog when the
// class is not; neither can be closed while it has options to offer. When it ends Changed the
// reload is waited for, then the success dialog shows when the dashboard is still shown.
class DashboardChoices : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(DashboardChoices)
public:
    enum Origin { FromChip, FromCheck };
    Q_ENUM(Origin)

    explicit DashboardChoices(QObject *parent);

    // The dashboard screen shown under this route key exists (attach) or is gone (detach).
    Q_INVOKABLE void attach(int routeKey);
    Q_INVOKABLE void detach(int routeKey);
    Q_INVOKABLE void openFromChip(Onboarding::Kind kind);
    // The dialog of `kind` opened for `origin` has ended with `result`.
    Q_INVOKABLE void dialogEnded(Onboarding::Kind kind, DashboardChoices::Origin origin, ChoiceDialog::Result result);

    QCoro::Task<> afterDialog(Onboarding::Kind kind, Origin origin, ChoiceDialog::Result result);
    // The success text of a changed choice of this kind ("class_updated", …).
    static QString successText(Onboarding::Kind kind);

Q_SIGNALS:
    void dialogRequested(Onboarding::Kind kind, DashboardChoices::Origin origin);
    void successRequested(const QString &text);

private:
    void onChoiceCheck();
    bool dashboardShown() const;

    int m_routeKey = 0;
};
