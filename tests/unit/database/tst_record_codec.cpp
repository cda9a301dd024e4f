/*
 * Encodes records and values with the database codec, decodes them again, and checks that valid
 * bytes come back equal while damaged ones fail with the expected message. The round trip and
 * layout tests work on fixture records directly. Most damage tests take a valid encoded record,
 * split it into header and still-encoded fields, change one part, join it again and decode the
 * result. The remaining ones cut, extend or randomly overwrite the raw bytes. Table-driven tests
 * get their rows from the slot of the same name ending in _data, which Qt Test runs first.
 */
#include "services/database/Adapters.h"
#include "services/database/RecordCodec.h"
#include "services/database/ValueCodec.h"
#include "StoredFixtures.h"
#include "util/Json.h"

#include <QRandomGenerator>
#include <QTest>

#include <functional>
#include <limits>

using ValueCodec::Decoder;
using ValueCodec::Encoder;
using ValueCodec::Tag;

namespace {

// A stored record split into its header and its fields, each field value still encoded, so a
// test can damage one part of a valid record.
struct Fields {
    quint64 typeId = 0;
    // Kept in stored order and not keyed by number, so a test can hold duplicate or unordered
    // fields and write them out as they are.
    std::vector<std::pair<quint64, QByteArray>> fields;

    // Reads the type id and the field count, then a number and a value per field. It expects a
    // valid record and does not check for bytes after the last field.
    static Fields parse(const QByteArray &bytes)
    {
        Decoder decoder(bytes);
        Fields parsed;
        parsed.typeId = decoder.count();
        for (quint64 i = 0, n = decoder.count(); i < n; ++i) {
            const quint64 number = decoder.count();
            const qsizetype start = decoder.position();
            // Moves past one whole value, nested ones included, without interpreting it. The bytes
            // between the two positions are then that value with its tag, ready to be written back
            // unchanged.
            decoder.skipValue();
            parsed.fields.emplace_back(number, bytes.mid(start, decoder.position() - start));
        }
        return parsed;
    }
    // The inverse of parse. The count is taken from the vector, so adding or erasing a field still
    // gives a consistent header, and the decoder meets only the intended damage.
    QByteArray encode() const
    {
        Encoder out;
        out.count(typeId);
        out.count(fields.size());
        for (const auto &[number, value] : fields) {
            out.count(number);
            out.raw(value);
        }
        return out.bytes();
    }
    // Returns the first field with this number, or null if there is none. The pointer goes into
    // the vector, so inserting or erasing fields can invalidate it.
    QByteArray *at(quint64 number)
    {
        for (auto &[n, value] : fields)
            if (n == number)
                return &value;
        return nullptr;
    }
};

// Gives the bytes of whatever the callback writes, for use as a field value on its own. The
// callback may write a tag and length by hand to make a malformed value.
QByteArray encoded(const std::function<void(Encoder &)> &write)
{
    Encoder out;
    write(out);
    return out.bytes();
}

// A failed QVERIFY returns from this helper only, so the calling test goes on to its next record.
template <class T>
void checkRoundTrip(const T &value)
{
    const QByteArray bytes = encodeRecord(value);
    QVERIFY(decodeRecord<T>(bytes) == value);
}

using Damage = std::function<void(Fields &)>;

} // namespace

// Lets Qt Test keep the damage functions in a data column. It has to stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(Damage)

class TestRecordCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void valueRoundTrip_data()
    {
        QTest::addColumn<QString>("json");
        QTest::newRow("null") << "null";
        QTest::newRow("flags") << "[true,false]";
        QTest::newRow("integer limits") << "[0,-1,9223372036854775807,-9223372036854775808]";
        // The numbers are spelled the way the serialiser prints them, because the test compares
        // text: 0.5 has to be written 5E-1. The row covers negative zero and the largest and
        // smallest positive doubles.
        QTest::newRow("reals") << "[5E-1,-0E0,1.7976931348623157E308,5E-324]";
        QTest::newRow("texts") << "[\"\",\"हिंदी 😀\",\"line\\nbreak\\u0000nul\"]";
        QTest::newRow("map keeps member order") << "{\"z\":1,\"a\":{\"y\":[],\"b\":{}},\"m\":null}";
        QTest::newRow("nested lists") << "[[[1,[\"x\"]]],{\"k\":[{\"q\":2.5E0}]}]";
    }
    void valueRoundTrip()
    {
        QFETCH(QString, json);
        const boost::json::value value = Json::parse(json);
        Encoder out;
        out.json(value);
        Decoder in(out.bytes());
        // Compared as text: the serialised form shows member order, which equality ignores.
        QCOMPARE(Json::serialize(in.json()), json);
        // Catches an encoder that writes more than the decoder consumes, which the text comparison
        // alone would not show.
        QVERIFY(in.atEnd());
    }

    void numberBeyondStoredRangeIsRefused()
    {
        Encoder out;
        // 18446744073709551615 does not fit the signed 64-bit range whose ends the round trip rows
        // cover, so encoding has to throw and not wrap to -1.
        QVERIFY_THROWS_EXCEPTION(Failure, out.json(boost::json::value(std::numeric_limits<quint64>::max())));
    }

    void adaptersRoundTrip()
    {
        checkRoundTrip(StoredFixtures::application());
        checkRoundTrip(StoredFixtures::user());
        checkRoundTrip(StoredFixtures::localReport());
        checkRoundTrip(StoredFixtures::subjectReport());
        checkRoundTrip(StoredFixtures::categoryReport());
        // Default-constructed records check that values no fixture has filled in survive as well.
        checkRoundTrip(Application{});
        checkRoundTrip(User{});
        checkRoundTrip(CategoryLocalReport{});
    }

    // The stored layout of each record type: its type id and, per field number, the kind of value
    // and (for texts and integers) which field went there. Kinds: t text "f<number>", i integer,
    // r real, T/F flag, m map, l list of records.
    void storedLayout_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("typeId");
        QTest::addColumn<QString>("layout");
        // Gaps in the numbers are part of the layout: here 2 and 9 are absent, and a field stored
        // under either would fail the test.
        QTest::newRow("Application") << encodeRecord(StoredFixtures::application()) << 1
                                     << "1t 3t 4t 5t 6t 7t 8t 10t 11t 16t 17t 18t 19t 20t 21t 24t 26t";
        QTest::newRow("User") << encodeRecord(StoredFixtures::user()) << 2
                              << "1t 2t 3t 4t 5t 6t 7t 8t 9t 10t 11t 12t 13t 14t 15t 16t 17t 18t 19i 20t 21t 22t 23t "
                                 "24T 26t 27t 28F 29T 30t 31t 32t 33F 34t 39t";
        QTest::newRow("LocalReport") << encodeRecord(StoredFixtures::localReport()) << 3
                                     << "1t 2t 3t 4t 5t 6t 7t 8i 9t 10t 11r 12t 13t 14t 15t 16i 17i 18t 19t 20r";
        QTest::newRow("CategoryLocalReport") << encodeRecord(StoredFixtures::categoryReport()) << 4
                                             << "1t 2l 3t 4t 5t 6t";
        QTest::newRow("SubjectLocalReport") << encodeRecord(StoredFixtures::subjectReport()) << 5
                                            << "1m 2l 3i 4t 5t 6t 7t";
    }
    void storedLayout()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, typeId);
        QFETCH(QString, layout);
        Fields stored = Fields::parse(bytes);
        QCOMPARE(stored.typeId, quint64(typeId));
        const QStringList expected = layout.split(' ');
        QCOMPARE(stored.fields.size(), size_t(expected.size()));
        for (qsizetype i = 0; i < expected.size(); ++i) {
            // Splits an entry such as "19i" into field number 19 and kind 'i'. That field must
            // then be nineteenth in the User layout and hold the integer 19.
            const int number = expected[i].chopped(1).toInt();
            const QChar kind = expected[i].back();
            QCOMPARE(stored.fields[size_t(i)].first, quint64(number));
            Decoder value(stored.fields[size_t(i)].second);
            if (kind == 't') {
                QVERIFY2(value.text().startsWith(QStringLiteral("f%1").arg(number)), qPrintable(expected[i]));
            } else if (kind == 'i') {
                QCOMPARE(value.integer(), qint64(number));
            } else if (kind == 'r') {
                // Fixture reals are the field number plus a half, so field 11 of a LocalReport
                // must hold 11.5.
                QCOMPARE(value.real(), number + 0.5);
            } else if (kind == 'T' || kind == 'F') {
                QCOMPARE(value.flag(), kind == 'T');
            } else if (kind == 'm') {
                QVERIFY(value.json().is_object());
            } else {
                // The calls follow the stored order: list tag, element count, then the tag of the
                // first element. Later elements are not looked at.
                value.expect(Tag::List);
                QVERIFY(value.count() > 0);
                value.expect(Tag::Record);
            }
        }
    }

    // Damage one part of a valid User record; an empty error means the record must still read.
    void strictRead_data()
    {
        QTest::addColumn<Damage>("damage");
        QTest::addColumn<QString>("error");
        // The result of at is dereferenced unchecked, so the number must be one the User fixture
        // stores. Captures are by value because the damage runs after this function has returned.
        const auto set = [](quint64 number, QByteArray value) {
            return Damage([=](Fields &f) { *f.at(number) = value; });
        };
        // Appends at the end, so the number must be above 39, the last one in User, or the row
        // would test field order instead.
        const auto add = [](quint64 number, QByteArray value) {
            return Damage([=](Fields &f) { f.fields.emplace_back(number, value); });
        };
        QTest::newRow("missing field")
            << Damage([](Fields &f) { std::erase_if(f.fields, [](auto &p) { return p.first == 13; }); })
            << "User record, field 13: missing";
        QTest::newRow("integer where a text belongs")
            << set(13, encoded([](Encoder &e) { e.integer(9876); }))
            << "User record, field 13: damaged record: found an integer where a text belongs";
        QTest::newRow("text where an integer belongs") << set(19, encoded([](Encoder &e) { e.text("19"); }))
                                                       << "User record, field 19: damaged record: found a text";
        QTest::newRow("null where a flag belongs") << set(24, encoded([](Encoder &e) { e.null(); }))
                                                   << "User record, field 24: damaged record: found null";
        QTest::newRow("another record type")
            << Damage([](Fields &f) { f.typeId = 1; })
            << "The stored record has type id 1, not User (type id 2)";
        QTest::newRow("unknown tag") << set(13, QByteArray("\x7f")) << "unknown value tag 127";
        QTest::newRow("text that is not UTF-8")
            << set(13, encoded([](Encoder &e) { e.tag(Tag::Text); e.count(1); e.raw("\xff"); }))
            << "not valid UTF-8";
        // Declares a length of 1099511627776 bytes, far more than the record has left.
        QTest::newRow("text longer than the record")
            << set(13, encoded([](Encoder &e) { e.tag(Tag::Text); e.count(quint64(1) << 40); }))
            << "ends too early";
        // Indexes 3 and 4 hold fields 4 and 5, so the numbers run 1 2 3 5 4.
        QTest::newRow("field numbers out of order")
            << Damage([](Fields &f) { std::swap(f.fields[3], f.fields[4]); })
            << "out of order";
        // The numbers start 1 1 2: a repeat counts as out of order, so they must strictly
        // increase.
        QTest::newRow("field number twice")
            << Damage([](Fields &f) { f.fields.insert(f.fields.begin() + 1, f.fields[0]); })
            << "out of order";
        QTest::newRow("unknown later field is skipped") << add(40, encoded([](Encoder &e) { e.text("new"); }))
                                                        << QString();
        // Skipping this field means stepping over a complete nested record with its own header and
        // fields.
        QTest::newRow("unknown later field holding a record")
            << add(41, encoded([](Encoder &e) { e.tag(Tag::Record); e.raw(encodeRecord(StoredFixtures::localReport())); }))
            << QString();
    }
    void strictRead()
    {
        QFETCH(Damage, damage);
        QFETCH(QString, error);
        const User original = StoredFixtures::user();
        Fields fields = Fields::parse(encodeRecord(original));
        damage(fields);
        try {
            const User read = decodeRecord<User>(fields.encode());
            QVERIFY2(error.isEmpty(), "the damaged record was read");
            // An unknown field must leave every known one as it was.
            QVERIFY(read == original);
        } catch (const Failure &failure) {
            // Rows give only part of the message, hence contains. The check for an empty error is
            // needed because every text contains the empty string, so an unexpected failure would
            // otherwise pass.
            QVERIFY2(!error.isEmpty() && failure.text().contains(error), qPrintable(failure.text()));
        }
    }

    void cutOrExtendedRecordFails_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("error");
        QTest::newRow("cut by one byte") << -1 << "ends too early";
        QTest::newRow("cut to its header") << -10000 << "ends too early";
        QTest::newRow("one byte appended") << 1 << "bytes follow the end of the record";
    }
    void cutOrExtendedRecordFails()
    {
        QFETCH(int, change);
        QFETCH(QString, error);
        QByteArray bytes = encodeRecord(StoredFixtures::categoryReport());
        if (change > 0)
            bytes.append(char(0));
        else
            bytes.truncate(std::max<qsizetype>(2, bytes.size() + change));
        try {
            decodeRecord<CategoryLocalReport>(bytes);
            QFAIL("the damaged record was read");
        } catch (const Failure &failure) {
            QVERIFY2(failure.text().contains(error), qPrintable(failure.text()));
        }
    }

    // Random damage to a valid record either still reads or fails with a Failure: never another
    // exception, never a read outside the bytes (the sanitizer build checks that).
    void randomDamageFailsCleanly()
    {
        const QByteArray valid = encodeRecord(StoredFixtures::categoryReport({}, 2, 2));
        // A new seed each run varies the damage, and the failure message prints it. To replay a
        // failure, use that seed here and keep the order of the random draws below.
        const quint32 seed = QRandomGenerator::global()->generate();
        QRandomGenerator random(seed);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = valid;
            // Overwrites one to three bytes. A draw may hit the same position twice or write the
            // value already there, so a round can leave the record intact.
            for (int flips = 1 + int(random.bounded(3)); flips > 0; --flips)
                bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            // About one round in four also cuts the record, possibly to nothing. This comes after
            // the overwriting, which needs a non-empty array to pick a position from.
            if (random.bounded(4) == 0)
                bytes.truncate(random.bounded(int(bytes.size())));
            try {
                decodeRecord<CategoryLocalReport>(bytes);
            } catch (const Failure &) {
            } catch (...) {
                QFAIL(qPrintable(QStringLiteral("seed %1, round %2: not a Failure").arg(seed).arg(round)));
            }
        }
    }

    // Builds the damage from the inside out: a report without field 8 is encoded again and becomes
    // the only element of the list in field 2 of the subject.
    void nestedFailureNamesEveryLevel()
    {
        // A subject aggregate whose stored report lacks its time.
        Fields report = Fields::parse(encodeRecord(StoredFixtures::localReport()));
        std::erase_if(report.fields, [](auto &p) { return p.first == 8; });
        Fields subject = Fields::parse(encodeRecord(StoredFixtures::subjectReport({}, 0)));
        *subject.at(2) = encoded([&](Encoder &e) {
            e.tag(Tag::List);
            e.count(1);
            e.tag(Tag::Record);
            e.raw(report.encode());
        });
        try {
            decodeRecord<SubjectLocalReport>(subject.encode());
            QFAIL("the damaged record was read");
        } catch (const Failure &failure) {
            // Compares the whole message, so the outer record and field must come first and each
            // level must appear exactly once.
            QCOMPARE(failure.text(), QStringLiteral("SubjectLocalReport record, field 2: LocalReport record, field 8: missing"));
        }
    }
};

QTEST_GUILESS_MAIN(TestRecordCodec)
#include "tst_record_codec.moc"
