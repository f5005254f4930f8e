// Path mapping between the Windows forms the system uses and the host file system.
#pragma once

#include <string>

#include "plnexport.h"

namespace pln {

// $PLENORA_WINDIR, else $HOME/.plenora/windows; no trailing slash.
PLN_EXPORT std::string WindowsFolder();

// The host path of a Windows path: backslashes become slashes, a drive letter ("C:") is dropped, and each part
// that does not exist as spelt is looked up without regard to case in its folder. With bareInWindows, a name
// without any separator is taken in the Windows folder (the private-profile rule).
PLN_EXPORT std::string HostPath(const char* path, bool bareInWindows = false);

// Replaces a file whole: the text goes to a temporary file beside it that is then renamed over it, so the
// file is always either the old or the new one. False (errno set) when any step fails; the old file stays.
PLN_EXPORT bool ReplaceFileContents(const std::string& path, const std::string& contents);

}  // namespace pln
