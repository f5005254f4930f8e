// The message manager without the link: its bus table, the header rules, the id walk and the queries.
#include "LinkKit.h"
#include "MessageMngr.h"
#include "Mi_xov.h"

using namespace msgtest;

namespace {

// A model that sends from somewhere else than the manager.
class Caller : public CVoskModel {
 public:
  Caller() : CVoskModel(this) {}
  EventMessage Send(CVoskModel* to, int id, int sub, void* data, int* continued = nullptr) {
    EventMessage m(to, this, id, sub, data);
    int flag = 1;
    EventMessage r = to ? to->execNotification(&m, flag) : sendNotification(m);
    if (continued) *continued = flag;
    return r;
  }
};

LONGVOID Header(char (&record)[40], const char* appl, const char* vers, const char* ref) {
  std::memset(record, 0, sizeof record);
  std::strcpy(record, appl);
  std::strcpy(record + 9, vers);
  std::strcpy(record + 14, ref);
  return LONGVOID{40, record};
}

class Manager : public ::testing::Test {
 protected:
  // The link's error is the process's: a test before this one in the same process may have left one.
  Manager() { xov::ClearError(); }
  Installation inst;
  CMessageMngr mngr;
  Caller caller;
};

TEST_F(Manager, TheBusTableAnswersAndConsumesAsGiven) {
  std::string code = "Q001";
  int flag = 1;
  EventMessage created = caller.Send(nullptr, 75, 0, code.data());
  ASSERT_EQ(created.getMessageId(), 1);
  EXPECT_EQ(created.getMessageFrom(), &mngr);
  const int id = created.getMessageSubId();
  char record[40];
  LONGVOID header = Header(record, "PLENORA", "1.00", "REF-2");
  std::string bytes = "block one";
  LONGVOID block{static_cast<int>(bytes.size()), bytes.data()};
  struct Case {
    int bus;
    void* data;
    int answer;
    int continued;
    const char* text;  // the reply's text data, when it has one
  } cases[] = {
      {79, nullptr, 0, 1, nullptr},  {79, &header, 1, 1, nullptr}, {80, nullptr, 0, 1, nullptr},
      {80, &block, 1, 1, nullptr},   {96, nullptr, 1, 0, nullptr}, {97, nullptr, 1, 0, "Q001"},
      {98, nullptr, 1, 0, "PLENORA"}, {99, nullptr, 1, 0, "1.00"}, {100, nullptr, 1, 0, "REF-2"},
      {101, nullptr, 1, 0, "N"},     {102, nullptr, 1, 0, "N"},    {92, nullptr, 0, 1, nullptr},
      {106, nullptr, 0, 1, nullptr},
  };
  for (const Case& k : cases) {
    EventMessage r = caller.Send(&mngr, k.bus, id, k.data, &flag);
    EXPECT_EQ(r.getMessageId(), k.answer) << k.bus;
    EXPECT_EQ(flag, k.continued) << k.bus;
    EXPECT_EQ(r.getMessageTo(), &caller) << k.bus;
    if (k.text) {
      EXPECT_STREQ(static_cast<const char*>(r.getData()), k.text) << k.bus;
    }
  }
  EventMessage count = caller.Send(&mngr, 96, id, nullptr);
  EXPECT_EQ(reinterpret_cast<intptr_t>(count.getData()), 1);
  EventMessage first = caller.Send(&mngr, 94, id, nullptr, &flag);
  ASSERT_EQ(first.getMessageId(), 1);
  EXPECT_EQ(std::string(static_cast<LONGVOID*>(first.getData())->data), "block one");
  EXPECT_EQ(caller.Send(&mngr, 94, id, reinterpret_cast<void*>(intptr_t{1})).getMessageId(), 0);
  // 89 releases the message.
  EXPECT_EQ(caller.Send(&mngr, 89, id, nullptr).getMessageId(), 1);
  EXPECT_EQ(mngr.getMessageType(id), nullptr);
  EXPECT_EQ(mngr.getMessageIdBufferCount(id), -1);
}

TEST_F(Manager, HeadersAreStoredForTheQuotationCodesOnly) {
  const std::pair<const char*, bool> cases[] = {{"Q001", true}, {"Q002", true}, {"Q003", true}, {"Q009", true},
                                                {"Q010", true}, {"Q008", true}, {"Q101", false}, {"S001", false}};
  for (const auto& [code, answer] : cases) {
    const int id = mngr.Create(code, true);
    char record[40];
    LONGVOID header = Header(record, "APP", "2.00", "R-1");
    EXPECT_EQ(mngr.RegisterHeader(id, &header), answer) << code;
    const bool stored = answer && std::strcmp(code, "Q008") != 0;
    EXPECT_EQ(mngr.getMessageApplId(id) != nullptr, stored) << code;
    if (stored) {
      EXPECT_STREQ(mngr.getMessageType(id), code);
    }
  }
}

// A header set without blocks is not sent: the link is not touched (no session, no error).
TEST_F(Manager, AMessageWithoutBlocksIsNotSent) {
  const int id = mngr.Create("Q001", true);
  char record[40];
  LONGVOID header = Header(record, "APP", "2.00", "R-1");
  ASSERT_TRUE(mngr.RegisterHeader(id, &header));
  EXPECT_FALSE(mngr.Send(id, true));
  EXPECT_FALSE(xov::IsSessionOpen());
  EXPECT_FALSE(mngr.IsCommError());
}

TEST_F(Manager, TheIdWalkSkipsTheDirectionGiven) {
  const int out1 = mngr.Create("Q001", true);
  const int in1 = mngr.Create("Q101", false);
  const int out2 = mngr.Create("Q001", true);
  const int in2 = mngr.Create("Q101", false);
  // No id remembered: the next is the first received one.
  EXPECT_EQ(mngr.getNextId(false), in1);
  EXPECT_EQ(mngr.getNextId(false), out2);
  EXPECT_EQ(mngr.getPrevId(false), out1);
  EXPECT_EQ(mngr.getPrevId(false), -1);
  EXPECT_EQ(mngr.getFirstId(false), out1);
  EXPECT_EQ(mngr.getLastId(true), in2);
  EXPECT_EQ(mngr.getPrevId(true), in1);
  mngr.Detach(in1);
  // The remembered id went with its message: the walk starts again from the first received one.
  EXPECT_EQ(mngr.getNextId(true), in2);
  EXPECT_EQ(CMessageMngr::getCorrespondingXovId(84), std::string("Q102"));
  EXPECT_EQ(CMessageMngr::getCorrespondingXovId(85), nullptr);
}

TEST_F(Manager, IsMadeFromItsClassRecord) {
  CGenericObject* made = CMessageMngr::classCMessageMngr.CreateObject();
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->getClassName(), "CMessageMngr");
  EXPECT_TRUE(CVoskModel::vectIntervenant.isExist(made));
  delete made;
}

}  // namespace
