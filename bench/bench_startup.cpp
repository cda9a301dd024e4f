// Start-up of the real program beside a bare Qt Quick window with one Text item
// (bare_quick_window), both started the same way in the same run: as child processes with the
// same environment (headless: QT_QPA_PLATFORM, offscreen unless set), timed from the moment they
// are started to the line each writes when a milestone is reached.
//
// - startup.first_frame: to the first frame of the window (velmora: the splash screen).
// - startup.dashboard: velmora to the dashboard of a signed-in, onboarded pupil on the demo drive
//   (its developer log line "nextState: DashboardLoadedState"), less the splash screen's two
//   prescribed waits of 2 s each, which the program spends idle. Shown beside the bare window's
//   first frame.
// - startup.shelves: velmora to the dashboard's "Continue learning" and "Practise next" shelves
//   (the line "nextState: LearningShelvesLoadedState") for a pupil with a school year of records:
//   places in 150 items and 2,400 usage records in 24 subject aggregates, a third of them
//   practice. They are read after the dashboard's first frame, so startup.dashboard is measured
//   with the same records and must not move with them (detail).
// - startup.memory: resident memory of the program and its child processes, 2 s after the
//   dashboard (the bare window: 2 s after its first frame).
// - startup.cold_first_frame: startup.first_frame with the page cache dropped before each start,
//   as after a reboot: the libraries come from the disk. Dropping the cache needs root (else the
//   row is left out, with a line on stderr); a smoke run leaves it out, not to slow the suite's
//   other tests.
//
// Each program is started `rounds` times, alternating; the figures are the medians.

#include "BenchSupport.h"
#include "ServerBench.h"

#include "config/Environment.h"
#include "models/Content.h"
#include "models/ResumePosition.h"
#include "models/SubjectLocalReport.h"
#include "models/User.h"
#include "models/Subject.h"
#include "services/database/Boxes.h"
#include "services/database/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include <unistd.h>

namespace {

// The waits of the splash screen before the dashboard: 2 s after it is shown, 2 s more before
// the start-up decision.
constexpr double kPrescribedWaitsMs = 4000;
constexpr int kSettleMs = 2000;
constexpr int kMilestoneTimeoutMs = 60000;

// Resident memory in kB of a process and of all its descendants (the web engine's helpers).
double residentMB(qint64 root)
{
    QList<qint64> family{root};
    bool grew = true;
    while (grew) {
        grew = false;
        for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool isPid = false;
            const qint64 pid = entry.toLongLong(&isPid);
            if (!isPid || family.contains(pid))
                continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            if (!stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray text = stat.readAll();
            // pid (comm) state ppid …; comm may hold blanks, so read after the last ")".
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && family.contains(fields[1].toLongLong())) {
                family.append(pid);
                grew = true;
            }
        }
    }
    double kB = 0;
    for (const qint64 pid : family) {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                kB += line.mid(6).trimmed().split(' ').value(0).toDouble();
        }
    }
    return kB / 1024;
}

// One start of a program: the times (ms since start) at which its output showed each marker.
class Launch {
public:
    Launch(const QString &program, const QProcessEnvironment &environment)
    {
        m_process.setProcessEnvironment(environment);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        QObject::connect(&m_process, &QProcess::readyRead, [this] {
            m_output += m_process.readAll();
            m_lastRead = m_clock.nsecsElapsed() / 1e6;
        });
        m_clock.start();
        m_process.start(program, {});
    }

    ~Launch()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    // Milliseconds from the start to the output holding `marker`; nothing when the program
    // ended or the time ran out first.
    std::optional<double> waitForMarker(const QByteArray &marker)
    {
        while (m_clock.elapsed() < kMilestoneTimeoutMs) {
            if (const qsizetype at = m_output.indexOf(marker, m_searched); at >= 0) {
                m_searched = at + marker.size();
                return m_lastRead;
            }
            if (m_process.state() == QProcess::NotRunning)
                return std::nullopt;
            m_process.waitForReadyRead(20);
        }
        return std::nullopt;
    }

    void settle(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms && m_process.state() != QProcess::NotRunning)
            m_process.waitForReadyRead(50);
    }

    qint64 pid() const { return m_process.processId(); }
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QElapsedTimer m_clock;
    QByteArray m_output;
    qsizetype m_searched = 0;
    double m_lastRead = 0;
};

struct Samples {
    std::vector<double> velmoraFirstFrame, velmoraDashboard, velmoraShelves, velmoraMemory;
    std::vector<double> bareFirstFrame, bareMemory;
    std::vector<double> velmoraColdFirstFrame, bareColdFirstFrame;
    QString error;
    QString coldError;
    bool coldUnavailable = false; // this user may not drop the page cache
};

// Empties the page cache, as a reboot would; false where this user may not.
bool dropPageCache()
{
    ::sync();
    QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
    return control.open(QIODevice::WriteOnly) && control.write("3\n") == 2;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// A profile of velmora's own: preferences naming an installation folder, whose store holds a
// signed-in pupil who has chosen board, class and language (as an earlier run left it).
class Profile {
public:
    Profile()
    {
        const QString home = m_dir.filePath(QStringLiteral("home"));
        QDir().mkpath(home + QStringLiteral("/.config/velmora"));
        QFile preferences(home + QStringLiteral("/.config/velmora/velmora.ini"));
        if (!preferences.open(QIODevice::WriteOnly))
            qFatal("Cannot write the preferences");
        preferences.write("[General]\ninstpath=" + m_dir.filePath(QStringLiteral("install")).toUtf8() + "\n");
        preferences.close();

        Environment::setLocalDataDirectoryForTesting(m_dir.filePath(QStringLiteral("install/localdata")));
        Database::loadAdapters();
        const User pupil = User{}.copyWith({.id = QStringLiteral("N1_Asha_7"),
                                            .fullName = QStringLiteral("Asha Verma"),
                                            .boardID = QStringLiteral("cbse"),
                                            .classID = QStringLiteral("7"),
                                            .language = QStringLiteral("english"),
                                            .studentName = QStringLiteral("Asha Verma")});
        Database::putDataToBox<User>(Boxes::user, pupil, pupil.id);
        Database::updateAppData(Database::appData().copyWith({.loggedInUserID = pupil.id}));
        storeAYearOfRecords(pupil);
        Database::resetForTesting();

        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert(QStringLiteral("HOME"), home);
        m_environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        m_environment.insert(QStringLiteral("VELMORA_ASSET_DIR"), ServerBench::programDir());
        if (m_environment.value(QStringLiteral("QT_QPA_PLATFORM")).isEmpty())
            m_environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }

    const QProcessEnvironment &environment() const { return m_environment; }

private:
    // What a pupil's year leaves in the store: where 150 items were left, and 2,400 usage records
    // folded into 24 subject aggregates (6 subjects × 4 categories), practice among them.
    static void storeAYearOfRecords(const User &pupil)
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const QStringList categories{QStringLiteral("video_lessons"), QStringLiteral("books"), QStringLiteral("practice"),
                                     QStringLiteral("audio_books")};
        for (int s = 0; s < 6; ++s) {
            Subject subject;
            subject.id = QStringLiteral("subject%1").arg(s);
            subject.name = subject.shortName = QStringLiteral("Subject %1").arg(s);
            subject.color = 0xff3f51b5;
            for (const QString &category : categories) {
                SubjectLocalReport aggregate;
                aggregate.subject = subject.toJson();
                aggregate.userID = pupil.id;
                aggregate.classID = pupil.classID;
                aggregate.languageID = pupil.language;
                aggregate.boardID = pupil.boardID;
                for (int r = 0; r < 100; ++r) {
                    LocalReport report;
                    report.timestamp = QString::number(now - qint64(r) * 3'600'000);
                    report.userID = pupil.id;
                    report.categoryID = category;
                    report.contentID = QStringLiteral("%1-%2-%3").arg(subject.id, category).arg(r % 25);
                    report.contentName = QStringLiteral("Item %1").arg(r % 25);
                    report.topicName = QStringLiteral("Chapter %1").arg(r % 10);
                    report.subjectID = subject.id;
                    report.mastery = category == QLatin1String("practice") ? double(r % 5) / 4 : 0;
                    report.time = 60'000;
                    aggregate.reports.append(report);
                    aggregate.subjectTimeSpent += report.time;
                }
                const QString key = QStringList{pupil.id, subject.id, pupil.language, pupil.classID, pupil.boardID, category}.join(u'_');
                Database::putDataToBox<SubjectLocalReport>(Boxes::subjectReport, aggregate, key);
            }
        }
        for (int i = 0; i < 150; ++i) {
            Content item;
            item.id = QStringLiteral("item%1").arg(i);
            item.name = QStringLiteral("Item %1").arg(i);
            item.offlineLink = QStringLiteral("lesson_%1.mp4").arg(i);
            ResumePosition place;
            place.userID = pupil.id;
            place.itemKey = item.identity();
            place.kind = QStringLiteral("video");
            place.position = 60'000 + i * 1'000;
            place.length = 600'000;
            place.updatedAt = now - qint64(i) * 3'600'000;
            place.content = item.toJSON();
            Subject subject;
            subject.id = QStringLiteral("subject%1").arg(i % 6);
            subject.name = subject.shortName = QStringLiteral("Subject %1").arg(i % 6);
            place.subject = subject.toJson();
            place.categoryID = QStringLiteral("video_lessons");
            place.boardID = pupil.boardID;
            place.classID = pupil.classID;
            place.language = pupil.language;
            Database::putDataToBox<ResumePosition>(Boxes::resumePosition, place, pupil.id + u'\n' + place.itemKey);
        }
    }

private:
    QTemporaryDir m_dir;
    QProcessEnvironment m_environment;
};

Samples measure(int rounds, int coldRounds)
{
    Samples samples;
    Profile profile;
    const QString velmora = QDir(ServerBench::programDir()).filePath(QStringLiteral("velmora"));
    const QString bare = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("bare_quick_window"));
    for (int round = 0; round < rounds && samples.error.isEmpty(); ++round) {
        {
            Launch launch(bare, profile.environment());
            const auto firstFrame = launch.waitForMarker("First frame");
            if (!firstFrame) {
                samples.error = QStringLiteral("the bare window showed no frame: ") + QString::fromUtf8(launch.output());
                break;
            }
            launch.settle(kSettleMs);
            samples.bareFirstFrame.push_back(*firstFrame);
            samples.bareMemory.push_back(residentMB(launch.pid()));
        }
        {
            Launch launch(velmora, profile.environment());
            const auto firstFrame = launch.waitForMarker("First frame");
            const auto dashboard = firstFrame ? launch.waitForMarker("nextState: DashboardLoadedState") : std::nullopt;
            const auto shelves = dashboard ? launch.waitForMarker("nextState: LearningShelvesLoadedState") : std::nullopt;
            if (!shelves) {
                samples.error = QStringLiteral("velmora did not reach the dashboard and its shelves: ") +
                    QString::fromUtf8(launch.output().right(3000));
                break;
            }
            launch.settle(kSettleMs);
            samples.velmoraFirstFrame.push_back(*firstFrame);
            samples.velmoraDashboard.push_back(*dashboard - kPrescribedWaitsMs);
            samples.velmoraShelves.push_back(*shelves - kPrescribedWaitsMs);
            samples.velmoraMemory.push_back(residentMB(launch.pid()));
        }
    }
    for (int round = 0; round < coldRounds && samples.coldError.isEmpty() && !samples.coldUnavailable; ++round) {
        for (const auto &[program, series] : {std::pair{bare, &samples.bareColdFirstFrame}, std::pair{velmora, &samples.velmoraColdFirstFrame}}) {
            if (!dropPageCache()) {
                samples.coldUnavailable = true;
                break;
            }
            Launch launch(program, profile.environment());
            const auto firstFrame = launch.waitForMarker("First frame");
            if (!firstFrame) {
                samples.coldError = QStringLiteral("no first frame after a cold start: ") + QString::fromUtf8(launch.output().right(3000));
                break;
            }
            series->push_back(*firstFrame);
        }
    }
    return samples;
}

std::unique_ptr<Samples> &samples()
{
    static std::unique_ptr<Samples> s;
    return s;
}

// Reports a figure measured beforehand: a time through the manual timer, else a plain figure.
void report(benchmark::State &state, const std::vector<double> Samples::*series, bool isTime, std::optional<double> goal,
            const QString Samples::*error = &Samples::error)
{
    const Samples &s = *samples();
    for (auto _ : state) {
        if (!(s.*error).isEmpty()) {
            state.SkipWithError((s.*error).toStdString().c_str());
            break;
        }
        state.SetIterationTime(isTime ? median(s.*series) / 1000 : 0);
    }
    if (!(s.*error).isEmpty())
        return;
    if (!isTime)
        Bench::setFigure(state, median(s.*series), "MB");
    if (goal)
        Bench::setGoal(state, *goal);
    state.counters["starts"] = double((s.*series).size());
}

void registerBenchmarks()
{
    struct Row {
        std::string name;
        const std::vector<double> Samples::*series;
        bool isTime;
        std::optional<double> goal;
    };
    const std::vector<Row> rows{
        {Bench::velmora("startup.first_frame"), &Samples::velmoraFirstFrame, true, 1.3},
        {Bench::reference("startup.first_frame"), &Samples::bareFirstFrame, true, std::nullopt},
        {Bench::velmora("startup.dashboard"), &Samples::velmoraDashboard, true, std::nullopt},
        {Bench::reference("startup.dashboard"), &Samples::bareFirstFrame, true, std::nullopt},
        {Bench::velmora("startup.shelves"), &Samples::velmoraShelves, true, std::nullopt},
        {Bench::velmora("startup.memory"), &Samples::velmoraMemory, false, 1.5},
        {Bench::reference("startup.memory"), &Samples::bareMemory, false, std::nullopt},
    };
    for (const Row &row : rows) {
        benchmark::RegisterBenchmark(row.name.c_str(), [row](benchmark::State &state) {
            report(state, row.series, row.isTime, row.goal);
        })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    }
    if (Bench::smoke())
        return;
    if (samples()->coldUnavailable) {
        std::fprintf(stderr, "startup.cold_first_frame left out: dropping the page cache needs root\n");
        return;
    }
    for (const auto &[name, series] : {std::pair{Bench::velmora("startup.cold_first_frame"), &Samples::velmoraColdFirstFrame},
                                       std::pair{Bench::reference("startup.cold_first_frame"), &Samples::bareColdFirstFrame}}) {
        benchmark::RegisterBenchmark(name.c_str(), [series](benchmark::State &state) {
            report(state, series, true, std::nullopt, &Samples::coldError);
        })->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("velmora.*=false"));
    return Bench::main(argc, argv, [] {
        samples() = std::make_unique<Samples>(measure(Bench::smoke() ? 1 : 5, Bench::smoke() ? 0 : 3));
        registerBenchmarks();
    });
}
