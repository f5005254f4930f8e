// The image cache, bitmap items, sound, video and media items, and metafile items.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <thread>

#include "ClipBuffer.h"
#include "DBitmapRect.h"
#include "DIBCache.h"
#include "ItemFixtures.h"
#include "Log.h"
#include "owl/win/mmsystem.h"
#include "TempFolders.h"

namespace {
// A missing file and an empty one both read as "", which Played relies on while it waits and the
// video test relies on to show that no player ran.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A temporary folder that is also the Windows folder, with a player script that writes its arguments.
class PlayerFolder {
 public:
  PlayerFolder() {
    path = folder.path();
    // Copied into a string because setenv may invalidate the text getenv returned. Unset and empty
    // both become "", and the destructor then unsets the variable in either case.
    old = std::getenv("PLENORA_WINDIR") ? std::getenv("PLENORA_WINDIR") : "";
    setenv("PLENORA_WINDIR", path.c_str(), 1);
    // The script prints one bracketed line per argument, so a file name that was split on its way
    // to the player would show up as several lines instead of one.
    std::ofstream(path + "/player.sh") << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\"; done > \"" << path
                                       << "/played.txt\"\n";
    std::filesystem::permissions(path + "/player.sh", std::filesystem::perms::owner_all);
    CLog::Init((path + "/log.txt").c_str());
  }
  // The body runs before the members are destroyed, so the variable no longer names the folder
  // when the folder's own destructor runs.
  ~PlayerFolder() {
    if (old.empty())
      unsetenv("PLENORA_WINDIR");
    else
      setenv("PLENORA_WINDIR", old.c_str(), 1);
  }
  // Opening the stream truncates win.ini, so a later call replaces the earlier player. The
  // temporary stream is closed, and so flushed, before the call returns.
  void SetPlayer(const std::string& program) const {
    std::ofstream(path + "/win.ini") << "[Plenora Media]\nPlayer=" << program << "\n";
  }
  // What the player wrote, waiting for it a little.
  std::string Played() const {
    // Up to 200 tries 10 ms apart, about two seconds. It returns the first text it finds without
    // waiting for the player to exit; "" means that nothing arrived in time.
    for (int i = 0; i < 200; ++i) {
      std::string s = Slurp(path + "/played.txt");
      if (!s.empty()) return s;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return "";
  }
  pln::test::TempFolder folder{"plnplay"};
  std::string path, old;
};

// A metafile: header, window extent and origin, one rectangle, the end record.
std::string Metafile() {
  // The first nine words are the header. Words 3 and 4 hold the total size and stay 0 until the
  // records have been added.
  std::vector<uint16_t> w = {1, 9, 0x300, 0, 0, 0, 5, 0, 0};
  auto record = [&](uint16_t function, std::vector<uint16_t> params) {
    // A record's size is in 16-bit words and counts its own two words and the function word:
    // Rectangle with four parameters is 3 + 4 = 7.
    uint32_t size = static_cast<uint32_t>(3 + params.size());
    w.push_back(static_cast<uint16_t>(size & 0xFFFF));
    w.push_back(static_cast<uint16_t>(size >> 16));
    w.push_back(function);
    w.insert(w.end(), params.begin(), params.end());
  };
  record(0x020B, {0, 0});          // SetWindowOrg (y, x)
  record(0x020C, {100, 100});      // SetWindowExt (y, x)
  record(0x041B, {90, 90, 10, 10});  // Rectangle (bottom, right, top, left)
  record(0x0000, {});
  // Must follow the last record: 9 header words and records of 5, 5, 7 and 3 make 29 words, so the
  // file has 58 bytes.
  w[3] = static_cast<uint16_t>(w.size() & 0xFFFF);
  w[4] = static_cast<uint16_t>(w.size() >> 16);
  std::string s;
  // Words go out low byte first whatever the byte order of the host.
  for (uint16_t v : w) s += char(v & 255), s += char(v >> 8);
  return s;
}

std::string Placeable(const std::string& metafile) {
  std::vector<uint16_t> h = {0xCDD7, 0x9AC6, 0, 0, 0, 100, 100, 1440, 0, 0};
  uint16_t sum = 0;
  // The eleventh word is the XOR of the ten before it, here 0x52B1, as the two 100s cancel out.
  // The header put before the metafile is thus 22 bytes long.
  for (uint16_t v : h) sum ^= v;
  h.push_back(sum);
  std::string s;
  for (uint16_t v : h) s += char(v & 255), s += char(v >> 8);
  return s + metafile;
}
}  // namespace

TEST(DIBCache, OneBlockByPathCapitalsAndSmallLetters) {
  ImageContainer images({{"LOGO.BMP", BitmapFile(200, 100)}});
  CDIBCache* cache = CDIBCache::GetInstance();
  const BITMAPINFO* a = cache->GetDIB("C:\\Plenora\\Run\\logo.bmp");
  ASSERT_NE(a, nullptr);
  // Comparing pointers, not contents, shows that the path and both spellings lead to one cached
  // block rather than to equal copies.
  EXPECT_EQ(cache->GetDIB("LOGO.BMP"), a);
  EXPECT_EQ(cache->GetDIB("logo.bmp"), a);
  EXPECT_EQ(a->bmiHeader.biWidth, 200);
  // The cached block starts at the bitmap header; the 14-byte file header is not counted.
  EXPECT_EQ(cache->GetDIBSize("logo.bmp"), BitmapFile(200, 100).size() - 14);
  EXPECT_EQ(cache->GetDIB("MISSING.BMP"), nullptr);
  EXPECT_EQ(cache->GetDIBSize("MISSING.BMP"), 0u);
}

TEST(DIBCache, InitOverTheRunFolder) {
  ImageContainer images({{"A.BMP", BitmapFile(2, 2)}});
  // Kept because Init puts another cache in its place; the last line of the test makes this one
  // the instance again.
  CDIBCache* mine = CDIBCache::GetInstance();
  CDIBCache::Init(images.folder);
  CDIBCache* made = CDIBCache::GetInstance();
  EXPECT_NE(made, mine);
  EXPECT_NE(made->GetDIB("a.bmp"), nullptr);
  // Deleting the current cache also clears the instance pointer, so GetInstance gives null until
  // the next Init or SetInstance.
  delete made;
  EXPECT_EQ(CDIBCache::GetInstance(), nullptr);
  CDIBCache::Init(images.folder + "/nowhere");
  EXPECT_EQ(CDIBCache::GetInstance()->GetDIB("A.BMP"), nullptr);  // no container: nothing found
  delete CDIBCache::GetInstance();
  CDIBCache::SetInstance(mine);
}

TEST(DIBCache, DibBitsForCoreAndInfoHeaders) {
  // 24 bits, biClrUsed 0: the bits follow the 40-byte header.
  std::string rgb = BitmapFile(3, 2, RGB(1, 2, 3), 24);
  // The header starts 14 bytes into the file, which is not a multiple of four, so the block is
  // copied to an aligned buffer before it is read through a header pointer.
  alignas(4) BYTE copy[200];
  std::memcpy(copy, rgb.data() + 14, rgb.size() - 14);
  auto* h = reinterpret_cast<const BITMAPINFOHEADER*>(copy);
  EXPECT_EQ(DibBits(h) - copy, 40);
  // 8 bits with biClrUsed 16: after 16 colour entries.
  std::string pal = BitmapFile(4, 4, RGB(9, 9, 9), 8, 16);
  std::memcpy(copy, pal.data() + 14, pal.size() - 14);
  // h still points into copy, which now holds the 8-bit block: 40 + 64 = 104.
  EXPECT_EQ(DibBitsOffset(h), 40u + 16 * 4);
  EXPECT_TRUE(CheckPackedDib(copy, pal.size() - 14));
  // 8 bits, biClrUsed 0: 256 entries.
  std::string full = BitmapFile(4, 4, RGB(9, 9, 9), 8, 0);
  // With its 1,024 bytes of colours this block does not fit into copy. A vector of 32-bit words
  // gives the room, rounded up, and the alignment.
  std::vector<uint32_t> big((full.size() + 3) / 4);
  std::memcpy(big.data(), full.data() + 14, full.size() - 14);
  EXPECT_EQ(DibBitsOffset(reinterpret_cast<const BITMAPINFOHEADER*>(big.data())), 40u + 256 * 4);
  // A core header: 2^bitCount three-byte entries.
  alignas(4) BYTE core[12 + 16 * 3 + 8] = {12, 0, 0, 0, 2, 0, 2, 0, 1, 0, 4, 0};
  // 4 bits give 16 entries of three bytes, so the bits start at 60. Two rows of 2 pixels, each
  // padded to 4 bytes, take the last 8 bytes, so the buffer has exactly the size needed.
  EXPECT_EQ(DibBitsOffset(reinterpret_cast<const BITMAPINFOHEADER*>(core)), 12u + 48);
  int w = 0, hh = 0, bpp = 0;
  EXPECT_TRUE(CheckPackedDib(core, sizeof core, &w, &hh, &bpp));
  EXPECT_EQ(w, 2);
  EXPECT_EQ(bpp, 4);
  EXPECT_FALSE(CheckPackedDib(core, sizeof core - 1));  // the last row is cut
  alignas(4) BYTE core24[12 + 8] = {12, 0, 0, 0, 2, 0, 1, 0, 1, 0, 24, 0};
  // A 24-bit core bitmap has no colour table, so the bits follow the 12-byte header at once.
  EXPECT_EQ(DibBitsOffset(reinterpret_cast<const BITMAPINFOHEADER*>(core24)), 12u);
}

TEST(DIBCache, DamagedBlocksGiveNoImage) {
  std::string good = BitmapFile(10, 10);
  std::string cutBits = good.substr(0, good.size() - 1);
  std::string tooManyColours = BitmapFile(4, 4, 0, 8, 16);
  // biClrUsed is at byte 32 of the bitmap header, low byte first: 0x0110 is 272, more than the 256
  // colours that 8 bits can index.
  tooManyColours[14 + 32] = char(0x10), tooManyColours[14 + 33] = char(0x01);  // biClrUsed 272
  std::string hugeUsed = BitmapFile(4, 4, 0, 8, 16);
  // Only the top byte changes, which gives 0x7F000010 entries. At four bytes each they pass 32
  // bits, so a table size worked out in 32 bits would wrap to a smaller number.
  hugeUsed[14 + 35] = char(0x7F);  // biClrUsed near 2^31
  std::string headerSize = good;
  headerSize[14] = char(0xFF), headerSize[15] = char(0xFF);  // a header longer than the block
  std::string huge = good;
  huge[14 + 4] = 0, huge[14 + 5] = 0, huge[14 + 6] = char(0x10);  // width 1 << 20
  std::string notBm = good;
  notBm[0] = 'X';
  // 14 bytes of file header and 6 of the bitmap header: the block ends before the width is
  // complete.
  std::string shortBlock = good.substr(0, 20);
  std::string depth = good;
  depth[14 + 14] = 7;
  ImageContainer images({{"GOOD.BMP", good},
                         {"CUT.BMP", cutBits},
                         {"COLOURS.BMP", tooManyColours},
                         {"USED.BMP", hugeUsed},
                         {"HEADER.BMP", headerSize},
                         {"HUGE.BMP", huge},
                         {"NOTBM.BMP", notBm},
                         {"SHORT.BMP", shortBlock},
                         {"DEPTH.BMP", depth}});
  CDIBCache* cache = CDIBCache::GetInstance();
  // The undamaged image must load, or the refusals below would prove nothing about the damage.
  EXPECT_NE(cache->GetDIB("GOOD.BMP"), nullptr);
  for (const char* name :
       {"CUT.BMP", "COLOURS.BMP", "USED.BMP", "HEADER.BMP", "HUGE.BMP", "NOTBM.BMP", "SHORT.BMP", "DEPTH.BMP"})
    EXPECT_EQ(cache->GetDIB(name), nullptr) << name;
  TwipsDC dc;
  // An item whose image was refused has no size, and drawing it must simply do nothing.
  DBitmapRect item(dc, 0, 0, 0, "CUT.BMP", 0, 0, 0);
  EXPECT_EQ(item.GetDib(), nullptr);
  EXPECT_EQ(item.GetWidth(), 0);
  item.Draw(dc);
}

// A bitmap file of a kilobyte of 8-bit runs declaring 3,588 by 10,500 pixels is refused by the check and by
// the cache, which logs the refusal as it logs every block it cannot show; in proportion, the same runs read.
TEST(DIBCache, RunLengthBombIsRefusedAndLogged) {
  // Builds an 8-bit run-length file with two colours. Despite its name, runs counts bytes, two to
  // a run: 1022 gives 511 runs of 255 pixels, then the pair 0, 1 that ends the bitmap. The file is
  // 62 + 1022 + 2 = 1086 bytes.
  auto rle = [](int32_t w, int32_t h, size_t runs) {
    std::string v(14 + 40 + 8, '\0');
    v[0] = 'B', v[1] = 'M';
    auto put32 = [&](size_t at, uint32_t x) {
      for (int i = 0; i < 4; ++i) v[14 + at + i] = static_cast<char>(x >> (8 * i));
    };
    put32(0, 40), put32(4, static_cast<uint32_t>(w)), put32(8, static_cast<uint32_t>(h));
    v[14 + 12] = 1, v[14 + 14] = 8;
    put32(16, BI_RLE8), put32(20, static_cast<uint32_t>(runs + 2)), put32(32, 2);
    for (size_t i = 0; i < runs / 2; ++i) v += char(255), v += char(1);
    v += '\0', v += char(1);
    return v;
  };
  // Used here for its log. It has to exist before the images are asked for, so that the refusals
  // go to its log.txt.
  PlayerFolder f;
  // Both files have the same 130,305 pixels in runs. The first declares 37,674,000 pixels and the
  // second 255,000, so the declared size alone decides.
  const std::string bomb = rle(3588, 10500, 1022), fair = rle(510, 500, 1022);
  alignas(4) BYTE copy[2048];
  std::memcpy(copy, bomb.data() + 14, bomb.size() - 14);
  EXPECT_FALSE(CheckPackedDib(copy, bomb.size() - 14));
  std::memcpy(copy, fair.data() + 14, fair.size() - 14);
  EXPECT_TRUE(CheckPackedDib(copy, fair.size() - 14));
  // 60 bytes end two short of the colour table's end at 62.
  ImageContainer images({{"BOMB.BMP", bomb}, {"FAIR.BMP", fair}, {"CUT.BMP", fair.substr(0, 60)}});
  CDIBCache* cache = CDIBCache::GetInstance();
  EXPECT_EQ(cache->GetDIB("BOMB.BMP"), nullptr);
  EXPECT_NE(cache->GetDIB("FAIR.BMP"), nullptr);
  EXPECT_EQ(cache->GetDIB("CUT.BMP"), nullptr);
  const std::string log = Slurp(f.path + "/log.txt");
  const std::string line = " is not a bitmap the reports can show (cut short, of an unknown kind, or of a size out of "
                           "proportion to its ";
  EXPECT_NE(log.find("Image: BOMB.BMP" + line + "1086 bytes) and was not read\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Image: CUT.BMP" + line + "60 bytes) and was not read\n"), std::string::npos) << log;
  // An image that loads leaves no line in the log.
  EXPECT_EQ(log.find("FAIR.BMP"), std::string::npos);
}

TEST(BitmapItems, SizedFromTheImage) {
  ImageContainer images({{"PIC.BMP", BitmapFile(200, 100, RGB(0, 0, 255))}});
  TwipsDC dc;
  DBitmapRect w(dc, 0, 0, 3, "pic.bmp", 1440, 0, 0);
  EXPECT_EQ(w.GetWidth(), 1440);
  // With one size given, the other keeps the proportions: 1440 * 100 / 200 = 720 here, and 300 *
  // 200 / 100 = 600 for the width below.
  EXPECT_EQ(w.GetHeight(), 720);
  EXPECT_EQ(w.GetImageWidth(), 200);
  EXPECT_EQ(w.GetImageHeight(), 100);
  DBitmapRect h(dc, 0, 0, 0, "PIC.BMP", 0, 300, 0);
  EXPECT_EQ(h.GetWidth(), 600);
  DBitmapRect natural(dc, 150, -150, 0, "PIC.BMP", 0, 0, 0);
  EXPECT_EQ(natural.GetWidth(), 200 * 15);  // pixels through the DC's twips
  EXPECT_EQ(natural.GetHeight(), 100 * 15);
  natural.Draw(dc);
  // The item reaches from 150 to 3150 across and from -150 to -1650 down, so x 1500 is inside it
  // and x 3300 is still paper.
  EXPECT_EQ(dc.At(1500, -900), RGB(0, 0, 255));
  EXPECT_EQ(dc.At(3300, -900), RGB(255, 255, 255));
  DBitmapRect missing(dc, 0, 0, 0, "NONE.BMP", 500, 400, 0);
  EXPECT_EQ(missing.GetDib(), nullptr);
  // Without an image the sizes asked for are dropped too, so the item takes no room.
  EXPECT_EQ(missing.GetWidth(), 0);
  DBitmapRect copy(natural);
  // A copy points to the same cached block; the pixels are not duplicated.
  EXPECT_EQ(copy.GetDib(), natural.GetDib());
  EXPECT_EQ(copy.GetData(), 0);
  EXPECT_EQ(copy.isA(), kBitmapRect);
}

TEST(BitmapItems, LazyImagesLoadWhenDrawnAndSleep) {
  ImageContainer images({{"A.BMP", BitmapFile(10, 10, RGB(255, 0, 0))}, {"B.BMP", BitmapFile(10, 10, RGB(0, 255, 0))}});
  TwipsDC dc;
  // Both sizes are given, so the item has its full extent before the image has been read.
  DBitmapRect lazy(dc, 150, -150, 0, "A.BMP", 1500, 1500, 1);
  EXPECT_TRUE(lazy.IsLazy());
  EXPECT_TRUE(lazy.IsAsleep());
  EXPECT_EQ(lazy.GetDib(), nullptr);
  EXPECT_EQ(lazy.GetWidth(), 1500);
  lazy.Draw(dc);
  EXPECT_NE(lazy.GetDib(), nullptr);
  EXPECT_FALSE(lazy.IsAsleep());
  EXPECT_EQ(dc.At(900, -900), RGB(255, 0, 0));
  lazy.Sleep();
  EXPECT_EQ(lazy.GetDib(), nullptr);
  EXPECT_TRUE(lazy.IsAsleep());
  // Update shows another image; after sleeping the item wakes with the image it showed last.
  char b[] = "B.BMP";
  EXPECT_NE(lazy.Update(dc, b), nullptr);
  lazy.Sleep();
  lazy.Draw(dc);
  EXPECT_EQ(dc.At(900, -900), RGB(0, 255, 0));
  // The name stays that of the first image although B.BMP is on show, so GetName does not tell
  // which image the item wakes with.
  EXPECT_EQ(lazy.GetName(), "A.BMP");
  char none[] = "NONE.BMP";
  lazy.Update(dc, none);  // not in the cache: the picture stays
  EXPECT_EQ(lazy.GetWidth(), 1500);
  DBitmapRect eager(dc, 0, 0, 0, "A.BMP", 1500, 0, 1);  // lazy needs both sizes
  EXPECT_FALSE(eager.IsLazy());
  EXPECT_NE(eager.GetDib(), nullptr);
  // Sleep leaves an item that is not lazy alone: it keeps its image.
  eager.Sleep();
  EXPECT_NE(eager.GetDib(), nullptr);
}

TEST(SoundItems, IconsAndEmptyFiles) {
  ImageContainer images({{"WAV.BMP", BitmapFile(32, 32)}, {"AVI.BMP", BitmapFile(32, 16)}});
  TwipsDC dc;
  DWavRect wav(dc, 0, 0, 4, "");
  EXPECT_EQ(wav.isA(), kWavRect);
  // The size comes from the icon, 32 pixels at 15 twips, and not from the sound file, which is
  // empty here.
  EXPECT_EQ(wav.GetWidth(), 32 * 15);
  EXPECT_EQ(wav.GetName(), "WAV.BMP");
  wav.Animate(nullptr);  // an empty file does nothing
  DAviRect avi(dc, 0, 0, 0, "");
  EXPECT_EQ(avi.GetHeight(), 16 * 15);
  avi.Animate(nullptr);
  // A media item is given its icon by name. A missing icon leaves it without a picture, and
  // Animate must still cope.
  DMediaRect media(dc, 0, 0, 0, "", "MISSING.BMP");
  EXPECT_EQ(media.GetDib(), nullptr);
  media.Animate(nullptr);
  EXPECT_EQ(DWavRect(wav).GetFile(), "");
}

TEST(MediaItems, ThePlayerGetsTheFileAsItsOneArgument) {
  PlayerFolder f;
  f.SetPlayer(f.path + "/player.sh");
  TwipsDC dc;
  std::string name(200, 'n');
  // The spaces, the semicolon and the $(y) would be split or run if the name passed through a
  // shell. The film need not exist, as the name is handed on without being opened.
  name = f.path + "/a film; rm -rf x $(y) " + name + ".mpg";
  DMediaRect media(dc, 0, 0, 0, name.c_str(), "X.BMP");
  media.Animate(nullptr);
  EXPECT_EQ(f.Played(), "[" + name + "]\n");  // whole, past 128 characters, one argument
}

TEST(MediaItems, APlayerThatCannotStartIsLogged) {
  PlayerFolder f;
  f.SetPlayer(f.path + "/no-such-player");
  TwipsDC dc;
  DMediaRect media(dc, 0, 0, 0, "film.mpg", "X.BMP");
  media.Animate(nullptr);
  // Read without waiting: the failed start must be in the log by the time Animate returns.
  EXPECT_NE(Slurp(f.path + "/log.txt").find("Media player:"), std::string::npos);
  // The same item now logs another message, so the player setting is read at each Animate and not
  // kept from the first.
  f.SetPlayer("");
  media.Animate(nullptr);
  EXPECT_NE(Slurp(f.path + "/log.txt").find("no player is set"), std::string::npos);
}

TEST(VideoItems, OpenPlayAndNotify) {
  PlayerFolder f;
  f.SetPlayer(f.path + "/player.sh");
  std::ofstream(f.path + "/clip.avi") << "x";
  TwipsDC dc;
  DAviRect missing(dc, 0, 0, 0, (f.path + "/none.avi").c_str());
  missing.Animate(nullptr);
  EXPECT_EQ(Slurp(f.path + "/played.txt"), "");  // the open failed: nothing more
  // Sends the open directly, because Animate does not hand back the error code to be checked.
  MCI_OPEN_PARMSA open{};
  open.lpstrDeviceType = "AVIVideo";
  std::string none = f.path + "/none.avi";
  open.lpstrElementName = none.c_str();
  EXPECT_EQ(mciSendCommand(0, MCI_OPEN, MCI_OPEN_TYPE | MCI_OPEN_ELEMENT, reinterpret_cast<DWORD_PTR>(&open)),
            static_cast<MCIERROR>(MCIERR_FILE_NOT_FOUND));
  EXPECT_EQ(mciSendCommand(12345, MCI_PLAY, 0, 0), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));

  // The owner window hears MM_MCINOTIFY when the player has ended, and closes the device then.
  static MCIDEVICEID notified = 0;
  WNDCLASSA wc{};
  wc.lpszClassName = "PlnMciOwner";
  // The lambda captures nothing, so that it converts to a plain window procedure. That is why
  // notified is static: a local variable could not be reached from here.
  wc.lpfnWndProc = [](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
    if (m == MM_MCINOTIFY) {
      notified = static_cast<MCIDEVICEID>(lp);
      EXPECT_EQ(wp, static_cast<WPARAM>(MCI_NOTIFY_SUCCESSFUL));
      // Closing is left to the owner, which does it inside the handler. The second close at the
      // end of the test fails because of this.
      return static_cast<LRESULT>(mciSendCommand(notified, MCI_CLOSE, 0, 0));
    }
    return DefWindowProcA(w, m, wp, lp);
  };
  RegisterClassA(&wc);
  HWND owner = CreateWindowExA(0, "PlnMciOwner", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  DAviRect avi(dc, 0, 0, 0, (f.path + "/clip.avi").c_str());
  avi.Animate(owner);
  EXPECT_EQ(f.Played(), "[" + f.path + "/clip.avi]\n");
  MSG msg;
  // Notifications are delivered only while this thread takes messages from its queue. The loop
  // does so for up to 300 rounds of 10 ms, about three seconds, and stops once the handler has set
  // notified.
  for (int i = 0; i < 300 && !notified; ++i) {
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(notified, 0u);
  EXPECT_EQ(mciSendCommand(notified, MCI_CLOSE, 0, 0), static_cast<MCIERROR>(MCIERR_INVALID_DEVICE_ID));
  DestroyWindow(owner);
}

TEST(MetafileItems, PlaceableAndPlainFiles) {
  PlayerFolder f;
  std::string plain = Metafile();
  std::ofstream(f.path + "/plain.wmf", std::ios::binary) << plain;
  std::ofstream(f.path + "/placed.wmf", std::ios::binary) << Placeable(plain);
  std::string longer = plain;
  // Byte 6 is the low byte of the size in words: 29 becomes 127, which claims 254 bytes in a file
  // of 58.
  longer[6] = char(0x7F);  // a size field beyond the file
  std::ofstream(f.path + "/long.wmf", std::ios::binary) << longer;
  std::ofstream(f.path + "/short.wmf", std::ios::binary) << plain.substr(0, 30);
  // The checksum covers the outer header alone, so that header is valid here and the refusal has
  // to come from the metafile inside.
  std::string placedLonger = Placeable(longer);
  std::ofstream(f.path + "/placedlong.wmf", std::ios::binary) << placedLonger;
  struct Case {
    const char* file;
    bool read;
  } cases[] = {{"plain.wmf", true},      {"placed.wmf", true}, {"long.wmf", false}, {"short.wmf", false},
               {"placedlong.wmf", false}, {"none.wmf", false}};
  for (const Case& c : cases) {
    HMETAFILE mf = DDiskMetafileRect::GetMetaFileA((f.path + "/" + c.file).c_str());
    EXPECT_EQ(mf != nullptr, c.read) << c.file;
    if (mf) {
      // Both readable files give the 58 bytes of the plain metafile, so the 22-byte outer header
      // has been taken off.
      EXPECT_EQ(GetMetaFileBitsEx(mf, 0, nullptr), plain.size()) << c.file;
      // The caller owns the handle that GetMetaFileA returns.
      DeleteMetaFile(mf);
    }
  }
  EXPECT_EQ(DDiskMetafileRect::GetMetaFileA(nullptr), nullptr);

  TwipsDC dc;
  // 100 units over 3000 twips make 30 twips a unit, so unit 10 lands at 1500 + 300 = 1800 and unit
  // 90 at 1500 + 2700 = 4200.
  DDiskMetafileRect item(1500, -1500, 3000, 3000, (f.path + "/placed.wmf").c_str());
  EXPECT_EQ(item.isA(), kRect);
  ASSERT_NE(item.GetMetaFile(), nullptr);
  item.Draw(dc);
  // The rectangle from 10 to 90 of 100 lands from 1800 to 4200 (x) and -1800 to -4200 (y).
  EXPECT_EQ(dc.At(1800 + 15 * 10, -1800), RGB(0, 0, 0));
  EXPECT_EQ(dc.At(1650, -1650), RGB(255, 255, 255));
  EXPECT_EQ(dc.At(3000, -3000), RGB(255, 255, 255));  // inside: the stock brush is white
  DDiskMetafileRect copy(item);
  EXPECT_NE(copy.GetMetaFile(), nullptr);
  // Unlike a copied bitmap item, a copied metafile item has a handle of its own.
  EXPECT_NE(copy.GetMetaFile(), item.GetMetaFile());

  TwipsDC framed;
  DDiskMetafileRect missing(1500, -1500, 3000, 3000, (f.path + "/none.wmf").c_str());
  missing.SetBorder(1);
  missing.Draw(framed);
  EXPECT_EQ(framed.At(3000, -1500), RGB(0, 0, 0));  // the border still shows
  // 4500 is the right edge, 1500 + 3000: the border follows the item's rectangle even when no
  // picture was read.
  EXPECT_EQ(framed.At(4500, -3000), RGB(0, 0, 0));
  EXPECT_EQ(framed.At(3000, -3000), RGB(255, 255, 255));
}

TEST(MetafileItems, ClipBufferCarriesThePicture) {
  PlayerFolder f;
  std::ofstream(f.path + "/plain.wmf", std::ios::binary) << Metafile();
  DDiskMetafileRect item(0, 0, 1000, 1000, (f.path + "/plain.wmf").c_str());
  item.SetBorder(1);
  DBinaryClipBuffer buffer;
  ASSERT_EQ(item.PutInClipBuffer(buffer), 1);
  // Reading has to start from the beginning of what PutInClipBuffer wrote.
  buffer.SetReadPos(0);
  DMetafileRect back(buffer);
  ASSERT_NE(back.GetMetaFile(), nullptr);
  EXPECT_EQ(GetMetaFileBitsEx(back.GetMetaFile(), 0, nullptr), Metafile().size());
  EXPECT_EQ(back.ClipKind(), kMetafileRect);
  // A forged length is refused before anything is allocated for it.
  DBinaryClipBuffer forged;
  // A plain rectangle written first supplies the part that the metafile item reads before its own
  // fields; the two numbers after it stand where those fields are expected.
  DRect(0, 0, 0, 0).PutInClipBuffer(forged);
  forged.Put(0L), forged.Put(0x7FFFFFFFL);
  forged.SetReadPos(0);
  EXPECT_EQ(DMetafileRect(forged).GetMetaFile(), nullptr);
}
