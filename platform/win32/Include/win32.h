// The Win32 subset the system calls, on POSIX and the C++ standard library.
//
// Integer types keep their 32-bit Windows widths; handles are opaque pointers. Texts are 8-bit (Windows-1252).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "plnexport.h"

typedef int32_t BOOL;
typedef int32_t INT;
typedef int32_t LONG;
typedef uint32_t DWORD;
typedef uint32_t UINT;
typedef uint16_t WORD;
typedef uint8_t BYTE;
typedef char CHAR;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef uintptr_t WPARAM;
typedef intptr_t LPARAM;
typedef intptr_t LRESULT;
typedef uintptr_t UINT_PTR;
typedef intptr_t INT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef size_t SIZE_T;

typedef struct HWND__* HWND;
typedef struct HINSTANCE__* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef void* HGLOBAL;
typedef void* HANDLE;
typedef INT HFILE;
// A bound entry point; callers cast it to its real type. (void(*)() casts to any function type cleanly.)
typedef void (*FARPROC)();

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif
#define MAX_PATH 260

#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<uintptr_t>(p) >> 16) == 0)
namespace pln {
template <class T> constexpr uintptr_t AsWord(T v) {
  if constexpr (std::is_pointer_v<T>) return reinterpret_cast<uintptr_t>(v);
  else return static_cast<uintptr_t>(v);
}
}  // namespace pln
#define LOWORD(l) (static_cast<WORD>(::pln::AsWord(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((::pln::AsWord(l) >> 16) & 0xffff))

// Message boxes
#define MB_OK 0x00000000u
#define MB_OKCANCEL 0x00000001u
#define MB_ABORTRETRYIGNORE 0x00000002u
#define MB_YESNOCANCEL 0x00000003u
#define MB_YESNO 0x00000004u
#define MB_RETRYCANCEL 0x00000005u
#define MB_TYPEMASK 0x0000000Fu
#define MB_ICONHAND 0x00000010u
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONQUESTION 0x00000020u
#define MB_ICONEXCLAMATION 0x00000030u
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040u
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000u
#define MB_DEFBUTTON2 0x00000100u
#define MB_DEFBUTTON3 0x00000200u
#define MB_DEFMASK 0x00000F00u
#define MB_APPLMODAL 0x00000000u
#define MB_SYSTEMMODAL 0x00001000u
#define MB_TASKMODAL 0x00002000u
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

// Global memory
#define GMEM_FIXED 0x0000u
#define GMEM_MOVEABLE 0x0002u
#define GMEM_ZEROINIT 0x0040u
#define GMEM_MODIFY 0x0080u
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

// Messages
#define WM_GETTEXT 0x000Du
#define WM_GETTEXTLENGTH 0x000Eu
#define WM_USER 0x0400u

// Show states
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5

// DllMain reasons
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3

// Old file handles (OpenFile, _lopen family)
#define HFILE_ERROR (static_cast<HFILE>(-1))
#define OFS_MAXPATHNAME 128
#define OF_READ 0x0000u
#define OF_WRITE 0x0001u
#define OF_READWRITE 0x0002u
#define OF_SHARE_COMPAT 0x0000u
#define OF_SHARE_EXCLUSIVE 0x0010u
#define OF_SHARE_DENY_WRITE 0x0020u
#define OF_SHARE_DENY_READ 0x0030u
#define OF_SHARE_DENY_NONE 0x0040u
#define OF_PARSE 0x0100u
#define OF_DELETE 0x0200u
#define OF_VERIFY 0x0400u
#define OF_CANCEL 0x0800u
#define OF_CREATE 0x1000u
#define OF_PROMPT 0x2000u
#define OF_EXIST 0x4000u
#define OF_REOPEN 0x8000u
struct OFSTRUCT {
  BYTE cBytes;       // size of the record
  BYTE fFixedDisk;   // 1: the file is on a fixed disk
  WORD nErrCode;     // the error code (GetLastError) of a failed call
  WORD Reserved1;
  WORD Reserved2;
  CHAR szPathName[OFS_MAXPATHNAME];  // the host path of the file, cut to fit
};
typedef OFSTRUCT* LPOFSTRUCT;

// Clipboard formats
#define CF_TEXT 1u

// Error codes of GetLastError
#define ERROR_SUCCESS 0u
#define ERROR_FILE_NOT_FOUND 2u
#define ERROR_PATH_NOT_FOUND 3u
#define ERROR_ACCESS_DENIED 5u
#define ERROR_INVALID_HANDLE 6u
#define ERROR_NOT_ENOUGH_MEMORY 8u
#define ERROR_BAD_FORMAT 11u
#define ERROR_INVALID_PARAMETER 87u
#define ERROR_INSUFFICIENT_BUFFER 122u
#define ERROR_MOD_NOT_FOUND 126u
#define ERROR_PROC_NOT_FOUND 127u
#define ERROR_NOT_LOCKED 158u
#define ERROR_BAD_EXE_FORMAT 193u
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812u

extern "C" {

// Errors
PLN_EXPORT DWORD GetLastError();
PLN_EXPORT void SetLastError(DWORD code);

// The process environment: sets the variable (null value removes it); FALSE when the name is empty or holds "=".
PLN_EXPORT BOOL SetEnvironmentVariableA(LPCSTR name, LPCSTR value);

// Folders. The Windows folder is $PLENORA_WINDIR, else ~/.plenora/windows; the result has no trailing slash.
PLN_EXPORT UINT GetWindowsDirectoryA(LPSTR buffer, UINT size);

// Private-profile (INI) files. A bare file name lives in the Windows folder; sections and keys match without
// regard to case, the first match wins; a write creates the file and the section and replaces the file whole.
PLN_EXPORT DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size, LPCSTR file);
PLN_EXPORT UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT def, LPCSTR file);
PLN_EXPORT BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR file);
PLN_EXPORT DWORD GetPrivateProfileSectionA(LPCSTR section, LPSTR buffer, DWORD size, LPCSTR file);
// The same on win.ini in the Windows folder.
PLN_EXPORT DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR def, LPSTR buffer, DWORD size);
PLN_EXPORT UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT def);
PLN_EXPORT BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value);

// Message boxes go to the installed back end (win32/msgbox.h).
PLN_EXPORT INT MessageBoxExA(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language);
PLN_EXPORT INT MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT style);

// Windows: none is active before the window layer.
PLN_EXPORT HWND GetActiveWindow();
PLN_EXPORT HWND GetDesktopWindow();
// Window handles and messages go to the installed back end (win32/window.h). A message sent to a handle that
// is not a window is dropped and answered 0.
PLN_EXPORT BOOL IsWindow(HWND window);
PLN_EXPORT LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
PLN_EXPORT LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// A window's text through WM_GETTEXTLENGTH and WM_GETTEXT (at most size - 1 characters and a zero); 0 and the
// empty text for a handle that is not a window.
PLN_EXPORT INT GetWindowTextLengthA(HWND window);
PLN_EXPORT INT GetWindowTextA(HWND window, LPSTR buffer, INT size);

// Global memory. A fixed block's handle is its address; a moveable block is reached through GlobalLock, which
// counts locks. A fixed block, or a locked moveable one, grows in place only unless GMEM_MOVEABLE is given.
PLN_EXPORT HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
PLN_EXPORT HGLOBAL GlobalReAlloc(HGLOBAL mem, SIZE_T bytes, UINT flags);
PLN_EXPORT LPVOID GlobalLock(HGLOBAL mem);
PLN_EXPORT BOOL GlobalUnlock(HGLOBAL mem);
PLN_EXPORT HGLOBAL GlobalFree(HGLOBAL mem);
PLN_EXPORT HGLOBAL GlobalHandle(LPCVOID pointer);
PLN_EXPORT SIZE_T GlobalSize(HGLOBAL mem);

// Time
PLN_EXPORT DWORD GetTickCount();

// Modules. "name.DLL" is lib<name>.so in the program's own folder; a name with a slash is a full path.
PLN_EXPORT HMODULE LoadLibraryA(LPCSTR name);
PLN_EXPORT BOOL FreeLibrary(HMODULE module);
PLN_EXPORT FARPROC GetProcAddress(HMODULE module, LPCSTR nameOrOrdinal);
PLN_EXPORT HMODULE GetModuleHandleA(LPCSTR name);
PLN_EXPORT DWORD GetModuleFileNameA(HMODULE module, LPSTR buffer, DWORD size);
// Strings of a module's string table; 0 when the id is missing (the buffer then holds the empty text).
PLN_EXPORT INT LoadStringA(HINSTANCE module, UINT id, LPSTR buffer, INT size);

// Version resources of a module file: the strings a library registers with PLN_VERSIONINFO (plnexport.h), read
// from the file without loading it. Sub-blocks "\StringFileInfo\<language and code page>\<key>" and
// "\VarFileInfo\Translation" (pairs of WORDs: language, code page).
PLN_EXPORT DWORD GetFileVersionInfoSizeA(LPCSTR file, DWORD* handle);
PLN_EXPORT BOOL GetFileVersionInfoA(LPCSTR file, DWORD handle, DWORD size, LPVOID data);
PLN_EXPORT BOOL VerQueryValueA(LPCVOID block, LPCSTR subBlock, LPVOID* value, UINT* length);
// Character sets: the OEM and ANSI sets are one here, so the text is copied as it stands.
PLN_EXPORT BOOL OemToCharA(LPCSTR source, LPSTR target);

// Processes: the command line is split into arguments (double quotes group); no shell is involved.
// Answers 32 or more when started, else the Windows error code (2 file not found, 11 bad format ...).
PLN_EXPORT UINT WinExec(LPCSTR commandLine, UINT show);

// Started processes. The command line is split by the Windows rules (double quotes group; backslashes escape a
// double quote only), the program is the application name when given, else the line's first argument (a path;
// ".exe" may be left off); no shell is involved and the child starts in the current folder given; with
// CREATE_NEW_CONSOLE its standard input and outputs are the null device. A process
// handle answers WaitForSingleObject; CloseHandle of one that has not ended leaves it running and reaps it
// when it ends.
#define CREATE_NEW_CONSOLE 0x00000010u
#define NORMAL_PRIORITY_CLASS 0x00000020u
#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define INFINITE 0xFFFFFFFFu
typedef struct _SECURITY_ATTRIBUTES {
  DWORD nLength;
  LPVOID lpSecurityDescriptor;
  BOOL bInheritHandle;
} SECURITY_ATTRIBUTES, *LPSECURITY_ATTRIBUTES;
typedef struct _STARTUPINFOA {
  DWORD cb;
  LPSTR lpReserved, lpDesktop, lpTitle;
  DWORD dwX, dwY, dwXSize, dwYSize, dwXCountChars, dwYCountChars, dwFillAttribute, dwFlags;
  WORD wShowWindow, cbReserved2;
  BYTE* lpReserved2;
  HANDLE hStdInput, hStdOutput, hStdError;
} STARTUPINFOA, *LPSTARTUPINFOA;
typedef struct _PROCESS_INFORMATION {
  HANDLE hProcess, hThread;
  DWORD dwProcessId, dwThreadId;
} PROCESS_INFORMATION, *LPPROCESS_INFORMATION;
PLN_EXPORT BOOL CreateProcessA(LPCSTR application, LPSTR commandLine, LPSECURITY_ATTRIBUTES processAttributes,
                               LPSECURITY_ATTRIBUTES threadAttributes, BOOL inheritHandles, DWORD flags,
                               LPVOID environment, LPCSTR currentFolder, LPSTARTUPINFOA startup,
                               LPPROCESS_INFORMATION info);
PLN_EXPORT DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds);
// Ends a started process at once (its exit code is not kept); WaitForSingleObject then reaps it.
PLN_EXPORT BOOL TerminateProcess(HANDLE process, UINT exitCode);
PLN_EXPORT BOOL CloseHandle(HANDLE handle);

// Old file handles over POSIX file descriptors; backslash paths are mapped to the host (win32/files.h).
// OpenFile: OF_READ / OF_WRITE / OF_READWRITE open, OF_CREATE creates or empties, OF_DELETE deletes (TRUE),
// OF_EXIST opens and closes (TRUE), OF_PARSE only fills the record. HFILE_ERROR on failure.
PLN_EXPORT HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT info, UINT style);
// Creates or empties a file and opens it for reading and writing; attribute 1 makes it read-only.
PLN_EXPORT HFILE _lcreat(LPCSTR path, INT attribute);
PLN_EXPORT UINT _lread(HFILE file, LPVOID buffer, UINT count);
// A count of 0 cuts (or extends) the file at the current position.
PLN_EXPORT UINT _lwrite(HFILE file, LPCSTR buffer, UINT count);
PLN_EXPORT LONG _hwrite(HFILE file, LPCSTR buffer, LONG count);
// Origin 0 start, 1 current position, 2 end; the new position, or HFILE_ERROR.
PLN_EXPORT LONG _llseek(HFILE file, LONG offset, INT origin);
// 0, or HFILE_ERROR.
PLN_EXPORT HFILE _lclose(HFILE file);

// Clipboard, through the installed back end (win32/clipboard.h). Data are global-memory blocks: the block
// handed to SetClipboardData belongs to the clipboard from then on, and GetClipboardData hands out the
// clipboard's own block, valid until the clipboard changes.
PLN_EXPORT BOOL OpenClipboard(HWND owner);
PLN_EXPORT BOOL CloseClipboard();
PLN_EXPORT BOOL EmptyClipboard();
PLN_EXPORT HANDLE SetClipboardData(UINT format, HANDLE data);
PLN_EXPORT HANDLE GetClipboardData(UINT format);
PLN_EXPORT BOOL IsClipboardFormatAvailable(UINT format);
// Formats by name: the same number for the same name (without regard to case), from 0xC000 up; 0 for no name.
PLN_EXPORT UINT RegisterClipboardFormatA(LPCSTR name);

// Files by Windows path (backslashes and drive letters mapped as in win32/files.h). Failures set the Windows
// code (2 not found, 3 path not found, 5 access denied).
typedef struct _FILETIME {
  DWORD dwLowDateTime, dwHighDateTime;  // 100-nanosecond steps since 1601-01-01 UTC
} FILETIME, *LPFILETIME;
#define FILE_ATTRIBUTE_READONLY 0x01u
#define FILE_ATTRIBUTE_DIRECTORY 0x10u
#define FILE_ATTRIBUTE_NORMAL 0x80u
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)))
#define ERROR_NO_MORE_FILES 18u
typedef struct _WIN32_FIND_DATAA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime, ftLastAccessTime, ftLastWriteTime;
  DWORD nFileSizeHigh, nFileSizeLow, dwReserved0, dwReserved1;
  CHAR cFileName[MAX_PATH];
  CHAR cAlternateFileName[14];
} WIN32_FIND_DATAA, *LPWIN32_FIND_DATAA;
// The entries of a folder whose names match the last part of the pattern ("*" and "?", without regard to
// case); INVALID_HANDLE_VALUE when none does. A find handle is closed with FindClose.
PLN_EXPORT HANDLE FindFirstFileA(LPCSTR pattern, LPWIN32_FIND_DATAA data);
PLN_EXPORT BOOL FindNextFileA(HANDLE find, LPWIN32_FIND_DATAA data);
PLN_EXPORT BOOL FindClose(HANDLE find);
PLN_EXPORT BOOL FileTimeToLocalFileTime(const FILETIME* utc, LPFILETIME local);
// The DOS date: bits 9-15 year - 1980, 5-8 month, 0-4 day; the DOS time: 11-15 hours, 5-10 minutes, 0-4
// seconds / 2. False before 1980 or after 2107.
PLN_EXPORT BOOL FileTimeToDosDateTime(const FILETIME* time, WORD* dosDate, WORD* dosTime);
// Copies the file's bytes and mode; with failIfExists an existing target is left alone (code 80). An existing
// read-only target is not overwritten (code 5).
#define ERROR_FILE_EXISTS 80u
PLN_EXPORT BOOL CopyFileA(LPCSTR from, LPCSTR to, BOOL failIfExists);
PLN_EXPORT BOOL DeleteFileA(LPCSTR path);
PLN_EXPORT BOOL SetCurrentDirectoryA(LPCSTR path);
// The current folder in host form with a trailing separator left off; the length, or the size needed.
PLN_EXPORT DWORD GetCurrentDirectoryA(DWORD size, LPSTR buffer);

// The C library's forms: 0, or -1 with errno set.
#define _S_IREAD 0x0100
#define _S_IWRITE 0x0080
// _S_IWRITE makes the file writable for its owner, without it read-only; reading stays allowed.
PLN_EXPORT int _chmod(const char* path, int mode);
PLN_EXPORT int _mkdir(const char* path);

// Hands a document to the desktop's opener ("open" and "Open" only, without regard to case; the "Plenora
// Opener" Program of win.ini, else xdg-open) as one argument; no shell is involved and the document itself is
// never run: a folder, a missing file or one marked executable is refused. Answers 33 when handed over, else
// 2 (not found), 5 (refused) or 31 (no opener).
#define SE_ERR_NOASSOC 31
PLN_EXPORT HINSTANCE ShellExecuteA(HWND owner, LPCSTR operation, LPCSTR file, LPCSTR parameters, LPCSTR folder,
                                   INT show);

}  // extern "C"
