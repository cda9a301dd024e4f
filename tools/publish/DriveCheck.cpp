/*
 * Checks the content root of a drive and collects what is wrong as a list of errors and warnings,
 * going on after a problem wherever it can. The subject catalogue is read first, because it fills
 * the list of classes that the class files are then held to. After that the data files are decoded
 * one by one, their links are followed to files on the drive, and last the media files are opened
 * with the media key. Problems, expected classes and links already checked are shared by all these
 * steps.
 */
#include "DriveCheck.h"

#include "models/Content.h"
#include "models/Subject.h"
#include "services/decryption/ContentCipher.h"
#include "services/decryption/DataFileText.h"
#include "services/decryption/MediaCipher.h"
#include "util/constants/ContentFileNames.h"
#include "util/ContentLink.h"
#include "util/Failure.h"
#include "util/Json.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <map>
#include <optional>
#include <set>

namespace Publish {

namespace {

// Folders an item's offlineLink may name a file in (media, books, simulations).
const QStringList kLinkFolders = kMediaFolders + QStringList{QStringLiteral("books"), QStringLiteral("simulation")};
// Folders of the pictures the screens show.
const QStringList kImageFolders{QStringLiteral("Subject_Icons"), QStringLiteral("Subject_video_listing_icons"),
                                QStringLiteral("books_icon"), QStringLiteral("simulation_icons"),
                                QStringLiteral("config")};

// Inside decode() and error() a local variable or parameter of the same name hides this helper.
QString text(const boost::json::string &s) { return Json::toQString(s); }

// The picture folder of a subject in an allsubjects category, as the dashboard chooses it.
QString subjectPictureFolder(const QString &category)
{
    if (category == QLatin1String("books") || category == QLatin1String("extra_books"))
        return QStringLiteral("books_icon");
    if (category == QLatin1String("simulation_content") || category == QLatin1String("extra_simulation_content"))
        return QStringLiteral("simulation_icons");
    // Any other category, "subjects" included, falls through to here.
    return QStringLiteral("Subject_Icons");
}

// One object makes one pass: its members gather results and are not cleared, so a second run()
// would return the old problems again and skip the links already seen.
class Checker {
public:
    Checker(const QString &driveFolder, const DriveSecrets &secrets)
        : m_root(QDir(driveFolder).filePath(DriveFolders::kContentRoot)),
          m_tab(QDir(m_root).filePath(DriveFolders::kOfflineTab)),
          m_secrets(secrets),
          m_key(ContentCipher::deriveKey(secrets.passPhrase)),
          m_iv(ContentCipher::deriveIv(secrets.initVector))
    {
    }

    std::vector<Problem> run()
    {
        // Without the content root there is nothing to look into, so this one error is the whole
        // result. A missing marker, by contrast, is noted and the checks go on.
        if (!QFileInfo(m_root).isDir()) {
            error(QStringLiteral("%1 does not exist").arg(m_root));
            return m_problems;
        }
        if (!QFileInfo(QDir(m_tab).filePath(DriveFolders::kMarker)).isFile())
            error(QStringLiteral("%1/%2: the marker file is missing").arg(DriveFolders::kOfflineTab, DriveFolders::kMarker));
        checkFixedFiles();
        // One data file at a time: a drive's class files together run to gigabytes once decoded.
        const auto names = QDir(m_tab).entryList({QStringLiteral("*.txt")}, QDir::Files | QDir::Hidden, QDir::Name);
        // This must come before the loop, which compares class files with the classes gathered
        // here. The file is decoded without reporting because the loop decodes it again and
        // reports then; otherwise one broken file would give the same error twice. If it cannot be
        // decoded, no classes are expected and checkClassContent finds nothing to compare.
        if (names.contains(EndpointConstants::kAllSubjectsFile)) {
            if (const auto subjects = decode(EndpointConstants::kAllSubjectsFile, false))
                checkClasses(*subjects);
        }
        for (const QString &name : names) {
            // The marker's presence was tested above; it is not decoded as a data file.
            if (name == DriveFolders::kMarker)
                continue;
            if (const auto data = decode(name, true)) {
                walkLinks(name, *data);
                checkClassContent(name, *data);
            }
        }
        checkMediaFiles();
        return m_problems;
    }

private:
    void error(const QString &text) { m_problems.push_back({Problem::Level::error, text}); }
    void warning(const QString &text) { m_problems.push_back({Problem::Level::warning, text}); }

    // The object of a data file, read as the program reads it (size cap, cipher, JSON object);
    // nothing (and, when `report`, an error) when it cannot be read.
    std::optional<boost::json::object> decode(const QString &name, bool report)
    {
        const auto text = DataFileText::read(QDir(m_tab).filePath(name));
        QString problem;
        std::optional<boost::json::object> object;
        // Each stage runs only if the one before it succeeded, and a failing stage leaves its
        // reason in problem. The decrypted text is declared in the condition so that the last
        // branch can still use it; when the drive's data is not encrypted, the text passes through
        // unchanged.
        if (!text) {
            problem = text.error();
        } else if (auto plain = m_secrets.encryptData ? ContentCipher::decrypt(*text, m_key, m_iv) : Either<QByteArray>(*text);
                   !plain) {
            problem = QStringLiteral("does not decrypt: ") + plain.error();
        } else {
            try {
                object = Json::parseObject(*plain);
            } catch (const std::exception &e) {
                problem = QStringLiteral("not a JSON object: ") + failureText(e);
            }
        }
        if (report && !object)
            error(QStringLiteral("%1: %2").arg(name, problem));
        return object;
    }

    // A folder of that name does not count as present.
    bool present(const QString &name) const { return QFileInfo(QDir(m_tab).filePath(name)).isFile(); }

    void checkFixedFiles()
    {
        using namespace EndpointConstants;
        // Presence is all that is tested here; the loop in run() finds out whether a listed file
        // can be read.
        for (const QString &name : {kBoardsFile, kClassesFile, kLanguageFile, kStreamsFile, kAppLanguageFile,
                                    kAllSubjectsFile, kHowTheAppWorksFile}) {
            if (!present(name))
                error(QStringLiteral("%1: missing").arg(name));
        }
    }

    // Every class that allsubjects.txt lists for a board and language needs its class file
    // holding that class; its search index and question bank are looked for too.
    void checkClasses(const boost::json::object &allSubjects)
    {
        const QString source = EndpointConstants::kAllSubjectsFile;
        // Shared by all boards, languages and classes, so a file that several of them need is
        // reported missing once.
        std::set<QString> reported;
        // The catalogue nests board, language, category and class, and ends in a list of subjects.
        // A level of the wrong type is reported and skipped, while its neighbours are still
        // checked.
        for (const auto &board : allSubjects) {
            const QString boardId = QString::fromUtf8(board.key().data(), qsizetype(board.key().size()));
            if (!board.value().is_object()) {
                error(QStringLiteral("%1: board \"%2\" is not an object").arg(source, boardId));
                continue;
            }
            for (const auto &language : board.value().get_object()) {
                const QString lang = QString::fromUtf8(language.key().data(), qsizetype(language.key().size()));
                if (!language.value().is_object()) {
                    error(QStringLiteral("%1: %2/%3 is not an object").arg(source, boardId, lang));
                    continue;
                }
                for (const auto &category : language.value().get_object())
                    checkCategory(boardId, lang, category, reported);
            }
        }
    }

    void checkCategory(const QString &boardId, const QString &lang, const boost::json::key_value_pair &category,
                       std::set<QString> &reported)
    {
        const QString categoryId = QString::fromUtf8(category.key().data(), qsizetype(category.key().size()));
        const QString where = QStringLiteral("%1: %2/%3/%4").arg(EndpointConstants::kAllSubjectsFile, boardId, lang, categoryId);
        if (!category.value().is_object()) {
            error(QStringLiteral("%1 is not an object").arg(where));
            return;
        }
        for (const auto &cls : category.value().get_object()) {
            const QString classId = QString::fromUtf8(cls.key().data(), qsizetype(cls.key().size()));
            if (const auto *subjects = cls.value().if_array())
                checkSubjectPictures(where + QLatin1Char('/') + classId, categoryId, *subjects);
            else
                error(QStringLiteral("%1/%2 is not a list of subjects").arg(where, classId));
            // Pictures are checked in all categories, but class files are looked for under
            // "subjects" alone. They are looked for even when the class's value was not a list of
            // subjects.
            if (categoryId == QLatin1String("subjects"))
                checkClassFiles(boardId, lang, classId, reported);
        }
    }

    void checkClassFiles(const QString &boardId, const QString &lang, const QString &classId, std::set<QString> &reported)
    {
        QString classFile, searchFile, questionFile;
        // If one name cannot be formed, none of the three files is looked for and the class is not
        // added to the expected ones.
        try {
            classFile = EndpointConstants::classFileName(classId, lang);
            searchFile = EndpointConstants::classSearchFileName(classId);
            questionFile = EndpointConstants::questionFileName(classId, lang);
        } catch (const Failure &e) {
            error(QStringLiteral("%1: %2").arg(EndpointConstants::kAllSubjectsFile, e.text()));
            return;
        }
        for (const auto &[name, required] : {std::pair{classFile, true}, {searchFile, false}, {questionFile, false}}) {
            // The order matters: a name enters the set only when its file is absent, and insert()
            // gives false for a name already there. The search file's name depends on the class
            // alone, so one class in two languages gives a single warning.
            if (present(name) || !reported.insert(name).second)
                continue;
            if (required)
                error(QStringLiteral("%1: missing (class %2, %3, board %4)").arg(name, classId, lang, boardId));
            else
                warning(QStringLiteral("%1: missing (class %2, %3)").arg(name, classId, lang));
        }
        // Recorded for every board, even when the missing file was already reported: the file name
        // does not include the board, so two boards can share one file that must hold content for
        // both. If the file is absent, the entry is never read and the error above stands alone.
        m_expectedClasses[classFile].push_back({boardId, lang, classId});
    }

    // A class file must hold every class the catalogue expects of it.
    void checkClassContent(const QString &name, const boost::json::object &data)
    {
        // For a file that no class expects, the map lookup adds an empty list and the loop does
        // nothing.
        for (const auto &[boardId, lang, classId] : m_expectedClasses[name]) {
            const auto *value = data.if_contains(boardId.toStdString());
            // A missing or wrongly typed level turns the pointer null, and null is carried through
            // the remaining steps. If the board is absent, for example, both lookups below it are
            // skipped and the single test at the end reports the class.
            value = value && value->is_object() ? value->get_object().if_contains(lang.toStdString()) : nullptr;
            value = value && value->is_object() ? value->get_object().if_contains(classId.toStdString()) : nullptr;
            if (!value || !value->is_object())
                error(QStringLiteral("%1: has no content for %2/%3/%4").arg(name, boardId, lang, classId));
        }
    }

    // Every subject record as the dashboard reads it (Subject::fromJson: "id", else "subjectId";
    // a colour text), and its picture as the dashboard looks for it: <id>.png in the category's
    // folder, else the plain picture name of "icon".
    void checkSubjectPictures(const QString &where, const QString &category, const boost::json::array &subjects)
    {
        const QString folder = subjectPictureFolder(category);
        for (const auto &record : subjects) {
            if (!record.is_object()) {
                error(QStringLiteral("%1: a subject record that is not an object").arg(where));
                continue;
            }
            Subject subject;
            try {
                subject = Subject::fromJson(record.get_object());
            } catch (const std::exception &e) {
                error(QStringLiteral("%1: a subject record the program cannot read: %2").arg(where, failureText(e)));
                continue;
            }
            // An empty id would make the picture name ".png", so the record is reported here
            // instead.
            if (subject.id.isEmpty()) {
                error(QStringLiteral("%1: a subject without an id (\"id\" or \"subjectId\")").arg(where));
                continue;
            }
            // A plain id such as "12" gives "12.png", whatever the icon says. The icon is taken
            // when it is a plain name and the id is not. When neither is plain, the name made from
            // the id is used and checkLink judges it.
            const QString picture = ContentLink::isPlainName(subject.id) || !ContentLink::isPlainName(subject.icon)
                                        ? subject.id + QStringLiteral(".png")
                                        : subject.icon;
            checkLink(where, picture, {folder}, Problem::Level::warning);
        }
    }

    // Every object that carries a content link is an item, read as the screens read items
    // (Content::fromJSON); its links must stay on the drive and name a file there.
    void walkLinks(const QString &file, const boost::json::value &value)
    {
        if (const auto *array = value.if_array()) {
            for (const auto &element : *array)
                walkLinks(file, element);
            return;
        }
        // Texts, numbers and other single values end the descent here.
        const auto *object = value.if_object();
        if (!object)
            return;
        // The presence of either key makes an object an item, even if its value is empty. The walk
        // stops there: objects nested inside an item are not visited.
        if (object->contains("offlineLink") || object->contains("offlineThumbnail")) {
            checkItem(file, *object);
            return;
        }
        for (const auto &member : *object)
            walkLinks(file, member.value());
    }

    void checkItem(const QString &file, const boost::json::object &object)
    {
        Content item;
        try {
            item = Content::fromJSON(object);
        } catch (const std::exception &e) {
            // The item could not be built, so its id is taken from the raw JSON to name it in the
            // message; without an id the quotes stay empty.
            const auto *id = Json::stringAt(object, "id");
            error(QStringLiteral("%1: the item \"%2\" cannot be read by the program: %3")
                      .arg(file, id ? text(*id) : QString(), failureText(e)));
            return;
        }
        // An item needs its linked file, so its absence is an error; a missing thumbnail is a
        // warning. Empty links are skipped.
        if (!item.offlineLink.isEmpty())
            checkLink(file, item.offlineLink, kLinkFolders, Problem::Level::error);
        if (!item.offlineThumbnail.isEmpty())
            checkLink(file, item.offlineThumbnail, kImageFolders, Problem::Level::warning);
    }

    void checkLink(const QString &where, const QString &link, const QStringList &folders, Problem::Level missing)
    {
        // This judges the text of the link before any path is built from it. It comes before the
        // duplicate check, so such a link is reported at each place that uses it.
        if (!ContentLink::staysInside(link)) {
            error(QStringLiteral("%1: the link \"%2\" leaves the drive").arg(where, link));
            return;
        }
        // The folders are part of the key because the same name can be found in one set of folders
        // and missing from another: "books_icon|a.png" and "Subject_Icons|a.png" are separate
        // checks. A repeat within one set is skipped, so a missing file is reported for the first
        // place that names it.
        const QString key = folders.join(QLatin1Char(',')) + QLatin1Char('|') + link;
        if (!m_checkedLinks.insert(key).second)
            return;
        for (const QString &folder : folders) {
            const QString relative = folder + QLatin1Char('/') + link;
            // A symbolic link on the drive may point anywhere: the file must lie on the drive
            // once every link on the way is resolved, as the program checks before it opens one.
            if (ContentLink::locate(m_root, relative) == ContentLink::Place::outside) {
                error(QStringLiteral("%1: the link \"%2\" leaves the drive through a symbolic link (%3)")
                          .arg(where, link, folder));
                return;
            }
            // The first folder that holds the file settles the matter; later folders are not
            // looked at.
            if (QFileInfo(QDir(m_root).filePath(relative)).isFile())
                return;
        }
        // Added directly rather than through error() or warning(), because the caller chooses the
        // level.
        m_problems.push_back({missing, QStringLiteral("%1: \"%2\" is in none of %3").arg(where, link, folders.join(QStringLiteral(", ")))});
    }

    void checkMediaFiles()
    {
        // Derived by MediaCipher from the pass phrase; m_key comes from ContentCipher and serves
        // the data files.
        const QByteArray key = MediaCipher::deriveKey(m_secrets.passPhrase);
        for (const QString &folder : kMediaFolders) {
            // Hidden files and subfolders are included, but folders reached through a symbolic
            // link are not entered. A media folder that does not exist yields no files and no
            // problem.
            QDirIterator it(QDir(m_root).filePath(folder), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString path = it.next();
                try {
                    // Constructing the reader is the whole test, and the object is dropped at
                    // once. A Failure becomes one error and the next file is tried.
                    MediaCipher::Reader reader(path, key);
                } catch (const Failure &e) {
                    error(e.text());
                }
            }
        }
    }

    // Must stay declared before m_tab: members are initialised in the order of declaration, and
    // m_tab is built from this path.
    QString m_root;
    QString m_tab;
    DriveSecrets m_secrets;
    QByteArray m_key;
    QByteArray m_iv;
    struct ExpectedClass {
        // The order matters: checkClassFiles fills the fields and checkClassContent unpacks them
        // by position, and since all three are of one type the compiler would not notice a swap.
        QString boardId, language, classId;
    };
    std::map<QString, std::vector<ExpectedClass>> m_expectedClasses; // by class file name
    // Entries have the form "<folders joined by commas>|<link>".
    std::set<QString> m_checkedLinks;
    // Kept in the order of discovery, which is also the order of the returned list.
    std::vector<Problem> m_problems;
};

} // namespace

QString Problem::line() const
{
    // The level becomes a prefix, so a warning with the text "x: missing" reads "warning: x:
    // missing".
    return (level == Level::error ? QStringLiteral("error: ") : QStringLiteral("warning: ")) + text;
}

std::vector<Problem> checkDrive(const QString &driveFolder, const DriveSecrets &secrets)
{
    // The checker lives just for this expression; run() returns the list by value, so the result
    // does not depend on it.
    return Checker(driveFolder, secrets).run();
}

} // namespace Publish
