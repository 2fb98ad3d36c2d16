/*
 * Turns the process arguments into a CommandLine and prints help, the version or a usage error for
 * it. parse declares the program's own options together with Qt's windowing options, so the latter
 * are accepted and then ignored here; a parse error or any positional argument yields Wrong with a
 * Dutch sentence. print acts only on Help, Version and Wrong, leaving Run and Check to the caller.
 */
#include "core/app/command_line.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace {
// Options Qt itself reads from the command line of a windowed program; they pass through.
const char* const kQtOptions[] = {"platform",        "style",        "display",
                                  "qwindowgeometry", "qwindowtitle", "reverse"};

// Every listed Qt option needs a value except reverse, which is a plain switch.
bool takesValue(const char* option)
{
    return qstrcmp(option, "reverse") != 0;
}
} // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    // Reads -platform or -style with one dash as whole option names, the way windowed Qt programs
    // accept them, instead of as a bundle of single letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption check(QStringLiteral("check"));
    const QCommandLineOption quit(QStringLiteral("quit-after-start"));
    const QCommandLineOption screenshot(QStringLiteral("screenshot"), QString(),
                                        QStringLiteral("bestand"));
    parser.addOptions({help, version, check, quit, screenshot});
    for (const char* name : kQtOptions)
        parser.addOption(
            QCommandLineOption(QString::fromLatin1(name), QString(),
                               takesValue(name) ? QStringLiteral("waarde") : QString()));

    CommandLine line;
    // QCommandLineParser skips the first element, the program name. When no option is unknown, the
    // parse failed for another reason, which the message takes to be a missing value, e.g. a
    // trailing --screenshot.
    if (!parser.parse(arguments)) {
        line.action = Action::Wrong;
        const QStringList unknown = parser.unknownOptionNames();
        line.error = unknown.isEmpty()
                         ? QStringLiteral("De opdrachtregel is onjuist: een optie mist haar "
                                          "waarde.")
                         : QStringLiteral("De optie \"%1\" bestaat niet.").arg(unknown.first());
        return line;
    }
    if (!parser.positionalArguments().isEmpty()) {
        line.action = Action::Wrong;
        line.error = QStringLiteral("Het programma kent geen argument \"%1\".")
                         .arg(parser.positionalArguments().first());
        return line;
    }
    // When several are given, help wins over version and version over check; quitAfterStart and
    // screenshot are read for every action.
    if (parser.isSet(help))
        line.action = Action::Help;
    else if (parser.isSet(version))
        line.action = Action::Version;
    else if (parser.isSet(check))
        line.action = Action::Check;
    line.quitAfterStart = parser.isSet(quit);
    line.screenshot = parser.value(screenshot);
    return line;
}

CommandLine CommandLine::parse(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return parse(arguments);
}

QString CommandLine::usageText()
{
    return QStringLiteral(
        "Gebruik: fondirex [optie]\n"
        "Boekhouding en ledenadministratie voor de penningmeester van een vereniging.\n"
        "\n"
        "Opties:\n"
        "  -h, --help             deze uitleg tonen en stoppen\n"
        "  -v, --version          het versienummer tonen en stoppen\n"
        "  --check                de huidige administratie zonder scherm controleren;\n"
        "                         afsluitstatus 0 in balans, 1 niet in balans, 2 niet te "
        "openen\n"
        "  --quit-after-start     starten, het hoofdvenster tonen en meteen stoppen\n"
        "  --screenshot BESTAND   een afbeelding van het hoofdvenster in BESTAND bewaren en\n"
        "                         stoppen\n"
        "\n"
        "Zonder opties opent het programma het hoofdvenster met de laatst gekozen "
        "administratie.\n");
}

QString CommandLine::versionText()
{
    return QStringLiteral("fondirex versie %1\n").arg(QStringLiteral(FONDIREX_VERSION));
}

int CommandLine::print(QTextStream& out, QTextStream& err) const
{
    switch (action) {
    case Action::Help:
        out << usageText() << Qt::flush;
        return 0;
    case Action::Version:
        out << versionText() << Qt::flush;
        return 0;
    case Action::Wrong:
        err << error << QLatin1Char('\n') << QLatin1Char('\n') << usageText() << Qt::flush;
        return WrongUsage;
    // Run and Check print nothing here and return 0; the caller carries them out.
    default:
        return 0;
    }
}
