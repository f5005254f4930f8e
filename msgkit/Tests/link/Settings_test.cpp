// Every check of mi_xov.ini with its error code, and the user id.
#include "LinkKit.h"
#include "Mi_xov.h"

using namespace msgtest;

namespace {

enum class Part { kGeneral, kManager, kType };

// One row of the table: the code expected, which reader to run, and the from/to text pairs handed
// to Settings(). An empty list of changes runs the reader on the unaltered settings.
struct Case {
  int code;
  Part part;
  const char* type;  // the section a type check reads
  // Type sections share key names such as Sync and CompressData, so several from-texts carry
  // neighbouring lines or a section header to pin down the place meant.
  std::vector<std::pair<std::string, std::string>> changes;
};

// Runs one reader into a fresh struct and returns its code. The values read are dropped, so a
// reader that returns 0 with wrong values would still pass here. The type matters only for kType.
int Check(const Case& k) {
  switch (k.part) {
    case Part::kGeneral: {
      xov::GeneralSettings g;
      return xov::ReadGeneralSettings(g);
    }
    case Part::kManager: {
      xov::QueueManagerSettings q;
      return xov::ReadQueueManagerSettings(q);
    }
    case Part::kType: {
      xov::TypeSettings t;
      return xov::ReadTypeSettings(k.type, t);
    }
  }
  // Reached only if part holds none of the three values. No row expects -1, so such a row would
  // fail.
  return -1;
}

const std::string kLong245(245, 'x');
// One character more than the 48 that MQ allows in a queue manager name. Too long gives 75, while
// a missing MQMANAGER gives 4.
const std::string kLong49(49, 'q');

TEST(Settings, EachCheckFailsWithItsOwnCode) {
  // The complete set that MQSETENV=Y needs. The rows for 76 to 81 build it up a key at a time, and
  // each stops at the next absent key: with MQCCSID alone the code is 77, and adding the empty
  // MQDATA= moves it on to 78, so that key must be present but may be empty.
  const std::string envOn = "MQSETENV=Y\nMQCCSID=819\nMQDATA=\nMQCHLLIB=lib\nMQCHLTAB=tab\nMQPATH=path";
  const Case cases[] = {
      {0, Part::kGeneral, "", {}},
      {0, Part::kManager, "", {}},
      {0, Part::kManager, "", {{"MQSETENV=N", envOn}}},
      {0, Part::kType, "Q001", {}},
      {0, Part::kType, "Q101", {}},
      {3, Part::kGeneral, "", {{"TempFileDir=", "TempFileDir=c:\\xov\\temp"}}},
      {3, Part::kGeneral, "", {{"TempFileDir=", ""}}},
      {6, Part::kGeneral, "", {{"TokenValidTime=8", ""}}},
      {7, Part::kGeneral, "", {{"TokenValidTime=8", "TokenValidTime=0"}}},
      {7, Part::kGeneral, "", {{"TokenValidTime=8", "TokenValidTime=X"}}},
      {7, Part::kGeneral, "", {{"TokenValidTime=8", "TokenValidTime=100"}}},
      {73, Part::kGeneral, "", {{"XOVPATH=c:\\xov\\", ""}}},
      {73, Part::kGeneral, "", {{"XOVPATH=c:\\xov\\", "XOVPATH=" + kLong245}}},
      {4, Part::kManager, "", {{"MQMANAGER=XOV", ""}}},
      {75, Part::kManager, "", {{"MQMANAGER=XOV", "MQMANAGER=" + kLong49}}},
      {74, Part::kManager, "", {{"MQSETENV=N", "MQSETENV=yes"}}},
      {76, Part::kManager, "", {{"MQSETENV=N", "MQSETENV=Y"}}},
      {77, Part::kManager, "", {{"MQSETENV=N", "MQSETENV=Y\nMQCCSID=819"}}},
      {78, Part::kManager, "", {{"MQSETENV=N", "MQSETENV=Y\nMQCCSID=819\nMQDATA="}}},
      {79, Part::kManager, "", {{"MQSETENV=N", "MQSETENV=Y\nMQCCSID=819\nMQDATA=\nMQCHLLIB=lib"}}},
      {81, Part::kManager, "", {{"MQSETENV=N", "MQSETENV=Y\nMQCCSID=819\nMQDATA=\nMQCHLLIB=lib\nMQCHLTAB=tab"}}},
      {8, Part::kType, "Q001", {{"[Q001]\nMsgType=Q", "[Q001]\nMsgType=X"}}},
      {8, Part::kType, "Q777", {}},
      {9, Part::kType, "Q001", {{"[Q001]\nMsgType=Q\nCompressData=N", "[Q001]\nMsgType=Q"}}},
      {10, Part::kType, "Q001", {{"CompressData=N\nQueue=XOV.REQUEST\nReplyQueue=XOV.REPLY\nSync=S\nPutExpiryTime=6000",
                                  "CompressData=N\nReplyQueue=XOV.REPLY\nSync=S\nPutExpiryTime=6000"}}},
      {11, Part::kType, "Q001", {{"Queue=XOV.REQUEST\nReplyQueue=XOV.REPLY\nSync=S\nPutExpiryTime=6000",
                                  "Queue=XOV.REQUEST\nSync=S\nPutExpiryTime=6000"}}},
      {12, Part::kType, "Q001", {{"Sync=S\nPutExpiryTime=6000", "Sync=B\nPutExpiryTime=6000"}}},
      {13, Part::kType, "Q101", {{"GetWaitInterval=10\nConvInd=N\n\n[Q009]", "GetWaitInterval=1s\nConvInd=N\n\n[Q009]"}}},
      {14, Part::kType, "Q001", {{"PutExpiryTime=6000", "PutExpiryTime=12345678"}}},
      {14, Part::kType, "Q001", {{"PutExpiryTime=6000", "PutExpiryTime=-5"}}},
      {15, Part::kType, "Q001", {{"PutExpiryTime=6000\nAuthInd=Y", "PutExpiryTime=6000\nAuthInd=y"}}},
      {16, Part::kType, "Q001", {{"AuthInd=Y\nPersistentInd=Y", "AuthInd=Y\nPersistentInd=1"}}},
      {17, Part::kType, "Q001", {{"AuthInd=Y\nPersistentInd=Y\nConvInd=N", "AuthInd=Y\nPersistentInd=Y"}}},
      {18, Part::kType, "D001", {{"[Q010]", "[D001]\nMsgType=D\nCompressData=N\nQueue=XOV.DATA\nSync=A\n"
                                             "PutExpiryTime=U\nAuthInd=N\nPersistentInd=N\nConvInd=N\n\n[Q010]"}}},
  };
  for (const Case& k : cases) {
    std::string label;
    for (const auto& [from, to] : k.changes) label += "[" + from + " -> " + to + "]";
    // Built before Check, which is given no path, and kept until the row ends. Each row has its
    // own, so one row's changes don't reach the next.
    Installation inst(Settings(k.changes));
    EXPECT_EQ(Check(k), k.code) << label;
  }
}

TEST(Settings, TheUserIdIsEightLowerCaseCharactersOrNothing) {
  // Longer names are cut at eight characters and shorter ones padded with spaces: "ab" gains six.
  // Empty and unset both give an empty id, not eight spaces.
  const std::pair<const char*, std::string> cases[] = {
      {"Advisor1", "advisor1"}, {"ABCDEFGHIJ", "abcdefgh"}, {"ab", "ab      "}, {"", ""}, {nullptr, ""}};
  for (const auto& [value, id] : cases) {
    pln::test::ScopedEnv user("S_USER", value);
    EXPECT_EQ(xov::UserId(), id) << (value ? value : "(unset)");
  }
}

}  // namespace
