#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// What the program is asked to do by its arguments. It is read before any window system is
// touched, so asking for help or the version, or a mistyped option, works without a display.
class CommandLine
{
public:
    enum class Action
    {
        Run,     // open the main window
        Check,   // fondirex --check
        Help,    // print the options, exit 0
        Version, // print the version, exit 0
        Wrong,   // print what is wrong and the usage, exit 2
    };
    static constexpr int WrongUsage = 2;

    // `arguments` as the process got them, the program's own name first.
    static CommandLine parse(const QStringList& arguments);
    static CommandLine parse(int argc, char** argv);

    Action action = Action::Run;
    bool quitAfterStart = false;
    QString screenshot;
    QString error; // for Wrong: the Dutch sentence naming the option

    // For Help, Version and Wrong: prints on `out` or `err` and returns the exit code.
    int print(QTextStream& out, QTextStream& err) const;

    static QString usageText();
    static QString versionText();
};
