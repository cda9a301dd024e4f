#pragma once

#include <QtQml/qqmlregistration.h>

#include "state/ListModelBase.h"
#include "state/auth/AuthStates.h"

// The pupils of the existing-pupil dialog, one row each (see ExistingUsers::row): their store
// key, name, initial, class text and roll number text.
class ExistingUsersModel : public ListModelBase {
    Q_OBJECT
    QML_ANONYMOUS
public:
    enum Role { KeyRole = Qt::UserRole + 1, StudentNameRole, InitialRole, ClassTextRole, RollTextRole };
    Q_ENUM(Role)

    explicit ExistingUsersModel(QObject *parent = nullptr);
    void setPupils(const QList<KeyedUser> &pupils);
};
