// The user's own files and folders, and the folders an input may name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "TempFolders.h"
#include "win32/files.h"

namespace fs = std::filesystem;

namespace {

// Answers the permission bits together with the set-id and sticky bits. A failed stat gives 07777,
// which no test here expects, so a file that was never made fails its comparison.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 07777;
}

// The most open umask: what the helpers make must not depend on it.
class OpenUmask : public ::testing::Test {
 protected:
  // With no umask bits set, the mode asked for at creation reaches the disk unchanged, so 0600 or
  // 0700 can come only from the helper under test. The umask belongs to the whole process, so the
  // old one is kept for TearDown.
  void SetUp() override { saved_ = ::umask(0); }
  void TearDown() override {
    ::umask(saved_);
    // Grants outlive the fixture object, so without this a folder granted in one test would still
    // answer in the next.
    pln::RevokeGrantedFolders();
  }
  mode_t saved_ = 022;
  pln::test::TempFolder folder_{"plnprivate"};
};

TEST_F(OpenUmask, FilesAndStreamsAreTheUsersOwn) {
  const std::string made = folder_.file("made"), stream = folder_.file("stream"), older = folder_.file("older");
  const int fd = pln::OpenPrivateFile(made, O_WRONLY | O_CREAT | O_EXCL);
  ASSERT_GE(fd, 0);
  ::close(fd);
  // The first pass makes the file and the other two open it again at its end, so three passes
  // leave three lines.
  for (const char* mode : {"w", "ab", "a+"}) {
    std::FILE* f = pln::OpenPrivateStream(stream, mode);
    ASSERT_NE(f, nullptr) << mode;
    EXPECT_EQ(std::fputs("line\n", f), 1) << mode;
    std::fclose(f);
  }
  // The temporary stream closes at the end of the statement, so the file is complete before its
  // mode is read.
  std::ofstream(older) << "made before";  // 0666 under this umask
  ASSERT_EQ(ModeOf(older), 0666u);
  std::FILE* f = pln::OpenPrivateStream(older, "a");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(ModeOf(made), 0600u);
  EXPECT_EQ(ModeOf(stream), 0600u);
  EXPECT_EQ(ModeOf(older), 0600u) << "a file made open before is made the user's own";
  std::ifstream in(stream);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "line\nline\nline\n") << "\"a\" appends";
  f = pln::OpenPrivateStream(stream, "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  EXPECT_EQ(std::filesystem::file_size(stream), 0u) << "\"w\" truncates";
  // The folder "none" does not exist: opening a stream makes no missing parents, unlike
  // MakePrivateFolder.
  EXPECT_EQ(pln::OpenPrivateStream(folder_.file("none/file"), "w"), nullptr);
  // The file is there since the first step, so "x" must refuse it rather than truncate it.
  EXPECT_EQ(pln::OpenPrivateStream(made, "wx"), nullptr) << "exclusive";
}

TEST_F(OpenUmask, FoldersAndTheirMissingParentsAreTheUsersOwn) {
  const std::string deep = folder_.file("a/b/c");
  ASSERT_TRUE(pln::MakePrivateFolder(deep));
  // The parents made on the way are checked too: under this umask, a plain mkdir with mode 0777
  // would leave them open to all.
  for (const std::string& d : {folder_.file("a"), folder_.file("a/b"), deep}) EXPECT_EQ(ModeOf(d), 0700u) << d;
  // A folder that already exists is accepted, but narrowed from 0777 to 0700.
  fs::create_directory(folder_.file("open"));
  ::chmod(folder_.file("open").c_str(), 0777);
  EXPECT_TRUE(pln::MakePrivateFolder(folder_.file("open")));
  EXPECT_EQ(ModeOf(folder_.file("open")), 0700u);
  std::ofstream(folder_.file("file")) << "x";
  // A plain file already has the name, so no folder can be made and the answer is false.
  EXPECT_FALSE(pln::MakePrivateFolder(folder_.file("file")));
}

TEST_F(OpenUmask, APathIsInsideAFolderOnlyOnceResolved) {
  const pln::test::TempFolder outside("plnoutside");
  const std::string root = folder_.path();
  fs::create_directory(root + "/sub");
  fs::create_directory_symlink(outside.path(), root + "/out");
  // The target is never made, so the link cannot be resolved to an existing file; it must be
  // refused all the same.
  fs::create_symlink(outside.file("target"), root + "/dangling");
  fs::create_symlink(root + "/sub", root + "/in");
  // The folder's own name lets a ".." path lead back to the same place: for a root /t/r,
  // /t/r/../r/file is /t/r/file, yet it is refused.
  const std::string leaf = fs::path(root).filename().string();
  // The file itself need not exist, but its folder must: root/file is inside and root/missing/file
  // is not. The root does not count as inside itself.
  struct Case {
    std::string path;
    bool inside;
  } cases[] = {
      {root + "/file", true},
      {root + "/sub/file", true},
      {root + "/./sub/file", true},
      {root + "/in/file", true},  // a link that stays inside
      {root + "/sub", true},
      {root, false},
      {root + "/", false},
      {root + "/../" + leaf + "/file", false},  // a ".." part is never taken
      {root + "/sub/../file", false},
      {root + "/out/file", false},  // a link leading out
      {root + "/dangling", false},  // a link to a file not yet made outside
      {root + "/missing/file", false},
      {outside.file("file"), false},
      {root + "x/file", false},  // a folder whose name begins alike
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(pln::PathInside(c.path, root), c.inside) << c.path;
  // A folder that does not exist holds nothing, even where the path asked about would do for
  // another root.
  EXPECT_FALSE(pln::PathInside(root + "/file", root + "/missing"));
}

TEST_F(OpenUmask, GrantedFoldersAnswerForTheirUse) {
  const pln::test::TempFolder read("plnread"), write("plnwrite");
  EXPECT_FALSE(pln::InGrantedFolder(read.file("f"), pln::FolderUse::Read));
  pln::GrantFolder(read.path(), pln::FolderUse::Read);
  // Takes the path of a file and grants the folder around it. The file out.pdf is never made, and
  // the grant also covers its neighbour "f" below.
  pln::GrantFolderOf(write.file("out.pdf"), pln::FolderUse::Write);
  EXPECT_TRUE(pln::InGrantedFolder(read.file("f"), pln::FolderUse::Read));
  EXPECT_FALSE(pln::InGrantedFolder(read.file("f"), pln::FolderUse::Write));
  EXPECT_TRUE(pln::InGrantedFolder(write.file("f"), pln::FolderUse::Write));
  // A grant to write includes reading, while the grant to read above does not include writing.
  EXPECT_TRUE(pln::InGrantedFolder(write.file("f"), pln::FolderUse::Read));
  EXPECT_FALSE(pln::InGrantedFolder(folder_.file("f"), pln::FolderUse::Read));
  pln::RevokeGrantedFolders();
  EXPECT_FALSE(pln::InGrantedFolder(write.file("f"), pln::FolderUse::Write));
}

}  // namespace
