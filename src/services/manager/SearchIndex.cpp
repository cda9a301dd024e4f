#include "services/manager/SearchIndex.h"

#include "services/manager/ContentMgr.h"
#include "util/Failure.h"

#include <QCoro/QCoroFuture>
#include <QFuture>
#include <QStringList>
#include <QThreadPool>
#include <QtConcurrent>

namespace {

struct Merge {
    std::shared_ptr<const boost::json::object> map;
    QString failure;
};

// The merge of the latest catalogue and selection asked for, running or done.
struct Latest {
    QString key;
    QFuture<Merge> merge;
};

Latest &latest()
{
    static Latest l;
    return l;
}

// Merges run one at a time on a thread of their own, so the searches' workers never wait behind
// one, and a merge never behind them.
QThreadPool &mergePool()
{
    static QThreadPool pool;
    pool.setMaxThreadCount(1);
    return pool;
}

QString keyOf(const ContentMgr::Selection &s)
{
    return QStringList{QString::number(ContentMgr::catalogueGeneration), s.boardID, s.language, s.classID}.join(u'\n');
}

} // namespace

void SearchIndex::prepare()
{
    const auto selection = ContentMgr::Selection::signedInPupil();
    const QString key = keyOf(selection);
    Latest &l = latest();
    if (l.key == key && l.merge.isValid())
        return;
    l.key = key;
    // The previous merge's map, as large as the class's index, is freed on a worker: on the
    // window's thread it would hold the dashboard still while a catalogue is reloaded.
    (void)QtConcurrent::run([previous = std::move(l.merge)]() mutable { previous = {}; });
    // The worker holds the search file it merges: a catalogue installed meanwhile replaces the
    // program's pointer, not the file under the worker.
    l.merge = QtConcurrent::run(&mergePool(), [file = ContentMgr::classSearchMap, selection]() -> Merge {
        try {
            return {std::make_shared<const boost::json::object>(ContentMgr::extractSearchContent(*file, selection)), {}};
        } catch (const std::exception &e) {
            return {nullptr, failureText(e)};
        }
    });
}

QCoro::Task<std::shared_ptr<const boost::json::object>> SearchIndex::merged()
{
    prepare();
    const QString key = latest().key;
    QFuture<Merge> running = latest().merge;
    const Merge merge = co_await running;
    if (!merge.map) {
        if (latest().key == key)
            latest() = {};
        throw Failure(merge.failure);
    }
    co_return merge.map;
}
