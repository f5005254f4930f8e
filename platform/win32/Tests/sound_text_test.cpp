/*
 * Checks changes of case over Windows-1252, the playing of sound files through an outside player,
 * and the count of beeps. The sound tests set PATH to a temporary folder that holds either no
 * player or a small script named aplay, so no audio device is needed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "win32/sound_text.h"
#include "win32/testsupport.h"
#include "TempFolders.h"

TEST(SoundText, UpperAndLowerCaseOverWindows1252) {
  // Most pairs lie 0x20 apart, such as E9 and C9, but FF goes to 9F and 9C to 8C. F7, DF and B5
  // have no capital in this character set and stay as they are.
  char text[] = "abc\xE9\xE0\xFF\x9C\x9A\x9E\xF7\xDF\xB5z";
  CharUpperA(text);
  EXPECT_STREQ(text, "ABC\xC9\xC0\x9F\x8C\x8A\x8E\xF7\xDF\xB5Z");
  CharLowerA(text);
  EXPECT_STREQ(text, "abc\xE9\xE0\xFF\x9C\x9A\x9E\xF7\xDF\xB5z");
  // D7 is the multiplication sign: it stands among the capital letters but must not be changed as
  // one.
  char mixed[] = "Pr\xC9par\xE9 \xD7 1";
  EXPECT_EQ(CharLowerA(mixed), mixed);
  EXPECT_STREQ(mixed, "pr\xE9par\xE9 \xD7 1");
}

TEST(SoundText, OneCharacterInThePointer) {
  // A pointer value this small is the character itself and must not be read as an address; the
  // result comes back the same way.
  LPSTR c = CharUpperA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>(0xE7)));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(c), 0xC7u);
  c = CharLowerA(reinterpret_cast<LPSTR>(static_cast<uintptr_t>('Q')));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(c), static_cast<uintptr_t>('q'));
}

TEST(SoundText, WithoutAPlayerNothingPlaysAtOnce) {
  const pln::test::TempFolder folder("plnsnd");
  const char* dir = folder.path().c_str();
  std::string wav = std::string(dir) + "/a.wav";
  std::ofstream(wav) << "RIFF";
  // PATH names only this folder, which holds no player, so the search must fail even where one is
  // installed.
  pln::test::ScopedEnv path("PATH", dir);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(sndPlaySound(wav.c_str(), SND_SYNC));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  EXPECT_FALSE(sndPlaySound("", SND_SYNC));
  EXPECT_FALSE(sndPlaySound(nullptr, SND_ASYNC));
  std::remove(wav.c_str());
  ::rmdir(dir);
}

TEST(SoundText, SyncWaitsForThePlayer) {
  const pln::test::TempFolder folder("plnsnd");
  const char* dir = folder.path().c_str();
  std::string player = std::string(dir) + "/aplay";
  std::string mark = std::string(dir) + "/played";
  // A player that takes a moment and leaves a mark naming the file it was given.
  std::ofstream(player) << "#!/bin/sh\nsleep 0.3\necho \"$1\" > '" << mark << "'\n";
  ::chmod(player.c_str(), 0755);
  std::string wav = std::string(dir) + "/b.wav";
  std::ofstream(wav) << "RIFF";
  // The test's folder comes first, so its aplay is found before an installed one; the other
  // folders are there because the script itself calls sleep.
  pln::test::ScopedEnv path("PATH", std::string(dir) + ":/usr/bin:/bin");
  // The script writes its mark only after 0.3 seconds, so the mark can be read straight away only
  // if the call waited for the player to end.
  EXPECT_TRUE(sndPlaySound(wav.c_str(), SND_SYNC));
  std::ifstream in(mark);
  std::string got;
  std::getline(in, got);
  EXPECT_EQ(got, wav);
  // The player is still there, so this refusal is due to the missing sound file.
  EXPECT_FALSE(sndPlaySound((std::string(dir) + "/missing.wav").c_str(), SND_SYNC));
  std::string cmd = std::string("rm -rf '") + dir + "'";
  EXPECT_EQ(std::system(cmd.c_str()), 0);
}

TEST(SoundText, BeepsReachTheBackEnd) {
  // The count is shared by the whole process, so the test compares it with its earlier value and
  // not with a fixed number.
  unsigned before = pln::DefaultSounds().Beeps();
  EXPECT_TRUE(MessageBeep(MB_OK));
  EXPECT_EQ(pln::DefaultSounds().Beeps(), before + 1);
}
