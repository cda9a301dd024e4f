/*
 * Decides what a web activity may load, open and use. open() settles m_address and clears the
 * device answers; the missing text and the permission checks then depend on that address, until
 * leave() empties it and saves the time spent. Navigations and file reads are judged by path
 * against the content root, with insideRoot() as the shared test.
 */
#include "state/webview/WebViewSession.h"

#include "config/ConfigReader.h"
#include "services/api/LocalApiService.h"
#include "services/content/HostContent.h"
#include "services/media/MediaService.h"
#include "state/players/PlayerArguments.h"
#include "util/Clock.h"
#include "util/Log.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

const QString WebViewSession::kMissing = QStringLiteral("File Does not Exsist");

bool WebViewSession::insideRoot(const QUrl &fileUrl, const QString &contentRoot)
{
    if (!fileUrl.isLocalFile() || contentRoot.isEmpty())
        return false;
    // Canonical paths have links and ".." resolved, so neither can lead out of the root unnoticed.
    // A file that does not exist yields an empty path and counts as outside.
    const QString root = QFileInfo(contentRoot).canonicalFilePath();
    const QString path = QFileInfo(fileUrl.toLocalFile()).canonicalFilePath();
    // The added slash makes the match end at a folder name: root /data/content takes
    // /data/content/a.html but not /data/content2/a.html, nor the root itself.
    return !root.isEmpty() && !path.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

bool WebViewSession::fileReadAllowed(const QUrl &requested, const QUrl &page, const QString &contentRoot)
{
    if (!requested.isLocalFile() || insideRoot(requested, contentRoot))
        return true;
    if (!page.isLocalFile())
        return false;
    // A page at the top of the file system would have every file beside it.
    const QString folder = QFileInfo(page.toLocalFile()).absolutePath();
    // A page at /srv/a/index.html may read /srv/a/img/p.png, as it lies below the page's folder,
    // but not /srv/b.txt.
    return QFileInfo(folder).canonicalFilePath() != QLatin1String("/") && insideRoot(requested, folder);
}

WebViewSession::Navigation WebViewSession::decide(const QUrl &url, const QString &contentRoot)
{
    static const QStringList viewSchemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"),
                                            QStringLiteral("chrome"), QStringLiteral("data"), QStringLiteral("javascript"),
                                            QStringLiteral("about")};
    const QString scheme = url.scheme().toLower();
    // Handled before the scheme list, which also contains "file" and would let any file through.
    if (scheme == QLatin1String("file"))
        return insideRoot(url, contentRoot) ? Allow : Refuse;
    if (viewSchemes.contains(scheme))
        return Allow;
    return AskToOpenElsewhere;
}

WebViewSession::Navigation WebViewSession::navigationFor(const QUrl &url) const
{
    const Navigation navigation = decide(url, MediaService::contentRoot());
    if (navigation == Refuse)
        qCWarning(lcUi) << "A page tried to open a file outside the content folder; refused";
    return navigation;
}

bool WebViewSession::permissionAllowed(const QUrl &securityOrigin) const
{
    // A port that is not given counts as -1 on both sides. With no activity open the address is
    // empty and the answer is no.
    return !m_address.isEmpty() && securityOrigin.isValid() && securityOrigin.scheme() == m_address.scheme() &&
           securityOrigin.host() == m_address.host() && securityOrigin.port(-1) == m_address.port(-1);
}

WebViewSession::Permission WebViewSession::permissionFor(const QUrl &securityOrigin, bool camera, bool microphone) const
{
    if ((!camera && !microphone) || !permissionAllowed(securityOrigin))
        return Deny;
    // A device that was not requested counts as agreed, so it cannot hold up the other. A camera
    // request with the camera agreed is granted even if the microphone was never asked about; a
    // request for both then asks the pupil.
    const auto asked = [&](bool wanted, Answer answer) { return wanted ? answer : Answer::Agreed; };
    const Answer forCamera = asked(camera, m_camera);
    const Answer forMicrophone = asked(microphone, m_microphone);
    // Checked before asking, so one "no" settles a combined request without another question.
    if (forCamera == Answer::Declined || forMicrophone == Answer::Declined)
        return Deny;
    return forCamera == Answer::Agreed && forMicrophone == Answer::Agreed ? Grant : AskPupil;
}

void WebViewSession::answerPermission(bool camera, bool microphone, bool agreed)
{
    const Answer answer = agreed ? Answer::Agreed : Answer::Declined;
    // Only the devices in the question are changed; the other keeps its earlier answer.
    if (camera)
        m_camera = answer;
    if (microphone)
        m_microphone = answer;
}

bool WebViewSession::openElsewhere(const QUrl &url) const
{
    // The rule is applied again here, so the screen cannot hand over a file or an address that
    // belongs in the view.
    if (url.isLocalFile() || decide(url, QString()) != AskToOpenElsewhere)
        return false;
    const bool handed = m_opener ? m_opener(url) : QDesktopServices::openUrl(url);
    if (!handed)
        qCWarning(lcUi).noquote() << "No program opens" << url.scheme() << "addresses";
    return handed;
}

void WebViewSession::open(const QVariantMap &arguments)
{
    m_content = PlayerArguments::contentOf(PlayerArguments::firstOf(arguments, {"playContent", "content"}));
    m_category = PlayerArguments::categoryOf(arguments.value(QStringLiteral("category")));
    m_subject = PlayerArguments::subjectOf(arguments.value(QStringLiteral("subject")));
    m_startMs = Clock::instance().nowMs();
    // Answers hold for one activity, so the next one starts unasked.
    m_camera = m_microphone = Answer::NotAsked;
    if (ConfigReader::config().appType == AppType::online) {
        m_address = QUrl(m_content.onlineLink);
    } else {
        const QUrl path(arguments.value(QStringLiteral("path")).toString());
        // The path comes from the item's link; only a file below the content root is loaded, or
        // on a classroom PC the host's page by path.
        m_address = insideRoot(path, MediaService::contentRoot()) || HostContent::isDriveAddress(path) ? path : QUrl();
        // An empty path is normal for an item without a local file and is not worth a warning;
        // only a path that was given and rejected is.
        if (!path.isEmpty() && m_address.isEmpty())
            qCWarning(lcUi) << "The activity's address lies outside the content folder; not loaded";
    }
    // This only logs: outside the online mode the online link is not used in place of the file,
    // and the screen shows the missing text.
    if (m_address.isEmpty() && !m_content.onlineLink.isEmpty() && ConfigReader::config().appType != AppType::online)
        qCInfo(lcUi) << "The activity has no local file";
    Q_EMIT opened();
}

QCoro::Task<> WebViewSession::leave()
{
    // Measured before the save below, so waiting for it does not add to the recorded time.
    const qint64 spent = Clock::instance().nowMs() - m_startMs;
    // The address is cleared and announced before the report is awaited, so the view lets go of
    // the page without waiting for the save.
    m_address = QUrl();
    Q_EMIT opened();
    co_await LocalApiService::saveLocalReport(m_category, m_content, m_subject, spent);
}

#include "moc_WebViewSession.cpp"
