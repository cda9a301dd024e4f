/*
 * Carries one onboarding choice from its list to the next screen: a load fills the options and may
 * preselect one, a tap or Next passes an id to store(), and a successful store picks the next
 * route by mode. load() and store() are coroutines whose callers do not wait for them, so they
 * report through setProgress() and setHighlighted(), which signal only on a change. Both take
 * their outcome from the shared OnboardCubit right after their own await, because a later request
 * replaces its state.
 */
#include "state/onboard/OnboardChoice.h"

#include "config/ConfigReader.h"
#include "state/onboard/OnboardCubit.h"
#include "state/onboard/OnboardNavigation.h"
#include "state/shell/MessageBar.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"

namespace {
OnboardCubit &cubit() { return sl().get<OnboardCubit>(); }
} // namespace

OnboardChoice::OnboardChoice(QObject *parent) : QObject(parent), m_options(this) {}

bool OnboardChoice::online() { return ConfigReader::config().appType == AppType::online; }

void OnboardChoice::setKind(Onboarding::Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    Q_EMIT kindChanged();
}

void OnboardChoice::setHighlighted(const QString &id)
{
    if (m_highlighted == id)
        return;
    m_highlighted = id;
    Q_EMIT highlightedChanged();
}

void OnboardChoice::setProgress(bool loading, bool failed, bool storing)
{
    if (m_loading == loading && m_failed == failed && m_storing == storing)
        return;
    m_loading = loading;
    m_failed = failed;
    m_storing = storing;
    Q_EMIT progressChanged();
}

void OnboardChoice::open()
{
    if (!online())
        load();
}

void OnboardChoice::connectivityChanged(bool connected)
{
    // Offline the screen loaded when it opened; the report of the connection it already had
    // would only load the same list twice.
    if (connected && !m_loading)
        load();
}

QCoro::Task<> OnboardChoice::load()
{
    // The screen may be destroyed while the fetch is suspended, so self must be checked before a
    // member is touched again.
    QPointer<OnboardChoice> self(this);
    setProgress(true, m_failed, m_storing);
    co_await cubit().fetch(kindName());
    if (!self)
        co_return;
    // Our own fetch has just ended: the state holder's state is its outcome.
    if (const OptionList *loaded = cubit().loadedOptions()) {
        m_options.setOptions(*loaded);
        setProgress(false, false, m_storing);
        // An empty list leaves the highlight alone, except for languages: there the pupil's or the
        // installation's language is still highlighted, so Next can have an id to store.
        if (!m_highlightedByPupil && (!loaded->isEmpty() || m_kind == Onboarding::Language))
            setHighlighted(OnboardCubit::preselection(m_kind));
    } else {
        setProgress(false, true, m_storing);
    }
}

void OnboardChoice::highlight(const QString &optionId)
{
    // Set before anything else, so a load that ends later skips its preselection.
    m_highlightedByPupil = true;
    setHighlighted(optionId);
    cubit().emitter(OnboardSelectState{});
}

void OnboardChoice::next()
{
    if (m_storing)
        return;
    if (m_highlighted.isEmpty())
        sl().get<MessageBar>().show(m_emptyChoiceMessage);
    else
        store(m_highlighted);
}

void OnboardChoice::chooseTile(const QString &optionId)
{
    if (m_storing)
        return;
    m_highlightedByPupil = true;
    setHighlighted(optionId);
    if (optionId.isEmpty())
        sl().get<MessageBar>().show(m_emptyChoiceMessage);
    else
        store(optionId);
}

QCoro::Task<> OnboardChoice::store(QString optionId)
{
    QPointer<OnboardChoice> self(this);
    setProgress(m_loading, m_failed, true);
    // Offline, update() takes the class number from the pupil's class id itself, and the stream
    // name stays empty.
    if (m_kind == Onboarding::Stream && online())
        co_await cubit().update(optionId, kindName(), OnboardCubit::pupilClassNumber(), m_options.nameOf(optionId));
    else
        co_await cubit().update(optionId, kindName());
    // Both results are copied out before progressChanged or navigation can lead to another request
    // on the cubit.
    const bool stored = cubit().is<OnboardUpdatedState>();
    const QString failure = cubit().message();
    if (!self)
        co_return;
    setProgress(m_loading, m_failed, false);
    if (!stored) {
        // A failed store leaves the list and the highlight as they were.
        sl().get<MessageBar>().show(failure);
        co_return;
    }
    if (online())
        OnboardNavigation::nextOnline(m_kind, optionId);
    else
        OnboardNavigation::nextOffline(m_kind, optionId);
}

void OnboardChoice::back()
{
    if (online())
        OnboardNavigation::backOnline(m_kind);
    else
        OnboardNavigation::backOffline(m_kind);
}

#include "moc_OnboardChoice.cpp"
