#include "state/auth/UserDetailsOnlineCubit.h"

#include "services/manager/UserMgr.h"
#include "state/router/StartupRouting.h"
#include "util/Failure.h"
#include "util/Log.h"

void UserDetailsOnlineCubit::load()
{
    const User &user = UserMgr::user();
    m_name = user.studentName;
    m_email = user.email;
    m_mobile = user.mobile;
    Q_EMIT loaded();
    emitState(UserDetailsOnlineInitial{});
}

std::optional<QString> UserDetailsOnlineCubit::nameError(const QString &name)
{
    if (name.trimmed().isEmpty())
        return kNameMandatory;
    if (name.size() < 3)
        return kNameTooShort;
    return std::nullopt;
}

void UserDetailsOnlineCubit::submit(const QString &name)
{
    // One save at a time.
    if (is<UserDetailsOnlineSaving>())
        return;
    save(name);
}

QCoro::Task<> UserDetailsOnlineCubit::save(QString name)
{
    if (const auto refused = nameError(name)) {
        emitState(UserDetailsOnlineError{*refused});
        co_return;
    }
    emitState(UserDetailsOnlineSaving{});
    try {
        // The e-mail and the mobile number are shown only: they go back as they came.
        const User changed = UserMgr::user().copyWith({
            .fullName = name.trimmed(),
            .email = m_email,
            .mobile = m_mobile,
            .studentName = name,
        });
        co_await UserMgr::updateUserDetails(changed);
    } catch (const std::exception &e) {
        // The pupil is asked for the name again; the log keeps the real cause.
        qCWarning(lcState).noquote() << "Storing the online details:" << failureText(e);
        emitState(UserDetailsOnlineError{kNameMandatory});
        co_return;
    }
    emitState(UserDetailsOnlineSaved{});
    co_await OnboardFunctions::replaceRouteOnline();
}

#include "moc_UserDetailsOnlineCubit.cpp"
