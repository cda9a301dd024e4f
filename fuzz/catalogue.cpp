// The catalogue of the content drive as the offline dashboard reads it: the class map and the
// subjects map of one input ({"classMap": …, "allSubjects": …}), the class content of the pupil
// looked up in them, the subjects of each category, and the dashboard's shelves assembled from
// both. The pupil is the first board, language and class the class map names, so the look-ups
// reach the content instead of failing at the first level.

#include "FuzzSupport.h"

#include "services/manager/ContentMgr.h"
#include "state/dashboard/OfflineDashboard.h"

namespace {

QString firstKey(const boost::json::value *value)
{
    if (!value || !value->is_object() || value->get_object().empty())
        return {};
    const auto key = value->get_object().begin()->key();
    return QString::fromUtf8(key.data(), qsizetype(key.size()));
}

const boost::json::value *member(const boost::json::value *value, const QString &key)
{
    return value && value->is_object() ? value->get_object().if_contains(key.toStdString()) : nullptr;
}

template <class F>
void tolerate(F &&step)
{
    try {
        step();
    } catch (const std::exception &) {
        // A catalogue of an unexpected shape is refused with a text; that is all it may do.
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    FuzzSupport::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto input = FuzzSupport::json(FuzzSupport::bytes(data, size));
    if (!input || !input->is_object())
        return 0;
    static const boost::json::object kEmpty;
    const auto *classValue = input->get_object().if_contains("classMap");
    const auto *subjectsValue = input->get_object().if_contains("allSubjects");
    const auto &classMap = classValue && classValue->is_object() ? classValue->get_object() : kEmpty;
    const auto &allSubjects = subjectsValue && subjectsValue->is_object() ? subjectsValue->get_object() : kEmpty;

    ContentMgr::Selection pupil;
    pupil.boardID = firstKey(classValue);
    const auto *board = member(classValue, pupil.boardID);
    pupil.language = firstKey(board);
    pupil.classID = firstKey(member(board, pupil.language));

    tolerate([&] { ContentMgr::extractContent(classMap, pupil); });
    tolerate([&] {
        const auto *categories = member(member(subjectsValue, pupil.boardID), pupil.language);
        if (categories && categories->is_object())
            for (const auto &entry : categories->get_object()) {
                const QString category = QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size()));
                tolerate([&] { ContentMgr::extractSubjectsOfCategory(category, allSubjects, pupil); });
            }
    });
    tolerate([&] {
        const auto shelves = OfflineDashboard::assemble(classMap, allSubjects, pupil);
        (void)shelves.describe();
    });
    return 0;
}
