// Product types: the table of lines, a type whose line is not registered, and a small test line registered
// for universal life to show open, create-from and new.
#include <gtest/gtest.h>

#include "AppConfig.h"
#include "DReportFrame.h"
#include "GApplication.h"
#include "Installation.h"
#include "ProductTypes.h"
#include "StartupChecks.h"
#include "owl/mdi.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "win32/msgbox.h"

namespace {

TEST(ProductTypes, LinesByTable) {
  for (int t : {4, 12, 15}) EXPECT_EQ(ProductLineOf(t), GProductLine::UniversalLife) << t;
  for (int t : {5, 6, 7, 14, 16, 17}) EXPECT_EQ(ProductLineOf(t), GProductLine::Life) << t;
  for (int t : {8, 9, 10, 11}) EXPECT_EQ(ProductLineOf(t), GProductLine::Annuity) << t;
  EXPECT_EQ(ProductLineOf(13), GProductLine::RetirementIncomeFund);
  for (int t : {-1, 0, 3, 18}) EXPECT_EQ(ProductLineOf(t), std::nullopt) << t;
  // Nothing is registered until a product library registers its line.
  for (int t = 0; t <= 18; ++t) EXPECT_EQ(FindProductLine(t), nullptr) << t;
}

struct Made {
  long loaded = -1, copied = -1;
  int created = 0, views = 0, lastViewNumber = -1;
  bool lastNew = false;
  bool refuse = false;
} made;

class LineDocument : public GDocument {
 public:
  explicit LineDocument(GSession* session) : GDocument("ULICALC", session, nullptr) {}
  bool LoadProposalRec(long id) override {
    made.loaded = id;
    return !made.refuse;
  }
  bool CopyProposalRec(long id) override {
    made.copied = id;
    return !made.refuse;
  }
  bool CreateProposalRec() override {
    ++made.created;
    return !made.refuse;
  }
};

class LineView : public DReportFrame {
 public:
  LineView(TFrameWindow& frame, LineDocument& document, long id)
      : DReportFrame("test view", &frame, &document), id(id) {}
  LRESULT IsProposal(WPARAM, LPARAM wanted) { return wanted == id; }
  long id;
  DECLARE_RESPONSE_TABLE(LineView);
};
DEFINE_RESPONSE_TABLE1(LineView, DReportFrame)
  EV_MESSAGE(1332, IsProposal),
END_RESPONSE_TABLE;

class Lines : public ::testing::Test {
 protected:
  void SetUp() override {
    made = Made{};
    CAppConfig::Init("");
    SetupEnvironment();
    LoadDatabases();
    SetIllusdeskCommandLine("");
    app = std::make_unique<GApplication>();
    app->InitInstance();
    app->PumpWaitingMessages();
    GProductLineEntry entry;
    entry.makeDocument = [](GSession* s) -> GDocument* { return new LineDocument(s); };
    entry.makeView = [](TFrameWindow& frame, GDocument& d, int number, bool isNew) -> DReportFrame* {
      ++made.views;
      made.lastViewNumber = number;
      made.lastNew = isNew;
      return new LineView(frame, static_cast<LineDocument&>(d), made.loaded);
    };
    RegisterProductLine(GProductLine::UniversalLife, entry);
    pln::HeadlessBoxes().Clear();
  }
  void TearDown() override {
    UnregisterProductLine(GProductLine::UniversalLife);
    app.reset();
  }
  long Store(int type) {
    GSession* session = app->GetSession();
    GProposalRec rec("ULPROP", "ULPERSON", nullptr);
    EXPECT_NE(session->NewProposal(&rec, session->GetProposals()), 0);
    rec.PokeString(1196, "Smith");
    rec.PokeInt(1197, type);
    EXPECT_NE(session->WriteProposal(&rec, session->GetProposals(), GSession::LineUL), 0);
    return rec.GetId();
  }
  std::vector<std::string> Texts() {
    std::vector<std::string> t;
    for (auto& b : pln::HeadlessBoxes().Shown()) t.push_back(b.text);
    return t;
  }

  Installation inst;
  std::unique_ptr<GApplication> app;
};

TEST_F(Lines, OpenAgainShowsAlreadyOpenAndCreatesNothing) {
  long id = Store(12);
  ASSERT_GE(id, 0);
  EXPECT_TRUE(app->OpenProposal(id, true, false, false));
  EXPECT_EQ(made.loaded, id);
  EXPECT_EQ(made.views, 1);
  EXPECT_EQ(made.lastViewNumber, 0);
  EXPECT_FALSE(made.lastNew);
  EXPECT_NE(app->FindProposalView(id), nullptr);
  EXPECT_TRUE(app->OpenProposal(id, true, false, false));
  EXPECT_EQ(made.views, 1);
  ASSERT_EQ(Texts().size(), 1u);
  EXPECT_EQ(Texts()[0], app->GetControlDocument()->PeekString(1253));
  EXPECT_EQ(pln::HeadlessBoxes().Shown()[0].caption, app->GetControlDocument()->PeekString(1250));
}

TEST_F(Lines, UnregisteredLineAndNoProductGetTheProductMessage) {
  long life = Store(12);
  ASSERT_GE(life, 0);
  UnregisterProductLine(GProductLine::UniversalLife);  // a line whose library has not registered it
  EXPECT_TRUE(app->OpenProposal(life, true, false, false));
  EXPECT_TRUE(app->CreateFromProposal(life));
  app->GetControlDocument()->PokeInt(1053, 18);
  app->NewProposal();
  EXPECT_EQ(made.views, 0);
  EXPECT_EQ(made.created, 0);
  EXPECT_EQ(Texts(), (std::vector<std::string>{"Probl\xE8me avec le type de produit--Document",
                                               "Probl\xE8me avec le type de produit--Document5--",
                                               "Probl\xE8me avec le type de produit--Document1--"}));
}

TEST_F(Lines, RefusedLoadDeletesTheDocumentAndFails) {
  long id = Store(4);
  made.refuse = true;
  EXPECT_FALSE(app->OpenProposal(id, true, false, false));
  EXPECT_FALSE(app->CreateFromProposal(id));
  EXPECT_EQ(made.views, 0);
}

TEST_F(Lines, CreateFromAndNewNumberTheirViews) {
  long id = Store(4);
  EXPECT_TRUE(app->CreateFromProposal(id));
  EXPECT_EQ(made.lastViewNumber, 0);
  app->GetControlDocument()->PokeInt(1053, 15);
  app->NewProposal();
  EXPECT_EQ(made.created, 1);
  EXPECT_EQ(made.lastViewNumber, 1);
  EXPECT_TRUE(made.lastNew);
  app->NewProposal();
  EXPECT_EQ(made.lastViewNumber, 2);
  EXPECT_EQ(app->GetViewCounter(), 2);
  EXPECT_TRUE(Texts().empty());
}

}  // namespace
