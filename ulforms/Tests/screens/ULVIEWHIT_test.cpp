// The view's report over a calculated proposal: an express proposal made in the express dialog becomes
// calculable on its OK, and the calculation fills the view's report window with the pages of the chosen report,
// read from the engine's store (the insured, the plan and the results) beside the document's own values.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <regex>

#include "DControls.h"
#include "DRectArray.h"
#include "DRectReport.h"
#include "DReportWindow.h"
#include "DTextRect.h"
#include "ReportCache.h"
#include "Dates.h"
#include "GulcalcAdaptor.h"
#include "UlInputKeywords.h"
#include "ULDOCUM.h"
#include "ULScreens.h"
#include "sharedforms/GTool.h"
#include "owl/win/faces.h"
#include "WindowShots.h"
#include "alltc.h"
#include "ulsym.h"
#include "ultc.h"

namespace {

int Ink(const QImage& shot) { return pln::test::DarkInk(shot); }

// A document whose engine's solve ends on its bound: the engine runs as it does, and its error list then says
// that a solve did not settle, as the engine says it of its own searches.
class NotSettlingDocument : public GULDocument {
 public:
  using GULDocument::GULDocument;
  bool Calculate() override {
    if (!GetEngineAdaptor() && !LoadEngine()) return false;
    auto* adaptor = dynamic_cast<GulcalcAdaptor*>(GetEngineAdaptor());
    if (!adaptor || !adaptor->DoPreCalcProcessing()) return false;
    Mod_CalculateValues(adaptor->GetChain(), adaptor->GetDidu());
    DIDU_AddToErrorList(adaptor->GetDidu(), NUL::kErrorSolveNotSettled, 0, 1.0, 0.0);
    return adaptor->DoPostCalcProcessing();
  }
};

class ViewReport : public ULScreens {
 protected:
  // The installation's report templates, as the desktop opens them at its start.
  explicit ViewReport(int language = 0) : ULScreens(language), cache_(PLN_SAMPLE_BUILD "/run/reports.dat") {
    CReportCache::SetInstance(&cache_);
  }
  ~ViewReport() override {
    if (real_ && real_->HWindow) real_->Destroy();
    CReportCache::SetInstance(nullptr);
  }
  // A new express proposal of one life in a view that calculates and builds its report.
  GULView* MakeRealView(int language = 0) {
    RegisterDialogControls();
    Session(language);
    doc = notSettling_ ? new NotSettlingDocument(nullptr, session_.get()) : new GULDocument(nullptr, session_.get());
    EXPECT_TRUE(doc->CreateProposalRec());
    doc->PokeInt(ulsym::ProductType, 4);
    doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::SingleLife);
    doc->PokeString(ulsym::FirstPersonsLastName, "Lavoie");
    doc->PokeString(ulsym::FirstPersonsFirstName, "Paul");
    doc->PokeInt(ulsym::FirstPersonsSex, alltc::SEXCODES::Male);
    doc->PokeJulian(ulsym::FirstPersonsBirthDate, TJulian(CalcBirthdayNearestAge(40, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)))));
    GTool::WriteIdList(*doc, ulsym::ChosenReports, {1});
    real_ = new GULView(doc, 0, true, 0);
    real_->Attr.W = 800;
    real_->Attr.H = 600;
    real_->SetModule(module.get());
    real_->m_bCalcPrompt = false;
    EXPECT_TRUE(real_->Create());
    doc->CreateReportView(real_);
    return real_;
  }
  // The items of the current page, those inside cells and arrays too.
  static std::vector<DRect*> ItemsOfPage(DReportWindow* w) {
    std::vector<DRect*> out;
    std::vector<DRect*> open{w->GetReport()->GetPages()->CurrentPage()};
    while (!open.empty()) {
      DRect* r = open.back();
      open.pop_back();
      if (!r) continue;
      out.push_back(r);
      for (int i = 0; i < r->NumRects(); ++i) open.push_back(r->At(i));
    }
    return out;
  }
  // The text of the item of the current page that carries the symbol id; empty when there is none.
  static std::string ItemText(DReportWindow* w, int id) {
    auto* item = dynamic_cast<DTextRect*>(w->GetReport()->GetPages()->FindHit(id));
    return item ? item->GetText() : "";
  }
  CReportCache cache_;
  GULView* real_ = nullptr;
  bool notSettling_ = false;
};

TEST_F(ViewReport, AnExpressProposalCalculatedShowsItsReportPages) {
  GULView* v = MakeRealView();
  DReportWindow* w = v->GetReportWindow();
  ASSERT_NE(w, nullptr);
  // Before the calculation the store holds no results: the report has nothing to lay out.
  EXPECT_EQ(ItemText(w, ulsym::FirstPersonsFirstName), "");

  WhenShown([] { SendMessageA(GetActiveWindow(), WM_COMMAND, IDOK, 0); });
  ASSERT_EQ(v->ExecExpressDialog(), IDOK) << ::testing::PrintToString(Boxes());
  // The express OK made the express fields the proposal's participant.
  DRecSet* lives = doc->GetUL()->GetIndivs();
  ASSERT_EQ(lives->GetRecordCount(), 1);
  lives->Rewind();
  ASSERT_TRUE(lives->Skip(1));
  EXPECT_EQ(lives->PeekInt(ulsym::BaseInsured), 1);

  v->SendMessage(WM_COMMAND, 304, 0);  // calculate
  ASSERT_TRUE(v->IsCalculated()) << ::testing::PrintToString(Boxes());
  auto* adaptor = dynamic_cast<GulcalcAdaptor*>(doc->GetEngineAdaptor());
  ASSERT_NE(adaptor, nullptr);
  ASSERT_NE(adaptor->GetReportRecord(), nullptr);
  DRecSet* results = adaptor->GetResultSet();
  ASSERT_NE(results, nullptr);

  // The pages: the title block shows the insured and the first year's figures of the results.
  EXPECT_GE(w->GetReport()->GetPages()->NumPages(), 2);
  EXPECT_EQ(ItemText(w, ulsym::FirstPersonsFirstName), "Paul Lavoie");
  EXPECT_EQ(ItemText(w, ulsym::FirstPersonsAge), "40");  // the age at issue, not the age reached at the end of the first year
  const std::string death = ItemText(w, ulsym::CoverageResult4911), premium = ItemText(w, ulsym::PremiumResult4771);
  EXPECT_FALSE(death.empty());
  EXPECT_FALSE(premium.empty());
  EXPECT_NE(death, "0.00");
  EXPECT_NE(death.find_first_of("123456789"), std::string::npos) << death;

  // An edit calculates again and builds the pages over the new results.
  doc->PokeString(ulsym::FirstPersonsFirstName, "Pierre");
  EXPECT_TRUE(doc->CopyQQVar());
  ASSERT_EQ(lives->GetRecordCount(), 1);
  v->EditOK();
  ASSERT_TRUE(v->IsCalculated());
  EXPECT_EQ(ItemText(w, ulsym::FirstPersonsFirstName), "Pierre Lavoie");

  // The view as the user sees it.
  app.PumpWaitingMessages();
  const QImage shot = pln::win::GrabWindow(w->HWindow);
  EXPECT_GT(Ink(shot), 500);
  EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, "ulview_report_en"));
}

// A joint proposal in the French installation: calculated, its report shows the joint equal age as the age at
// issue, and the view is grabbed.
TEST_F(ViewReport, AJointProposalInFrenchShowsItsJointAge) {
  GULView* v = MakeRealView(1);
  DReportWindow* w = v->GetReportWindow();
  ASSERT_NE(w, nullptr);
  doc->PokeInt(ulsym::ProductCode, ultc::ULPRODUCTS::JointLives);
  doc->PokeString(ulsym::SecondPersonsLastName, "Lavoie");
  doc->PokeString(ulsym::SecondPersonsFirstName, "Sophie");
  doc->PokeInt(ulsym::SecondPersonsSex, alltc::SEXCODES::Female);
  doc->PokeJulian(ulsym::SecondPersonsBirthDate, TJulian(CalcBirthdayNearestAge(38, static_cast<LONG>(doc->PeekJulian(ulsym::EffectiveDate)))));
  ASSERT_TRUE(doc->CopyQQVar());
  v->SendMessage(WM_COMMAND, 304, 0);
  ASSERT_TRUE(v->IsCalculated()) << ::testing::PrintToString(Boxes());
  EXPECT_EQ(ItemText(w, ulsym::FirstPersonsAge), std::to_string(doc->GetJointEqualAge()));
  EXPECT_EQ(v->CaptionNames(), "Lavoie, Paul & Sophie");
  // In French the view shows the French template: its texts, and dates in French order.
  EXPECT_EQ(w->GetProfile(), std::string("1.FRC"));
  std::string texts;
  for (DRect* item : ItemsOfPage(w))
    if (auto* t = dynamic_cast<DTextRect*>(item)) texts += std::string(t->GetText()) + "\n";
  EXPECT_NE(texts.find("Ziruruvition vie universelle"), std::string::npos) << texts;
  EXPECT_NE(texts.find("Date de la police"), std::string::npos) << texts;
  EXPECT_EQ(texts.find("Policy date"), std::string::npos) << texts;
  // Day, month (named by the locale), year.
  const std::regex frenchDate("\\n[0-9]{1,2} [^0-9\\n]+ [0-9]{4}\\n");
  EXPECT_TRUE(std::regex_search(texts, frenchDate)) << texts;
  app.PumpWaitingMessages();
  const QImage shot = pln::win::GrabWindow(w->HWindow);
  EXPECT_GT(Ink(shot), 500);
  EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, "ulview_report_fr"));
}

// The caption of a proposal without a name names its insured lives: the first life alone for a single life
// (the second life's fields hold a default name, not a life of the proposal), both lives for a joint proposal,
// the second by its first name when they share the last name; in comprehensive mode the base insureds of the
// participants. A named proposal shows its name.
TEST_F(ViewReport, TheCaptionOfAnUnnamedProposalNamesItsLives) {
  GULView* v = MakeRealView();
  doc->PokeInt(ulsym::FormOfTheProposal, 2);
  struct Case {
    int product;
    const char *last1, *first1, *last2, *first2, *caption;
  };
  const Case cases[] = {
      {21, "Lavoie", "Paul", "Client 2", "", "Lavoie, Paul"},
      {22, "Lavoie", "Paul", "Lavoie", "Sophie", "Lavoie, Paul & Sophie"},
      {22, "Lavoie", "Paul", "Gagnon", "Sophie", "Lavoie, Paul & Gagnon, Sophie"},
      {23, "Lavoie", "", "Gagnon", "Sophie", "Lavoie & Gagnon, Sophie"},
      {22, "", "", "Gagnon", "Sophie", "Gagnon, Sophie"},
      {22, "", "", "", "", ""},
  };
  for (const Case& c : cases) {
    doc->PokeInt(ulsym::ProductCode, c.product);
    doc->PokeString(ulsym::FirstPersonsLastName, c.last1);
    doc->PokeString(ulsym::FirstPersonsFirstName, c.first1);
    doc->PokeString(ulsym::SecondPersonsLastName, c.last2);
    doc->PokeString(ulsym::SecondPersonsFirstName, c.first2);
    EXPECT_EQ(v->CaptionNames(), c.caption) << c.product << " " << c.last1 << " " << c.last2;
  }
  EXPECT_EQ(v->GetTitle().rfind("Proposal", 0), 0u) << v->GetTitle();

  // Comprehensive mode: the base insureds, whatever the express fields hold now.
  doc->PokeString(ulsym::FirstPersonsLastName, "Lavoie");
  doc->PokeString(ulsym::FirstPersonsFirstName, "Paul");
  doc->PokeString(ulsym::SecondPersonsLastName, "Gagnon");
  doc->PokeString(ulsym::SecondPersonsFirstName, "Sophie");
  ASSERT_TRUE(doc->ExpressToAdvanced());
  doc->PokeInt(ulsym::FormOfTheProposal, 3);
  doc->PokeString(ulsym::SecondPersonsFirstName, "Other");
  EXPECT_EQ(v->CaptionNames(), "Lavoie, Paul & Gagnon, Sophie");
  EXPECT_EQ(v->GetTitle().rfind("Lavoie, Paul & Gagnon, Sophie", 0), 0u) << v->GetTitle();
  doc->PokeString(ulsym::ProposalName, "Lavoie couple");
  EXPECT_EQ(v->GetTitle().rfind("Lavoie couple", 0), 0u) << v->GetTitle();
}

}  // namespace

// A calculation whose solve did not settle is not shown as solved: the view says so in the message the system
// gives for a failed solve, in the installation's language, and the report prints it above its figures; the next
// calculation that settles says nothing and prints nothing of it.
class NotSettled : public ViewReport {
 protected:
  explicit NotSettled(int language = 0) : ViewReport(language) {}
  void Check();
};

class FrenchNotSettled : public NotSettled {
 protected:
  FrenchNotSettled() : NotSettled(1) {}
};

TEST_F(NotSettled, ASolveThatDidNotSettleIsShownAsFailed) { Check(); }
TEST_F(FrenchNotSettled, ASolveThatDidNotSettleIsShownAsFailed) { Check(); }

void NotSettled::Check() {
  {
    const int language = language_;
    const std::string message = language ? "SH0019 \xc9" "chec de la r\xe9solution." : "SH0019 Solve For Failure.";
    notSettling_ = true;
    GULView* v = MakeRealView(language);
    ASSERT_TRUE(doc->CopyQQVar());
    DReportWindow* w = v->GetReportWindow();
    pln::HeadlessBoxes().Clear();
    v->SendMessage(WM_COMMAND, 304, 0);
    ASSERT_TRUE(v->IsCalculated()) << ::testing::PrintToString(Boxes());
    EXPECT_EQ(doc->GetSolveFailure(), message);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, message);
    EXPECT_EQ(ItemText(w, ulsym::SolveStatus), message);
    EXPECT_EQ(ItemText(w, ulsym::FirstPersonsFirstName), "Paul Lavoie");  // the figures are there, marked
    app.PumpWaitingMessages();
    const QImage shot = pln::win::GrabWindow(w->HWindow);
    EXPECT_TRUE(pln::test::SaveShot(shot, PLN_SHOTS_DIR, std::string("ulview_notsettled_") + (language ? "fr" : "en")));
    real_->Destroy();
    real_ = nullptr;
    // The same proposal on an engine whose solves settle.
    notSettling_ = false;
    v = MakeRealView(language);
    ASSERT_TRUE(doc->CopyQQVar());
    w = v->GetReportWindow();
    pln::HeadlessBoxes().Clear();
    v->SendMessage(WM_COMMAND, 304, 0);
    ASSERT_TRUE(v->IsCalculated());
    EXPECT_EQ(doc->GetSolveFailure(), "");
    EXPECT_TRUE(Boxes().empty()) << ::testing::PrintToString(Boxes());
    EXPECT_EQ(ItemText(w, ulsym::SolveStatus), "");
    real_->Destroy();
    real_ = nullptr;
  }
}
