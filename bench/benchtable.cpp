// Prints one table from the JSON reports of the benchmarks (Google Benchmark's
// --benchmark_format=json): per measure velmora's figure, the reference's figure of the same
// run, their ratio and the goal. The naming convention it reads is in bench/README.md.
//
//   benchtable <report.json>…

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>
#include <QTextStream>

#include <cmath>
#include <optional>

namespace {

// One side's result from a single run. A non-empty error outranks the value: the table prints the
// message and computes no ratio.
struct Figure {
    double value = 0;   // in `unit`; times are kept in milliseconds
    QString unit;
    QString error;      // the run failed
};

// One row of the table, filled in as runs arrive. A side that stays empty prints as "-", and
// without a goal the ratio is shown but not judged.
struct Measure {
    std::optional<Figure> velmora;
    std::optional<Figure> reference;
    std::optional<double> goal;
};

// Brings time units to one scale, so sides reported in different units still compare: 2,500,000 ns
// and 2500 us both give 2.5. Any other unit, "ms" included, passes through unchanged.
double toMilliseconds(double value, const QString &unit)
{
    if (unit == QLatin1String("ns"))
        return value / 1e6;
    if (unit == QLatin1String("us"))
        return value / 1e3;
    if (unit == QLatin1String("s"))
        return value * 1e3;
    return value;
}

// The order of the checks matters: a run with the counter "figure" still carries real_time, so the
// counter has to be looked for before the time.
Figure figureOf(const QJsonObject &run)
{
    Figure figure;
    if (run.value(QStringLiteral("error_occurred")).toBool()) {
        figure.error = run.value(QStringLiteral("error_message")).toString();
        return figure;
    }
    if (run.contains(QStringLiteral("figure"))) {
        figure.value = run.value(QStringLiteral("figure")).toDouble();
        figure.unit = run.value(QStringLiteral("label")).toString();
        return figure;
    }
    figure.value = toMilliseconds(run.value(QStringLiteral("real_time")).toDouble(), run.value(QStringLiteral("time_unit")).toString());
    figure.unit = QStringLiteral("ms");
    return figure;
}

QString text(const std::optional<Figure> &figure)
{
    if (!figure)
        return QStringLiteral("-");
    if (!figure->error.isEmpty())
        return QStringLiteral("error: ") + figure->error;
    // Fewer decimals as the value grows: 250 prints as 250, 12.34 as 12.3 and 1.234 as 1.23.
    const int decimals = figure->value >= 100 ? 0 : figure->value >= 10 ? 1 : 2;
    return QStringLiteral("%1 %2").arg(figure->value, 0, 'f', decimals).arg(figure->unit).trimmed();
}

// Adds the runs of one report. With repetitions, the median stands for the measure.
void read(const QJsonDocument &report, QMap<QString, Measure> &measures, QStringList &order)
{
    // Names whose median was already taken from this report. It starts empty for each report, so a
    // later report can replace the figures of an earlier one.
    QMap<QString, bool> fromMedian;
    for (const auto &entry : report.object().value(QStringLiteral("benchmarks")).toArray()) {
        const QJsonObject run = entry.toObject();
        const bool aggregate = run.value(QStringLiteral("run_type")).toString() == QLatin1String("aggregate");
        if (aggregate && run.value(QStringLiteral("aggregate_name")).toString() != QLatin1String("median"))
            continue;
        // run_name lacks the "_median" suffix that name carries on an aggregate, so a median
        // overwrites the repetitions it was computed from.
        const QString name = run.value(QStringLiteral("run_name")).toString(run.value(QStringLiteral("name")).toString());
        if (!aggregate && fromMedian.value(name))
            continue;
        const QStringList parts = name.split(QLatin1Char('/'));
        // For "decode/4/velmora/repeats:3" side is 2 and the measure "decode/4"; whatever follows
        // the side is dropped.
        qsizetype side = parts.indexOf(QStringLiteral("velmora"));
        const bool isReference = side < 0 && (side = parts.indexOf(QStringLiteral("reference"))) >= 0;
        // A run outside the convention is listed as a figure of velmora's without a reference.
        const QString measure = side > 0 ? parts.mid(0, side).join(QLatin1Char('/')) : name;
        // Rows keep the order in which measures first appear, which the map, sorted by key, would
        // lose. The test must precede operator[] below, since that inserts the name.
        if (!measures.contains(measure))
            order.append(measure);
        Measure &m = measures[measure];
        (isReference ? m.reference : m.velmora) = figureOf(run);
        if (!isReference && run.contains(QStringLiteral("goal")))
            m.goal = run.value(QStringLiteral("goal")).toDouble();
        if (aggregate)
            fromMedian[name] = true;
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QMap<QString, Measure> measures;
    QStringList order;
    for (const QString &path : QCoreApplication::arguments().mid(1)) {
        QFile file(path);
        QJsonParseError error;
        const QJsonDocument report = file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll(), &error) : QJsonDocument();
        // An unreadable file and invalid JSON both arrive here as a null document; the remaining
        // reports are still read.
        if (report.isNull()) {
            out << "benchtable: no report in " << path << "\n";
            continue;
        }
        read(report, measures, order);
    }

    QList<QStringList> rows{{QStringLiteral("measure"), QStringLiteral("velmora"), QStringLiteral("reference"),
                             QStringLiteral("ratio"), QStringLiteral("goal")}};
    int missed = 0;
    for (const QString &name : order) {
        const Measure &m = measures[name];
        QString ratio = QStringLiteral("-");
        QString goal = m.goal ? QStringLiteral("<= %1").arg(*m.goal, 0, 'f', 2) : QStringLiteral("-");
        // A ratio needs both sides, free of errors and in the same unit, and a reference above
        // zero to divide by.
        const bool comparable = m.velmora && m.reference && m.velmora->error.isEmpty() && m.reference->error.isEmpty()
                                && m.velmora->unit == m.reference->unit && m.reference->value > 0;
        if (comparable) {
            const double r = m.velmora->value / m.reference->value;
            ratio = QString::number(r, 'f', 2);
            if (m.goal) {
                // Judged on the unrounded ratio: 1.004 against a goal of 1.00 is a miss although
                // it prints as 1.00.
                const bool met = r <= *m.goal;
                goal += met ? QStringLiteral("  met") : QStringLiteral("  MISSED");
                missed += met ? 0 : 1;
            }
        }
        rows.append({name, text(m.velmora), text(m.reference), ratio, goal});
    }
    QList<qsizetype> widths(rows.first().size(), 0);
    for (const auto &row : rows)
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], row[c].size());
    for (const auto &row : rows) {
        QString line;
        for (qsizetype c = 0; c < row.size(); ++c)
            line += (c == 0 ? row[c].leftJustified(widths[c]) : row[c].rightJustified(widths[c])) + QStringLiteral("   ");
        out << line.trimmed() << "\n";
    }
    if (missed > 0)
        out << missed << " goal(s) missed\n";
    // Missed goals are only reported; they leave the exit code at 0.
    return 0;
}
