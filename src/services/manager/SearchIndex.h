#pragma once

#include <QCoro/QCoroTask>
#include <boost/json/object.hpp>

#include <memory>

// The pupil's search map: the class's search file (ContentMgr::classSearchMap) merged into one
// map of entry text → categories for the pupil's board, language and class. A large index takes
// longer to merge than to search, so the merge starts on a worker of its own as soon as a
// catalogue is installed (prepare()), once for each catalogue and selection, and every search of
// that catalogue shares the result read-only; a search that comes before the merge has ended
// waits for it.
class SearchIndex {
public:
    // Starts the merge for the installed catalogue and the signed-in pupil unless it has started
    // already. On the thread of the window.
    static void prepare();
    // The merged map of the installed catalogue and the signed-in pupil. Fails with a Failure
    // when the search file has no list for the pupil's board and language; a failed merge is not
    // kept, so the next search tries again.
    static QCoro::Task<std::shared_ptr<const boost::json::object>> merged();
};
