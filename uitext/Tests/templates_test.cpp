/*
 * Checks the resources of two built libraries, English (`en`) and French (`fr`), which the
 * `Libraries` fixture supplies to each test. The tables drive the dialog tests: `kTemplates` lists
 * the templates, other tables give the controls and texts wanted in them, and the "on purpose"
 * sets hold the layout exceptions. A test loads a template into a local `DialogTemplate`, then
 * searches its control list with `Find` or `FindText`. The geometry rules are measured on the
 * English templates, and a later test requires equal geometry in French. The remaining tests parse
 * raw menu, accelerator, image and manifest bytes. They share only constant tables, so they can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "ResourceLibrary.h"
#include "uitextdlg.h"
#include "uitextres.h"

using pln::rc::DialogControl;
using pln::rc::DialogTemplate;
using uitext_test::Libraries;

namespace {

// Every template name with its caption (none for pages and child windows).
const std::pair<const char*, const char*> kTemplates[] = {
    {"ANN_AGENTDLG", "Producer Information"},
    {"ANN_CPIRATESDLG", "CPI Rates"},
    {"ANN_HEADOFFICE", nullptr},
    {"ANN_LUMPSUMDLG", "Lump Sum Payouts"},
    {"ANN_MULTIPLEPREMIUMSDLG", "Multiple Premiums"},
    {"ANN_PROPERTY", "Comprehensive Proposal"},
    {"ANN_SSAGERATEUPDLG", "Age Rate Up"},
    {"ANN_SSANNUITYINCOMEDLG", "Annuity Income"},
    {"ANN_SSCONTRACTTAB", nullptr},
    {"ANN_SSEXPRESSTAB", nullptr},
    {"ANN_SSHEADOFFICE", nullptr},
    {"ANN_SSLUMPSUMDLG", "Lump Sum Payouts"},
    {"ANN_SSMULTIPLEPREMIUMSDLG", "Multiple Premiums"},
    {"ANN_TAB1", nullptr},
    {"ANN_TAB2", nullptr},
    {"ANN_TAB3", nullptr},
    {"ANN_TERMRATESDLG", "Short Term Rates"},
    {"ANN_VARIABLERATESDIALOG", "Velora Annuity Ziruruvited Returns"},
    {"HIT_UL_ACCTS", "Accounts"},
    {"HIT_UL_ACCTSADV", "Accounts"},
    {"HIT_UL_ANNINCADV", "Income"},
    {"HIT_UL_CLIENT", "Client"},
    {"HIT_UL_COVERAGE", "Coverage"},
    {"HIT_UL_FACEAMTADV", "Coverage"},
    {"HIT_UL_FACEAMTADVOLD", "Coverage"},
    {"HIT_UL_FREQUENCY", "Premium Frequency"},
    {"HIT_UL_GOALADV", "Goals"},
    {"HIT_UL_INCOME", "Income"},
    {"HIT_UL_JCLIENT", "Joint Client"},
    {"HIT_UL_PREMADV", "Premium"},
    {"HIT_UL_PREMIUM", "Premium"},
    {"HIT_UL_PROVINCE", "Province"},
    {"HIT_UL_RCA_FACEAMTADV", "Coverage"},
    {"HIT_UL_RCA_INCOME", "Income"},
    {"HIT_UL_TAX", "Tax "},
    {"HIT_VK_AGE", "Age"},
    {"UL_13_HEADOFFICE", nullptr},
    {"UL_14_HOP", nullptr},
    {"UL_CHILDMULTIPLECI", "Guardona Multiple Children Rider"},
    {"UL_DLG_ACCOUNT_ELEVRA_HELP", "Account Elevra - Single Deposit"},
    {"UL_DLG_ZIVSOLVEFOR", nullptr},
    {"UL_DLG_COVERAGE", nullptr},
    {"UL_DLG_FVA", "Multiple Lumivest Options"},
    {"UL_DLG_GOALANDINCOME", nullptr},
    {"UL_DLG_INVESTMENT_LOAN_INTEREST_RATE_HELP", "Lumivest Investment Loan Program - Single Deposit"},
    {"UL_DLG_INVESTMENT_LOAN_PROGRAM", nullptr},
    {"UL_DLG_MSGOWNER", "Warning"},
    {"UL_DLG_PAIDUPOPTIONS", "Paid-Up Options"},
    {"UL_DLG_PARTICIPANT", nullptr},
    {"UL_DLG_PARTICIPANTLIST", "Participants"},
    {"UL_DLG_PREMIUM", nullptr},
    {"UL_DLG_PROPERTY", "Comprehensive Proposal"},
    {"UL_DLG_QUICK_PAY_HELP", "Account Elevra - Quick Deposit"},
    {"UL_DLG_RATING", "Ratings"},
    {"UL_DLG_RATINGS", "Ratings"},
    {"UL_DLG_REPORTS", nullptr},
    {"UL_DLG_REPORTS_ADD", "Additional Reports"},
    {"UL_GRID_ADDDEP", "Additional Deposits"},
    {"UL_GRID_ANNINC", "Annual Income"},
    {"UL_GRID_CUSTOMRATE", "Custom Rates"},
    {"UL_GRID_LOAN", "Variable Loan Amount"},
    {"UL_GRID_MULTICVGSUMINS", "Multiple Sum Insured Adjustments"},
    {"UL_GRID_RATING", "Permanent Variable Extra"},
    {"UL_GRID_RETIREMENT", "Accrued Benefits at Specified Policy Years"},
    {"UL_GRID_SELECPREM", "Selected Premium"},
    {"UL_GRID_SUMINS", "Sum Insured Adjustments"},
    {"UL_INCOME_TAX_RULES", "250% Rule Strategy for Income Tax"},
    {"UL_QQ", "Lumivest Express"},
    {"HIT_LF_BSI", "Higher Basic Sum Insured"},
    {"HIT_LF_PREM", "Higher premium"},
    {"LF_DLG_CHILDMULTIPLECI", "Guardona Multiple Children Rider"},
    {"LF_DLG_GRID_RATING", "Permanent Variable Extra"},
    {"LF_DLG_PARTICIPANTLIST", "Participants"},
    {"LF_DLG_PROPERTY", "Comprehensive Proposal"},
    {"LF_DLG_RATING", "Rating"},
    {"LF_DLG_RATINGS", "Ratings"},
    {"Life_Notice", "Substandard Ratings"},
    {"LF_Grid_Rating", "Permanent Variable Extra"},
    {"LF_DLG_REPORTS_ADD", "Additional Reports"},
    {"LF_QQ", "Express"},
    {"LF_TAB_COVERAGE", nullptr},
    {"LF_TAB_HEADOFFICE", nullptr},
    {"LF_TAB_PARTICIPANT", nullptr},
    {"LF_TAB_REPORTS", nullptr},
    {"RRIF_CLIENTDESIGN", "Client-Designed"},
    {"RRIF_CLIENTINFORMATION", nullptr},
    {"RRIF_EXPRESS", nullptr},
    {"RRIF_INCOMEDETAILS", nullptr},
    {"RRIF_PREMIUMFUNDS", nullptr},
    {"RRIF_PROPERTY", "Comprehensive Proposal"},
    {"RRIF_PROPOSAL", nullptr},
    {"RF_SWITCHTOADVANCED", nullptr},
    {"AGENTANNUITYPREFERENCE", nullptr},
    {"AGENTHIT", "Change Producer"},
    {"AGENTINFO", nullptr},
    {"AGENTOPEN", "Open Producer..."},
    {"AGENTPREFERENCE", nullptr},
    {"AGENTPROPERTY", "Producer Preferences"},
    {"AGENTRRIFPREFERENCE", nullptr},
    {"AGENTSAVEAS", "Save As..."},
    {"AGENTULLIFEPREFERENCE", nullptr},
    {"PROFILEGRAPHICS1", nullptr},
    {"PROFILEGRAPHICS2", nullptr},
    {"PROFILEQUESTIONNAIRE", "Investor Profile"},
    {"PROFILEREPORT", "Investor Profile Report"},
    {"32599", "Printing"},
    {"ABOUT", "About Plenora"},
    {"ADVFUNDSEL", "Advanced Account Selection - [Untitled]"},
    {"BACKUPDLG", "Plenora"},
    {"BATCHEXPORT", "Batch File Export..."},
    {"BATCHPRINT", "Batch Print..."},
    {"CLIENTINFO", nullptr},
    {"CLIENTPROPERTY", "Client Information"},
    {"CLIENTSETS", nullptr},
    {"COLBATCHSETNAMEDLG", "New Column Set"},
    {"COLSETNAMEDLG", "New Column Set"},
    {"CURINTRATEUPDTEEX", "Current Interest Rate Update"},
    {"CURINTRATEUPDTE_LIFE", nullptr},
    {"CURINTRATEUPDTE_UL", nullptr},
    {"DESKTOP_RATE_EXP", "Interest Rate of the Day File Update"},
    {"DIRDLG", "File Dialog"},
    {"DLG_REPORTCOLUMN", nullptr},
    {"DOUBLEDLG", "Inflate"},
    {"EMAILPROPOSAL", "Send a proposal by e-mail"},
    {"ENGINESTATUS", "Calculation Status"},
    {"EXECUTIONSTATUS", "Execution Status"},
    {"EXPIRED_ERF_MSG", "Product Vuvedezavidu Values expired"},
    {"EXPIRED_ERF_MSG_LAN", "Product Vuvedezavidu Values expired"},
    {"EXPORT", "Export"},
    {"EXPORTPROPOSAL", "Export a proposal..."},
    {"FUNDSELECTION", "Account Selection"},
    {"IBROWSER_FORMS", nullptr},
    {"IBROWSER_FORMS_2", nullptr},
    {"IMPORTFILEDLG", "File Dialog"},
    {"IMPORTWAIT", "File Import"},
    {"LOCALPRINTDLG", "Print"},
    {"MESSAGE_BOX", "Error"},
    {"MOBILE_RATE_EXP", "Interest Rate of the Day File Update"},
    {"PDF_FORMS", nullptr},
    {"PROMPTEXISTINGPROFILE", "What would you like to do?"},
    {"PROPCHANGESTATUS", "Change Proposal Status"},
    {"PROPERTY", "Comprehensive Proposal"},
    {"PROPERTYRULES", "Proposal Specification"},
    {"PROPOSALCHANGE", "Change Proposal"},
    {"PROPOSALCREATEFROM", "Create from Existing Proposal"},
    {"PROPOSALOPEN", "Open Proposal / Template"},
    {"PROPOSALSAVEAS", "Save As..."},
    {"PROPOSALSTARTUP", "Plenora"},
    {"RATECHANGENOTIFICATION", "NOTE: RATE CHANGES"},
    {"RATE_UPDATE_CONFIRM", "Interest Rate of the Day File Update"},
    {"REPORTCOLUMN", nullptr},
    {"REPORTPROPERTY", "Report Selections"},
    {"REPORTSELECTION", nullptr},
    {"REPSEL", "Select Report"},
    {"SLIDESHOW", "Sales Presentation Selection"},
    {"STARTDLG", "Plenora"},
    {"SUBMIT", "Submit Proposals"},
    {"WIZARDPROPERTY", "Proposal Wizard"},
};

// Turns a table entry into the form the loader takes. The template 32599 has an integer name, so
// its text must become a `MAKEINTRESOURCEA` value, which is a number carried in a pointer; the
// other entries pass through as strings. The result may therefore not be a readable string, which
// is why the failure messages print `name` and not the result of this call.
LPCSTR NameOf(const char* name) { return std::strcmp(name, "32599") == 0 ? MAKEINTRESOURCEA(32599) : name; }

// Returns the first control with this id and, when `cls` is given, this exact class name; a null
// `cls` accepts any class. The class is part of the match, so an id present with another class
// gives null just as an absent id does. The pointer points into `d.controls`, so it must not be
// used after `d` is reloaded, assigned or destroyed.
const DialogControl* Find(const DialogTemplate& d, int id, const char* cls = nullptr) {
  for (const DialogControl& c : d.controls)
    if (c.id == id && (!cls || c.cls == cls)) return &c;
  return nullptr;
}
// Compares the whole stored title, so mnemonic marks, doubled ampersands, tabs and trailing blanks
// must be written as they stand in the template. When several controls share a title the first in
// template order is returned, and the caller learns nothing of the others. As with `Find`, the
// pointer lives only as long as the controls of `d`.
const DialogControl* FindText(const DialogTemplate& d, const std::string& title) {
  for (const DialogControl& c : d.controls)
    if (c.title == title) return &c;
  return nullptr;
}

// The rate dialog of the grids asks "Inflate by:" in an edit with a scroll bar at its right, in both languages.
TEST_F(Libraries, TheInflateDialogAsksInflateByWithAScrollBar) {
  // The label doubles as the message of the later checks, so a failure shows which language broke.
  for (auto [lib, label] : {std::pair{en, "Inflate by:"}, std::pair{fr, "Majorer de :"}}) {
    DialogTemplate d;
    ASSERT_TRUE(lib->Dialog("DOUBLEDLG", d));
    const DialogControl* text = FindText(d, label);
    ASSERT_NE(text, nullptr) << label;
    EXPECT_EQ(text->cls, "STATIC");
    // The label must replace the rate wording and not stand beside it, so the rate text of the
    // same language has to be absent from the whole dialog.
    EXPECT_EQ(FindText(d, lib == en ? "Rate (%):" : "Taux (%) :"), nullptr);
    const DialogControl* edit = Find(d, 105, "EDIT");
    const DialogControl* bar = Find(d, 106, "SCROLLBAR");
    ASSERT_NE(edit, nullptr) << label;
    ASSERT_NE(bar, nullptr) << label;
    // The bar starts exactly where the edit ends: an edit at x 40 that is 30 wide needs its bar at
    // x 70. With the equal top and height checked next, the two form one row with neither gap nor
    // overlap, which also suits the overlap rule of the layout test.
    EXPECT_EQ(bar->x, edit->x + edit->cx) << label;
    EXPECT_EQ(bar->y, edit->y) << label;
    EXPECT_EQ(bar->cy, edit->cy) << label;
  }
}

TEST_F(Libraries, EveryTemplateWithItsCaptionFontAndLanguage) {
  // Pins the length of the table, so a row dropped by accident stops the test here. It works
  // together with the last check of the test, which wants the same number of dialogs in the
  // library.
  ASSERT_EQ(std::size(kTemplates), 158u);
  // Counts templates by font, with keys such as "Arial 8" made of face and point size. A template
  // without a font is counted under "none".
  std::map<std::string, int> fonts;
  int extended = 0, canadian = 0, american = 0;
  for (auto [name, caption] : kTemplates) {
    DialogTemplate d;
    ASSERT_TRUE(en->Dialog(NameOf(name), d)) << name;
    // A null caption in the table means that the template must have an empty caption; it does not
    // mean that the caption is left unchecked. The comparison is exact, so "Tax " needs its
    // trailing blank.
    EXPECT_EQ(d.caption, caption ? caption : "") << name;
    fonts[d.font.empty() ? "none" : d.font + " " + std::to_string(d.pointSize)]++;
    extended += d.extended;
    // Language ids are Win32 LANGIDs: 4105 is English (Canada), 1033 is English (United States)
    // and 3084 is French (Canada). The English library mixes the first two, while the French one
    // must use 3084 for each template.
    WORD lang = en->Language(NameOf(name), RT_DIALOG);
    canadian += lang == 4105;
    american += lang == 1033;
    EXPECT_EQ(fr->Language(NameOf(name), RT_DIALOG), 3084) << name;
    // Decides which English templates carry the United States id. The two prefixes cover 18 `ANN_`
    // and 7 `RRIF_` rows, and the two names spelled out bring the sum to 27. The prefix must stand
    // at the start, so "AGENTANNUITYPREFERENCE" and "AGENTRRIFPREFERENCE" belong to the Canadian
    // group.
    bool annuityOrRrif = std::strncmp(name, "ANN_", 4) == 0 || std::strncmp(name, "RRIF_", 5) == 0 ||
                         std::strcmp(name, "RF_SWITCHTOADVANCED") == 0 || std::strcmp(name, "DOUBLEDLG") == 0;
    EXPECT_EQ(lang, annuityOrRrif ? 1033 : 4105) << name;
  }
  EXPECT_EQ(extended, 19);  // "UL_DLG_REPORTS" and the two browser dialogs among them: their ids pass 32767
  // The totals must change together when a row is added: 131 + 27 makes 158, and so do the font
  // counts 123 + 31 + 3 + 1. Since the loop has already checked each row's language, these sums
  // mainly show which number to adjust.
  EXPECT_EQ(canadian, 131);
  EXPECT_EQ(american, 27);
  // Indexing the map with a key that was not counted inserts a zero, so a font that vanished from
  // the templates is reported as 0 against the wanted count.
  EXPECT_EQ(fonts["Arial 8"], 123);
  EXPECT_EQ(fonts["MS Sans Serif 8"], 31);
  EXPECT_EQ(fonts["Arial 10"], 3);
  EXPECT_EQ(fonts["none"], 1);
  // Closes the circle opened by the length check. Each of the 158 distinct names has loaded and
  // the library holds exactly 158 dialogs, so a template added to the English library without a
  // row in `kTemplates` fails here. Such a row matters, because the layout and language tests
  // visit just the templates in that table.
  EXPECT_EQ(en->Names(RT_DIALOG).size(), 158u);
}

// Screens may spell a template name in their own case, so mixed-case spellings must load from
// either library. The test looks only at whether the load succeeds; contents are the concern of
// the other tests.
TEST_F(Libraries, TemplatesAreFoundInAnyCaseInBothLibraries) {
  // "STARTDLG" and "startdlg" stand side by side to show that both spellings lead to a template.
  // "#32599" is the Win32 string form of the integer name 32599, the one `NameOf` reaches through
  // `MAKEINTRESOURCEA`.
  for (const char* name : {"STARTDLG", "startdlg", "DLG_ReportColumn", "AgentInfo", "AgentPreference",
                           "AgentRRIFPreference", "ProposalOpen", "ProposalStartup", "ProposalCreateFrom", "AgentOpen",
                           "ClientProperty", "clientinfo", "clientSets", "CurIntRateUpdteEX", "CurIntRateUpdte_UL",
                           "About", "Property", "BACKUPDLG", "LF_Tab_Reports", "RRIF_IncomeDetails", "#32599",
                           "AdvFundSel", "BatchExport", "BatchPrint", "Hit_LF_Prem", "Hit_UL_Accts", "Hit_UL_AnnIncAdv",
                           "Hit_UL_Income", "ImportFileDlg", "ProposalChange", "RRIF_ClientDesign", "RRIF_PremiumFunds",
                           "RRIF_ClientInformation", "RRIF_Proposal", "RRIF_Property", "RRIF_Express", "Submit", "UL_ChildMultipleCI",
                           "UL_Grid_CustomRate", "UL_Grid_Loan", "UL_Grid_MultiCvgSumIns", "UL_Grid_Rating",
                           "UL_Grid_Retirement", "UL_Grid_SumIns", "UL_Grid_SelecPrem", "UL_Grid_AddDep", "UL_Grid_AnnInc",
                           "AgentAnnuityPreference", "AgentUlLifePreference", "AgentProperty", "AgentSaveAs", "AgentHit",
                           "ProposalSaveAs", "ReportColumn", "ReportProperty", "ReportSelection", "RepSel", "Life_Notice",
                           "LF_Grid_Rating"}) {
    DialogTemplate d;
    EXPECT_TRUE(en->Dialog(name, d)) << name;
    EXPECT_TRUE(fr->Dialog(name, d)) << name;
  }
  // Names the screens use that this library leaves to their own screens.
  for (const char* absent : {"AgentAnnuityPreference1"}) {
    // The counterpart of the loop above: a name that differs from an existing one just by a
    // trailing "1" must be refused. This shows that the match is made on the full name and not on
    // a prefix.
    DialogTemplate d;
    EXPECT_FALSE(en->Dialog(absent, d)) << absent;
    EXPECT_FALSE(fr->Dialog(absent, d)) << absent;
  }
}

// Code that loads a resource by name should work with either library, so the name lists are
// compared type by type. Only names are compared here; the contents are compared by the dialog,
// menu, accelerator and image tests.
TEST_F(Libraries, BothLibrariesHoldTheSameResourceNames) {
  for (LPCSTR type : {RT_DIALOG, RT_MENU, RT_ACCELERATOR, RT_STRING, RT_BITMAP, RT_GROUP_ICON, RT_ICON,
                      RT_GROUP_CURSOR, RT_CURSOR, RT_MANIFEST}) {
    // The vectors are compared element by element, so the order in which `Names` returns them
    // counts as well as the names themselves.
    std::vector<std::string> e = en->Names(type), f = fr->Names(type);
    // Without this check two libraries that both lacked the type would agree with each other and
    // pass. `type` is a small number carried in a string pointer, so it is printed through
    // `LOWORD`; streaming it directly would read memory at that address as text.
    EXPECT_FALSE(e.empty()) << LOWORD(type);
    EXPECT_EQ(e, f) << LOWORD(type);
  }
  // The names come back in capitals. The menu test asks for "MainMenu" and "menusimple", so it
  // also relies on lookups that ignore case.
  EXPECT_EQ(en->Names(RT_MENU), (std::vector<std::string>{"MAINMENU", "MENUSIMPLE"}));
}

// Looks closely at four dialogs, reusing one `DialogTemplate` for all of them. Each block asserts
// its load first, because the checks after it would otherwise look at the wrong dialog or at none.
TEST_F(Libraries, TellingTemplates) {
  DialogTemplate d;
  ASSERT_TRUE(en->Dialog("STARTDLG", d));
  EXPECT_EQ(d.caption, "Plenora");
  ASSERT_NE(FindText(d, "Initializing Plenora."), nullptr);
  bool icon = false;
  // The low four bits of a static control's style give its kind, and 3 is `SS_ICON`. The icon is
  // searched by kind, without naming an id, so any one icon on the dialog satisfies the test.
  for (const DialogControl& c : d.controls) icon |= c.cls == "STATIC" && (c.style & 0xF) == 3;
  EXPECT_TRUE(icon);

  // Assigning a fresh `DialogTemplate` inside the argument empties `d` before the load and still
  // passes `d` itself, since the assignment yields a reference to it. Controls of the previous
  // dialog thus can't satisfy the next checks. Pointers taken from `d` earlier are invalid from
  // here on.
  ASSERT_TRUE(en->Dialog("MESSAGE_BOX", d = DialogTemplate()));
  EXPECT_EQ(d.caption, "Error");
  ASSERT_NE(Find(d, 1, "BUTTON"), nullptr);
  // The wanted id is negative, so the parser has to deliver ids as signed numbers. The same 16
  // bits read as unsigned would give 65435, and `Find` would return null.
  ASSERT_NE(Find(d, -101, "STATIC"), nullptr);

  ASSERT_TRUE(en->Dialog(MAKEINTRESOURCEA(32599), d = DialogTemplate()));
  EXPECT_EQ(d.caption, "Printing");
  // "%d" and "%s" are part of the stored texts: the template holds format strings, and the
  // comparison is made on them before anything is filled in. A translation or an edit that alters
  // a placeholder therefore shows up here.
  for (const char* text : {"Now printing", "Now printing Page %d of", "'%s' on the", "%s on %s", "Cancel"})
    EXPECT_NE(FindText(d, text), nullptr) << text;
  EXPECT_NE(Find(d, 2, "BUTTON"), nullptr);

  ASSERT_TRUE(en->Dialog("ABOUT", d = DialogTemplate()));
  EXPECT_EQ(d.caption, "About Plenora");
  const DialogControl* picture = Find(d, 1063, "STATIC");
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->style & 0xF, 0xEu);  // a bitmap
  // For a bitmap static the title is not a caption but the name of the image, so this follows the
  // reference and requires a bitmap of that name in the same library.
  EXPECT_NE(en->module->FindResource(picture->title.c_str(), RT_BITMAP), nullptr);
  for (int id : {1705, 1706, 1707, 1708}) EXPECT_NE(Find(d, id, "STATIC"), nullptr) << id;
  // The labels contain a tab before the colon, and it has to be matched like any other character.
  for (const char* label : {"Version \t:", "User Type \t:", "Communication\t:", "OK"}) EXPECT_NE(FindText(d, label), nullptr) << label;
}

// Holds a flat list of controls that screens bind by id, checked in the English library. The id
// and class must match, and the caption is compared where the row gives one. It ends with a census
// of the control classes used across the templates.
TEST_F(Libraries, ControlsTheScreensBind) {
  struct Want {
    const char* dialog;
    int id;
    const char* cls;
    const char* text;  // null: any
  };
  // Captions are raw template text: "&" marks the mnemonic letter, so "R&emove Set" and "<<
  // &Remove" use different keys on the same dialog. Rows for one dialog may be scattered, since
  // each row loads its dialog again.
  const Want wants[] = {
      {"DLG_REPORTCOLUMN", 1270, "COMBOBOX", nullptr}, {"DLG_REPORTCOLUMN", 1166, "LISTBOX", nullptr},
      {"DLG_REPORTCOLUMN", 1167, "LISTBOX", nullptr},  {"DLG_REPORTCOLUMN", 1079, "BUTTON", "&New Set"},
      {"DLG_REPORTCOLUMN", 1080, "BUTTON", "R&emove Set"}, {"DLG_REPORTCOLUMN", 1077, "BUTTON", "&Add >>"},
      {"DLG_REPORTCOLUMN", 1078, "BUTTON", "<< &Remove"}, {"DLG_REPORTCOLUMN", 1180, "BUTTON", "Move &Up"},
      {"DLG_REPORTCOLUMN", 1179, "BUTTON", "Move D&own"}, {"DLG_REPORTCOLUMN", 1271, "STATIC", nullptr},
      {"DLG_REPORTCOLUMN", 1, "BUTTON", "Ok"},
      {"DOUBLEDLG", 105, "EDIT", nullptr}, {"DOUBLEDLG", 106, "SCROLLBAR", nullptr}, {"DOUBLEDLG", 1, "BUTTON", "OK"},
      {"DOUBLEDLG", 2, "BUTTON", "Cancel"},
      {"PROPOSALOPEN", 1071, "LISTBOX", nullptr}, {"PROPOSALOPEN", 1086, "BUTTON", nullptr},
      {"PROPOSALCREATEFROM", 1071, "LISTBOX", nullptr}, {"PROPOSALCREATEFROM", 2008, "BUTTON", nullptr},
      {"PROPOSALCREATEFROM", 1086, "BUTTON", nullptr}, {"PROPOSALSTARTUP", 1053, "COMBOBOX", nullptr},
      {"PROPOSALSTARTUP", 1057, "BUTTON", nullptr}, {"PROPOSALSTARTUP", 1361, "BUTTON", nullptr},
      {"AGENTOPEN", 1458, "LISTBOX", nullptr},
      {"HIT_LF_PREM", 16261, "EDIT", nullptr}, {"HIT_LF_BSI", 16261, "EDIT", nullptr},
      {"HIT_LF_BSI", 1, "BUTTON", "OK"}, {"HIT_LF_BSI", 2, "BUTTON", "Cancel"},
      {"LF_DLG_PARTICIPANTLIST", 6074, "LISTBOX", nullptr}, {"LF_DLG_PARTICIPANTLIST", 1, "BUTTON", "Ok"},
      {"LF_DLG_PROPERTY", 1, "BUTTON", "Ziruruvite"}, {"LF_DLG_PROPERTY", 2, "BUTTON", "Cancel"},
      {"LF_TAB_REPORTS", 36109, "COMBOBOX", nullptr}, {"LF_TAB_REPORTS", 36111, "COMBOBOX", nullptr},
      {"LF_TAB_REPORTS", 3606, "BUTTON", "Customized ..."}, {"LF_TAB_REPORTS", 3607, "BUTTON", "Save as Producer Preferences"},
      {"LF_TAB_REPORTS", 1267, "EDIT", nullptr}, {"LF_TAB_REPORTS", 1264, "STATIC", nullptr},
      {"LF_TAB_REPORTS", 1183, "BUTTON", "English"}, {"LF_TAB_REPORTS", 1184, "BUTTON", "French"},
      {"RRIF_INCOMEDETAILS", 19016, "COMBOBOX", nullptr}, {"RRIF_INCOMEDETAILS", 19444, "BUTTON", "Spouse's Date of Birth *:"},
      {"RRIF_INCOMEDETAILS", 19051, "BUTTON", "Client-Designed"}, {"RRIF_INCOMEDETAILS", 19484, "BUTTON", "Tax the Minimum"},
      {"RRIF_CLIENTINFORMATION", 19421, "EDIT", nullptr}, {"RRIF_CLIENTINFORMATION", 19113, "BUTTON", "Male"},
      {"RRIF_CLIENTINFORMATION", 19114, "BUTTON", "Female"}, {"RRIF_CLIENTINFORMATION", 20140, "COMBOBOX", nullptr},
      {"RRIF_CLIENTINFORMATION", 29047, "BUTTON", "Save Client on exit"}, {"RRIF_CLIENTINFORMATION", 19424, "STATIC", nullptr},
      {"RRIF_PROPOSAL", 19013, "COMBOBOX", nullptr}, {"RRIF_PROPOSAL", 20093, "STATIC", "Jurisdiction:"},
      {"RRIF_PROPOSAL", 19465, "STATIC", "Minimum for the year as per client's statement:"},
      {"RRIF_PROPOSAL", 19482, "BUTTON", "Existing Policy"}, {"RRIF_PROPOSAL", 19490, "STATIC", "**Excluding Income Payments"},
      {"RRIF_PROPERTY", 1, "BUTTON", "OK"}, {"RRIF_PROPERTY", 2, "BUTTON", "Cancel"},
      {"UL_CHILDMULTIPLECI", 6151, "EDIT", nullptr}, {"UL_CHILDMULTIPLECI", 6152, "SCROLLBAR", nullptr},
      {"UL_CHILDMULTIPLECI", 6154, "LISTBOX", nullptr}, {"UL_CHILDMULTIPLECI", 6157, "BUTTON", "&Add"},
      {"UL_CHILDMULTIPLECI", 6155, "BUTTON", "&Delete"}, {"UL_CHILDMULTIPLECI", 1, "BUTTON", "OK"},
      {"LF_DLG_GRID_RATING", 49740, "BUTTON", nullptr}, {"LF_DLG_GRID_RATING", 49739, "EDIT", nullptr},
      {"LF_DLG_GRID_RATING", 49741, "BUTTON", "C&lear"}, {"LF_TAB_PARTICIPANT", 17102, "EDIT", nullptr},
      {"LF_TAB_PARTICIPANT", 16018, "STATIC", "Province:"}, {"LF_TAB_PARTICIPANT", 6000, "COMBOBOX", nullptr},
      {"LF_TAB_PARTICIPANT", 16040, "BUTTON", "Participant"}, {"LF_TAB_PARTICIPANT", 50641, "BUTTON", "&NonSmoker"},
      {"LF_TAB_PARTICIPANT", 16015, "BUTTON", "Save"}, {"LF_TAB_PARTICIPANT", 16000, "LISTBOX", nullptr},
      {"LF_TAB_PARTICIPANT", 18601, "BUTTON", "Age Nearest"},
      {"ANN_SSLUMPSUMDLG", 13048, "COMBOBOX", nullptr}, {"ANN_SSLUMPSUMDLG", 13049, "EDIT", nullptr},
      {"ANN_SSLUMPSUMDLG", 14812, "BUTTON", "&Save"}, {"RRIF_CLIENTDESIGN", 19151, "BUTTON", nullptr},
      {"RRIF_CLIENTDESIGN", 20149, "STATIC", nullptr}, {"RRIF_PREMIUMFUNDS", 19152, "LISTBOX", nullptr},
      {"RRIF_PREMIUMFUNDS", 20104, "BUTTON", "Fund Details"}, {"RRIF_PREMIUMFUNDS", 20113, "STATIC", "Rate:"},
      {"RRIF_PREMIUMFUNDS", 19061, "BUTTON", "Save"},
      {"ANN_SSANNUITYINCOMEDLG", 13019, "EDIT", nullptr}, {"ANN_SSANNUITYINCOMEDLG", 13023, "COMBOBOX", nullptr},
      {"ANN_SSANNUITYINCOMEDLG", 13215, "BUTTON", "I&R"}, {"ANN_SSANNUITYINCOMEDLG", 13382, "STATIC", nullptr},
      {"LF_DLG_CHILDMULTIPLECI", 50611, "LISTBOX", nullptr}, {"LF_DLG_CHILDMULTIPLECI", 50620, "SCROLLBAR", nullptr},
      {"LF_DLG_CHILDMULTIPLECI", 50622, "BUTTON", "Ab&ort"}, {"LF_DLG_CHILDMULTIPLECI", 1, "BUTTON", "&OK"},
      {"UL_DLG_ZIVSOLVEFOR", 4436, "EDIT", nullptr}, {"UL_DLG_ZIVSOLVEFOR", 4500, "SCROLLBAR", nullptr},
      {"UL_DLG_ZIVSOLVEFOR", 6672, "BUTTON", "Information"}, {"UL_DLG_INVESTMENT_LOAN_PROGRAM", 6689, "BUTTON",
      "Pay interest annually by cheque"}, {"UL_DLG_INVESTMENT_LOAN_PROGRAM", 6816, "EDIT", nullptr},
      {"UL_DLG_PREMIUM", 4472, "COMBOBOX", nullptr}, {"UL_DLG_PREMIUM", 4436, "EDIT", nullptr},
      {"UL_DLG_PREMIUM", 4018, "BUTTON", "Edit"}, {"UL_DLG_PREMIUM", 4035, "BUTTON", "A&ge"},
      {"UL_DLG_PREMIUM", 4363, "BUTTON", "&Solve For"}, {"UL_DLG_PREMIUM", 5749, "BUTTON", nullptr},
      {"UL_DLG_PREMIUM", 5946, "BUTTON", "Monthly Deduction Account"}, {"UL_DLG_PREMIUM", 4406, "COMBOBOX", nullptr},
      {"UL_DLG_PREMIUM", 4321, "BUTTON", "Investor Profile"}, {"UL_DLG_PREMIUM", 6210, "BUTTON", "Custom Rates"},
      {"HIT_UL_PREMADV", 4103, "BUTTON", "D&uration"}, {"HIT_UL_PREMADV", 1, "BUTTON", "OK"},
      {"HIT_UL_PREMIUM", 4357, "BUTTON", "Waiver of Initial Selected Premium"}, {"HIT_UL_PREMIUM", 4061, "BUTTON", nullptr},
      {"HIT_UL_ACCTSADV", 5749, "BUTTON", nullptr}, {"HIT_UL_ACCTSADV", 6200, "BUTTON", "Edit"},
      {"UL_GRID_SUMINS", 4482, "BUTTON", nullptr}, {"UL_GRID_SELECPREM", 4481, "BUTTON", nullptr},
      {"UL_GRID_ADDDEP", 4479, "BUTTON", nullptr}, {"UL_GRID_ANNINC", 4480, "BUTTON", nullptr},
      {"UL_GRID_ANNINC", 4917, "EDIT", nullptr}, {"UL_GRID_ANNINC", 4301, "BUTTON", "C&lear"},
      {"UL_GRID_ANNINC", 4302, "BUTTON", "&Fill"}, {"UL_GRID_ANNINC", 4303, "BUTTON", "I&nflate"},
      {"UL_GRID_ANNINC", 4304, "BUTTON", "Inter&polate"}, {"UL_GRID_SUMINS", 4306, "BUTTON", "Year"},
      {"UL_GRID_SUMINS", 4307, "BUTTON", "Duration"}, {"UL_GRID_SUMINS", 4305, "BUTTON", "Age"},
  };
  for (const Want& w : wants) {
    DialogTemplate d;
    ASSERT_TRUE(en->Dialog(w.dialog, d)) << w.dialog;
    // Looking up by id and class together means that replacing, say, a list box by a combo box
    // under the same id is caught, although the id still exists.
    const DialogControl* c = Find(d, w.id, w.cls);
    ASSERT_NE(c, nullptr) << w.dialog << " " << w.id;
    // A null text means that the caption is left open, which suits edits, lists and other controls
    // whose title says nothing. It is not the same as an empty string, which would demand an empty
    // title.
    if (w.text) {
      EXPECT_EQ(c->title, w.text) << w.dialog << " " << w.id;
    }
  }
  // These notes are found by their text alone, so the check holds whatever id the controls carry.
  for (const char* notes : {"* Date format: mm/dd/yyyy", "R: Rating", "SIB: Survivor's Insurance Benefit"}) {
    DialogTemplate d;
    ASSERT_TRUE(en->Dialog("LF_DLG_PROPERTY", d));
    EXPECT_NE(FindText(d, notes), nullptr) << notes;
  }
  // One tree view among all templates, and no list view (the browser dialogs hold buttons).
  int trees = 0, lists = 0;
  // Counts classes over all templates. The class list in the loop admits list views, but the count
  // after it must be zero, so a list view would be reported there with the total. A class outside
  // the list is reported at once with the name of its dialog.
  for (auto [name, caption] : kTemplates) {
    DialogTemplate d;
    ASSERT_TRUE(en->Dialog(NameOf(name), d));
    for (const DialogControl& c : d.controls) {
      trees += c.cls == "SysTreeView32";
      lists += c.cls == "SysListView32";
      EXPECT_TRUE(c.cls == "BUTTON" || c.cls == "STATIC" || c.cls == "EDIT" || c.cls == "COMBOBOX" ||
                  c.cls == "LISTBOX" || c.cls == "SCROLLBAR" || c.cls == "SysTreeView32" || c.cls == "SysListView32")
          << name << " " << c.cls;
    }
  }
  EXPECT_EQ(trees, 1);
  EXPECT_EQ(lists, 0);
}

// The product screens' named controls: each id with its class, and its text where the screen quotes it.
struct Named {
  // Looked up through the library, where case does not matter: the rows for "HIT_VK_Age" find the
  // template that `kTemplates` spells "HIT_VK_AGE". A dialog can have several rows, even for one
  // class, as "ANN_TAB3" has for its statics; the rows are checked one by one and need not be
  // merged.
  const char* dialog;
  const char* cls;
  // Each id must occur with the class of its row in both libraries, and just once in the whole
  // English template. The order within the list has no meaning.
  std::vector<int> ids;
};
struct Labelled {
  // Spelled as the library's lookup accepts it. The row's control is searched by id alone, without
  // a class.
  const char* dialog;
  int id;
  // The exact English caption. It also serves for the French check: when it is long enough and
  // names no product, the French caption has to be different from it.
  const char* text;
};

// To add a control here, its template must exist in both libraries with the same id and class. The
// same id may be used on several dialogs with another class or meaning, for example 13001 or 4301,
// because uniqueness is asked only within one template.
const Named kNamed[] = {
    {"LF_TAB_COVERAGE", "COMBOBOX", {6030, 6031, 6033, 6034, 16250, 17107, 17108, 52368, 52369, 6073, 50002, 50006,
                                     50042, 50046, 18804, 18807, 18810}},
    {"LF_TAB_COVERAGE", "EDIT", {16252, 50575, 16110, 16108, 16109, 16113, 16116, 16112, 16115, 16114, 52362, 52363,
                                 52364, 52365, 50001, 50003, 50787, 50789, 50005, 50007, 50009, 50011, 52031, 52033,
                                 18803, 18836, 50807, 50809, 18806, 49705, 18812, 49707, 52131, 52133, 51364}},
    {"LF_TAB_COVERAGE", "LISTBOX", {16000, 6037}},
    {"LF_TAB_COVERAGE", "SCROLLBAR", {16354}},
    {"LF_TAB_COVERAGE", "STATIC", {6067, 52612, 6066, 6069, 16127, 16111, 50578, 52370, 52371, 6039, 50830, 50831,
                                   52553, 52554, 51363}},
    {"LF_TAB_COVERAGE", "BUTTON", {50090, 18800, 52572, 50571, 16104, 16121, 16122, 50576, 52574, 16102, 6163, 16103,
                                   16101, 6165, 52350, 52352, 52372, 16106, 6160, 16105, 6161, 16107, 6162, 52373,
                                   52360, 52361, 52374, 52375, 52366, 52367, 50000, 6040, 52555, 6150, 50786, 50790,
                                   52556, 50791, 50004, 6041, 52557, 6151, 50008, 6042, 52558, 6152, 52030, 52042,
                                   52043, 18802, 6046, 52559, 6156, 50806, 50810, 52560, 50811, 18805, 6047, 52561,
                                   6157, 18811, 6049, 6159, 52130, 52142, 52562, 52143, 6071, 6072, 51360, 51361,
                                   51362, 51366, 51368, 52573, 6078, 6038, 6035, 6036, 16013, 16014}},
    {"ANN_TAB1", "EDIT", {13120, 13121, 14800, 14801, 13013, 13016, 13014, 13066, 13019, 13020, 14885, 14887, 13177,
                          13030, 13438, 14822, 13441, 13144, 13145, 14314, 13203, 13204, 13205, 13206, 13148, 13031,
                          13146, 13036, 13037, 13033}},
    {"ANN_TAB1", "COMBOBOX", {13052, 13053, 14821, 13017, 13021, 13450, 13023, 13022, 13054, 13135, 13139}},
    {"ANN_TAB1", "BUTTON", {13292, 13293, 13294, 13295, 13500, 13063, 13262, 13499, 13268, 13140, 13029, 13440, 14313,
                            14315, 13282, 13215, 13216, 13322, 13323, 13267, 14888, 13199}},
    {"ANN_TAB2", "EDIT", {13038, 13039, 13040, 13058, 13055, 13208, 13059, 13056, 13209, 13060, 13057, 13210, 13076,
                          13079, 13077, 13080, 13078, 13081, 13083, 13082, 13065}},
    {"ANN_TAB2", "COMBOBOX", {13211, 13212, 13213, 13214}},
    {"ANN_TAB2", "BUTTON", {13599, 13064, 13263, 13005}},
    {"ANN_TAB3", "EDIT", {13114, 13116, 13115, 13117, 13124, 13125, 13126, 13127, 13132, 13133, 13067, 13068, 13069,
                          13070, 13000, 13003, 13041, 13045, 13046}},
    {"ANN_TAB3", "COMBOBOX", {13071, 13012, 13594, 13777, 13778}},
    {"ANN_TAB3", "BUTTON", {29047, 13002}},
    {"ANN_TAB3", "STATIC", {13001, 13381, 13011}},
    {"ANN_SSCONTRACTTAB", "EDIT", {13000, 13143, 13003, 13041, 13045, 13046, 13069, 13016}},
    {"ANN_SSCONTRACTTAB", "COMBOBOX", {13594}},
    {"ANN_SSCONTRACTTAB", "BUTTON", {25019, 13072}},
    {"ANN_SSCONTRACTTAB", "STATIC", {13001, 13381}},
    {"ANN_AGENTDLG", "EDIT", {13383, 13378, 13373, 13375, 13374, 13376, 13377}},
    {"ANN_AGENTDLG", "BUTTON", {1, 2}},
    {"ANN_TAB1", "STATIC", {14884, 14886, 13342, 13343, 13344, 13345, 13799, 13806}},
    {"ANN_TAB2", "STATIC", {13384, 13800, 13801, 13802, 13803, 13804, 13805}},
    {"ANN_TAB3", "STATIC", {13593}},
    {"ANN_SSCONTRACTTAB", "STATIC", {13593}},
    {"ANN_HEADOFFICE", "EDIT", {13142, 13089, 13090, 13091, 13092, 13093, 13964, 13094, 13095, 13096, 13097, 13098,
                                13099, 13100, 13101, 13102, 13103, 13105, 13104, 14895, 14896, 13161, 13162, 13456,
                                13938, 13041, 13106, 13110, 13107, 13111, 13108, 13112, 13109, 14877, 14878, 14879,
                                13113, 13217, 13084, 13143}},
    {"ANN_HEADOFFICE", "COMBOBOX", {13050}},
    {"ANN_HEADOFFICE", "BUTTON", {13939, 13277, 13278, 13154, 13533, 14882, 13088}},
    {"ANN_HEADOFFICE", "STATIC", {13455, 13937, 14876, 14891, 14892}},
    {"ANN_SSHEADOFFICE", "EDIT", {13089, 13091, 13092, 13093, 13924, 13094, 13099, 13103, 14896, 13302, 13303, 13304,
                                  13305, 13306, 13041, 13106, 13107, 13108, 13109, 13110, 13111, 13112, 14877, 14878,
                                  14879, 13113, 13217}},
    {"ANN_SSHEADOFFICE", "COMBOBOX", {13050}},
    {"ANN_SSHEADOFFICE", "BUTTON", {13921, 13277, 13266, 13088, 13533, 13278}},
    {"ANN_SSHEADOFFICE", "STATIC", {13459, 13460, 13461, 13462, 13463}},
    {"ANN_TERMRATESDLG", "EDIT", {13505, 13509, 13514, 14901, 14910, 14920}},
    {"ANN_TERMRATESDLG", "STATIC", {13515, 13524, 15001, 15020}},
    {"ANN_CPIRATESDLG", "EDIT", {13877, 13886, 13887, 13899, 13903, 13911, 13912}},
    {"ANN_CPIRATESDLG", "STATIC", {13888, 13898, 13913, 13920, 13929, 13931}},
    {"ANN_SSAGERATEUPDLG", "EDIT", {13246, 13250, 13527, 13531, 13251, 13255}},
    {"ANN_LUMPSUMDLG", "LISTBOX", {13312}},
    {"ANN_LUMPSUMDLG", "BUTTON", {13307, 13308, 13309, 13310, 13311, 13339, 1, 2}},
    {"ANN_LUMPSUMDLG", "COMBOBOX", {13319, 13048}},
    {"ANN_LUMPSUMDLG", "EDIT", {13047, 13049}},
    {"ANN_LUMPSUMDLG", "STATIC", {13289, 13340, 13341}},
    {"ANN_MULTIPLEPREMIUMSDLG", "LISTBOX", {13312}},
    {"ANN_MULTIPLEPREMIUMSDLG", "BUTTON", {13307, 13308, 13309, 13310, 13311, 13335, 1, 2}},
    {"ANN_MULTIPLEPREMIUMSDLG", "EDIT", {13013, 13016, 13014, 13015}},
    {"ANN_MULTIPLEPREMIUMSDLG", "STATIC", {13469, 13202, 13201, 13207, 13338}},
    {"ANN_SSMULTIPLEPREMIUMSDLG", "LISTBOX", {13312}},
    {"ANN_SSMULTIPLEPREMIUMSDLG", "BUTTON", {13307, 13308, 13309, 13310, 13311, 13335, 1, 2}},
    {"ANN_SSMULTIPLEPREMIUMSDLG", "EDIT", {13013, 13016, 13015}},
    {"ANN_SSEXPRESSTAB", "EDIT", {13013, 13016, 13114, 13115, 13116, 13117, 13120, 13121, 14800, 14801}},
    {"ANN_SSEXPRESSTAB", "COMBOBOX", {13017, 13118, 13119, 13777, 13778}},
    {"ANN_SSEXPRESSTAB", "LISTBOX", {13296, 14804, 14805}},
    {"ANN_SSEXPRESSTAB", "BUTTON", {13063, 13264, 13500, 29047, 13300, 13301, 13297, 13299, 13298, 13499, 14807, 14806,
                                    14808, 14810, 14809}},
    {"ANN_PROPERTY", "BUTTON", {1, 2}},
    {"ANN_VARIABLERATESDIALOG", "EDIT", {13073, 13074, 13075, 13187, 13188, 13087, 13086, 13279, 13008}},
    {"ANN_VARIABLERATESDIALOG", "COMBOBOX", {13025, 13026, 13027, 13172, 13173, 13996}},
    {"ANN_VARIABLERATESDIALOG", "STATIC", {13191, 13192, 13193, 13239, 13241, 13933, 13936, 13934, 13935, 13998, 13991,
                                           13992, 13993, 13994, 13995}},
    {"ANN_VARIABLERATESDIALOG", "BUTTON", {13999, 13997, 14830, 13280, 1, 2, 13006}},
    {"UL_GRID_CUSTOMRATE", "BUTTON", {6212}},
    {"UL_GRID_CUSTOMRATE", "BUTTON", {4307, 4305, 4306, 4302, 4304, 4303, 4301, 6222, 6223, 6224, 6219, 1, 2}},
    {"UL_GRID_CUSTOMRATE", "STATIC", {6226, 6227}},
    {"UL_GRID_CUSTOMRATE", "EDIT", {6225, 6217, 6218, 6214}},
    {"UL_GRID_RATING", "BUTTON", {5846}},
    {"UL_GRID_RATING", "STATIC", {5847, 5848, 5849}},
    {"UL_GRID_RATING", "EDIT", {5852}},
    {"UL_GRID_RATING", "BUTTON", {4301, 1, 2}},
    {"UL_GRID_RETIREMENT", "BUTTON", {6546}},
    {"UL_GRID_RETIREMENT", "EDIT", {6545, 6549}},
    {"UL_GRID_RETIREMENT", "BUTTON", {6547, 1, 2}},
    {"UL_GRID_LOAN", "COMBOBOX", {6837}},
    {"UL_GRID_LOAN", "EDIT", {6838, 6839}},
    {"UL_GRID_LOAN", "BUTTON", {6836, 4302, 4304, 4303, 4301, 4307, 4305, 4306, 1, 2}},
    {"UL_GRID_MULTICVGSUMINS", "BUTTON", {5107}},
    {"UL_GRID_MULTICVGSUMINS", "BUTTON", {4302, 4304, 4303, 4301, 4307, 4305, 4306, 1, 2}},
    {"UL_DLG_PAIDUPOPTIONS", "BUTTON", {5058, 5060, 1, 2}},
    {"UL_DLG_PAIDUPOPTIONS", "EDIT", {5104}},
    {"UL_DLG_FVA", "BUTTON", {5058, 5060, 1, 2}},
    {"UL_DLG_FVA", "EDIT", {5104}},
    {"HIT_UL_ANNINCADV", "COMBOBOX", {4467}},
    {"HIT_UL_ANNINCADV", "EDIT", {4431, 4432, 4380, 4381, 4382, 4383}},
    {"HIT_UL_ANNINCADV", "BUTTON", {4017, 4038, 4033, 4359, 4034, 4102, 4036, 4104, 4358, 1, 2}},
    {"HIT_UL_INCOME", "COMBOBOX", {4467}},
    {"HIT_UL_INCOME", "EDIT", {4431, 4380, 4381, 4382, 4383, 4435}},
    {"HIT_UL_INCOME", "BUTTON", {4038, 4033, 4034, 4102, 4036, 4104, 4358, 1, 2}},
    {"UL_DLG_GOALANDINCOME", "EDIT", {4431, 4432, 4380, 4381, 4382, 4383, 4388, 4426, 4427, 4428, 4429, 4368, 4369,
                                      4370, 4371, 4376, 4377, 4378, 4379, 6542, 6550}},
    {"UL_DLG_GOALANDINCOME", "SCROLLBAR", {4500}},
    {"UL_DLG_GOALANDINCOME", "COMBOBOX", {4467, 4463, 4464, 4465, 4466, 4459, 4460, 4461, 4462, 4352, 4353, 4354, 4355,
                                          4455, 4456, 4457, 4458, 4468, 4469, 4478}},
    {"UL_DLG_GOALANDINCOME", "BUTTON", {4017, 4038, 4033, 4359, 4034, 4102, 4036, 4104, 4358, 6541, 6543}},
    {"UL_DLG_GOALANDINCOME", "STATIC", {6551, 6552}},
    {"HIT_UL_GOALADV", "EDIT", {4388, 4426, 4429, 4368, 4379}},
    {"HIT_UL_GOALADV", "COMBOBOX", {4463, 4466, 4459, 4352, 4455, 4458}},
    {"HIT_UL_RCA_INCOME", "BUTTON", {6541, 6543, 4358}},
    {"HIT_UL_RCA_INCOME", "EDIT", {6542, 6550, 4431}},
    {"UL_13_HEADOFFICE", "EDIT", {5613, 5615, 6272, 5617, 5619, 5621, 5894, 5624, 5626, 5895, 5629, 5631, 5896, 5648,
                                  5650, 5652, 5676, 5678, 5644, 5646, 5654, 5656, 5658, 5660, 5662, 5664, 5666, 5668,
                                  5670, 5672, 5674}},
    {"UL_13_HEADOFFICE", "BUTTON", {5643, 5645, 5647}},
    {"UL_14_HOP", "EDIT", {5613, 5615, 6272, 5676, 5678}},
    {"UL_DLG_PARTICIPANT", "COMBOBOX", {6338, 6320, 6323, 5685, 4194, 4195, 6308}},
    {"UL_DLG_PARTICIPANT", "LISTBOX", {4339}},
    {"UL_DLG_PARTICIPANT", "EDIT", {4187, 4188, 4186, 4159, 4308, 6309}},
    {"UL_DLG_PARTICIPANT", "STATIC", {4542, 4547, 4546}},
    {"UL_DLG_PARTICIPANT", "BUTTON", {4012, 4014, 4013, 4015, 4010, 6310, 6311, 6305, 4124, 4125, 4126, 4127, 6300, 4031,
                                      4027, 6301, 5116, 5117, 4073}},
    {"LF_TAB_HEADOFFICE", "EDIT", {18613, 18612, 18611, 18610}},
    {"LF_TAB_HEADOFFICE", "BUTTON", {18607}},
    {"LF_DLG_RATING", "LISTBOX", {16000, 16140}},
    {"LF_DLG_RATING", "BUTTON", {16141, 16142, 16145, 49743, 49746, 49742, 6100, 18788, 16015, 16016}},
    {"LF_DLG_RATING", "EDIT", {16146, 16147, 16148, 16152, 49745}},
    {"LF_DLG_RATING", "SCROLLBAR", {49744}},
    {"LF_DLG_RATING", "COMBOBOX", {6101}},
    {"LF_DLG_RATING", "STATIC", {16153}},
    {"LF_DLG_RATINGS", "LISTBOX", {16000, 16140}},
    {"LF_DLG_RATINGS", "BUTTON", {16141, 16142, 16145, 49743, 49746, 49742, 6100, 18788, 16015, 16016, 1}},
    {"LF_DLG_RATINGS", "EDIT", {16146, 16147, 16148, 16152, 49745}},
    {"LF_DLG_RATINGS", "SCROLLBAR", {49744}},
    {"LF_DLG_RATINGS", "COMBOBOX", {6101}},
    {"UL_DLG_RATING", "LISTBOX", {4339, 4445}},
    {"UL_DLG_RATING", "BUTTON", {4014, 4506, 5843, 4509, 4508, 6620, 4015, 4010, 5897, 5898}},
    {"UL_DLG_RATING", "EDIT", {4514, 5844, 4516, 4513, 4511, 6623, 6622}},
    {"UL_DLG_RATING", "SCROLLBAR", {5845}},
    {"UL_DLG_RATING", "COMBOBOX", {6621}},
    {"UL_DLG_RATINGS", "LISTBOX", {4339, 4445}},
    {"UL_DLG_RATINGS", "BUTTON", {4014, 4506, 5843, 4509, 4508, 6620, 4015, 4010, 1, 5897, 5898}},
    {"UL_DLG_RATINGS", "EDIT", {4514, 5844, 4516, 4513, 4511, 6623, 6622}},
    {"UL_DLG_RATINGS", "SCROLLBAR", {5845}},
    {"UL_DLG_RATINGS", "COMBOBOX", {6621}},
    {"UL_QQ", "COMBOBOX", {6320, 4343, 4020, 4072, 5683, 4021, 4071, 5684, 4476, 4449, 4448, 4535, 4473, 4467, 4463,
                           4459, 4451, 4452}},
    {"UL_QQ", "EDIT", {4435, 4313, 4312, 4308, 4310, 4315, 4314, 4309, 4311, 4389, 4390, 4433, 4386, 4441, 4380, 4381,
                       4382, 4383, 4368, 4376, 4438, 4426, 4431, 4436, 4364, 4399, 4400, 4401}},
    {"UL_QQ", "BUTTON", {4038, 4033, 5117, 5116, 4944, 4356, 4037, 4070, 4363, 4035, 4103, 4357, 5749, 4034, 4102, 4358,
                         4036, 4104, 4052, 4061, 29047, 1, 1061, 2}},
    {"UL_QQ", "STATIC", {4952}},
    {"HIT_UL_CLIENT", "EDIT", {4313, 4312, 4310}}, {"HIT_UL_CLIENT", "BUTTON", {4925, 4924, 4073, 1, 2}},
    {"HIT_UL_CLIENT", "COMBOBOX", {4072}},
    {"HIT_UL_JCLIENT", "EDIT", {4315, 4314, 4311}}, {"HIT_UL_JCLIENT", "BUTTON", {4927, 4926, 1, 2}},
    {"HIT_UL_JCLIENT", "COMBOBOX", {4071}},
    {"HIT_UL_COVERAGE", "COMBOBOX", {4476, 4449, 4448, 4463}}, {"HIT_UL_COVERAGE", "EDIT", {4438, 4385, 4384}},
    {"HIT_UL_COVERAGE", "SCROLLBAR", {4502}}, {"HIT_UL_COVERAGE", "BUTTON", {4944, 4356, 1, 2}},
    {"HIT_UL_TAX", "BUTTON", {4038, 4033, 1, 2}}, {"HIT_UL_TAX", "EDIT", {4435}},
    {"HIT_VK_Age", "EDIT", {4308}}, {"HIT_VK_Age", "BUTTON", {1, 2}},
    {"HIT_UL_FREQUENCY", "BUTTON", {4037, 4070, 1, 2}},
    {"UL_INCOME_TAX_RULES", "BUTTON", {5987, 5988, 6868, 1}},
    {"UL_DLG_PARTICIPANTLIST", "LISTBOX", {6328}}, {"UL_DLG_PARTICIPANTLIST", "BUTTON", {1}},
    {"LF_QQ", "EDIT", {17102, 16006, 16007, 17133, 17117, 52536, 52537, 52538, 52539, 16252, 52531}},
    {"LF_QQ", "COMBOBOX", {6030, 6000, 52550, 52546, 52547, 52551, 52540, 52541, 6033, 17107, 16250}},
    {"LF_QQ", "BUTTON", {18601, 18600, 6036, 50090, 18800, 52572, 52532, 52533, 52534, 29047, 1, 1061, 2}},
    {"LF_QQ", "STATIC", {50091, 6069, 52612, 52613}},
    {"UL_DLG_COVERAGE", "COMBOBOX", {6338, 6320, 6323, 6324, 6322, 6671, 6352, 4448, 4477, 4449, 6343, 6357, 6345, 6353,
                                     6354}},
    {"UL_DLG_COVERAGE", "LISTBOX", {6327}},
    {"UL_DLG_COVERAGE", "STATIC", {6583, 6321, 6346, 6348, 6347, 6349, 6220, 4538, 5090, 6351, 6356}},
    {"UL_DLG_COVERAGE", "EDIT", {4438, 4392, 4393, 4385, 4384, 5097, 5095, 5056, 5045, 5089, 5044, 4181, 4157, 4182,
                                 4158, 6001, 6003, 6659, 6005, 6008, 5836, 5904, 6647, 5838, 5842, 4149, 6107, 4160,
                                 4167, 5774, 5775, 5777}},
    {"UL_DLG_COVERAGE", "SCROLLBAR", {4502, 4199}},
    {"UL_DLG_COVERAGE", "BUTTON", {6325, 6326, 6335, 5035, 6331, 6359, 6540, 5686, 6670, 6333, 6334, 4361, 4019, 4362,
                                   4944, 5102, 4356, 5050, 6358, 5038, 5080, 5039, 5040, 5041, 5042, 5043, 4140, 6430,
                                   4141, 6431, 6000, 6403, 6658, 6664, 6004, 6404, 6007, 6405, 5835, 6409, 6651, 6665,
                                   5837, 6410, 5841, 6412, 6700, 6702, 6706, 6708, 4120, 4040, 4039, 6106, 6763,
                                   4115, 6450, 4123, 6451, 5769, 6440, 5770, 6441, 5773, 6442, 5776, 6443}},
};

// Captions belong to a dialog and an id together, since related dialogs use one id for different
// buttons: 16015 is "Ok" on "LF_DLG_RATING" and "Save" on "LF_DLG_RATINGS". Odd spacing and
// spelling must be copied as the template has them: "10 Year R && C Term " ends in a blank while
// "20 Year R && C Term" does not, and "&&" is how a template writes a visible ampersand.
const Labelled kLabelled[] = {
    {"LF_TAB_COVERAGE", 6067, "Sum Insured"}, {"LF_TAB_COVERAGE", 52612, "Premium Duration"},
    {"LF_TAB_COVERAGE", 6066, "Premium Frequency"}, {"LF_TAB_COVERAGE", 6069, "ROP"},
    {"LF_TAB_COVERAGE", 50090, "Guardona Enhanced"}, {"LF_TAB_COVERAGE", 18800, "ROP on Death"},
    {"LF_TAB_COVERAGE", 52572, "ROP on Surrender"}, {"LF_TAB_COVERAGE", 50571, "Guardona CI Child Rider"},
    {"LF_TAB_COVERAGE", 16104, "Child Rider"}, {"LF_TAB_COVERAGE", 16121, "Children's Protection"},
    {"LF_TAB_COVERAGE", 16122, "Children's Enhanced Protection"}, {"LF_TAB_COVERAGE", 16127, "Units"},
    {"LF_TAB_COVERAGE", 50578, "ROP"}, {"LF_TAB_COVERAGE", 50576, "ROP on Death"},
    {"LF_TAB_COVERAGE", 52574, "ROP on Surrender"}, {"LF_TAB_COVERAGE", 16102, "Accidental Death Benefit"},
    {"LF_TAB_COVERAGE", 6163, "R"}, {"LF_TAB_COVERAGE", 16103, "Guaranteed Insurability Benefit"},
    {"LF_TAB_COVERAGE", 16101, "Waiver of Premium Benefit"}, {"LF_TAB_COVERAGE", 6165, "R"},
    {"LF_TAB_COVERAGE", 52350, "Waiver on Death and Disability"}, {"LF_TAB_COVERAGE", 52352, "R"},
    {"LF_TAB_COVERAGE", 52372, "Single Life"}, {"LF_TAB_COVERAGE", 16106, "10 Year R && C Term "},
    {"LF_TAB_COVERAGE", 16105, "20 Year R && C Term"}, {"LF_TAB_COVERAGE", 16107, "Level Term to 65"},
    {"LF_TAB_COVERAGE", 52373, "Joint Life"}, {"LF_TAB_COVERAGE", 52360, "10 Year R && C Term "},
    {"LF_TAB_COVERAGE", 52361, "20 Year R && C Term"}, {"LF_TAB_COVERAGE", 52374, "Select ..."},
    {"LF_TAB_COVERAGE", 52375, "Select ..."}, {"LF_TAB_COVERAGE", 52366, "R"}, {"LF_TAB_COVERAGE", 52367, "R"},
    {"LF_TAB_COVERAGE", 52370, "SIB"}, {"LF_TAB_COVERAGE", 52371, "SIB"}, {"LF_TAB_COVERAGE", 6078, "Base Insured"},
    {"LF_TAB_COVERAGE", 6038, "Choose"}, {"LF_TAB_COVERAGE", 6039, "Suvivor's Insurance Benefit "},
    {"LF_TAB_COVERAGE", 6035, "Select ..."}, {"LF_TAB_COVERAGE", 6036, "Rating"}, {"LF_TAB_COVERAGE", 16013, "Edit"},
    {"LF_TAB_COVERAGE", 16014, "Delete"}, {"LF_TAB_COVERAGE", 50000, "CI 10"}, {"LF_TAB_COVERAGE", 6150, "R"},
    {"LF_TAB_COVERAGE", 50786, "CI 65"}, {"LF_TAB_COVERAGE", 50791, "R"}, {"LF_TAB_COVERAGE", 50004, "CI 75"},
    {"LF_TAB_COVERAGE", 6151, "R"}, {"LF_TAB_COVERAGE", 50008, "CI 100"}, {"LF_TAB_COVERAGE", 6152, "R"},
    {"LF_TAB_COVERAGE", 52030, "CI 100 Access B."}, {"LF_TAB_COVERAGE", 52043, "R"}, {"LF_TAB_COVERAGE", 18802, "CI 10"},
    {"LF_TAB_COVERAGE", 6156, "R"}, {"LF_TAB_COVERAGE", 50806, "CI 65"}, {"LF_TAB_COVERAGE", 50811, "R"},
    {"LF_TAB_COVERAGE", 18805, "CI 75"}, {"LF_TAB_COVERAGE", 6157, "R"}, {"LF_TAB_COVERAGE", 18811, "CI 100"},
    {"LF_TAB_COVERAGE", 6159, "R"}, {"LF_TAB_COVERAGE", 52130, "100 Access E."}, {"LF_TAB_COVERAGE", 52143, "R"},
    {"LF_TAB_COVERAGE", 6071, "Guardona Enhanced"}, {"LF_TAB_COVERAGE", 6072, "Guardona"},
    {"LF_TAB_COVERAGE", 50830, "ROPS"}, {"LF_TAB_COVERAGE", 50831, "ROPS"}, {"LF_TAB_COVERAGE", 52553, "ROPD"},
    {"LF_TAB_COVERAGE", 52554, "ROPD"}, {"LF_TAB_COVERAGE", 51360, "Guardona 65"}, {"LF_TAB_COVERAGE", 51361, "Select ..."},
    {"LF_TAB_COVERAGE", 51362, "R"}, {"LF_TAB_COVERAGE", 51363, "Joint Rider"},
    {"LF_TAB_COVERAGE", 51366, "Guardona Enhanced"}, {"LF_TAB_COVERAGE", 51368, "ROPD"}, {"LF_TAB_COVERAGE", 52573, "ROPS"},
    {"ANN_TAB1", 13262, "View"}, {"ANN_TAB1", 13499, "Lump Sums Only"}, {"ANN_TAB1", 13268, "View"},
    {"ANN_TAB1", 13140, "Prescribed"}, {"ANN_TAB1", 13029, "Net"}, {"ANN_TAB1", 13440, "Velora Annuity"},
    {"ANN_TAB1", 14313, "For"}, {"ANN_TAB1", 14315, "to Age"}, {"ANN_TAB1", 13282, "Child Inheritance Annuity"},
    {"ANN_TAB1", 13215, "IR"}, {"ANN_TAB1", 13216, "LCR"}, {"ANN_TAB1", 13322, "%"}, {"ANN_TAB1", 13323, "$"},
    {"ANN_TAB1", 13267, "Clear"}, {"ANN_TAB1", 14888, "Annuity Income"}, {"ANN_TAB1", 13063, "Multiple Premiums"},
    {"ANN_TAB1", 13292, "F"}, {"ANN_TAB1", 13293, "M"}, {"ANN_TAB1", 13500, "Joint:"},
    {"ANN_TAB2", 13599, "Show all taxation years"}, {"ANN_TAB2", 13263, "View"}, {"ANN_TAB2", 13064, "Lump Sums"},
    {"ANN_TAB2", 13005, "Velora Annuity Ziruruvited Returns"},
    {"ANN_TAB3", 29047, "Save Client on exit"}, {"ANN_TAB3", 13002, "No Fees"},
    {"ANN_SSCONTRACTTAB", 25019, "Original"}, {"ANN_SSCONTRACTTAB", 13072, "Company"},
    {"ANN_TAB1", 14884, "Fixed Amount"}, {"ANN_TAB1", 14886, "Variable Amount"},
    {"ANN_TAB1", 13799, "No Annuity Options are available when \"Lump Sums Only\" is selected."},
    {"ANN_TAB2", 13800, "Not available"}, {"ANN_TAB2", 13802, "Age"}, {"ANN_TAB2", 13803, "Amount"},
    {"ANN_TAB2", 13804, "Only applies to Joint Life Annuities"}, {"ANN_TAB2", 13805, "Not available in this case"},
    {"ANN_HEADOFFICE", 13277, "Term Rates"}, {"ANN_HEADOFFICE", 13278, "CPI Rates"}, {"ANN_HEADOFFICE", 13154, "RBG"},
    {"ANN_HEADOFFICE", 13533, "Producer"}, {"ANN_HEADOFFICE", 13939, "Trailer"}, {"ANN_HEADOFFICE", 13455, "Commission"},
    {"ANN_HEADOFFICE", 13937, "Override"}, {"ANN_HEADOFFICE", 14882, "Commuted Value MTV"},
    {"ANN_HEADOFFICE", 13088, "Final Quotation"}, {"ANN_HEADOFFICE", 14876, "Table LTC"},
    {"ANN_SSHEADOFFICE", 13921, "Low Premium Fee"}, {"ANN_SSHEADOFFICE", 13277, "Term Rates..."},
    {"ANN_SSHEADOFFICE", 13266, "Age Rate Up..."}, {"ANN_SSHEADOFFICE", 13088, "Final Quotation"},
    {"ANN_SSHEADOFFICE", 13533, "Producer..."}, {"ANN_SSHEADOFFICE", 13278, "CPI Rates..."},
    {"ANN_SSHEADOFFICE", 13459, "1)"}, {"ANN_SSHEADOFFICE", 13463, "5)"}, {"ANN_SSAGERATEUPDLG", 13464, "1)"},
    {"ANN_LUMPSUMDLG", 13307, "Add"}, {"ANN_LUMPSUMDLG", 13308, "Edit"}, {"ANN_LUMPSUMDLG", 13309, "Delete"},
    {"ANN_LUMPSUMDLG", 13310, "Save"}, {"ANN_LUMPSUMDLG", 13311, "Abort"}, {"ANN_LUMPSUMDLG", 13339, "Lump Sum"},
    {"ANN_LUMPSUMDLG", 13289, "Type:"}, {"ANN_LUMPSUMDLG", 13340, "Date of Payout:"}, {"ANN_LUMPSUMDLG", 13341, "Amount:"},
    {"ANN_MULTIPLEPREMIUMSDLG", 13469, "Unisex Portion Amount"}, {"ANN_MULTIPLEPREMIUMSDLG", 13335, "Premium"},
    {"ANN_SSMULTIPLEPREMIUMSDLG", 13335, "Premium"},
    {"ANN_SSEXPRESSTAB", 13264, "View..."}, {"ANN_SSEXPRESSTAB", 13500, "Joint"},
    {"ANN_SSEXPRESSTAB", 29047, "Save Client on Exit"}, {"ANN_SSEXPRESSTAB", 13300, "Save"},
    {"ANN_SSEXPRESSTAB", 13301, "Abort"}, {"ANN_SSEXPRESSTAB", 13297, "Add"}, {"ANN_SSEXPRESSTAB", 13299, "Edit"},
    {"ANN_SSEXPRESSTAB", 13298, "Delete"}, {"ANN_SSEXPRESSTAB", 13499, "LS Only"},
    {"ANN_SSEXPRESSTAB", 14807, "New Annuity..."}, {"ANN_SSEXPRESSTAB", 14806, "New Lump Sum..."},
    {"ANN_SSEXPRESSTAB", 14808, "Duplicate..."}, {"ANN_SSEXPRESSTAB", 14810, "Edit..."},
    {"ANN_SSEXPRESSTAB", 14809, "Delete"},
    {"ANN_PROPERTY", 1, "OK"}, {"ANN_PROPERTY", 2, "Cancel"},
    {"ANN_VARIABLERATESDIALOG", 13191, "   in"}, {"ANN_VARIABLERATESDIALOG", 13936, " allocated."},
    {"ANN_VARIABLERATESDIALOG", 13935, " left to allocate."}, {"ANN_VARIABLERATESDIALOG", 13999, "Reset"},
    {"ANN_VARIABLERATESDIALOG", 13997, "Ultimate Rate"}, {"ANN_VARIABLERATESDIALOG", 13998, "After year"},
    {"ANN_VARIABLERATESDIALOG", 14830, "Show Client Vuvedezavidu column"}, {"ANN_VARIABLERATESDIALOG", 13280, "Fill"},
    {"UL_GRID_CUSTOMRATE", 4307, "Duration"}, {"UL_GRID_CUSTOMRATE", 4305, "Age"}, {"UL_GRID_CUSTOMRATE", 4306, "Year"},
    {"UL_GRID_CUSTOMRATE", 4302, "&Fill"}, {"UL_GRID_CUSTOMRATE", 4304, "Inter&polate"},
    {"UL_GRID_CUSTOMRATE", 4303, "I&nflate"}, {"UL_GRID_CUSTOMRATE", 4301, "C&lear"}, {"UL_GRID_CUSTOMRATE", 6222, "TSX"},
    {"UL_GRID_CUSTOMRATE", 6223, "S&&P"}, {"UL_GRID_CUSTOMRATE", 6224, "Adjust to"}, {"UL_GRID_CUSTOMRATE", 6219, "Apply"},
    {"UL_GRID_RATING", 5847, "Dur"}, {"UL_GRID_RATING", 5848, "Age"}, {"UL_GRID_RATING", 5849, "Amount"},
    {"UL_GRID_RATING", 4301, "C&lear"}, {"UL_GRID_RETIREMENT", 6547, "Import ..."},
    {"UL_GRID_LOAN", 4302, "&Fill"}, {"UL_GRID_LOAN", 4307, "Duration"},
    {"UL_DLG_PAIDUPOPTIONS", 5058, "Age"}, {"UL_DLG_PAIDUPOPTIONS", 5060, "Statistical"},
    {"UL_DLG_FVA", 5058, "Age"}, {"UL_DLG_FVA", 5060, "Statistical"},
    {"HIT_UL_ANNINCADV", 4017, "Edit"}, {"HIT_UL_ANNINCADV", 4038, "Before Tax"}, {"HIT_UL_ANNINCADV", 4033, "After Tax"},
    {"HIT_UL_ANNINCADV", 4359, "Index Factor"}, {"HIT_UL_ANNINCADV", 4034, "Age"}, {"HIT_UL_ANNINCADV", 4102, "Duration"},
    {"HIT_UL_ANNINCADV", 4036, "Age"}, {"HIT_UL_ANNINCADV", 4104, "Duration"}, {"HIT_UL_ANNINCADV", 4358, "Solve For"},
    {"HIT_UL_INCOME", 4358, "Solve For"}, {"UL_DLG_GOALANDINCOME", 6541, "Retirement Information"},
    {"UL_DLG_GOALANDINCOME", 6551, "From:"}, {"UL_DLG_GOALANDINCOME", 6552, "To:"},
    {"UL_DLG_GOALANDINCOME", 6543, "Accrued Benefits"},
    {"UL_13_HEADOFFICE", 5643, "Bonus"}, {"UL_13_HEADOFFICE", 5645, "Surrender"},
    {"UL_13_HEADOFFICE", 5647, "First Year Commission (FYC)"},
    {"UL_DLG_PARTICIPANT", 4124, "&Base"}, {"UL_DLG_PARTICIPANT", 4125, "Insured"},
    {"UL_DLG_PARTICIPANT", 4126, "Pr&imary Owner"}, {"UL_DLG_PARTICIPANT", 4127, "Ot&her Owner"},
    {"UL_DLG_PARTICIPANT", 4031, "&Person"}, {"UL_DLG_PARTICIPANT", 4027, "&Company"},
    {"UL_DLG_PARTICIPANT", 4073, "&NonSmoker"}, {"UL_DLG_PARTICIPANT", 5116, "Date of Bir&th *"},
    {"UL_DLG_PARTICIPANT", 5117, "A&ge Nearest"}, {"UL_DLG_PARTICIPANT", 6300, "&Company"},
    {"UL_DLG_PARTICIPANT", 6301, "Date of Birth *"}, {"UL_DLG_PARTICIPANT", 6305, "Insured"},
    {"UL_DLG_PARTICIPANT", 4547, "Province:"}, {"UL_DLG_PARTICIPANT", 4546, "Marginal Tax Rate:"},
    {"UL_DLG_PARTICIPANT", 6310, "&Save"}, {"UL_DLG_PARTICIPANT", 6311, "&Add"}, {"UL_DLG_PARTICIPANT", 4542, "Company Name"},
    {"LF_TAB_HEADOFFICE", 18607, "First Year Commission Rates"},
    {"LF_DLG_RATING", 16141, "Permanent Flat Extra Per $1000"}, {"LF_DLG_RATING", 16142, "Temporary Flat Extra Per $1000"},
    {"LF_DLG_RATING", 16153, "Duration"}, {"LF_DLG_RATING", 16145, "Rated Age Adjustment"},
    {"LF_DLG_RATING", 49743, "Permanent Multiplier Extra"}, {"LF_DLG_RATING", 49746, "Permanent Variable Extra Per $1000"},
    {"LF_DLG_RATING", 49742, "Edit"}, {"LF_DLG_RATING", 6100, "Percentage Extra Rating"}, {"LF_DLG_RATING", 18788, "&Edit"},
    {"LF_DLG_RATING", 16016, "Ab&ort"}, {"LF_DLG_RATING", 16015, "Ok"},
    {"LF_DLG_RATINGS", 16015, "Save"}, {"LF_DLG_RATINGS", 1, "Close"}, {"LF_DLG_RATINGS", 16016, "Ab&ort"},
    {"UL_DLG_RATING", 4506, "Permanent &Flat Extra Per $1000 "}, {"UL_DLG_RATING", 5843, "Permanent &Multiplier Extra"},
    {"UL_DLG_RATING", 4509, "&Temporary Flat Extra Per $1000 "}, {"UL_DLG_RATING", 4508, "&Rated Age Adjustment"},
    {"UL_DLG_RATING", 6620, "Percentage Extra Rating"}, {"UL_DLG_RATING", 4015, "Ok"}, {"UL_DLG_RATING", 4010, "Ab&ort"},
    {"UL_DLG_RATING", 4014, "Edit"}, {"UL_DLG_RATING", 5897, "Permanent &Variable Extra Per $1000"},
    {"UL_DLG_RATING", 5898, "Edit"}, {"UL_DLG_RATINGS", 4015, "&Save"}, {"UL_DLG_RATINGS", 1, "Close"},
    {"UL_DLG_RATINGS", 4010, "Ab&ort"},
    {"UL_QQ", 4038, "Be&fore Tax"}, {"UL_QQ", 4033, "Af&ter Tax"}, {"UL_QQ", 5117, "A&ge Nearest"},
    {"UL_QQ", 5116, "Date of &Birth *"}, {"UL_QQ", 4944, "&COI Paid-Up on First Death"}, {"UL_QQ", 4356, "&Shelter Elevra"},
    {"UL_QQ", 4037, "A&nnual"}, {"UL_QQ", 4070, "&Monthly"}, {"UL_QQ", 4363, "Solve For"}, {"UL_QQ", 4035, "Age"},
    {"UL_QQ", 4103, "Duration"}, {"UL_QQ", 4357, "&Waiver of all Costs"}, {"UL_QQ", 4034, "Age"}, {"UL_QQ", 4102, "Duration"},
    {"UL_QQ", 4358, "Solve For"}, {"UL_QQ", 4036, "Age"}, {"UL_QQ", 4104, "Duration"}, {"UL_QQ", 4052, "Age"},
    {"UL_QQ", 4061, "Duration"}, {"UL_QQ", 29047, "Save Client on exit"}, {"UL_QQ", 1, "OK"},
    {"UL_QQ", 1061, "Comprehensive Mode"}, {"UL_QQ", 2, "Cancel"},
    {"HIT_UL_CLIENT", 4925, "Male"}, {"HIT_UL_CLIENT", 4924, "Female"}, {"HIT_UL_CLIENT", 4073, "AtAge18"},
    {"HIT_UL_COVERAGE", 4356, " Shelter Elevra Automatic Increases"}, {"HIT_UL_FREQUENCY", 4037, "Annual"},
    {"HIT_UL_FREQUENCY", 4070, "Monthly"}, {"UL_INCOME_TAX_RULES", 1, "Ok"}, {"UL_DLG_PARTICIPANTLIST", 1, "OK"},
    {"LF_QQ", 18601, "Age Nearest"}, {"LF_QQ", 18600, "Date of Birth *"}, {"LF_QQ", 6036, "Rating"},
    {"LF_QQ", 50091, "Guardona Enhanced"}, {"LF_QQ", 18800, "ROP on Death"}, {"LF_QQ", 52572, "ROP on Surrender"},
    {"LF_QQ", 6069, "ROP"}, {"LF_QQ", 52612, "Premium Duration"}, {"LF_QQ", 52532, "New Policy"},
    {"LF_QQ", 52533, "Rider to an existing T10/20 R&&C Policy"},
    {"LF_QQ", 52534, "Rider to an existing Critical Illness Policy"}, {"LF_QQ", 52613, "Policy #"},
    {"LF_QQ", 29047, "Save Client on exit"}, {"LF_QQ", 1, "OK"}, {"LF_QQ", 1061, "Comprehensive Mode"}, {"LF_QQ", 2, "Cancel"},
    {"UL_DLG_MSGOWNER", 1, "Yes"}, {"UL_DLG_MSGOWNER", 2, "No"},
    {"UL_DLG_COVERAGE", 6325, "Select ..."}, {"UL_DLG_COVERAGE", 6326, "&Rating"}, {"UL_DLG_COVERAGE", 6335, "&Choose"},
    {"UL_DLG_COVERAGE", 6333, "&Edit"}, {"UL_DLG_COVERAGE", 6334, "&Delete"}, {"UL_DLG_COVERAGE", 6358, "R"},
    {"UL_DLG_COVERAGE", 5035, "Ziruruvite with Multiple Lumivest"}, {"UL_DLG_COVERAGE", 6331, "Multiple Lumivest Options ..."},
    {"UL_DLG_COVERAGE", 6359, "Paid-Up Options ..."}, {"UL_DLG_COVERAGE", 6540, "RCA Leveraged"},
    {"UL_DLG_COVERAGE", 5686, "Shared Ownership"}, {"UL_DLG_COVERAGE", 6670, "Edit"}, {"UL_DLG_COVERAGE", 6583, "Base Insured"},
    {"UL_DLG_COVERAGE", 6346, "Sum Insured"}, {"UL_DLG_COVERAGE", 6348, "Cost of Insurance"},
    {"UL_DLG_COVERAGE", 6347, "Death Benefit"}, {"UL_DLG_COVERAGE", 6349, "Shelter Elevra"},
    {"UL_DLG_COVERAGE", 4361, "Sum Insured Adjustments"}, {"UL_DLG_COVERAGE", 4019, "Edit"},
    {"UL_DLG_COVERAGE", 4362, "Switch to Level COI"}, {"UL_DLG_COVERAGE", 4944, "COI Paid-Up on First Death"},
    {"UL_DLG_COVERAGE", 5102, "Fund Payment at First Death"}, {"UL_DLG_COVERAGE", 5090, "Decrease Limit:"},
    {"UL_DLG_COVERAGE", 6351, "Not Before:"}, {"UL_DLG_COVERAGE", 5050, "Multiple Lumivest"},
    {"UL_DLG_COVERAGE", 5038, "Sum Insured Ad&justments"}, {"UL_DLG_COVERAGE", 5080, "Edit"},
    {"UL_DLG_COVERAGE", 5041, "Switch to Level"}, {"UL_DLG_COVERAGE", 5039, "Level"}, {"UL_DLG_COVERAGE", 5040, "YRT"},
    {"UL_DLG_COVERAGE", 5042, "Age"}, {"UL_DLG_COVERAGE", 5043, "Duration"},
    {"UL_DLG_COVERAGE", 4140, "10 Year R && C &Term"}, {"UL_DLG_COVERAGE", 4141, "&20 Year R && C Term"},
    {"UL_DLG_COVERAGE", 6000, "CI 10"}, {"UL_DLG_COVERAGE", 6004, "CI 75"}, {"UL_DLG_COVERAGE", 6007, "CI 100"},
    {"UL_DLG_COVERAGE", 6658, "CI 65"}, {"UL_DLG_COVERAGE", 6702, "R"}, {"UL_DLG_COVERAGE", 6706, "Guardona Enhanced"},
    {"UL_DLG_COVERAGE", 6708, "ROPD"}, {"UL_DLG_COVERAGE", 4120, "Child Rider"},
    {"UL_DLG_COVERAGE", 4040, "Children's Protection"}, {"UL_DLG_COVERAGE", 4039, "Children's Enhanced Protection"},
    {"UL_DLG_COVERAGE", 6106, "Guardona CI Child Rider"}, {"UL_DLG_COVERAGE", 6763, "ROP on Death"},
    {"UL_DLG_COVERAGE", 4115, "Accidental Death Benefit"}, {"UL_DLG_COVERAGE", 4123, "Guaranteed Insurability Benefit"},
    {"UL_DLG_COVERAGE", 5773, "Enhanced Waiver on Disability"}, {"UL_DLG_COVERAGE", 5776, "Waiver on Death and Disability"},
};

// Texts and frames without an id that a screen quotes.
const std::pair<const char*, const char*> kNotes[] = {
    {"LF_TAB_COVERAGE", "Type"}, {"LF_TAB_COVERAGE", "Coverage && Riders"}, {"LF_TAB_COVERAGE", "Participant"},
    {"LF_TAB_COVERAGE", "Product"}, {"LF_TAB_COVERAGE", "Owner"}, {"LF_TAB_COVERAGE", "Age"}, {"LF_TAB_COVERAGE", "Sex"},
    {"LF_TAB_COVERAGE", "Class"}, {"LF_TAB_COVERAGE", "Coverage"}, {"LF_TAB_COVERAGE", "Amount"},
    {"ANN_TAB1", "Fixed Amount"}, {"ANN_TAB1", "Variable Amount"}, {"ANN_TAB1", "Type"}, {"ANN_TAB1", "Guarantee"},
    {"ANN_TAB1", "AIR:"}, {"ANN_TAB1", "Variable"}, {"ANN_TAB2", "Starting on:"}, {"ANN_TAB3", "Policyholder"},
    {"ANN_HEADOFFICE", "Exp. Margin:"}, {"ANN_HEADOFFICE", "RBG Received On:"},
    {"ANN_LUMPSUMDLG", "Type"}, {"ANN_LUMPSUMDLG", "Date"}, {"ANN_LUMPSUMDLG", "Amount"},
    {"ANN_MULTIPLEPREMIUMSDLG", "Premium Payment Date"}, {"ANN_MULTIPLEPREMIUMSDLG", "Premium Amount"},
    {"ANN_MULTIPLEPREMIUMSDLG", "Table Number"}, {"ANN_SSHEADOFFICE", "Policy Fee Per Set of Lives"},
    {"ANN_PROPERTY", "* Date format: mm/dd/yyyy"}, {"ANN_VARIABLERATESDIALOG", "Asset Allocation"},
    {"ANN_VARIABLERATESDIALOG", "Money Market"}, {"ANN_VARIABLERATESDIALOG", "Global Equity"},
    {"ANN_VARIABLERATESDIALOG", "Variable"}, {"ANN_VARIABLERATESDIALOG", "MM  "}, {"ANN_VARIABLERATESDIALOG", "Cdn Bd  "},
    {"ANN_VARIABLERATESDIALOG", "Cdn Eq"}, {"ANN_VARIABLERATESDIALOG", "US Eq"}, {"ANN_VARIABLERATESDIALOG", "Glob Eq"},
    {"UL_GRID_CUSTOMRATE", "Display"}, {"UL_GRID_CUSTOMRATE", "Average"}, {"UL_GRID_CUSTOMRATE", "Ziruruvite level rate"},
    {"UL_GRID_CUSTOMRATE", "after year"}, {"UL_GRID_CUSTOMRATE", "Level rate"}, {"UL_GRID_CUSTOMRATE", "Total Average"},
    {"UL_GRID_RETIREMENT", "Index Factor:"}, {"UL_GRID_LOAN", "Display"},
    {"HIT_UL_ANNINCADV", "From:"}, {"HIT_UL_ANNINCADV", "To:"}, {"HIT_UL_INCOME", "Marginal Tax Rate:"},
    {"UL_DLG_GOALANDINCOME", "Number of Goals:"}, {"HIT_UL_GOALADV", "Number of Goals:"},
    {"UL_13_HEADOFFICE", "COI Multiplier"}, {"UL_13_HEADOFFICE", "Client Bonus"},
    {"UL_13_HEADOFFICE", "Target Factors (First Year)"}, {"UL_13_HEADOFFICE", "Broker Bonus Rates"},
    {"UL_13_HEADOFFICE", "Lumivest:"}, {"UL_13_HEADOFFICE", "Life Insurance:"}, {"UL_13_HEADOFFICE", "Surrender Charges"},
    {"UL_13_HEADOFFICE", "Policy Fee Percentage:"}, {"UL_13_HEADOFFICE", "Number of years of application (max. 10)"},
    {"UL_13_HEADOFFICE", "Year 1"}, {"UL_13_HEADOFFICE", "Year 10"},
    {"UL_14_HOP", "COI Multiplier"}, {"UL_14_HOP", "Broker Bonus Rates"},
    {"LF_TAB_HEADOFFICE", "Premium Multiplier"}, {"LF_TAB_HEADOFFICE", "Policy Fee Percentage"},
    {"LF_TAB_HEADOFFICE", "Broker Bonus Rates on Life Insurance"},
    {"LF_DLG_RATING", "NOTICE:   Use this to ziruruvite known Ratings.  Consult with the Tallmere Underwriting Department."},
    {"LF_DLG_RATING", "Select Participant"}, {"LF_DLG_RATING", "Select Coverage"},
    {"LF_DLG_RATINGS", "NOTICE:   Use this to ziruruvite known Ratings.  Consult with the Tallmere Underwriting Department."},
    {"LF_DLG_RATINGS", "Select Coverage"},
    {"UL_DLG_RATING", "NOTICE: Use this to ziruruvite known Ratings.  Consult with the Tallmere Underwriting Department. "},
    {"UL_DLG_RATING", "Duration"}, {"UL_DLG_RATINGS", "Duration"},
    {"UL_DLG_MSGOWNER", "Changing the Primary Owner impacts the Account Allocation. Do you want to keep the current allocation?"},
    {"HIT_LF_PREM", "Higher premium:"}, {"HIT_LF_BSI", "Higher Basic Sum Insured:"},
    {"UL_DLG_COVERAGE", "Coverage && Riders"},
    {"UL_QQ", "Type:"}, {"UL_QQ", "Tax Status"}, {"UL_QQ", "Province"}, {"UL_QQ", "Marginal Tax Rate"}, {"UL_QQ", "Last Name"},
    {"UL_QQ", "First Name"}, {"UL_QQ", "Sex"}, {"UL_QQ", "Class"}, {"UL_QQ", "Coverage"}, {"UL_QQ", "Sum Insured:"},
    {"UL_QQ", "Death Benefit:"}, {"UL_QQ", "COI Type:"}, {"UL_QQ", "Selected Premium"}, {"UL_QQ", "Frequency:"},
    {"UL_QQ", "Amount:"}, {"UL_QQ", "Pay To:"}, {"UL_QQ", "Accounts"}, {"UL_QQ", "Transit Account:"}, {"UL_QQ", "Initial"},
    {"UL_QQ", "Years"}, {"UL_QQ", "Subs."}, {"UL_QQ", "Annual Income"}, {"UL_QQ", "From:"}, {"UL_QQ", "To:"},
    {"UL_QQ", "Goal"}, {"UL_QQ", "At:"}, {"UL_QQ", "* Date format: mm/dd/yyyy"}, {"HIT_UL_COVERAGE", "Index Factor:"},
    {"HIT_UL_COVERAGE", "Duration"},
};

// Walks the three tables in turn: ids with their class, then captions by id, then texts without an
// id. After that it checks a few styles and the constants of the ids header. Missing controls in
// `kNamed` are reported with EXPECT, so one run lists them all; a failed load ends the test.
TEST_F(Libraries, ProductScreensCarryTheControlsTheirScreensName) {
  for (const Named& n : kNamed) {
    DialogTemplate e, f;
    ASSERT_TRUE(en->Dialog(n.dialog, e)) << n.dialog;
    ASSERT_TRUE(fr->Dialog(n.dialog, f)) << n.dialog;
    for (int id : n.ids) {
      EXPECT_NE(Find(e, id, n.cls), nullptr) << n.dialog << " " << id << " " << n.cls;
      EXPECT_NE(Find(f, id, n.cls), nullptr) << n.dialog << " " << id << " " << n.cls;
    }
  }
  // Ids are not repeated within a template (a screen finds its control by id).
  for (const Named& n : kNamed) {
    DialogTemplate e;
    ASSERT_TRUE(en->Dialog(n.dialog, e));
    // The count ignores the class. A static and an edit sharing an id would both be counted,
    // although the lookup above, made with a class, would have found each of them. This is what
    // lets a lookup by id alone mean one definite control for the ids listed in `kNamed`.
    for (int id : n.ids) EXPECT_EQ(std::count_if(e.controls.begin(), e.controls.end(), [&](const DialogControl& c) { return c.id == id; }), 1)
        << n.dialog << " " << id;
  }
  for (const Labelled& l : kLabelled) {
    DialogTemplate e, f;
    ASSERT_TRUE(en->Dialog(l.dialog, e));
    ASSERT_TRUE(fr->Dialog(l.dialog, f));
    // No class is given here, so the first control with the id decides. The pointer is used right
    // after for the title and therefore has to be asserted.
    const DialogControl* c = Find(e, l.id);
    ASSERT_NE(c, nullptr) << l.dialog << " " << l.id;
    // A row without text asks for no more than the control's presence in the English library, and
    // its French counterpart is not searched.
    if (!l.text) continue;
    EXPECT_EQ(c->title, l.text) << l.dialog << " " << l.id;
    const DialogControl* t = Find(f, l.id);
    ASSERT_NE(t, nullptr) << l.dialog << " " << l.id;
    // A short mark or a text naming a product may stay; a longer text is translated.
    const std::string quoted = l.text;
    // Only texts longer than 12 characters must differ. "Sum Insured" (11) and "ROP on Death" (12)
    // are left alone, "Premium Duration" (16) must be translated, and "Guardona Enhanced" (17) is
    // let off because it names a product. The length counts raw characters, including "&" marks
    // and trailing blanks.
    if (quoted.size() > 12 && quoted.find("Guardona") == std::string::npos && quoted.find("Elevra") == std::string::npos) {
      EXPECT_NE(t->title, l.text) << l.dialog << " " << l.id << ": French text";
    }
  }
  for (auto [dialog, text] : kNotes) {
    DialogTemplate e;
    ASSERT_TRUE(en->Dialog(dialog, e));
    // `FindText` gives the first control with this title, and the check below judges that one
    // alone. If a button with the same caption came earlier in the template, the check would fail
    // even though a matching label followed.
    const DialogControl* c = FindText(e, text);
    ASSERT_NE(c, nullptr) << dialog << " " << text;
    // A button whose low style bits are 7 is a group box, which Windows draws as a frame with a
    // title. Other buttons are refused, because a quoted heading must not be something the user
    // can press.
    EXPECT_TRUE(c->cls == "STATIC" || (c->cls == "BUTTON" && (c->style & 0xF) == 7)) << dialog << " " << text;  // a text or a frame
  }
  // The express dialog's account grid is an owner-drawn button; the participant list picks several.
  {
    DialogTemplate e;
    ASSERT_TRUE(en->Dialog("UL_QQ", e));
    const DialogControl* grid = Find(e, 5749, "BUTTON");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->style & 0xF, 0xBu);  // BS_OWNERDRAW
    ASSERT_TRUE(en->Dialog("UL_DLG_PARTICIPANTLIST", e = DialogTemplate()));
    const DialogControl* list = Find(e, 6328, "LISTBOX");
    ASSERT_NE(list, nullptr);
    // The mask joins two list box styles, `LBS_MULTIPLESEL` (0x0008) and `LBS_EXTENDEDSEL`
    // (0x0800). Either bit is enough, since both let the user pick more than one entry.
    EXPECT_TRUE(list->style & 0x0808) << "a multiple-selection list";
  }
  // The ids header names the controls that hold no value, for the screens that bind them.
  const std::pair<const char*, int> headed[] = {
      {"ANN_TAB1", IDC_ANNTAB1_CLEAR}, {"ANN_TAB1", IDC_ANNTAB1_VIEW}, {"ANN_HEADOFFICE", IDC_ANNHEADOFFICE_TERM_RATES},
      {"LF_TAB_COVERAGE", IDC_LFTABCOVERAGE_RATING}, {"UL_QQ", IDC_ULQQ_COMPREHENSIVE_MODE},
      {"UL_GRID_CUSTOMRATE", IDC_ULGRIDCUSTOMRATE_APPLY}, {"ANN_LUMPSUMDLG", IDC_ANNLUMPSUMDLG_LUMP_SUM}};
  for (auto [dialog, id] : headed) {
    DialogTemplate e;
    ASSERT_TRUE(en->Dialog(dialog, e));
    // Ties the header to the template: when one side is renumbered without the other, the constant
    // no longer names a control on its dialog. The class stays open, so only the number is
    // checked.
    EXPECT_NE(Find(e, id), nullptr) << dialog << " " << id;
  }
  // The multiplier beside its spinner is shown, not typed.
  for (const char* dialog : {"UL_DLG_RATING", "UL_DLG_RATINGS"}) {
    DialogTemplate e;
    ASSERT_TRUE(en->Dialog(dialog, e));
    const DialogControl* c = Find(e, 5844, "EDIT");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->style & 0x0800) << dialog;  // ES_READONLY
  }
}

// Screens address both languages with one set of ids, so the two templates must hold the same
// controls in the same order. Only the texts may differ, and enough of them must.
TEST_F(Libraries, BothLibrariesHoldTheSameControlsWithTheirOwnTexts) {
  // These are totals over all templates, because a single text may rightly be the same in both
  // languages.
  int differ = 0, captions = 0;
  for (auto [name, caption] : kTemplates) {
    DialogTemplate e, f;
    ASSERT_TRUE(en->Dialog(NameOf(name), e));
    ASSERT_TRUE(fr->Dialog(NameOf(name), f));
    // This has to stop the test, since the loop below uses one index for both control lists and
    // would read past the shorter one.
    ASSERT_EQ(e.controls.size(), f.controls.size()) << name;
    EXPECT_EQ(e.extended, f.extended) << name;
    EXPECT_EQ(e.style, f.style) << name;
    EXPECT_EQ(e.font, f.font) << name;
    for (size_t i = 0; i < e.controls.size(); ++i) {
      EXPECT_EQ(e.controls[i].id, f.controls[i].id) << name;
      EXPECT_EQ(e.controls[i].cls, f.controls[i].cls) << name;
      // Controls are paired by position, which the id and class checks on the two lines above make
      // meaningful. The comparison yields 0 or 1 and is added to the total.
      differ += e.controls[i].title != f.controls[i].title;
    }
    // Templates listed without a caption are left out, as an empty caption has nothing to
    // translate.
    captions += caption && e.caption != f.caption;
  }
  // Lower bounds and not exact counts, so ordinary text changes don't break the test. They catch a
  // French library that is largely a copy of the English one, which would pass each structural
  // check above.
  EXPECT_GT(differ, 300);
  EXPECT_GT(captions, 80);
}

// ---- Layout

struct Rect {
  // Left, top, right and bottom in the units of the template. Right and bottom are the first
  // positions outside the rectangle, since they are computed as position plus size.
  int l, t, r, b;
  // The strict comparisons let rectangles touch. One spanning 0 to 10 and a neighbour spanning 10
  // to 20 don't overlap, because 10 < 10 is false; with a neighbour starting at 9 they do.
  // Controls placed edge to edge, like the edit and scroll bar of "DOUBLEDLG", rely on this.
  bool Overlaps(const Rect& o) const { return l < o.r && o.l < r && t < o.b && o.t < b; }
};

// The visible rectangle: a combo box's height in a template includes its drop-down list.
Rect Visible(const DialogControl& c) {
  // A combo box stored with height 80 counts as 14 high, its closed field, while one stored with
  // height 12 stays 12. Without the limit, combo boxes would seem to cover the controls below them
  // and to reach out of the dialog. Other classes keep their full height.
  int h = c.cls == "COMBOBOX" ? std::min(c.cy, 14) : c.cy;
  return Rect{c.x, c.y, c.x + c.cx, c.y + h};
}

// Controls a screen keeps outside the visible area on purpose: they only hold values for the code.
const std::set<std::pair<std::string, int>> kOutsideOnPurpose = {
    {"LF_TAB_PARTICIPANT", 16023}, {"LF_TAB_PARTICIPANT", 16024},  // company / person
    {"LF_TAB_PARTICIPANT", 18600}, {"LF_TAB_PARTICIPANT", 18601},  // date of birth / age nearest
    // the coverage tab's value holders: the coverage names and the return-of-premium codes
    {"LF_TAB_COVERAGE", 6073}, {"LF_TAB_COVERAGE", 50002}, {"LF_TAB_COVERAGE", 50006}, {"LF_TAB_COVERAGE", 50042},
    {"LF_TAB_COVERAGE", 50046}, {"LF_TAB_COVERAGE", 18804}, {"LF_TAB_COVERAGE", 18807}, {"LF_TAB_COVERAGE", 18810},
    // the one-rating dialog keeps the insureds list, its Edit and Abort out of sight; both keep the variable extra there
    {"UL_DLG_RATING", 4339}, {"UL_DLG_RATING", 4014}, {"UL_DLG_RATING", 4010},
    {"UL_DLG_RATING", 5897}, {"UL_DLG_RATING", 5898}, {"UL_DLG_RATING", 4445},
    {"UL_DLG_RATINGS", 6623}, {"UL_DLG_RATINGS", 6622},  // the percentage shown and its rated age
    {"UL_DLG_RATINGS", 5897}, {"UL_DLG_RATINGS", 5898}, {"UL_DLG_RATINGS", 4445},
    // the participant page's own boxes stand for these radio pairs and roles; its second button pair, product and
    // coverage choices are written, not shown
    {"UL_DLG_PARTICIPANT", 4124}, {"UL_DLG_PARTICIPANT", 4125}, {"UL_DLG_PARTICIPANT", 4031},
    {"UL_DLG_PARTICIPANT", 4027}, {"UL_DLG_PARTICIPANT", 5116}, {"UL_DLG_PARTICIPANT", 5117},
    {"UL_DLG_PARTICIPANT", 6310}, {"UL_DLG_PARTICIPANT", 6311}, {"UL_DLG_PARTICIPANT", 6338},
    {"UL_DLG_PARTICIPANT", 6323},
    // values the express dialog's reactions read and write
    {"UL_QQ", 4426}, {"UL_QQ", 4431}, {"UL_QQ", 4364}, {"UL_QQ", 4399}, {"UL_QQ", 4400}, {"UL_QQ", 4401},
    {"UL_QQ", 4451}, {"UL_QQ", 4452},
};

// Controls a screen puts at one place on purpose, showing one of them at a time.
const std::set<std::tuple<std::string, int, int>> kSamePlaceOnPurpose = {
    {"ANN_SSANNUITYINCOMEDLG", 13146, 13031},  // increase by percent or by amount
    {"ANN_SSANNUITYINCOMEDLG", 13036, 13037},  // reduction in percent or in dollars
    {"LF_DLG_CHILDMULTIPLECI", 50612, 50621},  // Add or Save
    {"LF_TAB_COVERAGE", 6035, 6078},  // the base insureds of a joint policy or of a single life
    {"ANN_TAB1", 13146, 13031},  // increase by amount or by percent
    {"ANN_TAB1", 13036, 13037},  // reduction in percent or in dollars
    {"UL_DLG_RATING", 6623, 6622},  // the percentage shown or the rated age derived from it
    {"LF_QQ", 17133, 17117}, {"LF_QQ", 52538, 52539},  // a person's age nearest or birth date
    {"UL_QQ", 5683, 4313}, {"UL_QQ", 5684, 4315},  // a life's client picker under its last name
    {"UL_DLG_PARTICIPANT", 5685, 4188},  // the clients picker, its last name shown in its place while closed
    {"UL_QQ", 4308, 4310}, {"UL_QQ", 4309, 4311},  // a life's age or its date of birth
    {"UL_QQ", 4368, 4376},  // the goal's age or its duration
};

// Screens whose group boxes are sections shown one at a time in one area: controls of two sections may share
// a place, and the tab order starts again in each section.
const std::set<std::string> kSectionsOnPurpose = {"UL_DLG_COVERAGE", "LF_TAB_COVERAGE"};
// Screens laid out in columns of group boxes: the tab order goes down each group box in turn.
const std::set<std::string> kColumnsOnPurpose = {"UL_DLG_ZIVSOLVEFOR", "UL_DLG_INVESTMENT_LOAN_PROGRAM", "RRIF_PROPOSAL",
                                                 "RRIF_PREMIUMFUNDS", "ANN_TAB1", "ANN_TAB2", "ANN_TAB3",
                                                 "ANN_HEADOFFICE", "ANN_SSHEADOFFICE", "ANN_TERMRATESDLG",
                                                 "ANN_CPIRATESDLG", "ANN_SSEXPRESSTAB", "ANN_VARIABLERATESDIALOG", "LF_QQ",
                                                 "LF_TAB_PARTICIPANT"};

// The group box (its index) whose section each control belongs to: the controls after it inside its
// rectangle; -1 outside every section.
std::vector<int> Sections(const DialogTemplate& d) {
  // One entry per control, at the same index as in `d.controls`, so callers can look both up with
  // one counter.
  std::vector<int> of(d.controls.size(), -1);
  int current = -1;
  for (size_t k = 0; k < d.controls.size(); ++k) {
    const DialogControl& c = d.controls[k];
    // A group box opens a new section and belongs to it itself, because `current` is already its
    // own index when it is stored below. It also ends the section before it, even when it lies
    // inside the earlier box, so sections don't nest.
    if (c.cls == "BUTTON" && (c.style & 0xF) == 7) {
      current = static_cast<int>(k);
    } else if (current >= 0) {
      const Rect box = Visible(d.controls[current]), r = Visible(c);
      // A control that reaches beyond the frame on any side closes the section; one that just
      // touches the frame stays in. The closing lasts until the next group box. For a box, an edit
      // inside it, a button outside it and another edit inside it, the result is 0, 0, -1, -1. The
      // order of controls in the template thus matters as much as their position.
      if (r.l < box.l || r.t < box.t || r.r > box.r || r.b > box.b) current = -1;
    }
    of[k] = current;
  }
  return of;
}

// Applies three rules to each English template: controls lie inside the dialog, controls shown
// together don't overlap, and tab stops follow the reading order. Intended exceptions come from
// the sets above, whose names must be spelled as in `kTemplates`, because these lookups respect
// case. A control listed as outside is required to be outside, so an outdated entry there fails
// too.
TEST_F(Libraries, LayoutControlsInsideWithoutOverlapsAndTabStopsInOrder) {
  for (auto [name, caption] : kTemplates) {
    DialogTemplate d;
    ASSERT_TRUE(en->Dialog(NameOf(name), d));
    const bool sections = kSectionsOnPurpose.count(name) > 0;
    // Sections used by the overlap rule. They are worked out for the dialogs in
    // `kSectionsOnPurpose` alone; elsewhere each entry is -1, and -1 excuses nothing.
    const std::vector<int> section = sections ? Sections(d) : std::vector<int>(d.controls.size(), -1);
    // Sections used by the tab order rule. Dialogs laid out in columns count here but not in
    // `section`: their group boxes are seen together, so their controls must not overlap, yet the
    // tab order may jump back to the top at the next box.
    const std::vector<int> group =
        sections || kColumnsOnPurpose.count(name) ? Sections(d) : std::vector<int>(d.controls.size(), -1);
    std::vector<Rect> rects;
    for (const DialogControl& c : d.controls) {
      Rect r = Visible(c);
      // Stored before the test for outside controls can skip the rest of the loop body. Otherwise
      // `rects` would fall out of step with `d.controls`, and the pair loop below would compare
      // the wrong controls.
      rects.push_back(r);
      if (kOutsideOnPurpose.count({name, c.id})) {
        // Out of sight means wholly to the right of the dialog or wholly below it: in a dialog 300
        // wide the left edge must be 300 or more. Hiding a control at negative coordinates would
        // not satisfy this.
        EXPECT_TRUE(r.l >= d.cx || r.t >= d.cy) << name << ": " << c.id << " is to stay out of sight";
        continue;
      }
      // The right and bottom edges may coincide with those of the dialog. A control without width
      // or height fails too, so even an empty placeholder must have a size or be listed as outside
      // on purpose.
      EXPECT_TRUE(r.l >= 0 && r.t >= 0 && r.r <= d.cx && r.b <= d.cy && c.cx > 0 && c.cy > 0)
          << name << ": control " << c.id << " outside " << d.cx << "x" << d.cy;
    }
    // Each pair is visited once, with `i` the earlier control in the template. That order matters
    // for the lookup in `kSamePlaceOnPurpose` further down.
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        bool groupI = d.controls[i].cls == "BUTTON" && (d.controls[i].style & 0xF) == 7;
        bool groupJ = d.controls[j].cls == "BUTTON" && (d.controls[j].style & 0xF) == 7;
        // Only a frame against a control is excused. Two frames are compared with each other, and
        // so are two ordinary controls, so crossing frames are still found on dialogs without
        // sections.
        if (groupI != groupJ) continue;  // a group box holds its controls
        // Both controls must belong to a section. One with -1 is visible next to whatever section
        // is shown, so it must stay clear of all of them. Two group boxes of such a dialog are
        // excused here as well, since each carries its own index.
        if (section[i] >= 0 && section[j] >= 0 && section[i] != section[j]) continue;  // shown one at a time
        // A grid's cell editors lie hidden over the grid, which shows them in the cell being edited.
        auto gridOf = [](const DialogControl& c) { return c.cls == "BUTTON" && (c.style & 0xF) == 0xB; };
        // 0x10000000 is `WS_VISIBLE`. The style in the template decides, whatever a screen shows
        // later.
        auto hidden = [](const DialogControl& c) { return !(c.style & 0x10000000); };
        // One of the two must be an owner-drawn button and the other a control hidden in the
        // template, in either order. Two cell editors lying on one another are not covered by this
        // and need an entry in `kSamePlaceOnPurpose`.
        if ((gridOf(d.controls[i]) && hidden(d.controls[j])) || (gridOf(d.controls[j]) && hidden(d.controls[i]))) continue;
        // Controls listed as out of sight may be stacked there. Only their place outside the
        // dialog counts, and it was checked in the loop above.
        if (kOutsideOnPurpose.count({name, d.controls[i].id}) || kOutsideOnPurpose.count({name, d.controls[j].id})) continue;
        // The entry is matched with its ids in template order, the earlier control first.
        // {"ANN_TAB1", 13146, 13031} works only while 13146 stands before 13031; when controls are
        // reordered, the entry must be turned round as well.
        if (kSamePlaceOnPurpose.count({name, d.controls[i].id, d.controls[j].id})) {
          // Being listed is not a free pass: both top left corners must agree, so that one control
          // appears exactly where the other was. Their sizes may differ.
          EXPECT_TRUE(rects[i].l == rects[j].l && rects[i].t == rects[j].t) << name << ": " << d.controls[i].id;
          continue;
        }
        EXPECT_FALSE(rects[i].Overlaps(rects[j])) << name << ": " << d.controls[i].id << " and " << d.controls[j].id;
      }
    // Tab stops follow the reading order: top to bottom, then left to right.
    const DialogControl* last = nullptr;
    // Group of the latest tab stop; -1 means outside every group box. Group boxes and labels
    // without the tab stop style don't change it.
    int lastSection = -1;
    for (size_t k = 0; k < d.controls.size(); ++k) {
      const DialogControl& c = d.controls[k];
      // 0x10000 is `WS_TABSTOP` and 0x08000000 is `WS_DISABLED`. Disabled controls are passed over
      // because the Tab key can't reach them. Visibility isn't looked at, so a hidden control with
      // the tab stop style must keep to the order as well.
      if (!(c.style & 0x10000) || (c.style & 0x08000000)) continue;
      // Entering another box drops the previous stop, so the first stop of a box may lie above the
      // last stop of the one before. Leaving the boxes does not: for stops in groups 0, 0, 5, 5,
      // -1 the comparison starts afresh at the first 0 and the first 5, while the stop after the
      // boxes must still follow the last one in box 5.
      if (group[k] >= 0 && group[k] != lastSection) last = nullptr;  // a section's first stop
      lastSection = group[k];
      // Two controls that take turns at one place have equal coordinates and would fail the strict
      // order, so a listed pair is excused. As above, the ids must be given in template order.
      if (last && !kSamePlaceOnPurpose.count({name, last->id, c.id})) {
        // A row means exactly equal y values. After a stop at (10, 20), one at (60, 20) or (10,
        // 35) is in order, but one at (60, 19) is not, since it lies one unit higher. Controls
        // that look like one row must therefore share their top, or the whole row fails.
        EXPECT_TRUE(c.y > last->y || (c.y == last->y && c.x > last->x)) << name << ": " << last->id << " before " << c.id;
      }
      last = &c;
    }
  }
}

// Extends the layout rules to French, since the test above measures only the English library. A
// dialog that has to grow for longer French text must be changed in both libraries.
TEST_F(Libraries, LayoutIsTheSameInBothLanguages) {
  for (auto [name, caption] : kTemplates) {
    DialogTemplate e, f;
    ASSERT_TRUE(en->Dialog(NameOf(name), e));
    ASSERT_TRUE(fr->Dialog(NameOf(name), f));
    // `std::tie` compares the values as one group, so a failure names the dialog but not which of
    // the four differs.
    EXPECT_EQ(std::tie(e.x, e.y, e.cx, e.cy), std::tie(f.x, f.y, f.cx, f.cy)) << name;
    // Needed before the indexed loop, which reads both lists up to the length of the English one.
    ASSERT_EQ(e.controls.size(), f.controls.size());
    for (size_t i = 0; i < e.controls.size(); ++i) {
      const DialogControl &a = e.controls[i], &b = f.controls[i];
      // Styles are part of the comparison, so visibility, tab stops, list selection and read-only
      // state must agree too. That makes the style checks done elsewhere on the English templates
      // hold for the French ones.
      EXPECT_EQ(std::tie(a.x, a.y, a.cx, a.cy, a.style, a.exStyle), std::tie(b.x, b.y, b.cx, b.cy, b.style, b.exStyle))
          << name << " " << a.id;
    }
  }
}

// ---- Menus, accelerators, images

using pln::rc::MenuItem;

// Loads a menu resource by name and parses it into a tree, where an item with a submenu holds its
// entries in `children`. A failed parse is recorded with EXPECT, because the ASSERT macros of
// GoogleTest can only be used in functions that return void.
std::vector<MenuItem> Menu(const uitext_test::Library& lib, const char* name) {
  std::vector<uint8_t> b = lib.Bytes(name, RT_MENU);
  std::vector<MenuItem> items;
  EXPECT_TRUE(pln::rc::ParseMenu(b.data(), b.size(), items)) << name;
  return items;
}

// Checks the captions of the main menu, the state of each command in it, the outline of the
// reduced menu and a few French texts. The names are written in a different case from the stored
// "MAINMENU" and "MENUSIMPLE" on purpose of the lookup, which ignores case.
TEST_F(Libraries, MainMenuAndReducedMenu) {
  std::vector<MenuItem> main = Menu(*en, "MainMenu");
  std::vector<std::string> top;
  for (const MenuItem& m : main) top.push_back(m.text);
  EXPECT_EQ(top, (std::vector<std::string>{"&File", "&View", "&Edit!", "Forms", "Marketing Material", "Funds/Accounts",
                                           "&Tools", "&Window", "&Help"}));
  const MenuItem& file = main[0];
  // Separators are counted as children, so the positions used below include them; the third entry
  // is one. The length is asserted because entries are then read by index.
  ASSERT_EQ(file.children.size(), 29u);
  EXPECT_EQ(file.children[0].id, 24331);
  // The caption holds padding blanks and then a tab before the shortcut, and all of it is
  // compared. The shortcut is only text here; the key itself is defined in the accelerator table,
  // where Ctrl+N leads to this same id.
  EXPECT_EQ(file.children[0].text, "&New Proposal/template...       \tCtrl+N");
  EXPECT_EQ(file.children[1].text, "&Open Proposal/template...      \tCtrl+O");
  EXPECT_TRUE(file.children[2].separator());
  // Maps each command id to whether the resource marks it as grayed. An id used by several items
  // has one entry, holding the state of the last one visited.
  std::map<int, bool> grayed;
  // Kept in a `std::function` so that the lambda can call itself for submenus; it captures its own
  // variable by reference.
  std::function<void(const std::vector<MenuItem>&)> walk = [&](const std::vector<MenuItem>& level) {
    for (const MenuItem& m : level) {
      // Flag 0x10 is `MF_POPUP`: such an item opens a submenu and has no command of its own, so
      // its children are visited and it isn't recorded. Flag 1 is `MF_GRAYED`. Items with id 0, as
      // separators have, are skipped, otherwise they would add a false entry and spoil the count
      // below.
      if (m.flags & 0x10) walk(m.children);
      else if (m.id) grayed[m.id] = m.flags & 1;
    }
  };
  walk(main);
  // Commands that start out grayed. Among them are 501, 502, 3546 and 3547, which the accelerator
  // table also reaches with the arrow keys.
  for (int id : {24333, 24334, 301, 3548, 3584, 3549, 3563, 3564, 3565, 3566, 3570, 3658, 3560, 3559, 505, 508, 507,
                 501, 502, 3547, 3546})
    EXPECT_TRUE(grayed[id]) << id;
  // Here the id must exist and also be active. The count comes first, because reading a map entry
  // that isn't there would insert it as false, which looks just like an active command, and a
  // command lost from the menu would pass.
  for (int id : {24331, 24332, 3543, 3544, 3588, 24339, 24365, 3571, 3585, 3582, 3586, 3576, 3558, 3562, 3781, 3591,
                 24310, 3553, 3561, 3590, 3587, 3555, 3652, 3788, 303, 3789, 3783, 3792, 24361, 24362, 24364, 202})
    EXPECT_EQ(grayed.count(id) && !grayed[id], true) << id;
  // The two lists above hold 21 and 32 ids, which makes 53. Any further command in the menu raises
  // the count, so a new one has to be entered in one of the lists with its intended state.
  EXPECT_EQ(grayed.size(), 53u);

  // The reduced menu is checked by position. Both submenu lengths are asserted before their
  // entries are read.
  std::vector<MenuItem> simple = Menu(*en, "menusimple");
  ASSERT_EQ(simple.size(), 2u);
  ASSERT_EQ(simple[0].children.size(), 3u);
  EXPECT_EQ(simple[0].children[2].id, 24310);
  ASSERT_EQ(simple[1].children.size(), 4u);
  EXPECT_EQ(simple[1].children[0].id, 206);
  EXPECT_TRUE(simple[1].children[2].separator());

  // The French menus: the same commands and states, French captions.
  std::vector<MenuItem> fmain = Menu(*fr, "MAINMENU");
  ASSERT_EQ(fmain.size(), main.size());
  EXPECT_EQ(fmain[0].text, "&Fichier");
  // In the French menu this entry carries an English caption, so it must not be taken for a text
  // left untranslated.
  EXPECT_EQ(fmain[1].children[0].text, "&English");
  // The caption is translated but the shortcut stays, in line with the accelerator test, which
  // wants the same keys in both libraries.
  EXPECT_NE(fmain[0].children[1].text.find("Ctrl+O"), std::string::npos);
}

// The table has the integer name 5 and must be the same in both libraries: same keys, same
// commands, same order.
TEST_F(Libraries, AcceleratorTable5) {
  for (auto* lib : {en, fr}) {
    std::vector<uint8_t> b = lib->Bytes(MAKEINTRESOURCEA(5), RT_ACCELERATOR);
    std::vector<pln::rc::Accel> a;
    ASSERT_TRUE(pln::rc::ParseAccelerators(b.data(), b.size(), a));
    struct Key {
      uint32_t flags, key, id;
    };
    // The flag bits of a Win32 accelerator: virtual key (1), Shift (4), Ctrl (8) and Alt (0x10).
    // The raw resource also marks its last entry with 0x80; the wanted flags below don't contain
    // that bit, so the parser has to remove it.
    const uint32_t V = 1, S = 4, C = 8, A = 0x10;
    // The keys are virtual key codes: 0x70 is F1, 0x78 is F9, 0x79 is F10, 0x25 is the left and
    // 0x27 the right arrow. The letters can be written as characters because their virtual key
    // codes equal the capital letters. F9 appears twice, alone for 304 and with Alt for 306, so
    // the flags are part of what tells two entries apart.
    const Key want[] = {{V, 0x78, 304}, {V, 0x70, 206}, {V | A, 0x79, 305}, {V | A, 0x78, 306},
                        {V | C, 'N', 24331}, {V | C, 'O', 24332}, {V | C, 'P', 301}, {V, 0x27, 502},
                        {V, 0x25, 501}, {V | S, 0x27, 3546}, {V | S, 0x25, 3547}};
    // Asserted first, since the loop runs over the parsed entries and reads `want` with the same
    // index.
    ASSERT_EQ(a.size(), std::size(want));
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_EQ(a[i].flags, want[i].flags) << i;
      EXPECT_EQ(a[i].key, want[i].key) << i;
      EXPECT_EQ(a[i].id, want[i].id) << i;
    }
  }
}

// Parses each image resource and checks size and colour depth, first for bitmaps, then for icons
// and cursors. Icons and cursors take two steps: a group resource lists the images, and the id in
// each entry leads to the image itself.
TEST_F(Libraries, BitmapsIconsAndCursors) {
  struct Bmp {
    int id, w, h, bits;
  };
  std::vector<Bmp> bitmaps;
  // Many of these ids are also command ids of the main menu, such as 24331 or 3549, so a
  // renumbered command has to be followed by its bitmap.
  for (int id : {201, 206, 301, 303, 304, 501, 502, 503, 504, 505, 507, 508, 3544, 3546, 3547, 3549, 3550, 3560,
                 3565, 3588, 3658, 24331, 24332, 24333})
    bitmaps.push_back({id, 21, 16, 4});
  bitmaps.push_back({3591, 21, 16, 8});
  for (int id : {3787, 3790, 3791}) bitmaps.push_back({id, 16, 16, 24});
  for (auto* lib : {en, fr}) {
    for (const Bmp& b : bitmaps) {
      std::vector<uint8_t> data = lib->Bytes(MAKEINTRESOURCEA(b.id), RT_BITMAP);
      pln::rc::DibInfo info;
      ASSERT_TRUE(pln::rc::ParseDib(data.data(), data.size(), info)) << b.id;
      EXPECT_EQ(info.width, b.w) << b.id;
      EXPECT_EQ(info.height, b.h) << b.id;
      EXPECT_EQ(info.bitCount, b.bits) << b.id;
    }
    for (int group : {1, 2, 101}) {
      std::vector<uint8_t> g = lib->Bytes(MAKEINTRESOURCEA(group), RT_GROUP_ICON);
      std::vector<pln::rc::GroupEntry> entries;
      ASSERT_TRUE(pln::rc::ParseGroup(g.data(), g.size(), false, entries)) << group;
      // Twelve entries are four sizes times three colour depths. As all twelve combinations are
      // looked for below, the exact count also rules out a duplicate or an extra image.
      ASSERT_EQ(entries.size(), 12u) << group;
      std::set<std::pair<int, int>> kinds;
      for (const auto& e : entries) {
        kinds.insert({e.width, e.bitCount});
        EXPECT_EQ(e.width, e.height);
        // The entry's id is the integer name of an `RT_ICON` resource. It differs from the id of
        // the group, which is what a program asks for.
        std::vector<uint8_t> img = lib->Bytes(MAKEINTRESOURCEA(e.id), RT_ICON);
        pln::rc::DibInfo info;
        ASSERT_TRUE(pln::rc::ParseDib(img.data(), img.size(), info));
        EXPECT_EQ(info.width, e.width);
        // An icon image stores its colour part and its mask one above the other, and its header
        // gives the height of both: a 32 by 32 icon reports 64. The group entry gives the plain
        // height, which is why width and height were equal there.
        EXPECT_EQ(info.height, 2 * e.width);
        // The group entry repeats the byte size of the image. Windows relies on the directory when
        // it chooses and loads an icon, so a replaced image needs its entry updated too.
        EXPECT_EQ(img.size(), e.bytes);
      }
      for (int size : {16, 32, 48, 64})
        for (int bits : {4, 24, 32}) EXPECT_TRUE(kinds.count({size, bits})) << group << " " << size << " " << bits;
    }
    // Small icons with a single image each: 16 wide with 4 bits per pixel.
    for (int group : {3784, 3785, 3786}) {
      std::vector<uint8_t> g = lib->Bytes(MAKEINTRESOURCEA(group), RT_GROUP_ICON);
      std::vector<pln::rc::GroupEntry> entries;
      ASSERT_TRUE(pln::rc::ParseGroup(g.data(), g.size(), false, entries));
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].width, 16);
      EXPECT_EQ(entries[0].bitCount, 4);
    }
    struct Cur {
      int id, x, y;
    };
    // Each row is a cursor group with the hot spot wanted in its image, as x and y. 16, 16 is the
    // centre of a 32 by 32 cursor, and 0, 0 is its top left corner.
    for (const Cur& c : {Cur{2, 6, 0}, Cur{3, 0, 0}, Cur{4, 16, 16}}) {
      std::vector<uint8_t> g = lib->Bytes(MAKEINTRESOURCEA(c.id), RT_GROUP_CURSOR);
      std::vector<pln::rc::GroupEntry> entries;
      // The flag is true for cursors and false for icons. The two kinds of group lay out their
      // entries differently, so the right value is needed for width, height and depth to come out
      // correctly.
      ASSERT_TRUE(pln::rc::ParseGroup(g.data(), g.size(), true, entries)) << c.id;
      ASSERT_EQ(entries.size(), 1u);
      EXPECT_EQ(entries[0].width, 32);
      // Unlike an icon group, a cursor group stores the doubled height, picture and mask together,
      // so a cursor 32 high is listed with 64.
      EXPECT_EQ(entries[0].height, 64);
      EXPECT_EQ(entries[0].bitCount, 1);
      std::vector<uint8_t> img = lib->Bytes(MAKEINTRESOURCEA(entries[0].id), RT_CURSOR);
      // A cursor image begins with four bytes for the hot spot, followed by a bitmap header of 40
      // bytes. The assertion guards the four byte reads below.
      ASSERT_GE(img.size(), 4u + 40u);
      // The hot spot is two 16-bit numbers with the low byte first: the bytes 10 00 10 00 in
      // hexadecimal give 16 and 16. This prefix is absent from icon images, so a cursor image
      // can't be handed to `ParseDib` from its first byte as the icons are.
      EXPECT_EQ(img[0] | (img[1] << 8), c.x) << c.id;
      EXPECT_EQ(img[2] | (img[3] << 8), c.y) << c.id;
    }
  }
}

// Looks at the English library only. The manifest is read as a resource, while the version is read
// from the file through the Windows version functions.
TEST_F(Libraries, ManifestAndVersionStrings) {
  // Number 2 is the manifest id Windows uses for a library, where a program file uses 1. The
  // checks below search for literal pieces of the text, so the kind of quotes and the spacing
  // around "=" matter.
  std::vector<uint8_t> m = en->Bytes(MAKEINTRESOURCEA(2), RT_MANIFEST);
  std::string text(m.begin(), m.end());
  EXPECT_NE(text.find("level=\"asInvoker\""), std::string::npos);
  EXPECT_NE(text.find("uiAccess=\"false\""), std::string::npos);
  EXPECT_NE(text.find("Microsoft.VC80.CRT"), std::string::npos);
  char path[4096];
  // The version functions take a file name and not a module handle, so the path of the loaded
  // library is fetched first.
  ASSERT_GT(GetModuleFileNameA(en->handle, path, sizeof path), 0u);
  DWORD handle = 0;
  // Gives the number of bytes needed. Zero means that the file has no readable version resource,
  // so it is asserted before a buffer of that size is made. `handle` is required by the signature
  // and isn't used afterwards.
  DWORD size = GetFileVersionInfoSizeA(path, &handle);
  ASSERT_GT(size, 0u);
  std::vector<char> info(size);
  ASSERT_TRUE(GetFileVersionInfoA(path, 0, size, info.data()));
  // Will point into `info` after the query. Nothing is copied, so `info` must stay alive and
  // unchanged until the comparison is done.
  void* value = nullptr;
  UINT len = 0;
  // The block name joins the language 0409, English (United States), with the code page 04E4,
  // which is 1252. The query finds the string only under exactly this pair, so changing the
  // language of the version resource makes it fail even when the version text is unchanged.
  ASSERT_TRUE(VerQueryValueA(info.data(), "\\StringFileInfo\\040904E4\\FileVersion", &value, &len));
  EXPECT_STREQ(static_cast<const char*>(value), "34.00");
}

}  // namespace
