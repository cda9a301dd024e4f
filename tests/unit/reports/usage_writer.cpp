// Saves usage records into the store in the given directory, without end, and prints the item id
// of each save once saveLocalReport has returned, i.e. all of its steps are committed. The crash
// test kills it at random moments and then checks the store.
//
//   velmora_usage_writer <store directory> <round>

#include "UsageFixtures.h"

#include "config/Environment.h"
#include "services/api/LocalApiService.h"
#include "services/database/Database.h"
#include "services/manager/UserMgr.h"
#include "util/BlockingWait.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QElapsedTimer>

#include <cstdio>

namespace {
constexpr qint64 kMaxRunMs = 10'000; // stops on its own should nobody kill it
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <store directory> <round>\n", argv[0]);
        return 2;
    }
    Environment::setLocalDataDirectoryForTesting(QString::fromLocal8Bit(argv[1]));
    const QString round = QString::fromLocal8Bit(argv[2]);
    Database::loadAdapters();
    UserMgr::replaceUser(UsageFixtures::pupil());
    QElapsedTimer running;
    running.start();
    for (int i = 0; running.elapsed() < kMaxRunMs; ++i) {
        const QString id = round + u'-' + QString::number(i);
        // Two subjects and two categories, so every box holds records that grow.
        blockingWait(LocalApiService::saveLocalReport(UsageFixtures::category(i % 3 ? QStringLiteral("video_lessons") : QStringLiteral("books")),
                     UsageFixtures::item(id),
                     UsageFixtures::subject(i % 2 ? QStringLiteral("maths") : QStringLiteral("science")),
                     100 + i));
        std::printf("%s\n", qPrintable(id));
        std::fflush(stdout);
    }
    return 0;
}
