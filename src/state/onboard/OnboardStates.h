#pragma once

#include "state/onboard/OnboardOptions.h"

#include <QString>

// The states of OnboardCubit.

struct OnboardInitialState {
    static constexpr const char *name = "OnboardInitialState";
};
// A fetch started.
struct OnboardLoadingState {
    static constexpr const char *name = "OnboardLoadingState";
};

// What the four loaded states carry: the list.
struct OptionsLoaded {
    OptionList options;
    QString describeAs(const char *name) const;
};
struct BoardLoadedState : OptionsLoaded {
    static constexpr const char *name = "BoardLoadedState";
    QString describe() const { return describeAs(name); }
};
struct ClassLoadedState : OptionsLoaded {
    static constexpr const char *name = "ClassLoadedState";
    QString describe() const { return describeAs(name); }
};
struct StreamLoadedState : OptionsLoaded {
    static constexpr const char *name = "StreamLoadedState";
    QString describe() const { return describeAs(name); }
};
struct LanguageLoadedState : OptionsLoaded {
    static constexpr const char *name = "LanguageLoadedState";
    QString describe() const { return describeAs(name); }
};

// An offline screen moved its highlight (the screens redraw).
struct OnboardSelectState {
    static constexpr const char *name = "OnboardSelectState";
};
// A choice was stored.
struct OnboardUpdatedState {
    static constexpr const char *name = "OnboardUpdatedState";
};
// Every stored choice is still offered.
struct OnboardValidatedState {
    static constexpr const char *name = "OnboardValidatedState";
};
// A stored choice is no longer offered. A stream that is no longer offered alone leaves both
// flags clear.
struct OnboardValidationError {
    static constexpr const char *name = "OnboardValidationError";
    bool classInvalid = false;
    bool languageInvalid = false;
    QString describe() const
    {
        return QStringLiteral("OnboardValidationError(classInvalid: %1, languageInvalid: %2)")
            .arg(QLatin1String(classInvalid ? "yes" : "no"), QLatin1String(languageInvalid ? "yes" : "no"));
    }
};
// A fetch, store or check failed; `message` is the failure's text (what a message bar shows).
struct OnboardErrorState {
    static constexpr const char *name = "OnboardErrorState";
    QString message;
    QString describe() const { return QStringLiteral("OnboardErrorState(%1)").arg(message); }
};
