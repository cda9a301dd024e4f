#pragma once

#include "Publisher.h"

#include "util/BlockingWait.h"
#include "util/Failure.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>

namespace TestSupport {
class Sandbox;
}

// A tiny content drive for one test, written plain below the sandbox and published with the
// publisher's library, so the program's reading side meets the real drive format.
class ContentDrive {
public:
    static inline const QString kPass = QStringLiteral("pass-phrase-of-test");
    static inline const QString kIv = QStringLiteral("0123456789abcdef");

    ContentDrive(const TestSupport::Sandbox &sandbox, bool encrypted = true);

    // A file of the plain content root, e.g. ("offlinetab/BoardsDB.txt", "{…}").
    ContentDrive &add(const QString &relative, const QByteArray &content);

    // Publishes the drive to a fresh folder and returns that folder (the one a user chooses).
    QString publish();

    // Makes the program read drives made with the test secrets: installs a configuration with
    // them and builds the content cipher.
    static void installCipher(bool encrypted = true);

    const Publish::DriveSecrets &secrets() const { return m_secrets; }
    QString plainRoot() const { return m_plain; }

private:
    QString m_base;
    QString m_plain;
    Publish::DriveSecrets m_secrets;
    int m_published = 0;
};

// Forgets the process-wide content state: catalogue, content folder, cipher, static texts and
// the installation record.
void resetContentState();

// The error of an either-result as text for a test message, "" for a value (Qt Test builds its
// messages before it checks, so error() must not be called on a value).
template <class T>
QByteArray problemOf(const Either<T> &result)
{
    return result ? QByteArray() : result.error().toUtf8();
}

// Runs a task to its end and returns the text it failed with, "" when it succeeded.
template <class T>
QString failureOf(QCoro::Task<T> &&task)
{
    try {
        blockingWait(std::move(task));
    } catch (const std::exception &e) {
        return failureText(e);
    }
    return {};
}
