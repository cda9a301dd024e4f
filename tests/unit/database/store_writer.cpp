// Writes records to several boxes of the store in the given directory, without end, and prints
// "<box> <key>" on stdout once each write has returned, i.e. is committed. The crash test kills
// it at random moments and then checks that everything it printed is stored intact.
//
//   velmora_store_writer <store directory> <round>

#include "config/Environment.h"
#include "services/database/Database.h"
#include "StoredFixtures.h"

#include <QElapsedTimer>

#include <cstdio>

namespace {

// Stops on its own should nobody kill it.
constexpr qint64 kMaxRunMs = 10'000;

void announce(const char *box, const QString &key)
{
    std::printf("%s %s\n", box, qPrintable(key));
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store directory> <round>\n", argv[0]);
        return 2;
    }
    Environment::setLocalDataDirectoryForTesting(QString::fromLocal8Bit(argv[1]));
    const QString round = QString::fromLocal8Bit(argv[2]);
    Database::loadAdapters();
    QElapsedTimer running;
    running.start();
    try {
        for (int i = 0; running.elapsed() < kMaxRunMs; ++i) {
            const QString key = round + '-' + QString::number(i);
            Database::putDataToBox(Boxes::contentReport, StoredFixtures::localReport(key), key);
            announce("contentReport", key);
            Database::putDataToBox(Boxes::user, StoredFixtures::user(key), key);
            announce("user", key);
            // A record of several pages, so a kill can land in the middle of one record.
            Database::putDataToBox(Boxes::categoryReport, StoredFixtures::categoryReport(key, 8, 4), key);
            announce("categoryReport", key);
            // Always the same key: a replaced record must be the old or the new one, never a mix.
            Database::updateAppData(StoredFixtures::application(key));
            announce("application", key);
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
