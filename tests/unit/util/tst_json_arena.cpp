#include "util/Failure.h"
#include "util/Json.h"
#include "util/JsonArena.h"

#include <QTest>
#include <QtConcurrent/QtConcurrentRun>

#include <boost/json.hpp>

namespace {

const QByteArray kDocument = R"({"cbse": {"hindi": {"6": {"subjects": {"maths": [
    {"name": "अध्याय 1: भिन्न और दशमलव – a name long enough to leave the inline buffer", "topics": [1, 2.5, true, null]},
    {"name": "second", "topics": []}]}}}}, "order": ["z", "a", "m"]})";

// Decodes `text` in pieces of `piece` bytes.
boost::json::object readInPieces(const QByteArray &text, qsizetype piece)
{
    Json::ObjectReader reader(std::size_t(text.size()));
    for (qsizetype at = 0; at < text.size(); at += piece)
        reader.write(text.constData() + at, std::size_t(std::min(piece, text.size() - at)));
    return reader.finish();
}

} // namespace

// Data files are decoded as they are read and decrypted, in pieces cut anywhere (inside a
// multi-byte character, a key, a number), into an arena that later copies share across threads.
class TestJsonArena : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void piecesDecodeLikeTheWholeText()
    {
        const QString whole = Json::serialize(Json::parseObject(kDocument));
        for (qsizetype piece : {1, 2, 3, 7, 64, 4096})
            QCOMPARE(Json::serialize(readInPieces(kDocument, piece)), whole);
    }

    void failuresMatchTheWholeText_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("failure");
        QTest::newRow("cut short") << QByteArray(R"({"a": [1, 2)") << "FormatException";
        QTest::newRow("invalid UTF-8") << QByteArray("{\"a\": \"\xC3\x28\"}") << "FormatException";
        QTest::newRow("trailing text") << QByteArray(R"({"a": 1} {"b": 2})") << "FormatException";
        QTest::newRow("array") << QByteArray("[1, 2]") << "The JSON text is not an object";
        QTest::newRow("empty") << QByteArray() << "FormatException";
    }

    void failuresMatchTheWholeText()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, failure);
        for (qsizetype piece : {1, 5, 4096}) {
            try {
                readInPieces(text, piece);
                QFAIL("should have failed");
            } catch (const Failure &e) {
                QVERIFY2(e.text().startsWith(failure), qPrintable(e.text()));
            }
        }
    }

    // The catalogue maps take over decoded documents with their memory; an assignment would copy
    // a hundred MB into the map's own.
    void replaceTakesTheMemoryAlong()
    {
        boost::json::object map;
        auto decoded = readInPieces(kDocument, 4096);
        const auto *storage = decoded.storage().get();
        const auto *firstMember = &*decoded.begin();
        Json::replace(map, std::move(decoded));
        QCOMPARE(map.storage().get(), storage);
        QCOMPARE(&*map.begin(), firstMember);
        QCOMPARE(Json::serialize(map), Json::serialize(Json::parseObject(kDocument)));
    }

    // Copies of a handed-over document (which land in its arena) may be made on several threads
    // at once, as the search worker and the UI thread may.
    void copiesOnSeveralThreadsAtOnce()
    {
        const auto document = readInPieces(kDocument, 4096);
        const QString expected = Json::serialize(document);
        QList<QFuture<bool>> copies;
        for (int thread = 0; thread < 4; ++thread) {
            copies.append(QtConcurrent::run([&document, &expected] {
                for (int i = 0; i < 2000; ++i) {
                    const boost::json::value copy = document;
                    if (i % 500 == 0 && Json::serialize(copy) != expected)
                        return false;
                }
                return true;
            }));
        }
        for (auto &copy : copies)
            QVERIFY(copy.result());
        QCOMPARE(Json::serialize(document), expected);
    }
};

QTEST_GUILESS_MAIN(TestJsonArena)
#include "tst_json_arena.moc"
