// Message files byte for byte, read back and refused; the trace's records and levels.
#include <sys/stat.h>

#include <filesystem>

#include "Clock.h"
#include "LinkKit.h"
#include "MessageMngr.h"

using namespace msgtest;

namespace {

std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)}; }

// The bytes of a message file as its layout gives them, built here field by field.
std::string FileBytes(const std::string& appl, const std::string& vers, const std::string& type,
                      const std::string& ref, const std::vector<std::tuple<char, std::string, unsigned>>& blocks) {
  auto field = [](const std::string& text, size_t n) {
    std::string f = text;
    f.resize(n, '\0');
    return f;
  };
  std::string out = field(appl, 9) + field(vers, 5) + field(type, 5) + field(ref, 17) + Le16(0) + Le16(0);
  out += Le16(static_cast<unsigned>(blocks.size()));
  for (const auto& [kind, text, recorded] : blocks) out += std::string(1, kind) + Le16(text.size()) + Le16(recorded) + text;
  return out;
}

class Files : public ::testing::Test {
 protected:
  Installation inst;
  CMessageMngr mngr;
  int Message(const std::vector<std::string>& blocks) { return NewMessage(mngr, "Q001", "REF-1", blocks); }
  std::string Path(const char* name) const { return inst.Path() + "/" + name; }
};

TEST_F(Files, AMessageIsWrittenByteForByteAndAppended) {
  const int id = Message({"first", std::string("cut\0here", 8)});
  ASSERT_TRUE(mngr.Serialize(id, Path("q.anp").c_str()));
  const std::string one = FileBytes("PLENORA", "1.00", "Q001", "REF-1", {{'B', "first", 5}, {'B', "cut", 8}});
  EXPECT_EQ(ReadFile(Path("q.anp")), one);
  // Written again, the message appends its buffers to its blocks once more: four blocks this time.
  ASSERT_TRUE(mngr.Serialize(id, Path("q.anp").c_str()));
  const std::string two = FileBytes("PLENORA", "1.00", "Q001", "REF-1",
                                    {{'B', "first", 5}, {'B', "cut", 8}, {'B', "first", 5}, {'B', "cut", 8}});
  EXPECT_EQ(ReadFile(Path("q.anp")), one + two);
  // Read back, the first message of the file is the one taken.
  const int in = mngr.Create("Q001", true);
  ASSERT_TRUE(mngr.UnSerialize(in, Path("q.anp").c_str()));
  EXPECT_STREQ(mngr.getMessageRefNum(in), "REF-1");
  LONGVOID* header = mngr.getMessageIdHeader(in);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(std::string(header->data, static_cast<size_t>(header->length)),
            std::string("0\0Q001\0PLENORA\0" "1.00\0REF-1\0NN", 28) + std::string(4, '\0'));
}

TEST_F(Files, FilesThatDoNotReadAreRefusedWhole) {
  const std::string good = FileBytes("PLENORA", "1.00", "Q001", "REF-1", {{'B', "block", 5}});
  const std::string outside = FileBytes("PLENORA", "1.00", "Q001", "REF-1", {{'F', "/etc/passwd", 11}});
  struct Case {
    const char* what;
    std::string bytes;
    bool reads;
    int blocks;
  };
  const Case cases[] = {
      {"a good file", good, true, 1},
      {"cut in its last block", good.substr(0, good.size() - 1), false, 1},
      {"cut in its header", good.substr(0, 30), false, 1},
      {"a block of no known type", FileBytes("A", "1", "Q001", "R", {{'Z', "x", 1}}), false, 1},
      {"a zero block count: the header only", FileBytes("APP", "2.00", "Q001", "R", {}), false, 0},
      {"a file block outside the temporary folder", outside, false, 1},
  };
  for (const Case& k : cases) {
    std::ofstream(Path("in.anp"), std::ios::binary | std::ios::trunc) << k.bytes;
    const int id = Message({"kept"});
    mngr.Serialize(id, Path("scratch.anp").c_str());  // the message holds one block before it reads
    EXPECT_EQ(mngr.UnSerialize(id, Path("in.anp").c_str()), k.reads) << k.what;
    mngr.Detach(id);
  }
  // A file block inside the temporary folder (the data folder here) reads.
  std::ofstream(inst.Data() + "block.txt") << "file";
  std::ofstream(Path("in.anp"), std::ios::binary | std::ios::trunc)
      << FileBytes("P", "1", "Q001", "R", {{'F', inst.Data() + "block.txt", 1}});
  EXPECT_TRUE(mngr.UnSerialize(Message({}), Path("in.anp").c_str()));
}

TEST_F(Files, ABlockPastSixteenBitsIsRefusedNotWrapped) {
  for (const size_t size : {size_t{65535}, size_t{65536}}) {
    const int id = Message({std::string(size, 'a')});
    std::filesystem::remove(Path("big.anp"));
    EXPECT_EQ(mngr.Serialize(id, Path("big.anp").c_str()), size <= 65535) << size;
    EXPECT_EQ(std::filesystem::exists(Path("big.anp")), size <= 65535) << size;
  }
}

TEST_F(Files, WithoutANameTheFilesAreTheDataFolders) {
  const int id = Message({"default"});
  ASSERT_TRUE(mngr.Serialize(id, nullptr));
  EXPECT_TRUE(std::filesystem::exists(inst.Data() + "quote.anp"));
  std::filesystem::copy_file(inst.Data() + "quote.anp", inst.Data() + "QuotMess.log");
  EXPECT_TRUE(mngr.UnSerialize(mngr.Create("Q001", true), nullptr));
}

class Tracing : public ::testing::Test {
 protected:
  void SetUp() override { pln::SetClock(pln::LocalInstant(2014, 3, 5, 9, 7, 2), false); }
  void TearDown() override {
    setXOVTrace(0, nullptr);
    pln::ResetClock();
  }
  Installation inst;
};

TEST_F(Tracing, ARecordIsItsStepLineAndItsText) {
  std::string file = inst.Path() + "/t.log";
  setXOVTrace(1, file.data());
  xov::SetStep(xov::kReceive);
  xov::Trace("Successfully");
  xov::SetStep(xov::kFreeReply);
  xov::Trace("x", 1);
  // The time right-aligned in 22, the step in 2, its name in 20, then 5 and 15 blanks (two empty fields).
  auto record = [](const char* step, const std::string& name, const std::string& text) {
    return "\x0B\x08" + std::string(3, ' ') + "05/03/2014 09:07:02 " + step + " " + std::string(20 - name.size(), ' ') +
           name + std::string(1 + 5 + 2 + 15, ' ') + text;
  };
  EXPECT_EQ(ReadFile(file), record(" 3", "Receive", "Successfully") + record(" 6", "Free Reply", "x"));
}

// The trace holds the blocks with client names: its file is the user's own whatever the umask.
TEST_F(Tracing, TheTraceFileIsTheUsersOwn) {
  const std::string file = inst.Path() + "/t.log";
  const mode_t saved = ::umask(0);
  setXOVTrace(1, const_cast<char*>(file.c_str()));
  xov::Trace("Tremblay");
  ::umask(saved);
  EXPECT_EQ(std::filesystem::status(file).permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Tracing, LevelsChooseTheBlocksTraced) {
  struct Case {
    int level;
    bool sent, received;
  } cases[] = {{0, false, false}, {1, true, true}, {2, true, false}, {3, false, true}, {7, true, true}};
  for (const Case& k : cases) {
    std::string file = inst.Path() + "/level" + std::to_string(k.level) + ".log";
    setXOVTrace(k.level, file.data());
    EXPECT_EQ(xov::TracingSent(), k.sent) << k.level;
    EXPECT_EQ(xov::TracingReceived(), k.received) << k.level;
    xov::Trace("step");
    EXPECT_EQ(std::filesystem::exists(file), k.level != 0) << k.level;
  }
  // Without a name the trace is the data folder's cxovcom.log, never the current folder's.
  setXOVTrace(1, nullptr);
  xov::Trace("step");
  EXPECT_TRUE(std::filesystem::exists(inst.Data() + "cxovcom.log"));
}

}  // namespace
