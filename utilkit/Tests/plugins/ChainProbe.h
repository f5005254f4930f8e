// The probe engine of the chain tests: a plug-in whose every entry point logs its call and answers what the test
// scripted for the module's local code. The test binds the functions below by name from its own reference to the
// library (which also keeps the script alive while chains load and free it).
//
// Built as plnchainprobe (every ordinal), plnchainprobe_min (only the required 3, 4, 46, 47) and
// plnchainprobe_noN (all but the required ordinal N).
#pragma once

#include "win32.h"

extern "C" {
// Forgets every script and the log.
typedef void (*ProbeResetFn)();
// The parent that modules of this local code name (null: none; the parent code answered is 15 then).
typedef void (*ProbeSetParentFn)(INT code, LPCSTR parent, INT parentCode);
// What modules of this local code answer on an ordinal; ordinal 3 answering 0 refuses the load.
typedef void (*ProbeSetAnswerFn)(INT code, INT ordinal, double answer);
typedef void (*ProbeSetTextFn)(INT code, INT ordinal, LPCSTR text);
// Modules of this local code ask the chain Mod_HelpInteger(keyword) while they initialise.
typedef void (*ProbeSetInitHelpFn)(INT code, INT keyword);
// The calls received, "ordinal@code(arguments)" separated by blanks; the initialise-time question logs
// "init@code=answer".
typedef LPCSTR (*ProbeLogFn)();
// Module handles made and not yet released.
typedef INT (*ProbeLiveFn)();
}
