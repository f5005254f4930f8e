/*
 * Starts a program through posix_spawn with clean signal settings, an optional working folder and,
 * on request, standard streams tied to /dev/null.
 */
#include "win32/childprocess.h"

#include <initializer_list>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <unistd.h>

namespace pln {

// Gives 0 or an error number, as posix_spawn does; errno is not the result. The folder change runs
// before the program is executed, so a relative program path is looked up from that folder.
int SpawnProgram(const char* program, char* const argv[], pid_t* pid, const char* folder, bool ownConsole) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  // Ignored signals and the blocked mask outlive an exec, so both are reset here for the child.
  for (int s : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (folder && *folder) posix_spawn_file_actions_addchdir_np(&actions, folder);
  if (ownConsole) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  int rc = ::posix_spawn(pid, program, &actions, &attr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  return rc;
}

}  // namespace pln
