// The MCI stand-in and the outside media player.
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <map>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "owl/win/mmsystem.h"
#include "win32/files.h"
#include "win32/childprocess.h"

// Plays media files by running an outside program, one process per device, behind the MCI open,
// play, stop and close commands. Open only checks the file and enters a Device in a table; play
// starts the process, and stop or close ends it. The end of playback is found by polling the
// process, either in a blocking loop or from a timer that posts MM_MCINOTIFY.
extern char** environ;

namespace pln::media {

std::string PlayerProgram() {
  char buffer[1024] = {};
  GetProfileStringA("Plenora Media", "Player", "", buffer, sizeof buffer);
  return buffer;
}

// Returns the process id, or 0 on failure with the reason in error if the caller gave one.
int StartPlayer(const std::string& file, std::string* error) {
  std::string player = PlayerProgram();
  if (player.empty()) {
    if (error) *error = "no player is set ([Plenora Media] Player in win.ini)";
    return 0;
  }
  std::string program = HostPath(player.c_str());
  std::string argument = HostPath(file.c_str());
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = pln::SpawnProgram(program.c_str(), argv, &pid);
  if (rc != 0) {
    if (error) *error = program + " could not be started (" + std::strerror(rc) + ")";
    return 0;
  }
  return static_cast<int>(pid);
}

// Polling also reaps: waitpid gives 0 while the child runs and its pid once it has ended. Later
// calls for that pid fail and so give false too.
bool PlayerRunning(int pid) {
  if (pid <= 0) return false;
  int status = 0;
  pid_t r;
  while ((r = ::waitpid(pid, &status, WNOHANG)) < 0 && errno == EINTR) {
  }
  return r == 0;
}

}  // namespace pln::media

namespace {

struct Device {
  std::string type;
  std::string element;
  int pid = 0;
  HWND notify = nullptr;
  QTimer* watch = nullptr;
};

std::map<MCIDEVICEID, Device>& Devices() {
  static std::map<MCIDEVICEID, Device> devices;
  return devices;
}
MCIDEVICEID g_next = 1;

void StopWatch(Device& d) {
  if (d.watch) {
    d.watch->stop();
    // deleteLater, because the timer's own timeout handler calls this and the timer must outlive
    // that call.
    d.watch->deleteLater();
    d.watch = nullptr;
  }
}

// Stops the watch first, so a player ended here posts no success notice, then waits for the
// process to exit so that no zombie remains.
void EndPlayer(Device& d) {
  StopWatch(d);
  if (d.pid > 0 && pln::media::PlayerRunning(d.pid)) {
    ::kill(d.pid, SIGTERM);
    int status;
    while (::waitpid(d.pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  d.pid = 0;
}

}  // namespace

MCIERROR mciSendCommandA(MCIDEVICEID device, UINT message, DWORD_PTR flags, DWORD_PTR parameters) {
  auto& devices = Devices();
  if (message == MCI_OPEN) {
    auto* p = reinterpret_cast<MCI_OPEN_PARMSA*>(parameters);
    if (!p) return MCIERR_MISSING_PARAMETER;
    if (!(flags & MCI_OPEN_ELEMENT) || !p->lpstrElementName || !*p->lpstrElementName)
      return MCIERR_MISSING_PARAMETER;
    std::string host = pln::HostPath(p->lpstrElementName);
    // Checked at open, so a missing file is reported before any player is started.
    if (::access(host.c_str(), R_OK) != 0) return MCIERR_FILE_NOT_FOUND;
    Device d;
    d.type = (flags & MCI_OPEN_TYPE) && p->lpstrDeviceType ? p->lpstrDeviceType : "";
    d.element = p->lpstrElementName;
    MCIDEVICEID id = g_next++;
    devices[id] = d;
    p->wDeviceID = id;
    return 0;
  }
  auto it = devices.find(device);
  if (it == devices.end()) return MCIERR_INVALID_DEVICE_ID;
  Device& d = it->second;
  switch (message) {
    case MCI_PLAY: {
      // Playing again replaces the running player; a device has at most one.
      EndPlayer(d);
      d.pid = pln::media::StartPlayer(d.element);
      // The device stays in the table, so play can be tried again.
      if (!d.pid) return MCIERR_DEVICE_OPEN;
      auto* p = reinterpret_cast<MCI_PLAY_PARMS*>(parameters);
      d.notify = (flags & MCI_NOTIFY) && p ? reinterpret_cast<HWND>(p->dwCallback) : nullptr;
      // Blocks the calling thread, looking every 20 ms, and posts the notice before returning.
      if (flags & MCI_WAIT) {
        while (pln::media::PlayerRunning(d.pid)) ::usleep(20000);
        d.pid = 0;
        if (d.notify) PostMessageA(d.notify, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(device));
        return 0;
      }
      if (d.notify) {
        // The end of the player is noticed on the user-interface thread, so the notice joins the queue there.
        d.watch = new QTimer;
        d.watch->setInterval(100);
        // Captures the id and not the Device, since the device may be closed and erased before the
        // next tick.
        QObject::connect(d.watch, &QTimer::timeout, [device] {
          auto found = Devices().find(device);
          if (found == Devices().end()) return;
          Device& dev = found->second;
          if (pln::media::PlayerRunning(dev.pid)) return;
          StopWatch(dev);
          dev.pid = 0;
          PostMessageA(dev.notify, MM_MCINOTIFY, MCI_NOTIFY_SUCCESSFUL, static_cast<LPARAM>(device));
        });
        d.watch->start();
      }
      return 0;
    }
    case MCI_STOP:
      EndPlayer(d);
      return 0;
    case MCI_CLOSE:
      EndPlayer(d);
      devices.erase(it);
      return 0;
    default: return MCIERR_UNRECOGNIZED_COMMAND;
  }
}
