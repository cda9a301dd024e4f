/*
 * Prints the relay's state for a person at the console: print reads the store once, takes the
 * clock once so that both ages refer to the same moment, and returns the exit code, 1 if reading
 * throws.
 */
#include "RelayStatus.h"

#include "ReportStore.h"

#include <QDateTime>

#include <cstdio>

namespace RelayStatus {

namespace {

QString age(long long ms)
{
    // A time stamp ahead of the clock counts as age 0. Division drops the remainder throughout: 90
    // minutes give "1 h 30 min", and 71 hours give "2 days".
    const long long minutes = std::max(0LL, ms) / 60'000;
    if (minutes < 60)
        return QStringLiteral("%1 min").arg(minutes);
    if (minutes < 48 * 60)
        return QStringLiteral("%1 h %2 min").arg(minutes / 60).arg(minutes % 60);
    return QStringLiteral("%1 days").arg(minutes / (24 * 60));
}

} // namespace

int print(const QString &stateFolder)
{
    try {
        const auto status = ReportStore::status(stateFolder);
        const long long now = QDateTime::currentMSecsSinceEpoch();
        std::printf("store: %s\n", qPrintable(ReportStore::fileIn(stateFolder)));
        std::printf("waiting: %lld records (%lld routes)\n", status.records, status.routes);
        // The qPrintable text lives only until the end of the full expression, so it has to be
        // made inside the call.
        std::printf("oldest waiting: %s\n", status.oldestMs ? qPrintable(age(now - *status.oldestMs)) : "none");
        if (status.lastForwardMs)
            std::printf("last forward: %s UTC (%s ago): %s\n",
                        qPrintable(QDateTime::fromMSecsSinceEpoch(*status.lastForwardMs, Qt::UTC).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))),
                        qPrintable(age(now - *status.lastForwardMs)), status.lastForwardResult.c_str());
        else
            std::printf("last forward: never\n");
        return 0;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "velmora-host: %s\n", error.what());
        return 1;
    }
}

} // namespace RelayStatus
