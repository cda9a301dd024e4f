// Writes to the boxes of the store in the given directory through the program's store, and
// reports on stdout "begin <write>" before each write starts and "done" once it has returned,
// i.e. is committed (StoreWrites.h).
//
//   velmora_store_writer <store directory> <round>        every kind of write, without end; the
//                                                         crash test kills it at random moments
//   velmora_store_writer <store directory> <round> fill   large records until a write fails; then
//                                                         "failed <text>", a read of everything
//                                                         committed ("readable <count>"), exit 3

#include "config/Environment.h"
#include "services/database/Database.h"
#include "StoreWrites.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// Stops on its own should nobody kill it.
constexpr qint64 kMaxRunMs = 10'000;

void report(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The write through the calls the program makes for it.
void perform(const StoreWrites::Write &write)
{
    using Kind = StoreWrites::Write::Kind;
    const QString &tag = write.tag;
    if (write.kind == Kind::clear) {
        Database::removeDataFromBox<User>(); // sign-out
    } else if (write.kind == Kind::remove) {
        Database::getBox<LocalReport>(write.box).remove(write.key.split(u',')); // usage records sent
    } else if (write.box == Boxes::application) {
        Database::updateAppData(StoredFixtures::application(tag));
    } else if (write.box == Boxes::user) {
        Database::putDataToBox(write.box, StoredFixtures::user(tag), write.key);
    } else if (write.box == Boxes::contentReport) {
        Database::putDataToBox(write.box, StoredFixtures::localReport(tag), write.key);
    } else if (write.box == Boxes::subjectReport) {
        Database::putDataToBox(write.box, StoredFixtures::subjectReport(tag, StoreWrites::subjectReports(tag)), write.key);
    } else {
        Database::putDataToBox(write.box, StoredFixtures::categoryReport(tag, 8, 4), write.key);
    }
}

int everyKind(const QString &round)
{
    QElapsedTimer running;
    running.start();
    for (int i = 0; running.elapsed() < kMaxRunMs; ++i) {
        for (const auto &write : StoreWrites::step(round, i)) {
            report(QStringLiteral("begin ") + write.toText());
            perform(write);
            report(QStringLiteral("done"));
        }
    }
    return 0;
}

int fill(const QString &round)
{
    using Kind = StoreWrites::Write::Kind;
    int i = 0;
    try {
        for (; i < 100'000; ++i) {
            const QString key = round + u'-' + QString::number(i);
            const StoreWrites::Write write{Kind::put, Boxes::categoryReport, key, key};
            report(QStringLiteral("begin ") + write.toText());
            perform(write);
            report(QStringLiteral("done"));
        }
    } catch (const std::exception &e) {
        report(QStringLiteral("failed ") + failureText(e));
        // What was committed before is still there for this process too.
        report(QStringLiteral("readable %1").arg(Database::getBox<CategoryLocalReport>(Boxes::categoryReport).values().size()));
        return 3;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <store directory> <round> [fill]\n", argv[0]);
        return 2;
    }
    Environment::setLocalDataDirectoryForTesting(QString::fromLocal8Bit(argv[1]));
    const QString round = QString::fromLocal8Bit(argv[2]);
    Database::loadAdapters();
    try {
        return argc == 4 ? fill(round) : everyKind(round);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(failureText(e)));
        return 1;
    }
}
