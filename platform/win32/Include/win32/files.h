// Path mapping between the Windows forms the system uses and the host file system.
#pragma once

#include <cstdio>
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

// ---- the user's own files: what holds client data is readable by its user alone, whatever the umask

// Opens (creating it 0600 when missing) a file with open(2)'s flags; an existing file the user owns is made
// 0600 too. -1 (errno set) on failure.
PLN_EXPORT int OpenPrivateFile(const std::string& path, int flags);
// The same as a stream, with fopen's modes ("w", "a", "wb", "a+", ...); null (errno set) on failure.
PLN_EXPORT FILE* OpenPrivateStream(const std::string& path, const char* mode);
// Makes a folder 0700 (its missing parents too, each 0700); an existing one is made 0700. False (errno set) when
// it cannot be made or is not a folder.
PLN_EXPORT bool MakePrivateFolder(const std::string& path);

// ---- folders an input may name

// Whether the host path lies inside the host folder once "." and every link of the folders it passes are
// resolved (the file itself need not exist; when it is a link, where it leads counts). A path with a ".." part,
// an empty path or a folder that does not exist never does.
PLN_EXPORT bool PathInside(const std::string& path, const std::string& folder);

// The folders a host grants beyond the installation's own for the whole process: a tool grants the folder of the
// output it was given (written to and read from) and the folder of an input it was named (read from).
enum class FolderUse { Read, Write };
PLN_EXPORT void GrantFolder(const std::string& folder, FolderUse use);
// The folder of a file a tool was given (the current folder for a bare name).
PLN_EXPORT void GrantFolderOf(const std::string& file, FolderUse use);
PLN_EXPORT void RevokeGrantedFolders();
// Whether the host path lies inside a folder granted for that use (a folder granted for writing is also read).
PLN_EXPORT bool InGrantedFolder(const std::string& path, FolderUse use);

}  // namespace pln
