#include "win32/childprocess.h"

#include <initializer_list>

#include <signal.h>
#include <spawn.h>
#include <unistd.h>

namespace pln {

int SpawnProgram(const char* program, char* const argv[], pid_t* pid) {
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, defaults;
  sigemptyset(&none);
  sigemptyset(&defaults);
  for (int s : {SIGPIPE, SIGCHLD, SIGINT, SIGQUIT, SIGTERM, SIGHUP}) sigaddset(&defaults, s);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &defaults);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  int rc = ::posix_spawn(pid, program, nullptr, &attr, argv, environ);
  posix_spawnattr_destroy(&attr);
  return rc;
}

}  // namespace pln
