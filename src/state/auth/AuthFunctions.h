#pragma once

#include <QCoro/QCoroTask>

// What follows a new registration.
class AuthFunctions {
public:
    // The content drive check (which also gives the installation the drive's language when it
    // has none): when it passes, the next onboarding step; when not, the not-found page with
    // "invalid_content_tab". Failures are logged.
    static QCoro::Task<> validateAndReplace();
};
