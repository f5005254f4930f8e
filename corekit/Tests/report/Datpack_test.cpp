// datpack: packing files and image sources into containers, listing them as the caches read them, refusing bad
// input; and the sample run folder's containers.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "DBitmapRect.h"
#include "DIBCache.h"
#include "ItemFixtures.h"
#include "ReportCache.h"
#include "TempFolders.h"

namespace {
// Runs the packing tool as a child process and checks its exit status and output, then opens the
// containers it wrote through the report and image caches. Each test writes its input files into a
// temporary folder, passes their paths on the command line, and compares the listing or the
// message that comes back. The last test reads the containers of the sample run folder instead.
// The tool has finished by the time a test looks at its files, because the helper waits for it.
struct ToolRun {
  int status;
  // Normal output and error messages together, in the order they arrived.
  std::string out;
};

// The arguments go to the shell as they are, without quotes, so paths in them must not contain
// spaces or characters special to the shell.
ToolRun Datpack(const std::string& args) {
  std::string command = std::string(PLN_DATPACK) + " " + args + " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string out;
  std::array<char, 512> buf;
  while (pipe && fgets(buf.data(), buf.size(), pipe.get())) out += buf.data();
  // The pipe is released from its owner before it is closed, or the deleter would close it a
  // second time. pclose also waits for the tool to end and gives its status.
  int status = pipe ? pclose(pipe.release()) : -1;
  return ToolRun{WEXITSTATUS(status), out};
}

class Folder {
 public:
  Folder() : path(temp.path()) {}
  // Creates the folders on the way to the file, so a name may contain a subfolder. The stream is a
  // temporary and closes at the end of its statement, so the file is complete when its path is
  // returned.
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(path + "/" + name).parent_path());
    std::ofstream(path + "/" + name, std::ios::binary) << bytes;
    return path + "/" + name;
  }
  // Must stay declared before path: members are initialised in this order, and path is taken from
  // temp.
  pln::test::TempFolder temp{"plndat"};
  std::string path;
};

// Each letter in the rows is one pixel and stands for a palette colour written as red, green,
// blue. The top row comes first, the reverse of the order in the packed bitmap.
const char kPixmap[] =
    "# a 3 x 2 test picture\n"
    "bitmap 3 2 24\n"
    "palette\n"
    "r FF0000\n"
    "w FFFFFF\n"
    "rows\n"
    "rwr\n"
    "wrw\n";
}  // namespace

TEST(Datpack, PacksFilesAndPixelMapsAndListsThem) {
  Folder f;
  std::string bmp = BitmapFile(5, 4, RGB(0, 0, 255), 8, 16);
  std::string a = f.Write("one/Cover.rpt", "Cover ~name\n");
  std::string b = f.Write("two/pic.bmp", bmp);
  std::string c = f.Write("mark.pix", kPixmap);
  // The name already has .BMP before .pix, so it becomes ICON.BMP and not ICON.BMP.BMP.
  std::string d = f.Write("Icon.BMP.pix", kPixmap);
  // Thirteen bytes that begin like a bitmap but have no header: packed all the same, and marked as
  // damaged only in the listing.
  std::string bad = f.Write("fake.bmp", "BM not really");
  std::string out = f.path + "/out.dat";
  ToolRun r = Datpack(out + " " + a + " " + b + " " + c + " " + d + " " + bad);
  ASSERT_EQ(r.status, 0) << r.out;
  ToolRun l = Datpack("-l " + out);
  ASSERT_EQ(l.status, 0) << l.out;
  // 3 x 2 at 24 bits: rows of 12 bytes.
  size_t pixSize = 14 + 40 + 2 * 12;
  // Names are stored in capitals without their folder. For an image the size is followed by width,
  // height, bits per pixel and the length of header and colour table: 40 + 16 colours * 4 = 104
  // for the 8-bit picture, 40 alone at 24 bits.
  EXPECT_EQ(l.out, "COVER.RPT 12\nPIC.BMP " + std::to_string(bmp.size()) + " 5 4 8 104\nMARK.BMP " +
                       std::to_string(pixSize) + " 3 2 24 40\nICON.BMP " + std::to_string(pixSize) +
                       " 3 2 24 40\nFAKE.BMP 13 damaged\n");
  // The caches read what was packed.
  CReportCache reports(out);
  ASSERT_NE(reports.GetReport("cover.rpt"), nullptr);
  EXPECT_STREQ(reports.GetReport("COVER.RPT"), "Cover ~name\n");
  CDIBCache images(out);
  const BITMAPINFO* mark = images.GetDIB("MARK.BMP");
  ASSERT_NE(mark, nullptr);
  const BYTE* bits = DibBits(&mark->bmiHeader);
  // The bottom row first: white red white, then red white red; blue, green, red bytes.
  EXPECT_EQ(bits[0], 255);
  EXPECT_EQ(bits[3], 0);
  EXPECT_EQ(bits[5], 255);
  // The second row starts at byte 12, as its 9 bytes of pixels are padded to a multiple of 4.
  EXPECT_EQ(bits[12 + 2], 255);
  EXPECT_EQ(bits[12 + 0], 0);
  CDIBCache picture(out);
  // The cache hands out the image without its 14-byte file header, so the comparison starts after
  // it.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(picture.GetDIB("pic.bmp")), bmp.size() - 14), bmp.substr(14));
}

TEST(Datpack, BadInputWritesNoContainer) {
  Folder f;
  std::string good = f.Write("a.rpt", "x");
  // Where a good file comes first, the error turns up only after some input was acceptable. In
  // p.pix the bad character is in the last of six lines: bitmap, palette, r, rows, rr, rx.
  struct Case {
    std::string files, says;
  } cases[] = {
      {good + " " + f.path + "/missing.rpt", "cannot read " + f.path + "/missing.rpt"},
      {good + " " + f.Write("sub/A.RPT", "y"), "would both be A.RPT"},
      {f.Write("p.pix", "bitmap 2 2 24\npalette\nr FF0000\nrows\nrr\nrx\n"), "line 6: character 'x' is not in the palette"},
      {f.Write("q.pix", "bitmap 2 2 24\npalette\nr FF0000\nrows\nrr\n"), "too few rows"},
      {f.Write("c.pix", "cursor 1 1\nfill 000000\n"), "not a bitmap"},
      {f.Write("w.pix", "bitmap 0 2 24\n"), "bad size"},
  };
  for (const Case& c : cases) {
    std::string out = f.path + "/out.dat";
    ToolRun r = Datpack(out + " " + c.files);
    EXPECT_EQ(r.status, 1) << c.files;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // Not even a partly written container may remain.
    EXPECT_FALSE(std::filesystem::exists(out)) << c.files;
  }
  // An existing container is left as it was.
  std::string kept = f.Write("kept.dat", "old");
  EXPECT_EQ(Datpack(kept + " " + f.path + "/missing.rpt").status, 1);
  std::ifstream in(kept);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "old");
  ToolRun l = Datpack("-l " + kept);
  // The text "old" is no container, so listing it is an error with status 1. Status 2 below is for
  // a call without arguments.
  EXPECT_EQ(l.status, 1);
  EXPECT_NE(l.out.find("datpack:"), std::string::npos);
  EXPECT_EQ(Datpack("").status, 2);
}

TEST(Datpack, TheSampleRunFolderHoldsBothContainers) {
  std::string run = std::string(PLN_SAMPLE_BUILD) + "/run";
  EXPECT_TRUE(std::filesystem::exists(run + "/BASIC.TYP"));
  ToolRun l = Datpack("-l " + run + "/images.dat");
  ASSERT_EQ(l.status, 0) << l.out;
  // The blank after each name makes sure the whole name is matched, up to its end.
  for (const char* name : {"WAV.BMP ", "AVI.BMP ", "LOGO.BMP "}) EXPECT_NE(l.out.find(name), std::string::npos) << name;
  EXPECT_EQ(l.out.find("damaged"), std::string::npos);
  EXPECT_EQ(Datpack("-l " + run + "/reports.dat").status, 0);
  // The folder has to be given before GetInstance is called.
  CDIBCache::Init(run);
  CDIBCache* cache = CDIBCache::GetInstance();
  TwipsDC dc;
  DWavRect wav(dc, 0, 0, 0, "x.wav");
  // The item takes its width from its picture: 32 pixels at 15 twips each, 1440 twips to the inch
  // at 96 dots.
  EXPECT_EQ(wav.GetWidth(), 32 * 15);
  delete cache;
}
