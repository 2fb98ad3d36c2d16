// fondirex-check: the part of the program that runs `fondirex --check` (and answers --help,
// --version and a wrong option the same way the windows part does). It links the core library
// only, with --as-needed, so starting it loads QtCore and SQLite but none of the libraries of
// the windows, mail, workbooks or prints. The launcher sends it every command line that
// mentions the check; when the option turns out to be something else, the windows part runs.
#include "core/app/check_command.h"
#include "core/app/command_line.h"
#include "program_part.h"

#include <QTextStream>

int main(int argc, char** argv)
{
    const CommandLine line = CommandLine::parse(argc, argv);
    if (line.action == CommandLine::Action::Check)
        return CheckCommand::runProcess(argc, argv);
    if (line.action == CommandLine::Action::Run)
        return fondirex_exec_part("fondirex-gui", ".", argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return line.print(out, err);
}
