// Sounds and the letter-case conversions of the Windows-1252 set.
//
// Sounds go to a replaceable back end. The default one plays a file with the first sound player found in the
// absolute folders of PATH (paplay, aplay), started with an argument vector; with none, nothing plays and
// sndPlaySound answers FALSE at once. MessageBeep has no device here: the default back end only counts beeps.
#pragma once

#include "win32.h"

#define SND_SYNC 0x0000u
#define SND_ASYNC 0x0001u
#define SND_NODEFAULT 0x0002u
#define SND_MEMORY 0x0004u
#define SND_LOOP 0x0008u
#define SND_NOSTOP 0x0010u

#define MB_ICONMASK 0x000000F0u

namespace pln {

class PLN_EXPORT SoundBackend {
 public:
  virtual ~SoundBackend();
  // Plays the file; with wait, returns when the sound has ended. FALSE when it cannot be played.
  virtual BOOL Play(const char* file, bool wait) = 0;
  virtual BOOL Beep(UINT type) = 0;
};

// Finds a player on PATH and runs it; counts beeps.
class PLN_EXPORT PlayerSounds : public SoundBackend {
 public:
  BOOL Play(const char* file, bool wait) override;
  BOOL Beep(UINT type) override;
  unsigned Beeps() const { return beeps_; }

 private:
  unsigned beeps_ = 0;
};

// The installed back end; the player back end until another is installed. Null restores it.
PLN_EXPORT SoundBackend* CurrentSounds();
PLN_EXPORT void InstallSounds(SoundBackend* backend);
PLN_EXPORT PlayerSounds& DefaultSounds();

}  // namespace pln

extern "C" {
// A null or empty name stops nothing and plays nothing (FALSE). SND_MEMORY is not supported (FALSE).
PLN_EXPORT BOOL sndPlaySound(LPCSTR name, UINT flags);
PLN_EXPORT BOOL sndPlaySoundA(LPCSTR name, UINT flags);
PLN_EXPORT BOOL MessageBeep(UINT type);
// In place, Windows-1252 letters. A pointer whose high bits are zero is one character in its low byte, and
// the converted character comes back the same way.
PLN_EXPORT LPSTR CharUpperA(LPSTR text);
PLN_EXPORT LPSTR CharLowerA(LPSTR text);
}
