/*
 * Runs the local store: it registers the record types, loads the installation record into memory,
 * applies provisioning and opens boxes on demand. init must come before other use, since openBox
 * refuses a type that loadAdapters has not registered. Open boxes, the in-memory installation
 * record and the list of quarantined files share one Store, created on first use. A damaged box
 * file is moved aside and replaced by an empty box, and the quarantine listener is told.
 */
#include "services/database/Database.h"

#include "config/Environment.h"
#include "services/database/AdapterRegistry.h"
#include "services/database/Provisioning.h"
#include "services/database/Quarantine.h"
#include "services/database/UnreadableBoxFile.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "util/PrivateFiles.h"
#include "texts/Bilingual.h"

#include <QDir>

#include <functional>
#include <map>

namespace {

struct Store {
    Application appData;
    std::map<QString, std::unique_ptr<OpenBox>> boxes;
    QList<QuarantinedBox> quarantined;
};

// Kept apart from Store, so resetForTesting leaves the listener in place.
std::function<void(const QuarantinedBox &)> &quarantineListener()
{
    static std::function<void(const QuarantinedBox &)> listener;
    return listener;
}

Store &store()
{
    static Store s;
    return s;
}

QString storeDirectory()
{
    const QString directory = Environment::localDataDirectory();
    if (directory.isEmpty())
        throw Failure(QStringLiteral("The local data directory is not set"));
    PrivateFiles::makeOwnDirectory(directory);
    return directory;
}

// Whether box "application" holds a record at all (also one that cannot be read).
bool applicationRecordStored()
{
    try {
        // keys() reads no values, so a record that fails to decode is still found. A damaged file
        // has by then been set aside by openBox, so its fresh, empty box gives false and
        // provisioning may go ahead.
        return Database::getBox<Application>(Boxes::application).keys().contains(Boxes::applicationKey);
    } catch (const std::exception &) {
        return true; // the box cannot even be opened: treat its contents as unknown
    }
}

} // namespace

void Database::init()
{
    // Start-up goes on after each failure in init: the error is logged and later steps still run,
    // apart from provisioning over an unreadable record.
    try {
        qCInfo(lcStore).noquote() << "Local store in" << storeDirectory();
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << failureText(e);
    }
    loadAdapters();
    bool unreadable = false;
    try {
        // Throws both when no record is stored and when one cannot be read. Only the second must
        // block provisioning, so the handler asks applicationRecordStored which it was.
        getApplicationData();
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << failureText(e);
        unreadable = applicationRecordStored();
    }
    // A stored record that cannot be read is left as it is: provisioning would overwrite it.
    if (unreadable)
        return;
    try {
        // On a first start appData() is still a default-constructed Application. An empty result
        // means there is nothing to apply, and nothing is written.
        if (const auto provisioned = Provisioning::provision(appData())) {
            updateAppData(*provisioned);
            qCInfo(lcStore).noquote() << "Installation provisioned as" << provisioned->appID;
        }
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << "Provisioning ignored:" << failureText(e);
    }
}

void Database::loadAdapters()
{
    // Each registration gets its own try, so one that fails is logged and the remaining types are
    // still registered.
    const auto add = [](auto registerOne) {
        try {
            registerOne();
        } catch (const std::exception &e) {
            qCWarning(lcStore).noquote() << failureText(e);
        }
    };
    add(AdapterRegistry::add<Application>);
    add(AdapterRegistry::add<User>);
    add(AdapterRegistry::add<LocalReport>);
    add(AdapterRegistry::add<CategoryLocalReport>);
    add(AdapterRegistry::add<SubjectLocalReport>);
    add(AdapterRegistry::add<ResumePosition>);
}

void Database::getApplicationData()
{
    const auto stored = getDataFromBox<Application>(Boxes::application, Boxes::applicationKey);
    if (!stored)
        throw Failure(Bilingual::applicationError());
    store().appData = *stored;
}

const Application &Database::appData() { return store().appData; }

void Database::updateAppData(const Application &changed)
{
    // Stored first: a store that refuses the change leaves memory as the disk has it.
    putDataToBox(Boxes::application, changed, Boxes::applicationKey);
    store().appData = changed;
}

// Returns the open box of that name or opens it. The factory makes the typed Box<T>, while this
// function sees only OpenBox and relies on the type id to keep a box from being used with two
// record types.
OpenBox &Database::openBox(const QString &name, int typeId, const char *typeName, BoxFactory create)
{
    auto &boxes = store().boxes;
    if (const auto open = boxes.find(name); open != boxes.end()) {
        if (open->second->typeId() != typeId)
            throw Failure(QStringLiteral("Box \"%1\" is open for records of type id %2, not %3")
                              .arg(name)
                              .arg(open->second->typeId())
                              .arg(QString::fromUtf8(typeName)));
        return *open->second;
    }
    if (!AdapterRegistry::contains(typeId))
        throw Failure(QStringLiteral("No storage adapter is registered for %1 (type id %2)")
                          .arg(QString::fromUtf8(typeName))
                          .arg(typeId));
    const QString directory = storeDirectory();
    std::unique_ptr<OpenBox> box;
    // Only UnreadableBoxFile leads to quarantine. Other failures, such as a box written by a later
    // release, pass to the caller and leave the file where it is.
    try {
        box = create(directory, name);
    } catch (const UnreadableBoxFile &unreadable) {
        // One damaged file must not take the whole program with it: the file is kept aside for
        // whoever can rescue it, and the box starts empty.
        const QuarantinedBox quarantined{name, BoxFiles::setAside(directory, name)};
        qCWarning(lcStore).noquote() << unreadable.text() + QStringLiteral("; the file was moved to ")
                                            + quarantined.movedTo + QStringLiteral(" and the box starts empty");
        // Recorded before the listener runs, so Quarantine::boxes() already includes this box when
        // the listener asks.
        store().quarantined.append(quarantined);
        if (const auto &listener = quarantineListener())
            listener(quarantined);
        // The damaged file has been renamed, so this creates a new one at the original path. A
        // failure now reaches the caller, and as nothing was added to the map, the next call tries
        // again.
        box = create(directory, name);
    }
    // Map nodes do not move and the box lives on the heap, so the returned reference stays valid
    // while other boxes are opened, until resetForTesting.
    return *boxes.emplace(name, std::move(box)).first->second;
}

QString QuarantinedBox::message() const
{
    return QStringLiteral("The saved data \"%1\" could not be read and was set aside (%2); it starts afresh.")
        .arg(box, movedTo);
}

QList<QuarantinedBox> Quarantine::boxes() { return store().quarantined; }

void Quarantine::setListener(std::function<void(const QuarantinedBox &)> listener)
{
    quarantineListener() = std::move(listener);
}

// Replacing the Store destroys its boxes, which closes their database files; references from
// openBox dangle afterwards. Registered adapters and the files on disk stay.
void Database::resetForTesting() { store() = Store{}; }
