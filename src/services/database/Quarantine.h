#pragma once

#include <QList>
#include <QString>

#include <functional>

// Box files that held no readable store when they were opened (not an SQLite database, or a
// damaged one): the store moves such a file aside and starts the box afresh, so one damaged file
// does not take the program with it. The screens learn of it here to tell the pupil or teacher.
struct QuarantinedBox {
    QString box;
    QString movedTo; // where the unreadable file now lies
    // What the screens show: the box, that it was set aside and where, and that it starts empty.
    QString message() const;
};

namespace Quarantine {

// The boxes set aside in this run, in the order it happened (forgotten by
// Database::resetForTesting).
QList<QuarantinedBox> boxes();
// Called for every box set aside from now on; one listener, an empty function removes it.
void setListener(std::function<void(const QuarantinedBox &)> listener);

} // namespace Quarantine
