#pragma once

#include "models/User.h"
#include "state/Cubit.h"
#include "support/StateLog.h"

#include <QObject>
#include <QStringList>

// A signed-in pupil for the onboarding tests: the installation names it, the store holds it and
// the session has restored it.
User signInPupil(const User::Changes &choices, const QString &id = QStringLiteral("N1_Asha_12"));

// The offline catalogue of the onboarding tests: boards cbse and mh_board; cbse classes 6, 9 and
// 11 (English); languages of cbse class 9 (English, Hindi), 11_science and 11_arts (English);
// streams of cbse class 11 in English and Hindi.
void loadCatalogue();
