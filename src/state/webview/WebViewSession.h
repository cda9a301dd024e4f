#pragma once

#include "models/Content.h"
#include "models/Subject.h"
#include "models/category/Category.h"
#include "state/QmlSingleton.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>

// What the web content viewer decides: the address it loads, which navigations it lets the view
// make, which permission requests it grants, and the usage record when the screen goes. The view
// itself (the shared web environment, the page) lives in the screen.
class WebViewSession : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    VELMORA_SL_SINGLETON(WebViewSession)
    // The address the view loads: the item's online link in the online mode, otherwise the local
    // activity's file address from the route (only when it lies below the content root).
    Q_PROPERTY(QUrl address READ address NOTIFY opened)
    // Neither a local file nor an online link: the screen says kMissing instead of a view.
    Q_PROPERTY(bool missing READ missing NOTIFY opened)
    Q_PROPERTY(QString missingText READ missingText CONSTANT)
public:
    // What happens to a navigation the page starts.
    enum Navigation {
        Allow,
        // Another program's address: the view stays where it is and the pupil is asked whether
        // to hand the address over.
        AskToOpenElsewhere,
        // Refused outright: a file address outside the content root.
        Refuse,
    };
    Q_ENUM(Navigation)

    // What becomes of a page's request for a device or a feature.
    enum Permission {
        Grant,
        // The pupil is asked first; the answer holds for the rest of the activity.
        AskPupil,
        Deny,
    };
    Q_ENUM(Permission)

    static const QString kMissing; // "File Does not Exsist"

    explicit WebViewSession(QObject *parent) : QObject(parent) {}

    QUrl address() const { return m_address; }
    bool missing() const { return m_address.isEmpty(); }
    QString missingText() const { return kMissing; }

    // The rule for a navigation: the web's and the view's own schemes (http, https, file, chrome,
    // data, javascript, about) stay in the view, except file addresses that leave `contentRoot`;
    // any other scheme (mailto:, tel:, an app's own) belongs to another program.
    static Navigation decide(const QUrl &url, const QString &contentRoot);
    // Whether a file address names a file below the content root (symbolic links resolved).
    static bool insideRoot(const QUrl &fileUrl, const QString &contentRoot);
    // Whether a page (`page`, the address of the top frame) may read a file it asks for (a
    // script, a picture, a fetch): a web activity reads what the drive holds, wherever on the
    // drive, and a page anywhere reads what lies beside it; every other file of the PC stays
    // closed to pages, which could otherwise send it out. Addresses that are no files pass.
    static bool fileReadAllowed(const QUrl &requested, const QUrl &page, const QString &contentRoot);

    Q_INVOKABLE Navigation navigationFor(const QUrl &url) const;
    // Whether a request comes from the origin of the address the viewer opened.
    Q_INVOKABLE bool permissionAllowed(const QUrl &securityOrigin) const;
    // A page may have the camera and the microphone only: from the origin of the opened
    // address, once the pupil agreed (asked once per activity for each; a "no" holds as well).
    // Screen capture, location, notifications and anything else are never granted. `camera` and
    // `microphone` say which devices the request asks for (neither: some other feature).
    Q_INVOKABLE Permission permissionFor(const QUrl &securityOrigin, bool camera, bool microphone) const;
    // The pupil's answer for the devices asked about, kept until the activity closes.
    Q_INVOKABLE void answerPermission(bool camera, bool microphone, bool agreed);
    // Hands an address the pupil agreed to another program; never a file address. False when
    // the system has no program for it (logged).
    Q_INVOKABLE bool openElsewhere(const QUrl &url) const;

    // The shared web environment of the composition root (a WebEngineProfile), or null.
    Q_INVOKABLE QObject *environment() const { return m_environment ? m_environment() : nullptr; }
    void setEnvironment(std::function<QObject *()> environment) { m_environment = std::move(environment); }
    // Replaces how addresses reach other programs (tests).
    void setOpener(std::function<bool(const QUrl &)> opener) { m_opener = std::move(opener); }

    // Arguments: path (the local activity's "file:///" address or ""), playContent (or
    // content: the item), and where the time is recorded: category and subject.
    Q_INVOKABLE void open(const QVariantMap &arguments);
    Q_INVOKABLE void close() { leave(); }
    QCoro::Task<> leave();

Q_SIGNALS:
    void opened();

private:
    enum class Answer { NotAsked, Agreed, Declined };

    Content m_content;
    Answer m_camera = Answer::NotAsked;
    Answer m_microphone = Answer::NotAsked;
    Subject m_subject;
    Category m_category;
    QUrl m_address;
    qint64 m_startMs = 0;
    std::function<QObject *()> m_environment;
    std::function<bool(const QUrl &)> m_opener;
};
