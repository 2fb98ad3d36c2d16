#pragma once

#ifdef __cplusplus
extern "C" {
#endif

/* Replaces the running process by the program part `name` with the same arguments (argv[0]
 * too, so the part goes by the name it was started under). The part is looked for in
 * `installed_folder`, taken relative to the folder of the running program, then beside the
 * running program (the build tree keeps every part in one folder). Returns only when no part
 * could be started, after saying so on the error stream; the return value is then the exit
 * code to end with. */
int fondirex_exec_part(const char* name, const char* installed_folder, char** argv);

#ifdef __cplusplus
}
#endif
