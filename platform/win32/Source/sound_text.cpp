// Sounds through a replaceable back end, and Windows-1252 letter case.
#include "win32/sound_text.h"

#include <cerrno>
#include <cstdlib>
#include <string>
#include <thread>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "win32/files.h"
#include "win32/childprocess.h"

extern char** environ;

namespace {

bool isFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The first player program in the absolute folders of PATH; empty when there is none.
std::string findPlayer() {
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "";
  for (const char* player : {"paplay", "aplay"}) {
    size_t pos = 0;
    while (pos <= list.size()) {
      size_t colon = list.find(':', pos);
      std::string dir = list.substr(pos, colon == std::string::npos ? std::string::npos : colon - pos);
      if (!dir.empty() && dir[0] == '/') {
        std::string candidate = dir + "/" + player;
        if (isFile(candidate) && ::access(candidate.c_str(), X_OK) == 0) return candidate;
      }
      if (colon == std::string::npos) break;
      pos = colon + 1;
    }
  }
  return {};
}

pln::SoundBackend* installed = nullptr;

// Windows-1252: a-z, the accented small letters 0xE0-0xFE (not the division sign 0xF7), and the pairs
// š/Š, œ/Œ, ž/Ž, ÿ/Ÿ.
unsigned char upper1252(unsigned char c) {
  if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
  switch (c) {
    case 0x9A: return 0x8A;
    case 0x9C: return 0x8C;
    case 0x9E: return 0x8E;
    case 0xFF: return 0x9F;
    default: return c;
  }
}

unsigned char lower1252(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  switch (c) {
    case 0x8A: return 0x9A;
    case 0x8C: return 0x9C;
    case 0x8E: return 0x9E;
    case 0x9F: return 0xFF;
    default: return c;
  }
}

template <unsigned char (*Convert)(unsigned char)> LPSTR convertText(LPSTR text) {
  uintptr_t word = reinterpret_cast<uintptr_t>(text);
  if ((word >> 16) == 0) {
    unsigned char c = Convert(static_cast<unsigned char>(word & 0xFF));
    return reinterpret_cast<LPSTR>(static_cast<uintptr_t>(c));
  }
  for (char* p = text; *p; ++p) *p = static_cast<char>(Convert(static_cast<unsigned char>(*p)));
  return text;
}

}  // namespace

namespace pln {

SoundBackend::~SoundBackend() = default;

BOOL PlayerSounds::Play(const char* file, bool wait) {
  std::string host = HostPath(file);
  if (!isFile(host)) return FALSE;
  std::string player = findPlayer();
  if (player.empty()) return FALSE;
  std::string arg0 = player, arg1 = host;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  pid_t pid = 0;
  int rc = pln::SpawnProgram(player.c_str(), argv, &pid);
  if (rc != 0) return FALSE;
  auto reap = [pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  if (wait) return reap() ? TRUE : FALSE;
  std::thread(reap).detach();
  return TRUE;
}

BOOL PlayerSounds::Beep(UINT) {
  ++beeps_;
  return TRUE;
}

SoundBackend* CurrentSounds() { return installed ? installed : &DefaultSounds(); }
void InstallSounds(SoundBackend* backend) { installed = backend; }
PlayerSounds& DefaultSounds() {
  static PlayerSounds sounds;
  return sounds;
}

}  // namespace pln

extern "C" {

BOOL sndPlaySound(LPCSTR name, UINT flags) {
  if (!name || !*name || (flags & SND_MEMORY)) return FALSE;
  return pln::CurrentSounds()->Play(name, (flags & SND_ASYNC) == 0);
}

BOOL sndPlaySoundA(LPCSTR name, UINT flags) { return sndPlaySound(name, flags); }

BOOL MessageBeep(UINT type) { return pln::CurrentSounds()->Beep(type); }

LPSTR CharUpperA(LPSTR text) { return convertText<upper1252>(text); }
LPSTR CharLowerA(LPSTR text) { return convertText<lower1252>(text); }

}  // extern "C"
