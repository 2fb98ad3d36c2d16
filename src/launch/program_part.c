#include "program_part.h"

#include <errno.h>
#include <limits.h>
#include <locale.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

/* The exit code of a shell that cannot execute a program it found. */
enum
{
    CannotStart = 126,
    NotFound = 127
};

/* The folder of the running program, from the kernel rather than argv[0]: the menu, a
 * symbolic link or a relative path all lead to the same file. */
static int own_folder(char* folder, size_t size)
{
    const ssize_t length = readlink("/proc/self/exe", folder, size - 1);
    if (length <= 0 || (size_t)length >= size - 1)
        return 0;
    folder[length] = '\0';
    char* slash = strrchr(folder, '/');
    if (slash == NULL)
        return 0;
    *slash = '\0';
    return 1;
}

int fondirex_exec_part(const char* name, const char* installed_folder, char** argv)
{
    char folder[PATH_MAX];
    if (!own_folder(folder, sizeof folder)) {
        fputs("fondirex: de map van het programma is niet te bepalen; is /proc niet "
              "aangekoppeld?\n",
              stderr);
        return NotFound;
    }
    const char* const candidates[] = {installed_folder, "."};
    int error = ENOENT;
    for (size_t i = 0; i < sizeof candidates / sizeof candidates[0]; ++i) {
        char path[PATH_MAX];
        const int length = snprintf(path, sizeof path, "%s/%s/%s", folder, candidates[i], name);
        if (length < 0 || (size_t)length >= sizeof path)
            continue;
        execv(path, argv);
        /* Another reason than a missing file is the one to report. */
        if (errno != ENOENT && errno != ENOTDIR)
            error = errno;
    }
    if (error == ENOENT || error == ENOTDIR) {
        fprintf(stderr,
                "fondirex: het programmaonderdeel %s is niet gevonden bij %s. Installeer het "
                "programma opnieuw.\n",
                name, folder);
    } else {
        /* The system's own words for the reason, in the user's language where it has them. */
        setlocale(LC_MESSAGES, "");
        fprintf(stderr, "fondirex: het programmaonderdeel %s kan niet worden gestart: %s.\n", name,
                strerror(error));
    }
    return error == ENOENT || error == ENOTDIR ? NotFound : CannotStart;
}
