// The MCI video device and the outside media player. Neither device plays anything itself: both start the
// player program named by the setting Player of section [Plenora Media] in win.ini, with the file as its one
// argument (an argument vector, never a shell). A device opened and played with MCI_NOTIFY posts MM_MCINOTIFY
// (MCI_NOTIFY_SUCCESSFUL, device id) to its callback window when the player has ended.
#pragma once

#include <string>

#include "owl/win/winuser.h"

typedef UINT MCIDEVICEID;
typedef DWORD MCIERROR;

#define MM_MCINOTIFY 0x3B9
#define MCI_OPEN 0x0803
#define MCI_CLOSE 0x0804
#define MCI_PLAY 0x0806
#define MCI_STOP 0x0808
#define MCI_NOTIFY 0x00000001L
#define MCI_WAIT 0x00000002L
#define MCI_OPEN_ELEMENT 0x00000200L
#define MCI_OPEN_TYPE 0x00002000L
#define MCI_NOTIFY_SUCCESSFUL 0x0001
#define MCI_NOTIFY_ABORTED 0x0004
#define MCIERR_BASE 256
#define MCIERR_INVALID_DEVICE_ID (MCIERR_BASE + 1)
#define MCIERR_UNRECOGNIZED_COMMAND (MCIERR_BASE + 5)
#define MCIERR_FILE_NOT_FOUND (MCIERR_BASE + 19)
#define MCIERR_MISSING_PARAMETER (MCIERR_BASE + 17)
#define MCIERR_DEVICE_OPEN (MCIERR_BASE + 9)

struct MCI_OPEN_PARMSA {
  DWORD_PTR dwCallback;
  MCIDEVICEID wDeviceID;
  LPCSTR lpstrDeviceType;
  LPCSTR lpstrElementName;
  LPCSTR lpstrAlias;
};
struct MCI_PLAY_PARMS {
  DWORD_PTR dwCallback;
  DWORD dwFrom;
  DWORD dwTo;
};
struct MCI_GENERIC_PARMS {
  DWORD_PTR dwCallback;
};

// MCI_OPEN (MCI_OPEN_TYPE "AVIVideo" or any type, MCI_OPEN_ELEMENT an existing file) gives a device id in
// wDeviceID; MCI_PLAY starts the player (MCI_NOTIFY: the end is posted to dwCallback's window); MCI_STOP and
// MCI_CLOSE end a playing player; MCI_CLOSE forgets the device. 0 on success, else an MCIERR_ code.
PLN_EXPORT MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters);
#define mciSendCommand mciSendCommandA

namespace pln::media {
// The player program of the setting; empty when none is set.
PLN_EXPORT std::string PlayerProgram();
// Starts the player on the file and returns its process id; 0 when it cannot be started (error says why).
PLN_EXPORT int StartPlayer(const std::string& file, std::string* error = nullptr);
// True while a started player runs (its end is collected here).
PLN_EXPORT bool PlayerRunning(int pid);
}  // namespace pln::media
