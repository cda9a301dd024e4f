/*
 * Runs one choice dialog from opening to its single `finished` signal. open() takes the starting
 * choice from the stored user and starts load(), which copies the options out of the shared
 * OnboardCubit. confirm() stores the selection through the same cubit or, for a class above 10,
 * hands over to a stream dialog and continues in streamDialogEnded(). The kind has to be set
 * before open(), which reads it to choose the starting value.
 */
#include "state/dashboard/ChoiceDialog.h"

#include "services/manager/UserMgr.h"
#include "state/dashboard/DashboardRefresh.h"
#include "state/onboard/OnboardCubit.h"
#include "state/shell/MessageBar.h"
#include "util/ServiceLocator.h"
#include "util/text/TextUtils.h"

#include <QPointer>

namespace {
OnboardCubit &cubit() { return sl().get<OnboardCubit>(); }
} // namespace

ChoiceDialog::ChoiceDialog(QObject *parent) : QObject(parent), m_options(this) {}

void ChoiceDialog::setKind(Onboarding::Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

void ChoiceDialog::setClassNum(const QString &classNum)
{
    if (m_classNum == classNum)
        return;
    m_classNum = classNum;
    Q_EMIT classNumChanged();
}

void ChoiceDialog::setSelectedId(const QString &id)
{
    if (m_selectedId == id)
        return;
    m_selectedId = id;
    Q_EMIT selectedIdChanged();
}

void ChoiceDialog::setProgress(bool loaded, bool failed, bool busy)
{
    // The three flags share one signal, so they are compared and set together and readers never
    // see a half-made change.
    if (m_loaded == loaded && m_failed == failed && m_busy == busy)
        return;
    m_loaded = loaded;
    m_failed = failed;
    m_busy = busy;
    Q_EMIT progressChanged();
}

ChoiceDialog::Layout ChoiceDialog::layout() const
{
    if (!m_loaded)
        return NoList;
    // Asked before the kind, so an online class list shows as tiles and not as the grid.
    if (m_options.isOnline())
        return Tiles;
    return m_kind == Onboarding::Class ? Grid : Rows;
}

void ChoiceDialog::open()
{
    const User &user = UserMgr::user();
    m_classAtStart = OnboardCubit::classPart(user.classID);
    switch (m_kind) {
    case Onboarding::Board: m_initialId = user.boardID; break;
    case Onboarding::Class: m_initialId = m_classAtStart; break;
    case Onboarding::Stream: m_initialId = user.streamID; break;
    case Onboarding::Language: m_initialId = user.language; break;
    }
    // A class number set beforehand is kept; only an empty one is filled from the pupil.
    if (m_kind == Onboarding::Stream && m_classNum.isEmpty())
        setClassNum(OnboardCubit::pupilClassNumber());
    setSelectedId(m_initialId);
    load();
}

QCoro::Task<> ChoiceDialog::load()
{
    // The dialog may be destroyed during the await; the pointer is then null and no member may be
    // touched.
    QPointer<ChoiceDialog> self(this);
    co_await cubit().fetch(kindName(), m_classNum);
    if (!self)
        co_return;
    // Our own fetch has just ended: the state holder's state is its outcome.
    if (const OptionList *loaded = cubit().loadedOptions()) {
        // The options go in before the signal, because layout() and empty() read the model when it
        // fires.
        m_options.setOptions(*loaded);
        setProgress(true, false, m_busy);
    } else {
        setProgress(m_loaded, true, m_busy);
    }
}

void ChoiceDialog::confirm()
{
    if (m_ended || m_busy)
        return;
    // After a failure the language dialog's button reads Cancel.
    if (m_kind == Onboarding::Language && m_failed) {
        finish(Unchanged);
        return;
    }
    if (!m_loaded || m_selectedId.isEmpty())
        return;
    switch (m_kind) {
    case Onboarding::Class:
        // Class 10 is stored directly, while 11 only emits the request: nothing is stored and the
        // dialog stays open.
        if (extractInteger(m_selectedId) > 10)
            Q_EMIT streamRequested(m_selectedId);
        else
            store(m_selectedId);
        break;
    case Onboarding::Stream:
        // A stream of another class is not stored.
        if (m_options.offers(m_selectedId))
            store(m_selectedId, m_classNum, m_options.nameOf(m_selectedId));
        break;
    case Onboarding::Board:
    case Onboarding::Language:
        store(m_selectedId);
        break;
    }
}

QCoro::Task<> ChoiceDialog::store(QString id, QString classNum, QString name)
{
    QPointer<ChoiceDialog> self(this);
    // Busy is set before the await, so a second confirm() meanwhile returns at once.
    setProgress(m_loaded, m_failed, true);
    co_await cubit().update(id, kindName(), classNum, name);
    // Outcome and message are copied right after the await, since the cubit is shared and its
    // state can move on.
    const bool stored = cubit().is<OnboardUpdatedState>();
    const QString failure = cubit().message();
    if (!self)
        co_return;
    if (!stored) {
        setProgress(m_loaded, true, false);
        sl().get<MessageBar>().show(failure);
        co_return;
    }
    setProgress(m_loaded, false, false);
    // A stream dialog for class 11 ends Changed for a pupil who was in 12, even when the stream id
    // is the same.
    const bool changed = id != m_initialId || (m_kind == Onboarding::Stream && m_classNum != m_classAtStart);
    finish(changed ? Changed : Unchanged);
}

void ChoiceDialog::streamDialogEnded(Result result)
{
    if (result == Changed && !m_ended)
        endAfterStream();
}

QCoro::Task<> ChoiceDialog::endAfterStream()
{
    QPointer<ChoiceDialog> self(this);
    setProgress(m_loaded, m_failed, true);
    co_await DashboardRefresh::fetchData();
    if (!self)
        co_return;
    setProgress(m_loaded, m_failed, false);
    finish(Changed);
}

void ChoiceDialog::finish(Result result)
{
    // The first result wins: a dialog dismissed during a store ends Closed, and the later Changed
    // is dropped.
    if (m_ended)
        return;
    m_ended = true;
    Q_EMIT finished(result);
}

#include "moc_ChoiceDialog.cpp"
