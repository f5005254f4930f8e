/*
 * Checks the old Windows file calls (_lcreat, OpenFile, _lread and their kin) against real files.
 * Paths go in with backslashes and sometimes in another case, and the results are read back
 * through a plain stream, so a mistake in the tested calls cannot hide itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "win32.h"
#include "TempFolders.h"

namespace {

// GoogleTest builds a new fixture for each test, so each one starts with a new folder holding an
// empty Data.
class FileHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = folder_.path();
    ::mkdir((dir_ + "/Data").c_str(), 0755);
  }
  // Joins with a backslash onto a folder that has forward slashes, so the calls get mixed paths.
  std::string win(const std::string& rest) const { return dir_ + "\\" + rest; }
  std::string read(const std::string& rel) const {
    std::ifstream in(dir_ + "/" + rel, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  pln::test::TempFolder folder_{"plnfile"};
  std::string dir_;
};

TEST_F(FileHandles, CreateWriteSeekReadWithBackslashPaths) {
  HFILE f = _lcreat(win("Data\\Notes.TXT").c_str(), 0);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "hello world", 11), 11u);
  // Origin 0 counts from the start and 2 from the end. The 11 bytes are cut at position 5 to
  // "hello", the end is then 5, and two more bytes make the 7 read back below.
  EXPECT_EQ(_llseek(f, 5, 0), 5);
  EXPECT_EQ(_lwrite(f, "", 0), 0u);  // cuts the file at the position
  EXPECT_EQ(_llseek(f, 0, 2), 5);
  EXPECT_EQ(_hwrite(f, "!!", 2), 2);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(read("Data/Notes.TXT"), "hello!!");

  // Found without regard to case; reads stop at the end.
  OFSTRUCT of;
  f = OpenFile(win("data\\notes.txt").c_str(), &of, OF_READ);
  ASSERT_NE(f, HFILE_ERROR);
  // The path comes back with the spelling on disk, not the one asked for.
  EXPECT_EQ(std::string(of.szPathName), dir_ + "/Data/Notes.TXT");
  char buf[16] = {};
  EXPECT_EQ(_lread(f, buf, sizeof buf), 7u);
  EXPECT_STREQ(buf, "hello!!");
  EXPECT_EQ(_lwrite(f, "x", 1), static_cast<UINT>(HFILE_ERROR));  // opened for reading only
  // 7 is not one of the origins 0, 1 and 2, so the seek is refused.
  EXPECT_EQ(_llseek(f, 0, 7), HFILE_ERROR);
  EXPECT_EQ(_lclose(f), 0);
  EXPECT_EQ(_lclose(f), HFILE_ERROR);
}

TEST_F(FileHandles, OpenFileStyles) {
  OFSTRUCT of;
  std::string name = win("Data\\a.dat");
  EXPECT_EQ(OpenFile(name.c_str(), &of, OF_EXIST), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(OpenFile(win("Missing\\a.dat").c_str(), &of, OF_READ), HFILE_ERROR);
  EXPECT_EQ(OpenFile(win("Data").c_str(), &of, OF_READ), HFILE_ERROR);  // a folder is no file

  HFILE f = OpenFile(name.c_str(), &of, OF_CREATE | OF_WRITE);
  ASSERT_NE(f, HFILE_ERROR);
  EXPECT_EQ(_lwrite(f, "abc", 3), 3u);
  _lclose(f);
  f = OpenFile(name.c_str(), &of, OF_CREATE | OF_WRITE);  // empties an existing file
  ASSERT_NE(f, HFILE_ERROR);
  _lclose(f);
  EXPECT_EQ(read("Data/a.dat"), "");

  EXPECT_EQ(OpenFile(name.c_str(), &of, OF_EXIST), TRUE);
  // OF_PARSE just fills in the path, so the file need not exist. The drive letter goes and the
  // backslashes turn into slashes.
  EXPECT_EQ(OpenFile("C:\\x\\y.txt", &of, OF_PARSE), 0);
  EXPECT_STREQ(of.szPathName, "/x/y.txt");
  EXPECT_EQ(OpenFile(name.c_str(), &of, OF_DELETE), TRUE);
  // The file went with the first delete, so the second finds nothing.
  EXPECT_EQ(OpenFile(name.c_str(), &of, OF_DELETE), HFILE_ERROR);
  EXPECT_EQ(of.nErrCode, ERROR_FILE_NOT_FOUND);
}

}  // namespace
