#include "state/dashboard/DashboardPictures.h"

#include "services/content/ContentImages.h"
#include "services/content/HostContent.h"

#include <QSet>

namespace DashboardPictures {

namespace {

using Kind = CategoryMimeTypes;

// Lists cycle through their thumbnails; a cycle longer than this would be a fault of the naming.
constexpr int kLongestCycle = 64;

// The names are formed by the picture functions themselves, so the copies asked for are the
// files the screens will open; those give full paths, which start at the content root.
class Names {
public:
    // A tile shows the picture the dashboard formed for it; the subject's screen lists its
    // videos and simulations with pictures named after the subject.
    void addSubject(const QString &tilePicture, const QString &subjectId)
    {
        add(nameOf(tilePicture));
        addList(Kind::video, subjectId);
        addList(Kind::html, subjectId);
    }

    // Book and audio book lists share their thumbnails among all subjects.
    void addShared()
    {
        addList(Kind::pdf, {});
        addList(Kind::audio, {});
    }

    QStringList take() { return std::move(m_names); }

private:
    static QString nameOf(const QString &path)
    {
        const QString root = contentRoot();
        return root.isEmpty() || !path.startsWith(root) ? QString() : path.mid(root.size());
    }

    // Every thumbnail a list of `kind` can show, position after position until the first one
    // comes again (the cycle's length is the picture rules' own).
    void addList(Kind kind, const QString &subjectId)
    {
        const QString first = nameOf(getListImageSource(0, kind, subjectId));
        add(first);
        for (int position = 1; !first.isEmpty() && position < kLongestCycle; ++position) {
            const QString name = nameOf(getListImageSource(position, kind, subjectId));
            if (name == first)
                break;
            add(name);
        }
    }

    void add(const QString &name)
    {
        if (!name.isEmpty() && !m_seen.contains(name)) {
            m_seen.insert(name);
            m_names.append(name);
        }
    }

    QSet<QString> m_seen;
    QStringList m_names;
};

} // namespace

QStringList names(const DashboardLoadedState &loaded)
{
    Names collected;
    for (const Subject &subject : loaded.subjects)
        collected.addSubject(subject.icon, subject.id);
    for (const auto &strip : loaded.extraStrips) {
        for (const auto &item : strip.items)
            collected.addSubject(item.icon, item.subject.id);
    }
    collected.addShared();
    return collected.take();
}

QCoro::Task<> bringUpToDate(const DashboardLoadedState &loaded)
{
    if (HostContent::inUse())
        co_await HostContent::bringUpToDate(names(loaded));
}

} // namespace DashboardPictures
