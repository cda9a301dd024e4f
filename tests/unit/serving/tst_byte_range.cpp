// The Range rule of both servers on its own: the HTTP library answers some malformed headers
// before routing, so not every input here reaches it over the wire today.
#include "ByteRange.h"

#include <QTest>

class TestByteRange : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QByteArray>("header");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<qint64>("first");
        QTest::addColumn<qint64>("last");
        const int whole = Serving::RangeRequest::Whole;
        const int part = Serving::RangeRequest::Part;
        const int unsatisfiable = Serving::RangeRequest::Unsatisfiable;
        QTest::newRow("range") << QByteArray("bytes=10-19") << part << qint64(10) << qint64(19);
        QTest::newRow("open") << QByteArray("bytes=990-") << part << qint64(990) << qint64(999);
        QTest::newRow("suffix") << QByteArray("bytes=-5") << part << qint64(995) << qint64(999);
        QTest::newRow("past the end") << QByteArray("bytes=1000-") << unsatisfiable << qint64(0) << qint64(-1);
        // A number is digits only: a sign makes the header malformed, so it is ignored.
        QTest::newRow("negative suffix") << QByteArray("bytes=--5") << whole << qint64(0) << qint64(-1);
        QTest::newRow("negative first") << QByteArray("bytes=-5-10") << whole << qint64(0) << qint64(-1);
        QTest::newRow("negative last") << QByteArray("bytes=5--1") << whole << qint64(0) << qint64(-1);
        QTest::newRow("plus sign") << QByteArray("bytes=+5-10") << whole << qint64(0) << qint64(-1);
    }
    void parse()
    {
        QFETCH(QByteArray, header);
        QFETCH(int, outcome);
        QFETCH(qint64, first);
        QFETCH(qint64, last);
        const Serving::RangeRequest range = Serving::parseRange(header.toStdString(), 1000);
        QCOMPARE(int(range.outcome), outcome);
        if (outcome == Serving::RangeRequest::Part) {
            QCOMPARE(range.first, first);
            QCOMPARE(range.last, last);
        }
    }
};

QTEST_GUILESS_MAIN(TestByteRange)
#include "tst_byte_range.moc"
