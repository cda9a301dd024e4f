#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

// The four onboarding choices of a pupil. The onboarding screens, the dashboard's choice
// dialogs and the state holders share this one list (QML reads it as Onboarding.Board …).
namespace Onboarding {
Q_NAMESPACE
QML_ELEMENT

enum Kind { Board, Class, Stream, Language };
Q_ENUM_NS(Kind)

// "board", "class", "stream" or "language": the word the developer log and the screens' item
// names use.
QString kindName(Kind kind);
// The kind of such a word; nothing for a word that names no kind.
std::optional<Kind> kindFromName(const QString &name);

} // namespace Onboarding
