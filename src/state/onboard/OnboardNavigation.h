#pragma once

#include "state/QmlSingleton.h"
#include "state/onboard/OptionKind.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Where the onboarding screens go once a choice is stored, and where their back controls lead.
// Offline the order is board, class, stream (classes 11 and up), language; online it is board,
// language, class, stream, then the pupil's details, and the online progress bar follows the
// step. Every change replaces the current route except the online back arrow, which pushes.
class OnboardNavigation : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(OnboardNavigation)
    Q_PROPERTY(bool online READ online CONSTANT)
public:
    explicit OnboardNavigation(QObject *parent) : QObject(parent) {}

    // Whether the installation runs in the online mode (the screens' layout follows it).
    static bool online();

    // A choice of this kind was stored (offline screens' Next).
    Q_INVOKABLE static void nextOffline(Onboarding::Kind kind, const QString &id);
    // A choice of this kind was stored (online screens' tiles).
    Q_INVOKABLE static void nextOnline(Onboarding::Kind kind, const QString &id);
    // The offline Back button of the screen of this kind.
    Q_INVOKABLE static void backOffline(Onboarding::Kind kind);
    // The online back arrow of the screen of this kind (none on the board screen).
    Q_INVOKABLE static void backOnline(Onboarding::Kind kind);
    // The back arrow of the online pupil's details screen: the class step.
    Q_INVOKABLE static void backFromDetails();
};
