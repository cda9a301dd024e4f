/*
 * Serves the signed-in pupil's details to the profile screen and carries the editor's choices
 * through to storage. The read getters fetch from UserMgr at each call and keep no copy, so a
 * userChanged signal is enough to redraw them. The editor's state, cities, city and date live in
 * members that startEditing() fills and the choose methods change. update() checks the input and
 * starts the updateProfile() coroutine, which stores the details, moves the state to updated or
 * failed and, on success, calls refresh().
 */
#include "state/profile/ProfileCubit.h"

#include "config/ConfigReader.h"
#include "services/api/RemoteApiService.h"
#include "services/manager/UserMgr.h"
#include "state/auth/AuthCubit.h"
#include "state/profile/ProfileRules.h"
#include "state/shell/MessageBar.h"
#include "util/Failure.h"
#include "util/Json.h"
#include "util/Log.h"
#include "util/ServiceLocator.h"
#include "util/constants/CityTable.h"

#include <QLocale>

namespace {

const User &pupil() { return UserMgr::user(); }

} // namespace

void ProfileCubit::refresh() { Q_EMIT userChanged(); }

QString ProfileCubit::studentName() const { return pupil().studentName; }
QString ProfileCubit::email() const { return pupil().email; }
QString ProfileCubit::mobile() const { return pupil().mobile; }
QString ProfileCubit::pupilState() const { return pupil().state; }
QString ProfileCubit::city() const { return pupil().city; }
QString ProfileCubit::address() const { return pupil().address; }
QString ProfileCubit::dateOfBirth() const
{
    // The empty case is taken out first because the formatter would answer "----" for it.
    const QString &stored = pupil().dateOfBirth;
    return stored.isEmpty() ? QString() : ProfileRules::getFormattedDate(stored);
}
// An id such as "10_A" gives "10"; one without "_" is shown whole.
QString ProfileCubit::classLabel() const { return pupil().classID.section(u'_', 0, 0); }
QString ProfileCubit::board() const { return pupil().boardID.toUpper(); }
QString ProfileCubit::language() const { return pupil().language; }
bool ProfileCubit::online() const { return ConfigReader::config().appType == AppType::online; }
QStringList ProfileCubit::states() const { return CityTable::states(); }

QString ProfileCubit::chosenDateText() const
{
    return m_date.isValid() ? QLocale().toString(m_date, QStringLiteral("MMMM d, yyyy")) : QString();
}

void ProfileCubit::startEditing()
{
    const User &user = pupil();
    m_state = user.state;
    m_cities = CityTable::citiesOfState(m_state);
    // A stored city that the table does not list under the state opens as no choice.
    m_city = m_cities.contains(user.city) ? user.city : QString();
    m_date = user.dateOfBirth.isEmpty() ? QDate() : ProfileRules::getFormattedDateTime(user.dateOfBirth).value_or(QDate());
    m_editing = true;
    Q_EMIT editorChanged();
    // Outside a running update this drops the outcome of an earlier one, so the editor does not
    // open on an old success or error.
    if (!is<ProfileUpdating>())
        emitState(ProfileInitial{});
}

void ProfileCubit::chooseState(const QString &state)
{
    m_state = state;
    m_cities = CityTable::citiesOfState(state);
    if (!m_cities.contains(m_city))
        m_city.clear();
    Q_EMIT editorChanged();
}

void ProfileCubit::chooseCity(const QString &city)
{
    m_city = city;
    Q_EMIT editorChanged();
}

void ProfileCubit::chooseDate(const QDate &date)
{
    if (date == m_date)
        return;
    m_date = date;
    Q_EMIT editorChanged();
}

QString ProfileCubit::emailError(const QString &email) const { return ProfileRules::emailError(email).value_or(QString()); }

QString ProfileCubit::mobileError(const QString &mobile) const
{
    // Only an online account's number carries the "+91" prefix the check counts on; an offline
    // pupil's is ten digits or nothing and cannot be changed here anyway.
    return online() ? ProfileRules::onlineMobileError(mobile).value_or(QString()) : QString();
}

void ProfileCubit::update(const QString &email, const QString &address)
{
    // One update at a time.
    if (is<ProfileUpdating>())
        return;
    // The number checked is the stored one, since the editor passes no mobile number in.
    if (!emailError(email).isEmpty() || !mobileError(pupil().mobile).isEmpty())
        return;
    // A QCoro task starts at once and runs on after its handle is dropped, so ProfileUpdating is
    // set before this call returns and a second call meets the guard above.
    updateProfile(email, address);
}

// The texts are taken by value because the coroutine can outlive the caller's strings.
QCoro::Task<> ProfileCubit::updateProfile(QString email, QString address)
{
    emitState(ProfileUpdating{});
    try {
        // Built before the first co_await, so choices made while the request runs do not alter
        // what is sent or stored.
        const User changed = pupil().copyWith({
            .address = address,
            .city = m_city,
            .email = email,
            .dateOfBirth = m_date.isValid() ? ProfileRules::storedDate(m_date) : QString(),
            .state = m_state,
        });
        if (online()) {
            // The backend gets the date of birth as ISO text, for instance
            // "2010-05-17T00:00:00.000", or null without a date, while the record holds
            // milliseconds.
            boost::json::object details{
                {"pmobile", Json::toJson(changed.mobile)},
                {"address", Json::toJson(changed.address)},
                {"city", Json::toJson(changed.city)},
                {"dob", m_date.isValid() ? boost::json::value(Json::toJson(m_date.startOfDay().toString(Qt::ISODateWithMs)))
                                         : boost::json::value(nullptr)},
                {"email", Json::toJson(changed.email)},
                {"state", Json::toJson(changed.state)},
                {"name", Json::toJson(changed.fullName)},
            };
            co_await RemoteApiService::saveUserInfo(changed.authToken, std::move(details));
            // This call reports failure by its result; throwing it brings it to the same handler
            // as a failed request.
            if (const auto stored = sl().get<AuthCubit>().saveUserData(changed); !stored)
                throw Failure(stored.error());
        } else {
            co_await UserMgr::updateUserDetails(changed);
        }
    } catch (const std::exception &e) {
        qCWarning(lcState).noquote() << "Updating the profile:" << failureText(e);
        emitState(ProfileUpdateError{failureText(e)});
        sl().get<MessageBar>().show(failureText(e));
        co_return;
    }
    // With the editor open the page says it in its success dialog (the editor closes on this state).
    const bool editorOpen = m_editing;
    // The flag is copied before this line because closing the editor on this state clears
    // m_editing.
    emitState(ProfileUpdated{});
    refresh();
    if (!editorOpen)
        sl().get<MessageBar>().show(kUpdated);
}

#include "moc_ProfileCubit.cpp"
