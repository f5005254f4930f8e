// Starting a child program with an argument vector, never through a shell.
#pragma once

#include <sys/types.h>

#include "win32.h"

namespace pln {

// Starts `program` with `argv` (argv[0] first, ending with a null), the child with no blocked signals and the
// default dispositions of those a parent may have changed; with a folder, the child starts in it; with a
// console of its own, its standard input and outputs are the null device (there is no console to show them).
// Answers posix_spawn's error code, 0 when it started.
PLN_EXPORT int SpawnProgram(const char* program, char* const argv[], pid_t* pid, const char* folder = nullptr,
                            bool ownConsole = false);

}  // namespace pln
