// The life family's screen lines in both languages: the express dialog driven as a person does it, the
// higher-amount dialog a click on the premium opens, the head-office and report tabs, the sheet's tabs, the
// report sections and the chosen columns.
#include <string>

#include "PropctlFixture.h"

namespace {

using propctltest::Propctl;
using propctltest::Result;

class LifeScreens : public Propctl {
 protected:
  Result Life(const std::string& arguments) {
    return Run(std::string("env QT_QPA_PLATFORM=offscreen PLENORA_TODAY=2026-03-15 ") + PLN_PROPCTL,
               "--family life " + arguments);
  }
  static std::string SampleScript(const std::string& name) { return std::string(PLN_SAMPLE_SOURCE) + "/src/" + name; }
};

const char kScript[] =
    "family life\n"
    "call view.ExecExpressDialog\n"
    "show 17133 17117 52536\n"
    "set 18601 1\n"
    "show 17133 17117\n"
    "set 16006 Lavoie@Text('X')\n"
    "set 17133 45\n"
    "ok\n"
    "print 16006 17133 18599 count.participants\n"
    "calculate\n"
    "[proposal]\n"
    "16253 = 107\n"
    "16250 = 103\n"
    "call view.CanHit 18427\n"
    "call view.Hit 18427\n"
    "text 16261\n"
    "cancel\n"
    "print 16260 16261\n"
    "open GLFProposalDialog HIT_LF_BSI\n"
    "ok\n"
    "open GLFReportSelDialog LF_TAB_REPORTS\n"
    "show 3607 36109\n"
    "cancel\n"
    "open GLFProposalDialog LF_TAB_HEADOFFICE\n"
    "show 18613\n"
    "cancel\n"
    "sheet\n"
    "tabs\n"
    "cancel\n"
    "call view.SetReportSections 120\n"
    "print 18424 18423 18419\n"
    "call view.DetermineChosenColumns\n";

}  // namespace

TEST_F(LifeScreens, TheExpressDialogHitsTabsAndSectionsRunInBothLanguages) {
  const std::string script = Script("screens.lfp", kScript);
  for (const int language : {0, 1}) {
    SCOPED_TRACE(language);
    const Result r = Life("new --type 7 --language " + std::to_string(language) + " " + script);
    ASSERT_EQ(r.status, 0) << Err();
    // Date-of-birth mode first, then age mode; the typed name stays as typed.
    const char* express =
        "show.17133=2\nshow.17117=0\nshow.52536=1\nshow.17133=0\nshow.17117=2\ncall=1\n"
        "16006=Lavoie@Text('X')\n17133=45\n18599=2\ncount.participants=1\ncalculated=1\n";
    EXPECT_NE(r.out.find(express), std::string::npos) << r.out;
    // The premium of plan 107/103 opens "Higher premium" on the calculated premium; Cancel disarms it.
    EXPECT_NE(r.out.find("call=1\ncall=done\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(language ? "text.16261=14,560\n" : "text.16261=14.560\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("16260=0\n16261=0\nGLFProposalDialog=1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("show.3607=2\nshow.36109=0\nGLFReportSelDialog=2\nshow.18613=0\nGLFProposalDialog=2\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find(language ? "tab.0=Police && participant\t1\n" : "tab.0=Policy && Participant\t1\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find(language ? "tab.2=Choix des rapports\t1\nsheet=2\n" : "tab.2=Reports Selection\t1\nsheet=2\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("18424=1\n18423=0\n18419=1\ncall=5\n"), std::string::npos) << r.out;
  }
}

// A proposal whose insured was named on the comprehensive sheet, calculated, then edited in the express dialog:
// the dialog shows that insured, and neither Cancel nor OK puts the express page's own sample person in its place.
TEST_F(LifeScreens, TheExpressDialogShowsAndKeepsTheSheetsInsured) {
  const std::string after = " -e calculate -e 'open GLFExpressDialogEx LF_QQ' -e 'print 16006 16007 52546 17117' -e ";
  const std::string participant = " -e 'print participant.1.16008 participant.1.16009 participant.1.16029 participant.1.16010'";
  for (const char* end : {"cancel", "ok"}) {
    SCOPED_TRACE(end);
    const Result r = Life("new --type 7 " + SampleScript("LFTERM.lfp") + after + end + participant);
    ASSERT_EQ(r.status, 0) << Err();
    EXPECT_NE(r.out.find("16006=Tremblay\n16007=Marc\n52546=1\n17117=1980-06-15\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("participant.1.16008=Tremblay\nparticipant.1.16009=Marc\nparticipant.1.16029=1\n"
                         "participant.1.16010=1980-06-15\n"),
              std::string::npos)
        << r.out;
  }
}

// A stored proposal's sheet: the participant tab shows its first participant with that participant's age, not the
// new participant's 30; the coverage tab's amounts show in whole dollars with their separators, not one decimal.
TEST_F(LifeScreens, TheSheetShowsTheStoredParticipantsAgeAndAmounts) {
  ASSERT_EQ(Life("new --type 7 " + SampleScript("LFTERM.lfp") + " -e 'save LFTERM'").status, 0) << Err();
  const Result r = Life("open 0 -e sheet -e 'text 17133 16010' -e 'tab 1' -e 'text 16252 16113' -e cancel");
  ASSERT_EQ(r.status, 0) << Err();
  EXPECT_NE(r.out.find("text.17133=46\ntext.16010=06/15/1980\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("text.16252=250,000\ntext.16113=100,000\n"), std::string::npos) << r.out;
}

TEST_F(LifeScreens, ALineNamingAClassTheFamilyLacksStopsTheRun) {
  const Result r = Life("new --type 7 -e 'open GLFNoSuchDialog LF_QQ'");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(Err().find("no class GLFNoSuchDialog"), std::string::npos) << Err();
}

// The children dialog and the variable extra grid over participant 1: a child added with a name that holds
// macro text shows as typed in the list; the grid's rows for code 108 at 40, Clear, and a code without rows.
TEST_F(LifeScreens, TheChildrenDialogAndTheVariableExtraGridRunInBothLanguages) {
  const std::string script = Script("children.lfp",
                                    "family life\n[participant 1]\n16001 = 1\n16002 = 1\n"
                                    "open GLFChildDlg LF_DLG_CHILDMULTIPLECI p1\n"
                                    "set 50619 Roy@Text('X')\nset 50618 Emma\nclick 50612\nlines 50611\n"
                                    "show 50616 50621 50612\nok\n"
                                    "print count.children.1 child.1.1.50619\n"
                                    "open GLFVariableRatingGrid LF_DLG_GRID_RATING 40 108 r1.108\n"
                                    "click 49741\ngrid 49740\ncancel\n"
                                    "open GLFVariableRatingGrid LF_DLG_GRID_RATING 40 104 r1.104\n");
  for (const int language : {0, 1}) {
    SCOPED_TRACE(language);
    const Result r = Life("new --type 16 --language " + std::to_string(language) + " " + script);
    ASSERT_EQ(r.status, 0) << Err();
    EXPECT_NE(r.out.find("lines.50611.1=  Roy@Text('X')   Emma   "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("show.50616=0\nshow.50621=2\nshow.50612=0\nGLFChildDlg=1\ncount.children.1=1\n"
                         "child.1.1.50619=Roy@Text('X')\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("grid.49740.5.49737=40\ngrid.49740.5.49738=81\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("grid.49740.6."), std::string::npos) << r.out;
    EXPECT_NE(Err().find("Permanent variable rating not implemented for this rider or benefit"), std::string::npos)
        << Err();
  }
}

// The participant tab and the participant lists over three participants: the plain list hands back the ids
// it was left with, the joint 20-year term list switches its rider off with one member, the tab answers its
// operations, and the sheet asked to close by the desktop answers once it is gone.
TEST_F(LifeScreens, TheParticipantTabAndListsRunTheirLines) {
  const std::string script = Script("participants.lfp",
                                    "family life\n[participant 1]\n16001 = 1\n16002 = 1\n6013 = 40\n"
                                    "16010 = 1986-01-01\n[participant 2]\n16001 = 1\n6013 = 50\n"
                                    "16010 = 1976-01-01\n[participant 3]\n16003 = 1\n6013 = 17\n"
                                    "16010 = 2009-01-01\n[proposal]\n52361 = 1\n"
                                    "open GLFPartListDialogEx LF_DLG_PARTICIPANTLIST\nok\n"
                                    "open GLFTermJointPartListDialogEx LF_DLG_PARTICIPANTLIST 52375\n"
                                    "call page.saveParticipants\nok\nprint 52361\n"
                                    "open GLFPartDialogEx LF_TAB_PARTICIPANT\ncall page.verifyInsuredType\n"
                                    "call page.validateInsured\ncall page.ShowTabs\ncancel\n"
                                    "sheet\npost 3709\ncancel\nmessages\n");
  const Result r = Life("new --type 7 " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("ids=0,1\ncount=2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("52361=0\n"), std::string::npos) << r.out;
  // Two base insureds are there already, so the participant in hand is judged an other insured.
  EXPECT_NE(r.out.find("call=0\ncall=done\ncall=done\nGLFPartDialogEx=2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("main 3708 0 0"), std::string::npos) << r.out;
}

// A two-insured whole-life proposal with a child: its base coverage, a term rider, the joint critical-illness
// rider of both adults and the child's rider entered on the coverage tab, saved, and the same list read back.
TEST_F(LifeScreens, TheCoverageTabsListOutlivesTheProposalsStore) {
  const std::string entered = Script("coverage.lfp",
    "family life\n"
    "[participant 1]\n"
    "16001 = 1\n"
    "16002 = 1\n"
    "16009 = \"Anne\"\n"
    "16008 = \"Roy\"\n"
    "16029 = 1\n"
    "16035 = 4\n"
    "16010 = 1986-01-01\n"
    "6013 = 40\n"
    "51370 = 1\n"
    "[participant 2]\n"
    "16001 = 1\n"
    "16009 = \"Marc\"\n"
    "16008 = \"Roy\"\n"
    "16029 = 1\n"
    "16035 = 4\n"
    "16010 = 1984-01-01\n"
    "6013 = 42\n"
    "51370 = 1\n"
    "[participant 3]\n"
    "16003 = 1\n"
    "16009 = \"Lea\"\n"
    "16008 = \"Roy\"\n"
    "16010 = 2018-01-01\n"
    "6013 = 8\n"
    "16029 = 2\n"
    "16035 = 8\n"
    "[proposal]\n"
    "17106 = 23\n"
    "16250 = 125\n"
    "16252 = 250000\n"
    "open GLFCoverageDialogEx LF_TAB_COVERAGE\n"
    "call page.SetParticipantList 1 2\n"
    "set 16252 300000\n"
    "call page.saveCoverageInfo 24\n"
    "set 6033 2\n"
    "set 16106 1\n"
    "set 16113 100000\n"
    "set 16116 10\n"
    "call page.saveCoverageInfo 2\n"
    "set 6033 3\n"
    "set 51360 1\n"
    "ok\n"
    "set 51364 50000\n"
    "call page.saveCoverageInfo 3\n"
    "set 6033 4\n"
    "set 6034 2\n"
    "set 16104 1\n"
    "set 16110 2\n"
    "call page.saveCoverageInfo 4\n"
    "call page.refreshList\n"
    "ok\n"
    "messages\n"
    "save Coverage\n"
  );
  const Result made = Life("new --type 17 " + entered);
  ASSERT_EQ(made.status, 0) << Err() << made.out;
  const std::string list =
      "line.1=|P|A. Roy|40|Male|Preferred non-smoker|Whole life 1|$300,000\n"
      "line.2=|P|A. Roy|40|Male|Preferred non-smoker|10 Year R & C Term|$100,000\n"
      "line.3=|P|A. Roy|40|Male|Preferred non-smoker|Joint Guardona 65|$50,000\n"
      "line.4=||M. Roy|42|Male|Preferred non-smoker|Whole life 1|$300,000\n"
      "line.5=||M. Roy|42|Male|Preferred non-smoker|Joint Guardona 65|$50,000\n"
      "line.6=||L. Roy|8|Female|Juvenile|Children's protection|$2,000\n"
      "call=6\n";
  EXPECT_NE(made.out.find(list), std::string::npos) << made.out;
  ASSERT_NE(made.out.find("saved=0"), std::string::npos) << made.out;
  const std::string reopened = Script("reopened.lfp",
                                      "family life\nopen GLFCoverageDialogEx LF_TAB_COVERAGE\ncall page.lines\n"
                                      "call page.getItemData 2\ncall page.ValidateSection 3\ncancel\n");
  const Result read = Life("open 0 " + reopened);
  ASSERT_EQ(read.status, 0) << Err() << read.out;
  EXPECT_NE(read.out.find(list + "call=3 0 51370\ncall=1\n"), std::string::npos)
      << read.out;
  // The sheet's second tab is the same page.
  const Result sheet = Life("open 0 " + Script("sheet.lfp", "family life\nsheet\ntab 1\ncall page.lines\ncancel\n"));
  ASSERT_EQ(sheet.status, 0) << Err() << sheet.out;
  EXPECT_NE(sheet.out.find(list), std::string::npos) << sheet.out;
}

// The coverage tab's clean-up and joint lines over two members of the joint 10-year term, and the rating dialog
// over the participant being edited: a rating made and stored in either language.
TEST_F(LifeScreens, TheCoverageCleanUpAndTheRatingDialogRunTheirLines) {
  const std::string script = Script("cleanup.lfp",
    "family life\n"
    "[participant 1]\n16001 = 1\n16002 = 1\n16009 = \"Anne\"\n16008 = \"Roy\"\n16010 = 1986-01-01\n"
    "6013 = 40\n52376 = 1\n"
    "[participant 2]\n16003 = 1\n16009 = \"Marc\"\n16008 = \"Roy\"\n16010 = 1984-01-01\n6013 = 42\n52376 = 1\n"
    "[proposal]\n17106 = 21\n16250 = 109\n16252 = 250000\n"
    "open GLFCoverageDialogEx LF_TAB_COVERAGE\n"
    "call page.getSubsType 6160\n"
    "call page.deleteOtherCoverage 1 52376\n"
    "call page.IsFoundInParticipantList 1\n"
    "call page.setDefaultBaseInsured\n"
    "ok\n"
    "print participant.1.52376 participant.2.52376 participant.1.16001 participant.2.16001\n"
    "open GLFRatingDialog LF_DLG_RATING 108 p1\n"
    "set 16141 1\nset 16146 3\nclick 16015\n"
    "print count.ratings.1 rating.1.108.16146\n");
  for (const int language : {0, 1}) {
    SCOPED_TRACE(language);
    const Result r = Life("new --type 17 --language " + std::to_string(language) + " " + script);
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_NE(r.out.find("call=108\ncall=done\ncall=1\ncall=1\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("participant.1.52376=0\nparticipant.2.52376=0\nparticipant.1.16001=1\n"
                         "participant.2.16001=0\n"),
              std::string::npos) << r.out;
    EXPECT_NE(r.out.find("count.ratings.1=1\nrating.1.108.16146=3"), std::string::npos) << r.out;
  }
}
