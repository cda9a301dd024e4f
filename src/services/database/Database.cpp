#include "services/database/Database.h"

#include "config/Environment.h"
#include "services/database/AdapterRegistry.h"
#include "services/database/Provisioning.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "texts/Bilingual.h"

#include <QDir>

#include <map>

namespace {

struct Store {
    Application appData;
    std::map<QString, std::unique_ptr<OpenBox>> boxes;
};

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
    if (!QDir().mkpath(directory))
        throw Failure(QStringLiteral("The local data directory %1 cannot be created").arg(directory));
    return directory;
}

// Whether box "application" holds a record at all (also one that cannot be read).
bool applicationRecordStored()
{
    try {
        return Database::getBox<Application>(Boxes::application).keys().contains(Boxes::applicationKey);
    } catch (const std::exception &) {
        return true; // the box cannot even be opened: treat its contents as unknown
    }
}

} // namespace

void Database::init()
{
    try {
        qCInfo(lcStore).noquote() << "Local store in" << storeDirectory();
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << failureText(e);
    }
    loadAdapters();
    bool unreadable = false;
    try {
        getApplicationData();
    } catch (const std::exception &e) {
        qCWarning(lcStore).noquote() << failureText(e);
        unreadable = applicationRecordStored();
    }
    // A stored record that cannot be read is left as it is: provisioning would overwrite it.
    if (unreadable)
        return;
    try {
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
    store().appData = changed;
    putDataToBox(Boxes::application, changed, Boxes::applicationKey);
}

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
    auto box = create(storeDirectory(), name);
    return *boxes.emplace(name, std::move(box)).first->second;
}

void Database::resetForTesting() { store() = Store{}; }
