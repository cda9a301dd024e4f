/*
 * Keeps the path of the content tab in one process-wide string and checks folders before they
 * become that tab. The string is set from the stored folder, from a newly chosen one or from a
 * host's copy, and the latest assignment wins. Both folder routes pass through
 * validateContentPath() first, while useHostCopy() takes its path unchecked. The board check reads
 * ContentMgr's maps instead of the disk, so the catalogue has to be loaded before it can succeed.
 */
#include "services/manager/PathMgr.h"

#include "services/database/Database.h"
#include "services/manager/ContentMgr.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "texts/Bilingual.h"
#include "util/constants/Constants.h"

#include <QFileInfo>

namespace {

QString &tabPath()
{
    static QString path;
    return path;
}

QString tabPathOf(const QString &folder)
{
    return Constants::joinPath({folder, DriveFolders::kContentRoot, DriveFolders::kOfflineTab});
}

} // namespace

QCoro::Task<> PathMgr::init()
{
    try {
        getOfflineTabPath();
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << failureText(e);
    }
    co_return;
}

void PathMgr::getOfflineTabPath()
{
    const QString &stored = Database::appData().offlineContentPath;
    if (!validateContentPath(stored))
        throw Failure(Bilingual::invalidContentPath());
    tabPath() = tabPathOf(stored);
}

bool PathMgr::validateContentPath(const QString &path)
{
    if (path.trimmed().isEmpty())
        return false;
    try {
        QString folder = path;
        if (folder.endsWith(Constants::sp()))
            folder.chop(Constants::sp().size());
        // isFile() also rejects a directory that bears the marker's name.
        return QFileInfo(Constants::joinPath({tabPathOf(folder), DriveFolders::kMarker})).isFile();
    } catch (...) {
        return false;
    }
}

QCoro::Task<> PathMgr::setOfflineContentPath(const QString &path)
{
    if (path.isEmpty())
        throw Failure(Bilingual::emptyContentPath());
    if (!validateContentPath(path))
        throw Failure(Bilingual::invalidContentPath());
    // The record is updated before the tab path, so an exception from the store leaves the current
    // tab in use.
    Database::updateAppData(Database::appData().copyWith({.offlineContentPath = path}));
    tabPath() = tabPathOf(path);
    co_return;
}

// The drive must list the installation's board among the boards of the installation's
// language. The language comes from the drive's own content language when the installation has
// none yet (a fresh offline registration).
QCoro::Task<bool> PathMgr::verifyOfflineTabwithAppID()
{
    try {
        // If the catalogue names no language, an empty one is stored and the next call tries
        // again.
        if (Database::appData().language.isEmpty()) {
            QString language;
            if (const auto *entry = ContentMgr::appLanguageMap.if_contains("Language"); entry && entry->is_object()) {
                if (const auto *name = Json::stringAt(entry->get_object(), "name"))
                    language = Json::toQString(*name);
            }
            Database::updateAppData(Database::appData().copyWith({.language = language}));
        }
        // Read after the update above, so that the board lookup uses a language just filled in.
        const auto &app = Database::appData();
        if (app.appBoardID.isEmpty() || ContentMgr::boardsDB.empty())
            co_return false;
        // The outer key is not checked: the first entry is taken whatever its name. Here and
        // below, as_object() and as_array() throw on a value of another shape, which the catch
        // turns into false.
        const auto &byLanguage = ContentMgr::boardsDB.begin()->value().as_object();
        const auto *boards = byLanguage.if_contains(app.language.toStdString());
        if (!boards)
            co_return false;
        const auto boardId = Json::toJson(app.appBoardID);
        for (const auto &board : boards->as_array()) {
            // A board without a text "id" is skipped, but an element that is not an object ends
            // the whole check.
            if (const auto *id = Json::stringAt(board.as_object(), "id"); id && *id == boardId)
                co_return true;
        }
    } catch (const std::exception &e) {
        qCWarning(lcContent).noquote() << "Content drive check:" << failureText(e);
    }
    co_return false;
}

const QString &PathMgr::offlineTabPath() { return tabPath(); }

void PathMgr::useHostCopy(const QString &path) { tabPath() = path; }

void PathMgr::resetForTesting() { tabPath().clear(); }
