/* `fondirex` as the menu, scripts and the treasurer start it. The program comes in two
 * parts: fondirex-gui, which links everything the windows, mail, workbooks and prints need,
 * and fondirex-check, which links only what reading the books needs (QtCore and SQLite).
 * Loading the libraries of the first costs a `fondirex --check` more than the check, so this
 * launcher, which links nothing beyond the C library, hands each call to the part it needs.
 * It does so by exec: the process keeps its id, arguments and environment, so whoever
 * started it (a test that kills it, a desktop that waits for it) sees no difference. */
#include "program_part.h"

#include <string.h>

/* Whether an argument names the check option the way Qt's command line parser reads it:
 * with one or two dashes, and with a value attached (which the parser refuses). The check
 * part reads the whole command line again and starts the windows part itself when the
 * option turns out not to be one (say, the value of --screenshot). */
static int names_check(const char* argument)
{
    if (argument[0] != '-')
        return 0;
    argument += argument[1] == '-' ? 2 : 1;
    return strncmp(argument, "check", 5) == 0 && (argument[5] == '\0' || argument[5] == '=');
}

int main(int argc, char** argv)
{
    const char* part = "fondirex-gui";
    for (int i = 1; i < argc; ++i)
        if (names_check(argv[i]))
            part = "fondirex-check";
    return fondirex_exec_part(part, FONDIREX_PARTS_FOLDER, argv);
}
