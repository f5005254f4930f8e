// The shared dialogs offscreen on the English resource library, driven inside their modal loops: what they
// list, what they answer and what they leave in the control document.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <filesystem>

#include "DMemRecSet.h"
#include "DSymTable.h"
#include "ScreensFixture.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GTool.h"
#include "owl/win/faces.h"

namespace {

// A test scripts its user actions with WhenShown before it calls Execute, because Execute returns
// only after the dialog has closed. The action therefore has to end the dialog itself, by a
// command such as IDOK or IDCANCEL, and what it reads from the controls goes into locals captured
// by reference, to be checked afterwards.
class Dialogs : public Screens {
 protected:
  static int Count(HWND dlg, int list) { return static_cast<int>(SendDlgItemMessageA(dlg, list, LB_GETCOUNT, 0, 0)); }
  // LB_GETTEXT is given no buffer size, so the rows read here have to stay below 256 characters.
  // The text starts empty, so it is terminated even when nothing is copied.
  static std::string Item(HWND dlg, int list, int i) {
    char text[256] = "";
    SendDlgItemMessageA(dlg, list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    return text;
  }
  // SendMessage returns after the dialog has handled the command, so the next line of an action
  // can already look at the result.
  static void Press(HWND dlg, int id) { SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
  // The number 1071 is both the list box in the dialogs and the field of the control document
  // where the chosen ids arrive.
  std::vector<long> Chosen() { return GTool::ReadIdList(*control, 1071); }
};

TEST_F(Dialogs, TheOpenDialogListsTheProposalsAndAnswersTheChosenOne) {
  Store("Tremblay");
  const long second = Store("Gagnon");
  GProposalOpenDialog dlg("ProposalOpen", session.get(), 0, main, module.get());
  std::vector<std::string> listed;
  // HWindow is read inside the action, since the window does not exist until Execute creates it.
  WhenShown([&] {
    for (int i = 0; i < Count(dlg.HWindow, 1071); ++i) listed.push_back(Item(dlg.HWindow, 1071, i));
    // Rows count from 0, so row 1 is Gagnon. The list keeps the stored order; sorted by name,
    // Gagnon would come first.
    SendDlgItemMessageA(dlg.HWindow, 1071, LB_SETCURSEL, 1, 0);
    Press(dlg.HWindow, IDOK);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(listed, (std::vector<std::string>{"Tremblay", "Gagnon"}));
  EXPECT_EQ(Chosen(), std::vector<long>{second});
  EXPECT_EQ(control->PeekLong(1071), second);  // one id reads as a long
}

TEST_F(Dialogs, NewEndsTheOpenDialogWith1086AndNothingChosenKeepsItOpen) {
  Store("Tremblay");
  GProposalOpenDialog dlg("ProposalOpen", session.get(), 0, main, module.get());
  bool stillOpen = false;
  WhenShown([&] {
    // Index -1 clears the selection, so the case does not depend on a row the dialog may choose by
    // itself on opening.
    SendDlgItemMessageA(dlg.HWindow, 1071, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    Press(dlg.HWindow, IDOK);  // nothing chosen: a message, the dialog stays
    // An ended modal dialog can be hidden while its handle still exists, so the handle alone would
    // not prove that it stayed open.
    stillOpen = IsWindow(dlg.HWindow) && IsWindowVisible(dlg.HWindow);
    Press(dlg.HWindow, 1086);
  });
  EXPECT_EQ(dlg.Execute(), 1086);
  EXPECT_TRUE(stillOpen);
  // The one message belongs to the refused OK; 1086 ends the dialog without asking for a choice.
  // The fixture cleared the boxes beforehand, so the count starts at 0.
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
}

TEST_F(Dialogs, TheBatchListTakesSeveralProposalsAsABlockAndExportNamesAreNotTaken) {
  const long a = Store("Tremblay");
  Store("Gagnon");
  const long c = Store("Roy");
  std::filesystem::create_directory(path_ + "/export");
  // With Roy.xml already there, the third proposal has to become Roy(1).xml, while Tremblay.xml is
  // free and keeps its plain name.
  std::ofstream(path_ + "/export/Roy.xml") << "taken";
  GProposalOpenDialog dlg("ExportProposal", session.get(), 0, main, module.get());
  WhenShown([&] {
    SetDlgItemTextA(dlg.HWindow, 25002, (path_ + "/export").c_str());
    // LB_SETSEL takes the state first and the row second. Rows 0 and 2 are chosen and Gagnon in
    // row 1 is left out, so the ids are a and c, in list order.
    SendDlgItemMessageA(dlg.HWindow, 1071, LB_SETSEL, TRUE, 0);
    SendDlgItemMessageA(dlg.HWindow, 1071, LB_SETSEL, TRUE, 2);
    Press(dlg.HWindow, IDOK);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(Chosen(), (std::vector<long>{a, c}));
  // The count is asserted because the next lines index both names.
  ASSERT_EQ(dlg.GetExportFiles().size(), 2u);
  EXPECT_NE(dlg.GetExportFiles()[0].find("Tremblay.xml"), std::string::npos);
  EXPECT_NE(dlg.GetExportFiles()[1].find("Roy(1).xml"), std::string::npos) << dlg.GetExportFiles()[1];
}

TEST_F(Dialogs, TheBatchExportFileIsReplacedOnlyWhenTheUserSaysSo) {
  Store("Tremblay");
  std::filesystem::create_directory(path_ + "/export");
  std::ofstream(path_ + "/export/batch.txt") << "kept";
  GProposalOpenDialog dlg("BatchExport", session.get(), 0, main, module.get());
  bool openAfterNo = false;
  // The answers are used up in order, one for each message box: No goes to the first OK, Yes to
  // the second.
  pln::HeadlessBoxes().Script({IDNO, IDYES});
  WhenShown([&] {
    // Folder and file name are entered in separate fields, 25002 and 25001; GetExportFile has to
    // contain both parts.
    SetDlgItemTextA(dlg.HWindow, 25002, (path_ + "/export").c_str());
    SetDlgItemTextA(dlg.HWindow, 25001, "batch.txt");
    Press(dlg.HWindow, 1152);  // select all
    Press(dlg.HWindow, IDOK);  // the file exists: No keeps the dialog open
    openAfterNo = IsWindow(dlg.HWindow) && IsWindowVisible(dlg.HWindow);
    Press(dlg.HWindow, IDOK);  // Yes replaces it
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_TRUE(openAfterNo);
  // The question comes again on the second OK: the earlier No is not remembered as an answer.
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 2u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("Replace it?"), std::string::npos);
  EXPECT_NE(dlg.GetExportFile().find("/export"), std::string::npos);
  EXPECT_EQ(std::filesystem::path(dlg.GetExportFile()).filename(), "batch.txt");
}

TEST_F(Dialogs, CreateFromShowsTemplatesOnlyWhenAsked) {
  Store("Plain");
  const long tmpl = Store("Template");
  DRecSet* list = session->GetProposals();
  ASSERT_TRUE(list->Goto(tmpl));
  // The value 1 in 1345 makes this proposal a template. The dialog made with true then lists it
  // alone, the one made with false lists both proposals.
  list->PokeInt(1345, 1);
  ASSERT_TRUE(list->Flush());
  // The filter is a constructor argument, so each pass builds a new dialog.
  for (bool templatesOnly : {true, false}) {
    GProposalCreateFromDialog dlg("ProposalCreateFrom", session.get(), templatesOnly, main, module.get());
    int listed = 0;
    WhenShown([&] {
      listed = Count(dlg.HWindow, 1071);
      Press(dlg.HWindow, IDCANCEL);
    });
    EXPECT_EQ(dlg.Execute(), IDCANCEL);
    EXPECT_EQ(listed, templatesOnly ? 1 : 2);
  }
}

TEST_F(Dialogs, TheNewProposalDialogSetsItsChoices) {
  GProposalNewDialog dlg("ProposalStartup", session.get(), main, module.get());
  // Preset to 1 so that the 0 expected at the end proves that the dialog wrote the field.
  control->PokeInt(1056, 1);
  WhenShown([&] {
    const auto& offered = dlg.GetOffered();
    // The combo box is set by position, not by product type. Type 13 stands after 4 and 6 to 12 in
    // the offered list, which gives index 8.
    const auto at = std::find(offered.begin(), offered.end(), 13) - offered.begin();
    SendDlgItemMessageA(dlg.HWindow, 1053, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    CheckDlgButton(dlg.HWindow, 1058, BST_UNCHECKED);
    CheckDlgButton(dlg.HWindow, 1361, BST_CHECKED);
    Press(dlg.HWindow, IDOK);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(control->PeekInt(1053), 13);
  EXPECT_EQ(control->PeekInt(1361), 1);
  EXPECT_EQ(control->PeekInt(1057), 0);
  EXPECT_EQ(control->PeekInt(1058), 0);
  EXPECT_EQ(control->PeekInt(1056), 0);
  // No profile: every product type but the life family as such (5), which is no product one starts.
  EXPECT_EQ(dlg.GetOffered(), (std::vector<int>{4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}));
}

TEST_F(Dialogs, TheStartupBoxShowsAndKeepsTheDesktopsStartupSetting) {
  // The box "Display this dialog on startup" is the setting the View menu toggles (1049), both ways.
  for (int setting : {0, 1}) {
    control->PokeInt(1049, setting);
    // 1214 starts as the opposite of 1049, so a dialog that filled its box from the old 1214 would
    // show the wrong state.
    control->PokeInt(1214, !setting);
    GProposalNewDialog dlg("ProposalStartup", session.get(), main, module.get());
    // 99 is no button state, so the comparison fails if the action never ran.
    UINT shown = 99;
    WhenShown([&] {
      shown = IsDlgButtonChecked(dlg.HWindow, 1214);
      // The box is turned the other way: with setting 1 it opens checked, is unchecked, and 1049
      // ends as 0; with setting 0 it ends as 1.
      CheckDlgButton(dlg.HWindow, 1214, setting ? BST_UNCHECKED : BST_CHECKED);
      Press(dlg.HWindow, IDOK);
    });
    EXPECT_EQ(dlg.Execute(), IDOK);
    EXPECT_EQ(shown, setting ? UINT(BST_CHECKED) : UINT(BST_UNCHECKED));
    EXPECT_EQ(control->PeekInt(1049), !setting);
  }
}

// Submit offers the annuity and income-fund proposals not yet submitted and hands the chosen ids on (1071),
// leaving the marking to the sending; Change Status offers the submitted income funds, shows each status in the
// session's language and keeps the chosen one as its code. A submitted annuity is not offered: its status is the
// back office's, and its 1347 the back office's quotation number.
TEST_F(Dialogs, SubmitListsTheUnsubmittedQuotedLinesAndChangeTheSubmitted) {
  // The second argument of Store is the product type kept in 1197. Types 9 and 13 are the ones
  // Submit offers; 7 and 4 are stored to show that other lines stay out.
  const long open1 = Store("Open one", 9);
  Store("Open two", 13);
  Store("Life", 7);
  Store("Universal life", 4);
  // A third argument of 1 sets 1346 to 1 and 1347 to the text "Submitted", which keeps these three
  // out of the Submit list.
  const long sent = Store("Sent", 9, 1), fund = Store("Sent fund", 13, 1), coded = Store("Coded fund", 13, 1);
  {
    GSubmitProposalsDialog dlg("Submit", session.get(), main, module.get());
    std::vector<std::string> listed;
    WhenShown([&] {
      for (int i = 0; i < Count(dlg.HWindow, 1071); ++i) listed.push_back(Item(dlg.HWindow, 1071, i));
      SendDlgItemMessageA(dlg.HWindow, 1071, LB_SETSEL, TRUE, 0);
      Press(dlg.HWindow, IDOK);
    });
    EXPECT_EQ(dlg.Execute(), IDOK);
    EXPECT_EQ(listed, (std::vector<std::string>{"Open one", "Open two"}));
  }
  // This local hides the fixture's member of the same name. Both reach the same document, because
  // the fixture put its own into the session info.
  GControlDocument* control = session->GetSessionInfo()->m_pControlDocument;
  EXPECT_EQ(GTool::ReadIdList(*control, 1071), std::vector<long>{open1});
  DRecSet* list = session->GetProposals();
  ASSERT_TRUE(list->Goto(open1));
  EXPECT_EQ(list->PeekInt(1346), 0);  // not sent yet
  // Two of the three status texts are replaced: the annuity gets a number that must survive, and
  // one fund gets the code 4, shown as Declined. The other fund keeps its text, so both forms
  // appear in one list.
  for (auto [id, kept] : {std::pair{sent, "123456789-01"}, std::pair{coded, "4"}}) {
    ASSERT_TRUE(list->Goto(id));
    list->PokeString(1347, kept);
    ASSERT_TRUE(list->Flush());
  }
  // The argument is a position in the status combo, counted from 0, while the stored code counts
  // from 1: position 2 is kept as "3", position 4 as "5". The rows are read before the change is
  // made, so the returned list shows the statuses from before this call.
  const auto change = [&](int status) {
    GChangeProposalsDialog dlg("PropChangeStatus", session.get(), main, module.get());
    std::vector<std::string> listed;
    WhenShown([&] {
      for (int i = 0; i < Count(dlg.HWindow, 1071); ++i) listed.push_back(Item(dlg.HWindow, 1071, i));
      // Row -1 stands for the whole list: LB_SETSEL then selects every row.
      SendDlgItemMessageA(dlg.HWindow, 1071, LB_SETSEL, TRUE, -1);
      SendDlgItemMessageA(dlg.HWindow, 1207, CB_SETCURSEL, status, 0);
      Press(dlg.HWindow, IDOK);
    });
    EXPECT_EQ(dlg.Execute(), IDOK);
    return listed;
  };
  // A text of an earlier version and a code, each shown as its status.
  EXPECT_EQ(change(2), (std::vector<std::string>{"Sent fund\tSubmitted", "Coded fund\tDeclined"}));
  // Position 2 has become code 3 in both funds, whether they held a text or a code before.
  for (long id : {fund, coded}) {
    ASSERT_TRUE(list->Goto(id));
    EXPECT_EQ(list->PeekString(1347), "3");
  }
  // The annuity keeps its number although every listed row was selected, because it was not in the
  // list.
  ASSERT_TRUE(list->Goto(sent));
  EXPECT_EQ(list->PeekString(1347), "123456789-01");
  // The second run lists the result of the first, so the stored "3" now reads as Issued for both.
  EXPECT_EQ(change(4), (std::vector<std::string>{"Sent fund\tIssued", "Coded fund\tIssued"}));
  ASSERT_TRUE(list->Goto(fund));
  EXPECT_EQ(list->PeekString(1347), "5");
}

// The status codes read in the session's language (its control document's texts), and the texts an earlier
// version kept read as their codes; anything else is shown as it stands.
TEST_F(Dialogs, AStatusIsKeptAsItsCodeAndShownInTheSessionsLanguage) {
  // The dialog is never executed: turning a stored status into a code or a text needs no window.
  GChangeProposalsDialog dlg("PropChangeStatus", session.get(), main, module.get());
  const struct {
    const char* stored;
    int code;
    const char* shown;
  } cases[] = {{"1", 1, "Submitted"}, {"3", 3, "Issued"},   {"5", 5, "Withdrawn"},
               {"Issued", 3, "Issued"}, {"Declined", 4, "Declined"}, {"0", 0, "0"},
               {"6", 0, "6"},           {"", 0, ""},               {"\xC9mise", 0, "\xC9mise"},
               {"S103 Invalid Token", 0, "S103 Invalid Token"}};
  // Codes run from 1 to 5, so "0" and "6" are the nearest values outside. They give code 0, as do
  // the empty and the unknown texts, and are shown unchanged.
  for (const auto& c : cases) {
    EXPECT_EQ(dlg.StatusCode(c.stored), c.code) << c.stored;
    EXPECT_EQ(dlg.StatusText(c.stored), c.shown) << c.stored;
  }
  // The session's own texts of the statuses read back as their codes.
  const std::vector<std::string> names = dlg.Statuses();
  // The loop below indexes five names, so a shorter list has to stop the test first.
  ASSERT_EQ(names.size(), 5u);
  for (int k = 0; k < 5; ++k) EXPECT_EQ(dlg.StatusCode(names[static_cast<size_t>(k)]), k + 1) << names[static_cast<size_t>(k)];
}

TEST_F(Dialogs, TheProducerDialogPutsTheChosenProducerInto1458) {
  GAgentRec first(nullptr), second(nullptr);
  first.PokeString(1032, "Gagnon");
  first.PokeString(1029, "Sophie");
  first.PokeString(1018, "100245");
  // No 1029 is set for this producer, which is why the row reads "Roy (100300)", with just the
  // 1032 name and the 1018 code.
  second.PokeString(1032, "Roy");
  second.PokeString(1018, "100300");
  ASSERT_TRUE(session->StoreAgent(&first));
  ASSERT_TRUE(session->StoreAgent(&second));
  GAgentOpenDialog dlg(main, "AgentOpen", session.get(), module.get());
  std::string shown;
  WhenShown([&] {
    // 1458 names the list box here and, after OK, the control document's field that receives the
    // id of the chosen record.
    shown = Item(dlg.HWindow, 1458, 1);
    SendDlgItemMessageA(dlg.HWindow, 1458, LB_SETCURSEL, 1, 0);
    Press(dlg.HWindow, IDOK);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(shown, "Roy (100300)");
  EXPECT_EQ(control->PeekLong(1458), second.GetId());
}

TEST_F(Dialogs, TheCurrentProducerCannotBeDeleted) {
  GAgentRec agent(nullptr);
  agent.PokeString(1032, "Gagnon");
  ASSERT_TRUE(session->StoreAgent(&agent));
  // 1051 holds the id of the current producer; making it the single stored one sets up the
  // refusal.
  control->PokeLong(1051, agent.GetId());
  GAgentOpenDialog dlg(main, "AgentOpen", session.get(), module.get());
  WhenShown([&] {
    // Command 1410 asks for the deletion. It must end in the message and leave the record, so
    // Cancel still finds a dialog to close.
    Press(dlg.HWindow, 1410);
    Press(dlg.HWindow, IDCANCEL);
  });
  EXPECT_EQ(dlg.Execute(), IDCANCEL);
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("Cannot Delete Default Producer"), std::string::npos);
  EXPECT_EQ(session->GetAgents()->GetRecordCount(), 1);
}

TEST_F(Dialogs, AnImportNameLongerThanTheBufferIsRefusedAndNothingIsWritten) {
  std::filesystem::create_directory(path_ + "/export");
  std::ofstream(path_ + "/export/Tremblay.xml") << "<x/>";
  // The guard lies directly behind the buffer, as char arrays need no padding between them, so a
  // write past the end changes its bytes.
  struct Guarded {
    char buffer[ImportProposalDialog::kBufferSize];
    char guard[16];
  } g;
  std::memset(&g, 'G', sizeof g);
  // An empty first byte lets the action tell that the refused OK wrote nothing. The bytes after it
  // stay 'G', so the accepted path has to bring its own terminator.
  g.buffer[0] = '\0';
  ImportProposalDialog dlg("Import a proposal", g.buffer, true, main, "ImportFileDlg", nullptr, module.get());
  dlg.SetFolder(path_ + "/export");
  bool refused = false;
  int files = 0;
  WhenShown([&] {
    files = Count(dlg.HWindow, 1195);
    // The test counts on 300 characters being more than the buffer takes; the dialog has to answer
    // with the message and stay open.
    SetDlgItemTextA(dlg.HWindow, 1194, std::string(300, 'a').c_str());
    Press(dlg.HWindow, IDOK);
    refused = IsWindow(dlg.HWindow) && g.buffer[0] == '\0';
    SendDlgItemMessageA(dlg.HWindow, 1195, LB_SETCURSEL, 0, 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE to the parent, so the notification is sent by hand, as a
    // user's click would cause it. The dialog then takes the chosen file in place of the long
    // name.
    SendMessageA(dlg.HWindow, WM_COMMAND, MAKEWPARAM(1195, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dlg.HWindow, 1195)));
    Press(dlg.HWindow, IDOK);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(files, 1);
  EXPECT_TRUE(refused);
  ASSERT_GE(pln::HeadlessBoxes().Shown().size(), 1u);
  EXPECT_NE(pln::HeadlessBoxes().Shown()[0].text.find("too long"), std::string::npos);
  EXPECT_EQ(std::string(g.buffer), path_ + "/export/Tremblay.xml");
  for (char c : g.guard) EXPECT_EQ(c, 'G');
}

TEST_F(Dialogs, TheOpenDialogLooksRight) {
  Store("Tremblay");
  Store("Gagnon");
  GProposalOpenDialog dlg("ProposalOpen", session.get(), 0, main, module.get());
  QImage shot;
  RECT list{};
  std::string created;
  WhenShown([&] {
    SendDlgItemMessageA(dlg.HWindow, 1071, LB_SETCURSEL, 1, 0);
    // Setting the selection by message does not notify the dialog, so its handler is called
    // directly to bring field 1210 up to date for the chosen row.
    dlg.SelChange();
    char text[128] = "";
    GetDlgItemTextA(dlg.HWindow, 1210, text, sizeof text);
    created = text;
    GetWindowRect(GetDlgItem(dlg.HWindow, 1071), &list);
    // GetWindowRect gives screen coordinates; the mapping makes them relative to the dialog, as
    // the pixel positions below need. A RECT is passed as two points, its top left and bottom
    // right corners.
    MapWindowPoints(nullptr, dlg.HWindow, reinterpret_cast<POINT*>(&list), 2);
    shot = pln::win::GrabWindow(dlg.HWindow);
    Press(dlg.HWindow, IDCANCEL);
  });
  dlg.Execute();
  // The pixel checks need a picture, so a failed grab ends the test here.
  ASSERT_FALSE(shot.isNull());
  std::filesystem::create_directories(PLN_SHOTS_DIR);
  shot.save(PLN_SHOTS_DIR "/sharedforms_open.png");
  // The label alone is 9 characters long, so a longer text means that something follows it.
  EXPECT_GT(created.size(), std::string("created: ").size()) << created;  // the day it was made
  // The list: white below its rows, the first row's text dark on white, the chosen second row highlighted.
  auto dark = [](QRgb c) { return qGray(c) < 100; };
  const int x = list.left + 3;
  // Ten pixels above the lower edge is clear of the two rows, so the plain background shows there.
  const QRgb below = shot.pixel(list.left + 100, list.bottom - 10);
  EXPECT_EQ(qGray(below), 255);
  bool textOnFirst = false;
  // The exact place of the letters depends on the font, so a strip 40 pixels wide and 12 high is
  // searched, and one dark pixel in it is enough.
  for (int y = list.top + 2; y < list.top + 14; ++y)
    for (int dx = 0; dx < 40; ++dx) textOnFirst = textOnFirst || dark(shot.pixel(x + dx, y));
  EXPECT_TRUE(textOnFirst);
  // The point lies near the right end of the second row, away from its text, so its colour is that
  // of the highlight.
  const QRgb chosen = shot.pixel(list.right - 20, list.top + 20);
  EXPECT_LT(qGray(chosen), 100);  // the highlight
  EXPECT_GT(qBlue(chosen), qRed(chosen));
}

}  // namespace

namespace {

TEST_F(Dialogs, TheProfilePromptAnswersByTheChoiceAndTheClient) {
  struct Case {
    bool newQuestionnaire;
    int questionnaireCommand;
    bool clientKnown;
    int state;
    int expected;
  };
  // Without a new questionnaire, 20024 needs both state 3 and a known client; state 2 or an
  // unknown client gives IDOK. With one that ends in IDOK, a known client gives 20024 even in
  // state 2 and an unknown one IDOK. Cancelling it gives 2, the value of IDCANCEL.
  for (Case c : {Case{false, 0, true, 2, IDOK}, Case{false, 0, true, 3, 20024}, Case{false, 0, false, 3, IDOK},
                 Case{true, IDOK, true, 2, 20024}, Case{true, IDOK, false, 2, IDOK}, Case{true, IDCANCEL, true, 2, 2}}) {
    PromptExistingProfileDlg dlg("PromptExistingProfile", session.get(), main, 1, main, "Marc Tremblay", c.clientKnown,
                                 c.state, module.get());
    std::string caption;
    WhenShown([&] {
      if (c.newQuestionnaire) {
        // CheckDlgButton changes one button and leaves the rest of its group alone, so the old
        // choice is cleared by hand.
        CheckDlgButton(dlg.HWindow, 1205, BST_UNCHECKED);
        CheckDlgButton(dlg.HWindow, 1206, BST_CHECKED);
        // The second action is scripted from inside the first and before IDOK is sent, because
        // that command opens the questionnaire and does not return until it is closed.
        WhenShown([&] {  // the questionnaire the choice opens
          // The prompt creates the questionnaire itself, so there is no object here to take the
          // window from; the active window is used instead.
          HWND q = GetActiveWindow();
          char text[128] = "";
          GetWindowTextA(q, text, sizeof text);
          caption = text;
          SendMessageA(q, WM_COMMAND, c.questionnaireCommand, 0);
        });
      }
      SendMessageA(dlg.HWindow, WM_COMMAND, IDOK, 0);
    });
    EXPECT_EQ(dlg.Execute(), c.expected) << c.newQuestionnaire << c.clientKnown << c.state;
    if (c.newQuestionnaire) {
      EXPECT_EQ(caption, "Investor Profile - Marc Tremblay");
    }
  }
}

// IsSafeAddress is static and works on the text alone, so this case needs no fixture, session or
// window.
TEST(BrowserAddresses, OnlyPlainWebAddressesAreOpened) {
  // The characters of a query, such as ?, = and &, have to pass.
  for (const char* good : {"https://advisors.example.com/forms", "http://example.com/a?b=c&d=e"})
    EXPECT_TRUE(IBrowserFormsDg::IsSafeAddress(good)) << good;
  // Refused are the empty text, schemes other than http and https, a text that looks like a
  // program option, and addresses with a space, a quote or a backquote.
  for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://a.com/x y", "https://a.com/\"x",
                          "--help", "https://a.com/`id`", "ftp://a.com"})
    EXPECT_FALSE(IBrowserFormsDg::IsSafeAddress(bad)) << bad;
}

TEST_F(Dialogs, TheBrowserDialogOpensTheSetAddressOnly) {
  IBrowserFormsDg dlg(control.get(), main, "IBROWSER_FORMS_2", 2, module.get());
  std::string first, second, third;
  bool buttons = false;
  WhenShown([&] {
    // The dialog of kind 2 has two buttons: 36130 opens the address under Accounts, 36131 the one
    // under Funds.
    buttons = GetDlgItem(dlg.HWindow, 36130) && GetDlgItem(dlg.HWindow, 36131);
    Press(dlg.HWindow, 36130);  // no address set: a message
    first = dlg.GetOpened();
    // The entries go into the win.ini of this test's own folder. They are written while the dialog
    // is open, so the second press shows that it reads them when a button is pressed. /bin/true
    // stands in for the browser and ends at once.
    WriteProfileStringA("Plenora Browser", "Program", "/bin/true");
    WriteProfileStringA("Plenora Browser", "Accounts", "https://advisors.example.com/accounts");
    WriteProfileStringA("Plenora Browser", "Funds", "https://advisors.example.com/funds");
    Press(dlg.HWindow, 36130);
    second = dlg.GetOpened();
    Press(dlg.HWindow, 36131);
    third = dlg.GetOpened();
    Press(dlg.HWindow, IDCANCEL);
  });
  dlg.Execute();
  EXPECT_TRUE(buttons);
  EXPECT_TRUE(first.empty());
  EXPECT_EQ(second, "https://advisors.example.com/accounts");
  EXPECT_EQ(third, "https://advisors.example.com/funds");
  // The single message is that of the first press, made before an address was set.
  ASSERT_EQ(pln::HeadlessBoxes().Shown().size(), 1u);
}

TEST_F(Dialogs, TheFormsAndMarketingDialogsOpenTheirOwnSite) {
  WriteProfileStringA("Plenora Browser", "Program", "/bin/true");
  WriteProfileStringA("Plenora Browser", "Forms", "https://advisors.example.com/forms");
  WriteProfileStringA("Plenora Browser", "Marketing", "https://advisors.example.com/marketing");
  // Both kinds use the same button, 36130; the kind passed to the constructor decides whether the
  // Forms or the Marketing entry is read.
  for (auto [kind, site] : {std::pair{0, "https://advisors.example.com/forms"},
                            {1, "https://advisors.example.com/marketing"}}) {
    IBrowserFormsDg dlg(control.get(), main, "IBROWSER_FORMS", kind, module.get());
    std::string opened;
    WhenShown([&] {
      Press(dlg.HWindow, 36130);
      opened = dlg.GetOpened();
      Press(dlg.HWindow, IDCANCEL);
    });
    dlg.Execute();
    EXPECT_EQ(opened, site) << kind;
  }
}

TEST_F(Dialogs, TheRatesPageShowsTheRatesOfTheDay) {
  // The page is not executed, since Lines gives its text without a window. Each line's label ends
  // at a tab, so the first one is compared up to there and the rate itself is left open.
  GViewRatesDialog page(session.get(), control.get(), main, "CurIntRateUpdte_UL", nullptr, module.get());
  const auto lines = page.Lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0].rfind("Base rate\t", 0), 0u) << lines[0];
}

}  // namespace

namespace {

TEST_F(Dialogs, TheAccountChoiceNeedsAHundredPercentAndIsCopiedIntoTheRows) {
  DMemRecSet rows(LoadSymTable("SFFUNDROW"), nullptr);
  rows.Append();
  rows.PokeInt(4451, 1);
  // The rows keep fractions while the dialog works in percent: 0.6 here counts as 60, and the 40
  // typed below comes back as 0.4.
  rows.PokeDouble(4399, 0.6);
  rows.Flush();
  AdvFundSelDlg dlg("AdvFundSel", session.get(), main, 1, &rows, main, 0, module.get(),
                    std::string(PLN_SAMPLE_BUILD) + "/rates/funds.xml");
  int available = 0;
  bool refused = false;
  WhenShown([&] {
    available = Count(dlg.HWindow, 1140);
    Press(dlg.HWindow, IDOK);  // 60 %: refused
    refused = IsWindow(dlg.HWindow) && IsWindowVisible(dlg.HWindow);
    // The list is counted again to find its last row, which serves as the second account.
    SendDlgItemMessageA(dlg.HWindow, 1140, LB_SETCURSEL, static_cast<WPARAM>(Count(dlg.HWindow, 1140) - 1), 0);
    SetDlgItemTextA(dlg.HWindow, 1142, "40");
    // Command 1144 adds the selected account with the percentage typed in 1142. The total goes
    // from 60 to 100, and the next OK is accepted.
    Press(dlg.HWindow, 1144);
    Press(dlg.HWindow, IDOK);
  });
  EXPECT_EQ(dlg.Execute(), IDOK);
  EXPECT_EQ(available, 5);
  EXPECT_TRUE(refused);
  ASSERT_EQ(dlg.GetChosen().size(), 2u);
  EXPECT_DOUBLE_EQ(dlg.Total(), 100);
  // The rows are replaced, not added to: one old row and two chosen ones would otherwise make
  // three.
  dlg.CopyFundList(&rows);
  ASSERT_EQ(rows.GetRecordCount(), 2);
  ASSERT_TRUE(rows.GoTop());
  EXPECT_EQ(rows.PeekInt(4451), 1);
  // The value has been converted to percent and back, so it is compared with a small tolerance.
  EXPECT_NEAR(rows.PeekDouble(4399), 0.6, 1e-12);
  ASSERT_TRUE(rows.Skip(1));
  EXPECT_NEAR(rows.PeekDouble(4399), 0.4, 1e-12);
}

}  // namespace

namespace {

// Offers the universal-life proposals only.
class UniversalLifeOnly : public GBatchExpPropValidator {
 public:
  // The type is read from the record the set currently stands on, so the caller has to position it
  // first.
  bool IsExportable(DRecSet& proposals) override {
    const int type = proposals.PeekInt(1197);
    return type == 4 || type == 12 || type == 15;
  }
};

TEST_F(Dialogs, ABatchValidatorOrAProductTypeNarrowsTheList) {
  Store("Universal", 4);
  Store("Annuity", 8);
  // Type 99 is no product type; it separates the base validator, which drops it, from a list
  // without a validator, which shows it.
  Store("Broken", 99);
  UniversalLifeOnly ul;
  GBatchExpPropValidator base;
  struct Case {
    GBatchExpPropValidator* validator;
    int type;
    int listed;
  };
  // The four cases give 1, 2, 1 and 3 rows: the universal-life proposal alone, both proposals with
  // a real type, the annuity by its type 8, and, with type 0 as no filter, the whole list.
  for (Case c : {Case{&ul, 0, 1}, Case{&base, 0, 2}, Case{nullptr, 8, 1}, Case{nullptr, 0, 3}}) {
    // The type of the third argument picks the constructor: a validator pointer or a product type.
    // The validators are locals declared before the loop, so they outlive each dialog that uses
    // them.
    std::unique_ptr<GProposalOpenDialog> dlg =
        c.validator ? std::make_unique<GProposalOpenDialog>("BatchExport", session.get(), c.validator, main, module.get())
                    : std::make_unique<GProposalOpenDialog>("BatchPrint", session.get(), c.type, main, module.get());
    int listed = 0;
    WhenShown([&] {
      listed = Count(dlg->HWindow, 1071);
      Press(dlg->HWindow, IDCANCEL);
    });
    EXPECT_EQ(dlg->Execute(), IDCANCEL);
    EXPECT_EQ(listed, c.listed);
  }
}

}  // namespace
