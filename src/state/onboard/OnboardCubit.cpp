#include "state/onboard/OnboardCubit.h"

#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "state/onboard/OnboardLoaders.h"
#include "util/Failure.h"
#include "util/Log.h"
#include "state/onboard/OptionRules.h"
#include "util/text/TextUtils.h"

using namespace OnboardLoaders;

namespace {

// A load inside the check: whether the list offers the id; a failed load offers nothing.
template <class Load>
QCoro::Task<bool> offers(Load load, QString id)
{
    try {
        const OptionList list = co_await load();
        co_return list.contains(id);
    } catch (const std::exception &) {
        co_return false; // the loader has logged why
    }
}

} // namespace

OnboardCubit::OnboardCubit(QObject *parent) : CubitBase(parent), StateStore(OnboardInitialState{}), m_options(this)
{
    connect(this, &CubitBase::stateChanged, this, [this] {
        if (const OptionList *loaded = loadedOptions())
            m_options.setOptions(*loaded);
    });
}

const OptionList *OnboardCubit::loadedOptions() const
{
    return std::visit(
        [](const auto &s) -> const OptionList * {
            if constexpr (std::is_base_of_v<OptionsLoaded, std::decay_t<decltype(s)>>)
                return &s.options;
            else
                return nullptr;
        },
        state());
}

QCoro::Task<OptionList> OnboardCubit::loadKind(QString kind, QString classNum)
{
    const QString installationLanguage = Database::appData().language;
    if (kind == QLatin1String("board"))
        co_return co_await fetchBoards(installationLanguage);
    if (kind == QLatin1String("class"))
        co_return co_await fetchClasses(installationLanguage);
    if (kind == QLatin1String("stream"))
        co_return co_await fetchStreams(classNum);
    if (kind == QLatin1String("language"))
        co_return co_await fetchLanguages();
    throw Failure(QStringLiteral("No options of the kind \"%1\"").arg(kind));
}

QCoro::Task<> OnboardCubit::fetch(QString kind, QString classNum)
{
    emitState(OnboardLoadingState{});
    try {
        OptionList list = co_await loadKind(kind, classNum);
        if (kind == QLatin1String("board"))
            emitState(BoardLoadedState{{std::move(list)}});
        else if (kind == QLatin1String("class"))
            emitState(ClassLoadedState{{std::move(list)}});
        else if (kind == QLatin1String("stream"))
            emitState(StreamLoadedState{{std::move(list)}});
        else
            emitState(LanguageLoadedState{{std::move(list)}});
    } catch (const std::exception &e) {
        emitState(OnboardErrorState{failureText(e)});
    }
}

QCoro::Task<> OnboardCubit::update(QString id, QString kind, QString classNum, QString streamName)
{
    try {
        const User &current = UserMgr::user();
        User changed;
        if (kind == QLatin1String("board")) {
            changed = current.copyWith({.boardID = id});
        } else if (kind == QLatin1String("class")) {
            changed = current.copyWith({.classID = id, .streamID = QString()});
        } else if (kind == QLatin1String("stream")) {
            const int number = extractInteger(current.classID);
            // Without a class there is no class number to put in front of the stream; storing
            // "-1_<stream>" would leave a class id that names no class.
            if (classNum.isEmpty() && number < 0)
                throw Failure(kUpdateFailed);
            const QString cls = classNum.isEmpty() ? QString::number(number) : classNum;
            changed = current.copyWith({.classID = cls + QLatin1Char('_') + id, .streamID = id, .streamName = streamName});
        } else if (kind == QLatin1String("language")) {
            changed = current.copyWith({.language = id});
        } else {
            throw Failure(kUpdateFailed);
        }
        // The pupil in memory takes the choice only once the store has it (updateUserDetails),
        // so a refused save never leaves a choice on screen that the PC does not hold.
        co_await UserMgr::updateUserDetails(changed);
        emitState(OnboardUpdatedState{});
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Storing the" << kind << "choice failed:" << failureText(e);
        emitState(OnboardErrorState{failureText(e)});
    }
}

void OnboardCubit::emitter(State state)
{
    try {
        emitState(std::move(state));
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Emitting an onboarding state failed:" << failureText(e);
    }
}

// "Still offered" is judged the same way in every mode, against whatever the loaders offer now:
// online the service's lists, offline the content drive's catalogue lists (the languages the
// drive lists for the pupil's board and class, the classes of the board in the installation's
// language, the streams of the class). A list the drive or the service cannot give counts as not
// offering the stored choice.
QCoro::Task<> OnboardCubit::validateChange()
{
    try {
        const User user = UserMgr::user();
        const QString installationLanguage = Database::appData().language;
        const auto classes = [installationLanguage] { return fetchClasses(installationLanguage); };

        const bool languageOffered = co_await offers([] { return fetchLanguages(); }, user.language);
        const bool languageInvalid = !languageOffered;
        bool classInvalid = false;
        bool streamInvalid = false;
        if (extractInteger(user.classID) < 11) {
            const bool classOffered = co_await offers(classes, user.classID);
            classInvalid = !classOffered;
        } else {
            const bool streamOffered = co_await offers([] { return fetchStreams(); }, user.streamID);
            streamInvalid = !streamOffered;
            const bool classOffered = co_await offers(classes, classPart(user.classID));
            classInvalid = !classOffered;
        }
        if (!languageInvalid && !classInvalid && !streamInvalid)
            emitState(OnboardValidatedState{});
        else
            emitState(OnboardValidationError{classInvalid, languageInvalid});
    } catch (const std::exception &e) {
        emitState(OnboardErrorState{failureText(e)});
    }
}

QString OnboardCubit::preselection(Onboarding::Kind kind)
{
    const User &user = UserMgr::user();
    const Application &app = Database::appData();
    switch (kind) {
    case Onboarding::Board: return user.boardID.isEmpty() ? app.appBoardID : user.boardID;
    case Onboarding::Class: return classPart(user.classID);
    case Onboarding::Stream: return user.streamID;
    case Onboarding::Language: return user.language.isEmpty() ? app.language : user.language;
    }
    return {};
}

QString OnboardCubit::classPart(const QString &classID) { return classID.section(QLatin1Char('_'), 0, 0); }

QString OnboardCubit::pupilClassNumber() { return QString::number(extractInteger(UserMgr::user().classID)); }

QString OnboardCubit::getStreamLabelFromID(const QString &streamId) { return OptionRules::getStreamLabelFromID(streamId); }

#include "moc_OnboardCubit.cpp"
