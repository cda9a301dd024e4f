/*
 * Tests how PathCubit takes a content folder, either picked through FolderPicker or typed, and
 * which state it ends in. A picked folder becomes just a selection, while a typed one is checked
 * and then either stored in Database or refused with a message. The cubit and the picker come from
 * the shared service locator, so state is reset before each run and the Sandbox is created before
 * they are used.
 */
#include "ContentDrive.h"

#include "services/database/Database.h"
#include "state/shell/FolderPicker.h"
#include "services/manager/PathMgr.h"
#include "state/path/PathCubit.h"
#include "support/TestSupport.h"

#include <QTest>

using TestSupport::Sandbox;

// The content-path screen's state holder, with the folder picker answered the way the window's
// dialog answers it.
class TestContentPath : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls this before each test and each table row.
    void init() { resetContentState(); }

    void pickerAnswerBecomesTheSelection_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("selected");
        // Cancelling still ends in PathSelectedState, with an empty path.
        QTest::newRow("cancelled") << QString() << QString();
        QTest::newRow("local folder") << "/media/pupil/DRIVE" << "/media/pupil/DRIVE";
        // A file address is turned into a local path and its escapes are decoded: "%20" becomes a
        // space.
        QTest::newRow("file address") << "file:///media/pupil/My%20Drive" << "/media/pupil/My Drive";
    }

    void pickerAnswerBecomesTheSelection()
    {
        QFETCH(QString, answer);
        QFETCH(QString, selected);
        Sandbox sandbox;
        auto &picker = sl().get<FolderPicker>();
        // The answer is queued, so finish() runs from the event loop after the requested signal
        // has returned, as with a real dialog.
        const auto answerOnce = connect(&picker, &FolderPicker::requested, this,
                                        [&] { QMetaObject::invokeMethod(&picker, [&] { picker.finish(answer); }, Qt::QueuedConnection); });
        auto &cubit = sl().get<PathCubit>();
        TestSupport::wait(cubit.chooseDirectory());
        // The slot refers to this row's local variables while its context object, the test, lives
        // on, so it must be cut before the row ends.
        disconnect(answerOnce);
        QVERIFY(cubit.is<PathSelectedState>());
        QCOMPARE(cubit.as<PathSelectedState>()->path, selected);
    }

    void submittedFolderIsStoredAsTyped()
    {
        Sandbox sandbox;
        ContentDrive drive(sandbox);
        // Typed with a trailing separator: accepted, and stored with it.
        const QString typed = drive.publish() + QStringLiteral("/");
        auto &cubit = sl().get<PathCubit>();
        TestSupport::wait(cubit.setDirectoryPath(typed));
        QVERIFY(cubit.is<PathLoadedState>());
        QCOMPARE(Database::appData().offlineContentPath, typed);
        QVERIFY(!PathMgr::offlineTabPath().isEmpty());
    }

    void refusedFolderReportsTheMessage_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("nothing typed") << "" << "Kindly select a path first";
        QTest::newRow("no content there")
            << "/nonexistent/folder"
            << "The Application is unable to locate files at your selected location. Please select again";
    }

    void refusedFolderReportsTheMessage()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        Sandbox sandbox;
        auto &cubit = sl().get<PathCubit>();
        TestSupport::wait(cubit.setDirectoryPath(typed));
        QVERIFY(cubit.is<PathErrorState>());
        QCOMPARE(cubit.as<PathErrorState>()->message, message);
        // A refusal must not leave the rejected text behind as the stored path.
        QVERIFY(Database::appData().offlineContentPath.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestContentPath)
#include "tst_content_path.moc"
