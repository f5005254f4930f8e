// The desktop's quotation side: the submission date rule, the quotation commands' bus messages and the annuity
// documents the application makes for quotelink (609 by the AQI's kind, a refused kind told in a box; 612 takes a
// document back).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "ErrorMngr.h"
#include "GANView.h"
#include "GANRateCalc.h"
#include "GApplication.h"
#include "Mi_xov.h"
#include "Installation.h"
#include "StartupChecks.h"
#include "VoskModel.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GControlDocument.h"
#include "win32/msgbox.h"

namespace {

TEST(QuotationDate, EachProductTypesRule) {
  const long today = 2461116, none = TJulian::NoDate;
  const struct {
    int type;
    long date, tDate, rDate;
    bool allowed;
  } cases[] = {
      {9, today, none, none, true},           {9, today - 1, none, none, false},
      {9, today - 5, none, today - 6, true},   {10, today - 7, none, today - 6, false},
      {11, today - 2, none, none, true},       {11, today - 3, none, none, false},  // three days old: not sent
      {11, today - 3, today - 4, none, true},  {11, today + 1, today - 4, none, false},
      {13, today - 400, none, none, true},     {7, today, none, none, false},
      {12, today, none, none, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(QuotationDateAllowed(c.type, c.date, today, c.tDate, c.rDate), c.allowed)
        << c.type << " " << today - c.date << " days";
}

// What the commands send, with the road's results as a window manager would answer them.
class Recorder : public CVoskModel {
 public:
  Recorder() { SetNotification(this); }
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    const int id = m->getMessageId();
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    if (id == 508 && m->getData()) {
      const auto* box = static_cast<const SysErrorBox*>(m->getData());
      boxes.push_back(std::string(box->title) + "|" + box->message);
      reply.setAt(m->getMessageFrom(), this, 1, 0, reinterpret_cast<void*>(boxAnswer));
      continueFlag = 0;
    }
    // The message manager's answer: whether a reply to a submitted quotation waits.
    if (id == 76 && waiting >= 0) {
      asked.push_back(76);
      reply.setAt(m->getMessageFrom(), this, waiting, 0, nullptr);
      continueFlag = 0;
    }
    if (id == 520) {
      asked.push_back(520);
      reply.setAt(m->getMessageFrom(), this, 1, 0, nullptr);
      continueFlag = 0;
    }
    if (id == 523 || id == 509 || id == 510 || id == 411) {
      sent.push_back({id, m->getMessageSubId(), m->getData() != nullptr});
      reply.setAt(m->getMessageFrom(), this, id == 509 ? openResult : id == 510 ? saveResult : 1, 0, nullptr);
      continueFlag = 0;
    }
    return reply;
  }
  struct Sent {
    int id, sub;
    bool data;
    bool operator==(const Sent&) const = default;
  };
  std::vector<Sent> sent;
  std::vector<std::string> boxes;  // the system-error boxes: title|message
  std::vector<int> asked;          // 76 and 520, in turn
  int openResult = 0, saveResult = 0;
  int waiting = -1;                // answered to 76 when not negative
  intptr_t boxAnswer = 0;          // the boxes' result
};

// The application over an installation, after a recorder of the commands' messages.
struct Desk {
  explicit Desk(bool sampleRates, const std::function<void(Recorder&)>& before = {}) {
    if (sampleRates) inst.Set("RATES", PLN_SAMPLE_BUILD "/rates/");
    SetIllusdeskCommandLine("");
    CAppConfig::Init("");
    SetupEnvironment();
    LoadDatabases();
    if (before) before(recorder);
    app = std::make_unique<GApplication>();
    app->InitInstance();
    pln::HeadlessBoxes().Clear();
  }
  Installation inst;
  Recorder recorder;
  std::unique_ptr<GApplication> app;
};

// At start-up, replies waiting for submitted quotations are offered; the advisor's OK receives them. The Internet
// link (platform 3) asks nothing at start-up.
TEST(QuotationCommands, WaitingRepliesAreOfferedAtStartUp) {
  const int platform = getXOVPlateforme();
  const struct {
    int platform, waiting;
    intptr_t answer;
    std::vector<int> asked;
    size_t boxes;
  } cases[] = {
      {1, 0, IDOK, {76}, 0},
      {1, 1, IDOK, {76, 520}, 1},
      {2, 1, IDCANCEL, {76}, 1},
      {3, 1, IDOK, {}, 0},
  };
  for (const auto& c : cases) {
    Desk desk(false, [&](Recorder& r) {
      setXOVPlateforme(c.platform);
      r.waiting = c.waiting;
      r.boxAnswer = c.answer;
    });
    EXPECT_EQ(desk.recorder.asked, c.asked) << c.platform << " " << c.waiting;
    ASSERT_EQ(desk.recorder.boxes.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(desk.recorder.boxes[0], "Reception step, |You have received proposal replies from Tallmere!");
    }
  }
  setXOVPlateforme(platform);
}

TEST(QuotationCommands, ADocumentTheProductDataRefusesIsNoneAndStaysOffTheBus) {
  Desk desk(false);  // rates that do not read
  std::string kind = "R";
  const EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 609, 0, kind.data()));
  EXPECT_EQ(reply.getMessageId(), 0);
  EXPECT_EQ(reply.getData(), nullptr);
}

TEST(QuotationCommands, TheCommandsAndTheDocumentsMadeForQuotations) {
  Desk desk(true);
  Recorder& recorder = desk.recorder;
  GApplication* app = desk.app.get();
  app->CmSubmitProposals();
  app->CmOpenQuotation();
  app->CmViewQuotation();
  app->CmDataDisconnect();
  EXPECT_EQ(recorder.sent, (std::vector<Recorder::Sent>{{523, 0, false}, {509, 0, false}, {509, 0, true}, {411, 0, false}}));
  EXPECT_TRUE(pln::HeadlessBoxes().Shown().empty());
  // 609 by kind: R, N, C and S make types 8 to 11 of the current producer; another kind makes none.
  const struct {
    const char* kind;
    int type;
  } kinds[] = {{"R", 8}, {"N", 9}, {"C", 10}, {"S", 11}, {"X", 0}, {"RR", 0}};
  std::vector<GDocument*> made;
  for (const auto& k : kinds) {
    pln::HeadlessBoxes().Clear();
    std::string kind = k.kind;
    const EventMessage reply = CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 609, 0, kind.data()));
    EXPECT_EQ(reply.getMessageId(), 1) << k.kind;
    auto* doc = dynamic_cast<GANDocument*>(static_cast<GDocument*>(reply.getData()));
    if (!k.type) {
      EXPECT_EQ(reply.getData(), nullptr) << k.kind;
      ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u) << k.kind;
      EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].text, "Probl\xE8me avec le type de produit--Document1--");
      continue;
    }
    ASSERT_NE(doc, nullptr) << k.kind;
    EXPECT_EQ(doc->PeekInt(allsym::ProductType), k.type);
    EXPECT_EQ(doc->PeekInt(ansym::GuaranteeBasis), 3);
    EXPECT_EQ(doc->GetAN()->PeekLong(ansym::ProducerOfTheProposal), app->GetControlDocument()->PeekLong(allsym::CurrentProducer));
    made.push_back(doc);
  }
  // A document taken back is deleted once; another is not the application's.
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 612, 0, made[0])).getMessageId(), 1);
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 612, 0, made[0])).getMessageId(), 0);
  // A filled document is shown in an annuity view of its own, once; a document the application did not make is not.
  // Shown, it carries its product's rates with the quotation's contract table, and the quotation's final mark.
  auto* quoted = static_cast<GANDocument*>(made[1]);
  quoted->PokeInt(ansym::StoredContractTableNumber, 161);
  quoted->PokeInt(ansym::FinalQuotation, 1);
  const size_t views = MdiChildren(app->GetMainWindow()).size();
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 610, 0, made[1])).getMessageId(), 1);
  ASSERT_EQ(MdiChildren(app->GetMainWindow()).size(), views + 1);
  EXPECT_EQ(quoted->GetRateRoutines()->m_iContractTableNumber, 161);
  EXPECT_GT(quoted->GetRateRoutines()->m_dInterestRate, 0.0);
  EXPECT_EQ(quoted->PeekInt(ansym::FinalQuotationShown), 1);
  EXPECT_EQ(quoted->PeekInt(ansym::FinalQuotationAtLoad), 1);
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 610, 0, made[1])).getMessageId(), 0);
  GANDocument foreign(nullptr, app->GetSession());
  EXPECT_EQ(CVoskModel::sendNotification(EventMessage(nullptr, nullptr, 610, 0, static_cast<GDocument*>(&foreign))).getMessageId(), 0);
  // Save Quotation from that view (1526): the save's success ends quotation mode (1), a failure keeps it (0); an
  // address that is no live annuity view saves nothing.
  GANView* view = nullptr;
  for (HWND child : MdiChildren(app->GetMainWindow()))
    if (auto* v = dynamic_cast<GANView*>(TWindow::GetWindowPtr(child))) view = v;
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetANDocument(), made[1]);
  HWND main = app->GetMainWindow()->GetHandle();
  const struct {
    LPARAM asking;
    int saveResult;
    LRESULT answer;
    const char* box;
  } saves[] = {{reinterpret_cast<LPARAM>(view), 0, 1, "Admin - Save Quotation|Save quotation processed successfully"},
               {reinterpret_cast<LPARAM>(view), 0x7ffffe10, 0, "Admin - Save Quotation|Unable to save Quotation to the CENTRAL DATABASE"},
               {reinterpret_cast<LPARAM>(&foreign), 0, 0, nullptr},
               {0, 0, 0, nullptr}};
  for (const auto& c : saves) {
    recorder.sent.clear();
    recorder.boxes.clear();
    recorder.saveResult = c.saveResult;
    EXPECT_EQ(SendMessageA(main, 1526, 0, c.asking), c.answer) << c.box;
    EXPECT_EQ(recorder.sent.size(), c.box ? 2u : 0u);  // 510, 411
    EXPECT_EQ(recorder.boxes, c.box ? std::vector<std::string>{c.box} : std::vector<std::string>{});
  }
  // An error result of the open is shown in the system-error box; a success shows none.
  recorder.boxes.clear();
  EXPECT_TRUE(recorder.boxes.empty());
  recorder.openResult = 0x7ffffe0d;
  app->CmOpenQuotation();
  EXPECT_EQ(recorder.boxes, (std::vector<std::string>{"Admin - Open Quotation|Unable to retrieve Quotation from CENTRAL DATABASE"}));
}

}  // namespace

namespace {

// The back-office commands by the link XOVCONNECT names (any case) and the user's kind: submit with MQS or INT,
// receive with MQS, open and view for a head-office user with MQS.
TEST(QuotationCommands, TheBackOfficeCommandsFollowTheLinkAndTheUser) {
  const struct {
    const char* link;
    int kind;
    bool submit, receive, open;
  } cases[] = {
      {"MQS", 3, true, true, true},   {"mqs", 0, true, true, false},  {"INT", 3, true, false, false},
      {"int", 2, true, false, false}, {"", 3, false, false, false},   {"MSM", 3, false, false, false},
  };
  for (const auto& c : cases) {
    Desk desk(false, [&](Recorder&) {});
    desk.app.reset();
    desk.inst.Write("windows/mi_xov.ini", std::string("[General]\nXOVCONNECT=") + c.link + "\n");
    std::string profile = desk.inst.Read("profile/profile.ini");
    profile.replace(profile.find("UserKind=0"), 10, "UserKind=" + std::to_string(c.kind));
    desk.inst.Write("profile/profile.ini", profile);
    desk.app = std::make_unique<GApplication>();
    desk.app->InitInstance();
    const std::string which = std::string(c.link) + " " + std::to_string(c.kind);
    EXPECT_EQ(desk.app->CommandEnabled(3563), c.submit) << which;
    EXPECT_EQ(desk.app->CommandEnabled(3564), c.receive) << which;
    EXPECT_EQ(desk.app->CommandEnabled(3565), c.open) << which;
    EXPECT_EQ(desk.app->CommandEnabled(3570), c.open) << which;
  }
}

}  // namespace
