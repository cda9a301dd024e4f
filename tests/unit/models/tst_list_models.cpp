/*
 * Fills the option, pupil, subject and extra-content list models with small hand-made records and
 * reads the rows back by role name. Each test attaches a model tester to its outer model while
 * that is still empty, so every later change to the rows runs under its checks. Many expected
 * texts are derived by the model rather than stored in the record. The strips nest one model
 * inside another, so the inner one is fetched through a role and gets a tester of its own.
 */
#include "state/auth/ExistingUsersModel.h"
#include "state/dashboard/DashboardModels.h"
#include "state/onboard/OptionListModel.h"
#include "support/TestSupport.h"

#include <QAbstractItemModelTester>
#include <QColor>
#include <QSignalSpy>
#include <QTest>

// The lists the screens show, each checked against the list-model contract by Qt's model tester
// while it is filled, refilled and emptied.
class TestListModels : public QObject {
    Q_OBJECT

    template <class Model>
    static QStringList column(const Model &model, const QByteArray &role)
    {
        QStringList values;
        for (int row = 0; row < model.rowCount(); ++row)
            values << model.value(row, role).toString();
        return values;
    }

private Q_SLOTS:
    void optionsOfEveryKind()
    {
        TestSupport::Sandbox sandbox;
        OptionListModel model;
        // QtTest mode turns a broken model rule into a test failure instead of a log line. The
        // tester is declared after the model, so it is destroyed first.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy counted(&model, &ListModelBase::countChanged);

        model.setOptions(OptionList(QList<RadioOption>{{"hindi", "assets/images/png/hindi_char.png", 0xFFFB9E36, "हिन्दी", 0xFFFB9E36},
                                                       {"tamil", "assets/images/png/no_such_picture.png", 0, "Tamil", 0}}));
        QCOMPARE(column(model, "optionId"), (QStringList{"hindi", "tamil"}));
        QCOMPARE(model.value(0, "icon").toString(), QStringLiteral("assets/images/png/hindi_char.png"));
        QCOMPARE(model.value(1, "icon").toString(), QString()); // a missing picture is left out
        QCOMPARE(model.value(0, "checkColor").value<QColor>(), QColor::fromRgba(0xFFFB9E36));
        // A colour number of 0 means none: the role yields an invalid variant, not a transparent
        // black.
        QVERIFY(!model.value(1, "borderColor").isValid()); // no colour of its own
        QVERIFY(!model.isOnline());

        // The same model takes another record type, and isOnline() turns true with it. Both lists
        // have two rows, so countChanged stays silent here.
        model.setOptions(OptionList(QList<RadioOptionV>{{"", "cbse", 1, "Central Board", "cbse"},
                                                        {"http://x/mh.png", "mh", 2, "Maharashtra", "maharashtra board"}}));
        QVERIFY(model.isOnline());
        // Labels are recased: "cbse" becomes all capitals, while "maharashtra board" gets a
        // capital on each word.
        QCOMPARE(column(model, "boardLabel"), (QStringList{"CBSE", "Maharashtra Board"}));
        QCOMPARE(model.nameOf(QStringLiteral("mh")), QStringLiteral("Maharashtra"));

        model.setOptions(OptionList(QList<ClassData>{{"6", "Class 6"}, {"9", "Class 9"}, {"11", "Class 11"}}));
        QCOMPARE(column(model, "name"), (QStringList{"Class 6", "Class 9", "Class 11"}));
        QCOMPARE(model.get(1).value(QStringLiteral("optionId")).toString(), QStringLiteral("9"));
        // Row 7 lies beyond the three rows, and get() answers with an empty map.
        QVERIFY(model.get(7).isEmpty());

        model.setOptions(OptionList(QList<ClassData>{}));
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(counted.count(), 3); // 2 → (2) → 3 → 0
    }

    void pupilsOfThisPC()
    {
        TestSupport::Sandbox sandbox;
        ExistingUsersModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        User asha;
        asha.studentName = QStringLiteral("Asha");
        asha.studentRollNo = QStringLiteral("12");
        asha.classID = QStringLiteral("11_science");
        model.setPupils({{QStringLiteral("N1_Asha_12"), asha}});
        // Whole maps are compared, so an extra or missing role fails too. The class text keeps
        // only the number before the underscore: "11_science" gives "Class 11".
        QCOMPARE(model.get(0),
                 (QVariantMap{{"key", "N1_Asha_12"}, {"studentName", "Asha"}, {"initial", "A"}, {"classText", "Class 11"}, {"rollText", "Roll No : 12"}}));
        model.setPupils({});
        QCOMPARE(model.rowCount(), 0);
    }

    void shelvesAndStrips()
    {
        SubjectListModel subjects;
        QAbstractItemModelTester subjectTester(&subjects, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const Subject maths{QStringLiteral("/drive/maths.png"), QStringLiteral("Mathematics"), QStringLiteral("maths"),
                            QStringLiteral("maths"), 0xFF166B3F};
        subjects.setSubjects({maths});
        QCOMPARE(subjects.value(0, "tileName").toString(), QStringLiteral("Maths"));
        QCOMPARE(subjects.value(0, "color").value<QColor>(), QColor::fromRgba(0xFF166B3F));

        ExtraStripListModel strips;
        QAbstractItemModelTester stripTester(&strips, QAbstractItemModelTester::FailureReportingMode::QtTest);
        const ExtraContent books{QStringLiteral("Maths"), maths, QStringLiteral("books"), QString(), 7, QStringLiteral("Books")};
        // The same content given twice makes two tiles, and a strip without contents still keeps
        // its row.
        strips.setStrips({{QStringLiteral("Books"), {books, books}}, {QStringLiteral("Simulations"), {}}});
        QCOMPARE(column(strips, "stripTitle"), (QStringList{"Books", "Simulations"}));
        auto *tiles = qobject_cast<ExtraTileListModel *>(strips.value(0, "tiles").value<QObject *>());
        // QVERIFY leaves the test on a null pointer, before the tile model is dereferenced below.
        QVERIFY(tiles);
        QAbstractItemModelTester tileTester(tiles, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The count is padded to two digits: 7 gives "07".
        QCOMPARE(column(*tiles, "countLine"), (QStringList{"07 Books", "07 Books"}));
        strips.setStrips({});
        QCOMPARE(strips.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestListModels)
#include "tst_list_models.moc"
