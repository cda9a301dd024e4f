#pragma once

#include <QCoro/QCoroTask>
#include <QString>

// Every text shown on the screens, by key, in the pupil's language, with a built-in English
// default per key.
class Bilingual {
public:
    // Loads "assets/jsons/bilingual_<userLang>.json"; never fails (a failure is logged and the
    // previous table stays).
    static QCoro::Task<> init();
    // The signed-in pupil's language when set, else the installation's.
    static QString userLang();

    // The text under key in the current table, else the default.
    static QString text(const char *key, const QString &defaultText);

    static QString applicationError() { return text("application_error", QStringLiteral("Application not Initialized")); }
    static QString fetchingUserError() { return text("fetching_user_error", QStringLiteral("Error while fetching user from database")); }
};
