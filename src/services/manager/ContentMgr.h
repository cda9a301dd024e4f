#pragma once

#include <QCoro/QCoroTask>
#include <QString>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <memory>

// The content catalogue of the content drive, held in memory. Each map is replaced as a whole
// when its file is read; member order is the file's (the screens list things in that order).
// <board>, <language> and <class> below are the signed-in pupil's boardID, language and classID.
// Each map lives in the arena of its file (util/JsonArena.h): JSON copied out of a map shares
// that memory, so what is kept beyond the next load is kept as the program's own records or
// copied into other memory (`boost::json::value(v, boost::json::storage_ptr())`).
class ContentMgr {
public:
    // Whose board, language and class the look-ups use: the signed-in pupil's unless given.
    struct Selection {
        QString boardID;
        QString language;
        QString classID;
        static Selection signedInPupil();
    };

    // <board> → <language> → <class> → the class's content.
    static inline boost::json::object classMap;
    // <board> → <language> → "subjects" or an extra category id → <class> → subject objects.
    static inline boost::json::object allSubjects;
    // "Language" → "name" → the drive's content language.
    static inline boost::json::object appLanguageMap;
    // <board> → <language> → list of search objects. Shared read-only, as a whole: the search
    // index merges it on a worker (SearchIndex), and a load installs a new one beside it.
    static inline std::shared_ptr<const boost::json::object> classSearchMap = std::make_shared<const boost::json::object>();
    // Counts installations of the maps (a load or a reset): what was derived from an earlier
    // catalogue is stale once it moved on.
    static inline quint64 catalogueGeneration = 0;
    // <board> → language → class number → stream objects.
    static inline boost::json::object streams;
    // "Boards" → language → board objects.
    static inline boost::json::object boardsDB;
    // <board> → language → class objects.
    static inline boost::json::object classesDB;
    // <board> → <class> → "Name" → "<id>-<name>" texts.
    static inline boost::json::object languageDB;

    // Filled and read by the dashboard, subject and STEM pages.
    static inline boost::json::object subjectsDt;
    static inline boost::json::object extraContents;
    static inline boost::json::object subjectCategoriesOnline;
    static inline boost::json::object extSubCatOnline;

    // Loads the catalogue from the content tab, then the static texts. A file that is missing or
    // cannot be read gives an empty map; never fails. The maps are read aside and installed
    // together at the end. When another load starts before this one has read its files, this
    // one's maps are dropped (the later load's are the ones that count) and the result is false.
    static QCoro::Task<bool> initContent();

    // The object of a data file; an error is logged and gives an empty object.
    static QCoro::Task<boost::json::object> fetchContentMap(const QString &path);

    // map[<board>][<language>][<class>], or nullptr when the class is absent. Fails when the
    // board or language level is absent or not an object. The pointer lives as long as the map.
    static const boost::json::value *extractContent(const boost::json::object &map,
                                                    const Selection &selection = Selection::signedInPupil());

    // map[<board>][<language>][category][<class>]; an empty list when the category or the class
    // is absent. Fails when the board or language level is absent or not an object, or the
    // category's value is not an object.
    static boost::json::value extractSubjectsOfCategory(const QString &category, const boost::json::object &map,
                                                        const Selection &selection = Selection::signedInPupil());

    // The entries of all objects of the list map[<board>][<language>] in one object, in list
    // order, a later entry replacing an earlier one with the same key. Fails for other shapes.
    static boost::json::object extractSearchContent(const boost::json::object &map,
                                                    const Selection &selection = Selection::signedInPupil());

    // The how-the-app-works pages for the pupil's board and language. Fails with
    // Bilingual::error() + "-" + the reason.
    static QCoro::Task<boost::json::array> fetchHowTheAppWorks(Selection selection = Selection::signedInPupil());

    // The installation's language.
    static QString appLanguage();

    static void resetForTesting();
    // Installs a search file as a catalogue load does (a new generation, the merge started).
    static void installSearchFileForTesting(boost::json::object file);
};
