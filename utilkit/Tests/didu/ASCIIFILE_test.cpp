/*
 * Runs the ASCIIFILE reader and writer on real files and compares the results with the exact
 * bytes. The fixture prepares and inspects files in a temporary folder without going through the
 * library, while its lines() runs a complete read loop. Mode 0 opens for reading and mode 1
 * creates or empties a file for writing. Both directions work through a buffer of 4096 bytes,
 * which explains the lengths chosen around that number. Messages are collected by HeadlessBoxes
 * and compared by the tests that provoke them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

#include "ASCIIFILE.h"
#include "TempFolder.h"
#include "win32/msgbox.h"

namespace {

class AsciiFile : public ::testing::Test {
 protected:
  void SetUp() override { pln::HeadlessBoxes().Clear(); }
  std::string path(const std::string& name) const { return dir_.file(name); }
  std::string read(const std::string& name) const { return dir_.read(name); }
  void write(const std::string& name, const std::string& text) const { dir_.write(name, text); }
  // Asks the file system, so it shows what has reached the file while the writer still holds the
  // rest in its buffer.
  long size(const std::string& name) const {
    struct stat st;
    return ::stat(path(name).c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
  }
  // Every line, read as the callers do: a line, then the end test.
  std::vector<std::string> lines(const std::string& bytes, DWORD room = 260) const {
    write("in.txt", bytes);
    HASCIIFILE f = ASCIIFILE_Open(path("in.txt").c_str(), 0);
    // EXPECT because ASSERT cannot be used in a function that returns a value.
    EXPECT_NE(f, nullptr);
    std::vector<std::string> out;
    std::vector<char> line(room);
    // Reading before testing for the end makes an empty file yield one empty line. The limit of
    // 100 lines ends the loop if the end is never reported.
    do {
      ASCIIFILE_ReadLine(f, line.data(), room);
      out.emplace_back(line.data());
    } while (!ASCIIFILE_AtEnd(f) && out.size() < 100);
    ASCIIFILE_Close(f);
    return out;
  }
  TempFolder dir_;
};

using Lines = std::vector<std::string>;

TEST_F(AsciiFile, ReadsPrintableLines) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"A\tB\r\nC", {"AB", "C"}},
      {"a\n\nb", {"a", "b"}},  // the LF right after a line end is part of it
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\rb\r\n", {"a", "b"}},
      {"last\r\n", {"last"}},
      {"Fr\xe9quence \x01\x7f!", {"Fr\xe9quence !"}},  // accented letters stay, control characters go
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines(c.bytes), c.lines) << c.bytes;
}

TEST_F(AsciiFile, LineEndsAcrossTheBuffer) {
  std::string first(4095, 'a');
  EXPECT_TRUE(lines(first + "\r\nb", 6000) == (Lines{first, "b"}));  // CR is byte 4096, LF starts the next buffer
  EXPECT_TRUE(lines(first + "\n\nb", 6000) == (Lines{first, "b"}));
  // Longer than the buffer, so the line's own text is joined from two fills.
  std::string across(5000, 'c');
  EXPECT_TRUE(lines(across + "\r\nd", 6000) == (Lines{across, "d"}));
}

TEST_F(AsciiFile, LongLinesNeverPassTheRoom) {
  std::string longLine(10000, 'x');
  write("in.txt", "short\r\n" + longLine + "\r\nafter");
  HASCIIFILE f = ASCIIFILE_Open(path("in.txt").c_str(), 0);
  ASSERT_NE(f, nullptr);
  // The '#' filling shows whether anything is written beyond the 256 bytes the reader is told
  // about.
  std::vector<char> room(300, '#');
  EXPECT_EQ(ASCIIFILE_ReadLine(f, room.data(), 256), 5u);
  EXPECT_EQ(ASCIIFILE_ReadLine(f, room.data(), 256), 10000u);  // cut: the length tells
  // 255 characters and the closing zero fill the room.
  EXPECT_EQ(std::string(room.data()), std::string(255, 'x'));
  EXPECT_EQ(room[256], '#');
  // The rest of the cut line was skipped, so this read starts at the next line.
  EXPECT_EQ(ASCIIFILE_ReadLine(f, room.data(), 256), 5u);
  EXPECT_STREQ(room.data(), "after");
  EXPECT_TRUE(ASCIIFILE_AtEnd(f));
  EXPECT_EQ(ASCIIFILE_ReadLine(f, room.data(), 256), 0u);
  EXPECT_STREQ(room.data(), "");
  ASCIIFILE_Close(f);
}

TEST_F(AsciiFile, OpenFailures) {
  struct Case {
    std::string path;
    INT mode;
    std::vector<std::string> boxes;
  } cases[] = {
      {path("missing.txt"), 0, {"Error: Opening ASCII File", path("missing.txt")}},
      {path("no/folder.txt"), 1, {}},  // the caller reports a failed create
      {path("x.txt"), 2, {"ASCIIFILE_Open - Invalid I/O Mode."}},
  };
  for (const Case& c : cases) {
    // Boxes pile up, so each case must start from none.
    pln::HeadlessBoxes().Clear();
    EXPECT_EQ(ASCIIFILE_Open(c.path.c_str(), c.mode), nullptr);
    std::vector<std::string> shown;
    for (const auto& box : pln::HeadlessBoxes().Shown()) {
      EXPECT_EQ(box.caption, "Debug Message");
      shown.push_back(box.text);
    }
    EXPECT_EQ(shown, c.boxes) << c.path;
  }
}

TEST_F(AsciiFile, WritesThroughTheBuffer) {
  write("out.txt", "old content that is longer");
  HASCIIFILE f = ASCIIFILE_Open(path("out.txt").c_str(), 1);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(size("out.txt"), 0);  // emptied
  std::string text(5000, 'w');
  // 4096 of the 5000 bytes go out as a full buffer; 904 wait.
  ASCIIFILE_Write(f, text.c_str());
  ASCIIFILE_Write(f, nullptr);
  ASCIIFILE_WriteLine(f, nullptr);  // not even the line end
  ASCIIFILE_WriteLine(f, "");
  // The line end joined the waiting bytes: 904 + 2, written only by the flush, which makes 5002.
  EXPECT_EQ(size("out.txt"), 4096);
  ASCIIFILE_Flush(f);
  EXPECT_EQ(size("out.txt"), 5002);
  ASCIIFILE_WriteLine(f, "end");
  // Closing writes the five bytes still in the buffer.
  ASCIIFILE_Close(f);
  EXPECT_EQ(read("out.txt"), text + "\r\nend\r\n");
}

TEST_F(AsciiFile, WriteFailuresAreReportedAndWritingGoesOn) {
  HASCIIFILE f = ASCIIFILE_Open("/dev/full", 1);  // every write fails: the device is full
  ASSERT_NE(f, nullptr);
  // The full buffer fails here and the remaining 904 bytes fail at the close. Each failure shows
  // two boxes, the message and the path.
  ASCIIFILE_Write(f, std::string(5000, 'w').c_str());
  ASCIIFILE_Close(f);
  std::vector<std::string> shown;
  for (const auto& box : pln::HeadlessBoxes().Shown()) shown.push_back(box.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"Error:Writing File", "/dev/full", "Error:Writing File", "/dev/full"}));
}

TEST_F(AsciiFile, FileSizeKeepsThePosition) {
  write("in.txt", "0123456789");
  OFSTRUCT of;
  HFILE h = OpenFile(path("in.txt").c_str(), &of, OF_READ);
  ASSERT_NE(h, HFILE_ERROR);
  _llseek(h, 3, 0);
  EXPECT_EQ(ASCIIFILE_FileSize(h), 10u);
  // A move of 0 from the current position only reports it.
  EXPECT_EQ(_llseek(h, 0, 1), 3);
  _lclose(h);
}

}  // namespace
