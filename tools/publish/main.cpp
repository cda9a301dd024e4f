// velmora-publish: makes and checks content drives (see README.md beside this file).

#include "DriveCheck.h"
#include "Publisher.h"

#include "util/Failure.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace {

// Exit status for a wrong argument count, or a missing or unknown command. Failures caught in main
// give 1 instead, and so does a check that finds errors.
constexpr int kUsageError = 2;

QTextStream &out()
{
    // The one stream is shared by all callers and buffers its text, which reaches stdout at the
    // latest when the static is destroyed at normal exit.
    static QTextStream stream(stdout);
    return stream;
}

QTextStream &err()
{
    static QTextStream stream(stderr);
    return stream;
}

// Takes the secrets from exactly one source, --config or the pair --pass and --iv. Mixing the two,
// or giving half of the pair, throws, which main turns into exit status 1.
Publish::DriveSecrets secretsFrom(const QCommandLineParser &parser)
{
    if (parser.isSet(QStringLiteral("config"))) {
        if (parser.isSet(QStringLiteral("pass")) || parser.isSet(QStringLiteral("iv")))
            throw Failure(QStringLiteral("Give either --config or --pass and --iv, not both"));
        return Publish::DriveSecrets::fromConfigFile(parser.value(QStringLiteral("config")));
    }
    if (!parser.isSet(QStringLiteral("pass")) || !parser.isSet(QStringLiteral("iv")))
        throw Failure(QStringLiteral("Give the pass phrase and vector with --pass and --iv, or --config"));
    // Secrets given by option always mean encrypted data files; only a configuration file can turn
    // that off.
    return {parser.value(QStringLiteral("pass")), parser.value(QStringLiteral("iv")), true};
}

int encrypt(const QStringList &args, const QCommandLineParser &parser)
{
    // args[0] is the command itself, so two folders make three arguments.
    if (args.size() != 3) {
        err() << "velmora-publish: encrypt takes <plain-folder> <drive-folder>\n";
        return kUsageError;
    }
    // The secrets are an argument of the call, so wrong options throw before encryptDrive touches
    // the drive folder.
    const auto summary =
        Publish::encryptDrive(args[1], args[2], secretsFrom(parser), parser.isSet(QStringLiteral("replace")));
    out() << QStringLiteral("%1 data files encrypted, %2 media files encrypted, %3 files copied\n")
                 .arg(summary.dataFiles)
                 .arg(summary.mediaFiles)
                 .arg(summary.copiedFiles);
    return 0;
}

int check(const QStringList &args, const QCommandLineParser &parser)
{
    if (args.size() != 2) {
        err() << "velmora-publish: check takes <drive-folder>\n";
        return kUsageError;
    }
    const auto problems = Publish::checkDrive(args[1], secretsFrom(parser));
    bool errors = false;
    for (const auto &problem : problems) {
        out() << problem.line() << '\n';
        // Warnings are printed but leave the exit status alone: three warnings give 0, while one
        // error among them gives 1.
        errors = errors || problem.level == Publish::Problem::Level::error;
    }
    if (problems.empty())
        out() << "no problem found\n";
    return errors ? 1 : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("velmora-publish"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Makes and checks velmora content drives.\n"
        "  encrypt <plain-folder> <drive-folder>  turn a plain content root into <drive-folder>/.Tarsel_content\n"
        "  check <drive-folder>                   report what the program would miss on a drive"));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("command"), QStringLiteral("encrypt or check"));
    parser.addOptions({
        {QStringLiteral("pass"), QStringLiteral("The installation's pass phrase (\"decpass\")."), QStringLiteral("phrase")},
        {QStringLiteral("iv"), QStringLiteral("The installation's 16-character vector (\"initvector\")."), QStringLiteral("chars")},
        {QStringLiteral("config"), QStringLiteral("Take pass phrase, vector and is_encrypted from a configuration file."),
         QStringLiteral("debug.json")},
        {QStringLiteral("replace"), QStringLiteral("encrypt: rebuild a drive folder that already holds content.")},
    });
    // Handles --help and unknown options by printing a message and ending the process, so the code
    // below sees only declared options.
    parser.process(app);

    const QStringList args = parser.positionalArguments();
    try {
        // The isEmpty test must come first, since args[0] does not exist when no command was
        // given.
        if (!args.isEmpty() && args[0] == QLatin1String("encrypt"))
            return encrypt(args, parser);
        if (!args.isEmpty() && args[0] == QLatin1String("check"))
            return check(args, parser);
        err() << parser.helpText();
        return kUsageError;
    } catch (const std::exception &e) {
        // Failures thrown while reading secrets, encrypting or checking end here as one line on
        // stderr.
        err() << "velmora-publish: " << failureText(e) << '\n';
        return 1;
    }
}
