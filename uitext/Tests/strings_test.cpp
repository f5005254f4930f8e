/*
 * Checks the English and French string tables against the expected ids, texts, message codes and
 * menu help lines, and checks how a library hands over its module object. The two ResourceModule
 * tests load and release libraries themselves, because loading and unloading is what they examine.
 * The others run on the Libraries fixture and share its en and fr, which they only read. Texts are
 * compared byte for byte, so blanks, tabs, line breaks and accented letters in the expected rows
 * all count. A change to a library's strings usually has to be matched here: in the rows, in the
 * counts of codes or in the list of added ids.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>

#include "ResourceLibrary.h"
#include "uitextres.h"

using uitext_test::Code;
using uitext_test::Conversions;
using uitext_test::Library;

namespace {

// The telling rows of the English string table, exactly.
const std::pair<int, const char*> kTellingRows[] = {
    {44, "Untitled"},
    {45, "~SH_IS_SaveAsLabel has changed. Save before closing?"},
    {90, "Delete a proposal"},
    {91, "Are you sure?"},
    {205, "Access information for learning and using Plenora"},
    {206, "View the table of contents for Plenora Vuvedezavidu System Help"},
    {301, "Print active proposal"},
    {302, "Setup the printer"},
    {303, "Edit active proposal"},
    {406, "Display information about using the Help system"},
    {501, "Previous page"},
    {502, "Next page"},
    {505, "Draw rectangle"},
    {507, "Undo most recent drawing"},
    {508, "Draw arrow"},
    {1220, "Pr&oducer"},
    {1221, "Plenora Vuvedezavidu System"},
    {1222, "&Close\tCtrl+F4"},
    {1224, "created:"},
    {1228, "Nex&t\tCtrl+F6"},
    {1230, "Overwrite Existing Proposal?"},
    {1233, "last saved:"},
    {1236, "SH0018 Producer Already Open."},
    {1237, "SH0012 Append Failure."},
    {1238, "SH0006 Are you sure?"},
    {1239, "SH0011 Calculate Report?"},
    {1240, "SH0005 This will permanently change your Express proposal to a Comprehensive Proposal!"},
    {1241, "SH0008 Column Set Name"},
    {1242, "SH0009 A column set with this name already exists."},
    {1243, "SH0003  Delete Producer!"},
    {1244, "SH0025 Date of Birth cannot be blank. Please review."},
    {1245, "SH0001 ERROR!"},
    {1246, "SH0021 Required field."},
    {1247, "SH0024 First Name cannot be blank. Please review."},
    {1248, "SH0020 Birth Date cannot be a future date."},
    {1249, "SH0004 Current Rate must be between %1.3f%% and %1.3f%% inclusive."},
    {1250, "SH0016 Message"},
    {1251, "SH0002 Cannot Delete Default Producer!"},
    {1252, "SH0023 Percentage must be between %1.3f%% and %1.3f%% inclusive. Please review."},
    {1253, "SH0017 Proposal Already Open."},
    {1254, "SH0010 Question"},
    {1255, "SH0013 Save Before Closing?"},
    {1257, "SH0014 Saved OK."},
    {1258, "SH0019 Solve For Failure."},
    {1259, "SH0007 Validator Failure"},
    {1260, "SH0022 Duration must be between %d and %d inclusive. Please review."},
    {1348, "Annuity"},
    {1349, "Eff. date:"},
    {1350, "Quote No:"},
    {1351, "Status:"},
    {1352, "Ref.:"},
    {1399, "The INTEREST RATE OF THE DAY FILE has been updated. The new effective date is %d/%d/%d"},
    {1416, "SH0026 Station Number must be between %d and %d inclusive. Please review."},
    {1454, "IMPORT SUCCESSFULLY COMPLETED."},
    {1456, "SH0027 Invalid branch code.\nOr the file has not been updated"},
    {1485, "saved:"},
    {1486, "submitted:"},
    {1487, "confirmed:"},
    {1488, "rejected:"},
    {1489, "Quotation"},
    {1490, "Vuvedezavidu"},
    {1491, "RRIF/LIF"},
    {1701, "This proposal has been updated using %d/%d/%d rates."},
    {1724, "Product Vuvedezavidu Values expired."},
    {1747, "SH0020 Plenora was unable to launch Transito.\n("},
    {1759, "SH0023 Invalid rate file, the rates won't be updated."},
    {1760, "SH0024 Plenora was unable to copy the rate file, the rates won't be updated.\n("},
    {1810, "IMPORT FAILED\nSH0029 Source file Not Found"},
    {1811, "IMPORT FAILED\nSH0030 Unable to copy File"},
    {1812, "IMPORT FAILED\nSH0031 Source file is older than the current file"},
    {1813, "IMPORT FAILED\nSH0032 General Error"},
    {1814, "IMPORT FAILED\nSH0033 Allowable Time Exceeded"},
    {1815, "Import in progress\n\nPlease Wait"},
    {1833, "SH0026 The proposal's product is not installed."},
    {1834, "SH0025 Unable to import proposal from other versions."},
    {1835, "EXPORT SUCCESSFULLY COMPLETED."},
    {1866, "Overwrite Existing Template?"},
    {1867, "Open Proposal / Template"},
    {1868, "Open Template"},
    {1875, "SH0027 %s is missing."},
    {1876, "SH0034 Unable to open this file :%s"},
    {3543, "Create a new producer"},
    {3544, "Select and open a producer"},
    {3546, "Next document"},
    {3547, "Previous document"},
    {3548, "Print several proposals"},
    {3549, "Select reports for current proposal"},
    {3550, "Initiate the Sales Presentation viewer"},
    {3553, "Change system user-interface language"},
    {3555, "Enable or disable initial dialog on system startup"},
    {3559, "View actual size"},
    {3560, "Zoom out"},
    {3563, "Submit proposals to the XOV System"},
    {3564, "Receive proposal replies from the XOV System"},
    {3565, "Open Quotation from the XOV System database"},
    {3566, "Save Quotation to the XOV System database"},
    {3567, "Submit a proposal"},
    {3568, "Proposal no longer valid, Please update your rates before submitting."},
    {3570, "View Quotation from the XOV System database"},
    {3588, "Client Information and subset definition"},
    {3590, "View the Rate Change Report"},
    {3652, "Enable or disable Confirm Calculations dialog box"},
    {3658, "Zoom in"},
    {3788, "Enable or disable rate change dialog"},
    {4615, "Age"},
    {4667, "UL0077 Number of accounts must be between 1 and 4 inclusive. Please review."},
    {4668, "UL0004 Joint Equivalent Age Maximum Exceeded. Please change the Policy Type for Single Life and review participant entries or choose other participants with \xAB" " Select... \xBB" " button."},
    {4670, "UL0025 The amount cannot exceed $%1.0f."},
    {4671, "UL0024 The amount cannot be less than $%1.0f."},
    {4675, "UL0001 Press SAVE or ABORT first to close this individual."},
    {13218, "&Express"},
    {14002, "Joint Date of Birth cannot be blank if Annuity Type or Guaranteed Age Of is Joint."},
    {14119, "Invalid Input"},
    {14140, "Invalid branch code."},
    {15301, "Submit proposals"},
    {15303, "Sign in"},
    {15306, "Submit Proposals Status"},
    {15335, "Logon denied"},
    {15339, "No proposal reply has been received!"},
    {15354, "Unable to save Quotation to the CENTRAL DATABASE"},
    {15390, "System Error"},
    {15400, "Communication error"},
    {15402, "Create new quotation failure"},
    {15405, "Communication error"},
    {15408, "Wrong version number for the current application"},
    {15421, "Please wait..."},
    {15604, "Communication setting error: QueueMgr invalid"},
    {15627, "Transaction type is invalid"},
    {15639, "Unable to open a session"},
    {15648, "Multiple sessions not allowed. Exit Windows and retry..."},
    {15660, "Login cancelled"},
    {16599, "Undefined error. Try again in few minutes"},
    {17050, "Vuvedezavidu Effective Date cannot be blank. Please review."},
    {18000, "Adjusted Cost Basis (ACB)"},
    {19000, "&Client Information"},
    {19501, "First Income Date cannot be earlier than Vuvedezavidu Date."},
    {20109, "Type Of Fund"},
    {24310, "Exit Plenora"},
    {24330, "Create, open, save, print and exit Plenora"},
    {24331, "Create a new proposal or Template"},
    {24332, "Select and open a proposal or a Template"},
    {24333, "Save active proposal"},
    {24334, "Save active proposal under a new name"},
    {24339, "Close this document"},
    {24360, "Rearrange windows or activate specified window"},
    {24361, "Cascade open windows"},
    {24362, "Tile open windows"},
    {24364, "Arrange iconic windows along bottom"},
    {24365, "Close all open windows"},
    {25017, "All"},
    {29044, "Client Already Exists"},
    {29049, "Last name cannot be blank. Please review."},
    {30083, "Which of the following statements best describes your investment objective? "},
    {35128, "The minimum amount of coverage is $25,000."},
    {49704, "CI Amount must be between $%1.2f and $%1.2f inclusive. Please review."},
    {50099, "&Coverage/Rider"},
    {61440, "Resize this window"},
    {61456, "Move the window to a different screen location"},
    {61472, "Collapse this window to an icon"},
    {61488, "Expand this window to full size screen"},
    {61504, "Activate the next window on the desktop"},
    {61536, "Close this window"},
    {61728, "Restore this window to normal size"},
    {61744, "Switch to another task"},
};

// Texts other screens quote with their ids.
const std::pair<int, const char*> kQuotedTexts[] = {
    {1747, "SH0020 Plenora was unable to launch Transito.\n("},
    {1748, "SH0021 Plenora was unable to launch Bulletin.\n("},
    {1758, "SH0022 Plenora was unable to launch Patchrun.\n("},
    {4674, "UL0071 Insured Lase Name cannot be blank. Please review."},
    {4754, "UL0013 For Acounts %s, the %s Rate must be between %1.3f%% and %1.3f%% inclusive."},
    {5534, "UL0121  Effective Date must be prior to system date."},
    {6075, "Maximum Number of Participant Exceed for a %s Product. Please Review."},
    {6515, "All quotations in excess of $5 million of total sum insured (including any sum insured already in force at "
           "Tallmere), on any one life, must be submitted to Head Office for approval."},
    {14010, "Policy Number is required if Final Quotation is selected."},
    {14117, " Please contact Tallmere."},
    {14308, "The Guaranteed Period cannot be null if \"Double Guarantee on Death\" is selected. Please review."},
    {15603, "Communication setting error: TempFileDir=c:\\xov\\temp"},
    {15663, "No message B101available for Logout"},
    {17052, "Base Plan and/or Riders and/or Benefits previously selected will be deleted if you proceed with the changes "
            "made to this participants. Press <YES> to confirm, <No> to cancel."},
    {17087, "Policy && Participant"},
    {18000, "Adjusted Cost Basis (ACB)"},
    {19518, "%s's Date of Birth must be entered."},
    {19601, "Not enough money left for your last fund - Minimum  %s Fund Amount is $%1.2f."},
    {20148, "(%2.3f%% - %2.3f%%)"},
    {35126, "LUMIVEST UNIVERSAL LIFE"},
    {13799, "No Annuity Options are available when \"Lump Sums Only\" is selected."},
    {14027, "Variable portion is not available with multiple premiums. "},
    {14130, "Quotation %s has been modified.  Save before exiting?"},
    {15314, "You have proposal replies from Tallmere. Do you want to receive them now?, "},
    {15318, "Submit date"},
    {15370, "Reception step, "},
    {15403, "Gravity code"},
    {15428, "Date       Time"},
    {19645, "Existing Funds will be deleted if you proceed with change."},
    {19646, " Press <YES> to confirm, <NO> to cancel."},
    {6508, "Ziruruvite with Multiple Lumivest"},
    {6509, "Ziruruvite with Multiple Lumivest"},
    {6825, "Year of Loan Duration"},
};

// Reads the ids a library may hold beyond the table, one per line; empty lines and lines starting
// with '#' are skipped. std::stoi reads the leading number and ignores what follows it, but throws
// on a line that has no number at its start. A file that cannot be opened gives an empty set, and
// the id test then reports each extra string as unexpected.
std::set<int> AddedIds() {
  std::set<int> ids;
  // PLN_UITEXT_SOURCE has to be defined as a string, since it is the directory in which the file
  // is looked up.
  std::ifstream in(std::string(PLN_UITEXT_SOURCE) + "/added_ids.txt");
  std::string line;
  while (std::getline(in, line))
    if (!line.empty() && line[0] != '#') ids.insert(std::stoi(line));
  return ids;
}

using uitext_test::Libraries;

TEST(ResourceModule, EachLibraryHandsOverItsModuleAtOrdinal3) {
  // Only the first entry spells out std::pair; the second takes its type from it.
  for (auto [file, name] : {std::pair{"uitext.DLL", "uitext"}, {"uitextfr.DLL", "uitextfr"}}) {
    // Each pass releases its library at the end. Windows counts loads, so this does not disturb a
    // fixture that holds the same library.
    Library lib(file);
    ASSERT_NE(lib.handle, nullptr) << file;
    // The checks below call through module, so the test has to stop here on null. That ends the
    // whole test, and a failure on the first library leaves the second unchecked.
    ASSERT_NE(lib.module, nullptr) << file;
    EXPECT_STREQ(lib.module->GetName(), name);
    // The module has to stand for the library just loaded and not for the test program, because
    // resource lookups start from its handle.
    EXPECT_EQ(lib.module->GetHandle(), lib.handle);
    EXPECT_STREQ(lib.module->GetCmdLine(), "");
    // The same function by name, and the same module on every call.
    auto byName = reinterpret_cast<TModule* (*)()>(GetProcAddress(lib.handle, "GetModulePointer"));
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName(), lib.module);
    bool listed = false;
    // NextModule without an argument starts the walk and null ends it. The module may stand
    // anywhere in the list, since other modules can be listed beside it.
    for (TModule* m = TModule::NextModule(); m; m = TModule::NextModule(m)) listed |= m == lib.module;
    EXPECT_TRUE(listed);
  }
}

// Asks the probe library for its module at three moments: while its static objects are being made,
// while it is loaded, and while they are being destroyed. The expected answers are null, the
// module, and null again.
TEST(ResourceModule, NoModuleBeforeAttachOrAfterDetach) {
  // A bare handle is used instead of Library because the release has to happen in the middle of
  // the test, with a check after it.
  HMODULE h = LoadLibraryA("uitextprobe.DLL");
  ASSERT_NE(h, nullptr);
  auto before = reinterpret_cast<TModule* (*)()>(GetProcAddress(h, "ProbeSeenBeforeAttach"));
  auto report = reinterpret_cast<void (*)(TModule**)>(GetProcAddress(h, "ProbeReportAfterDetach"));
  auto get = reinterpret_cast<TModule* (*)()>(GetProcAddress(h, MAKEINTRESOURCEA(3)));
  ASSERT_TRUE(before && report && get);
  // The probe starts this value at 1 and overwrites it in the constructor of its static object, so
  // null shows that the question was asked and answered with no module.
  EXPECT_EQ(before(), nullptr);
  ASSERT_NE(get(), nullptr);
  EXPECT_STREQ(get()->GetName(), "uitextprobe");
  // The value 1 is neither null nor a real module. If the probe's destructor never wrote its
  // answer, the last check would fail instead of passing by accident.
  TModule* after = reinterpret_cast<TModule*>(1);
  // The probe keeps this address and writes through it during FreeLibrary, when its exports can no
  // longer be called for the answer. The variable must therefore outlive the release.
  report(&after);
  // The probe's destructor runs only when the last load is released, so nothing else in the
  // process may hold this library at that point.
  EXPECT_TRUE(FreeLibrary(h));
  EXPECT_EQ(after, nullptr);
}

TEST_F(Libraries, EveryIdOfTheTableAndNoOther) {
  std::set<int> want = uitext_test::TableIds();
  // Guards the list itself. The set drops duplicates, so a lost number, a mistyped range or an
  // overlap that hides an id shows up as a different count before any library is blamed.
  ASSERT_EQ(want.size(), 1408u);
  std::set<int> added = AddedIds();
  for (Library* lib : {en, fr}) {
    std::map<int, std::string> all = lib->AllStrings();
    // Each table id must be present in both languages. AllStrings leaves out empty texts, so an id
    // whose text is empty is reported as lacking too.
    for (int id : want) EXPECT_TRUE(all.count(id)) << lib->module->GetName() << " lacks " << id;
    // The other direction: a string outside the table passes only if its id is listed as added. An
    // added id that a library does not have is not reported.
    for (auto& [id, text] : all) EXPECT_TRUE(want.count(id) || added.count(id)) << lib->module->GetName() << " has " << id;
    EXPECT_EQ(lib->Text(1), "");  // an id the table lacks gives the empty text
  }
}

// The rates messages the control document shows without a template speak each library's language.
TEST_F(Libraries, TheRatesMessagesInBothLanguages) {
  // Ids 1738 to 1740 fall between the table's ranges 1719-1727 and 1747-1748, so the id test
  // accepts them only through the list of added ids.
  const std::pair<int, const char*> english[] = {
      {1738, "The rates of this proposal have expired. Keep the proposal's rates?"},
      {1739, "The rate files have expired. Please update the rates."},
      {1740, "New rates of the day were loaded."}};
  // Accented letters are single bytes in the Windows ANSI code page: \xE9 is e acute and \xE0 is a
  // grave. A hex escape runs on until the first character that is not a hex digit, so it can stand
  // directly before 's' or 't' but not before a letter from a to f.
  const std::pair<int, const char*> french[] = {
      {1738, "Les taux de cette proposition sont expir\xE9s. Conserver les taux de la proposition ?"},
      {1739, "Les fichiers de taux sont expir\xE9s. Veuillez mettre les taux \xE0 jour."},
      {1740, "De nouveaux taux du jour ont \xE9t\xE9 charg\xE9s."}};
  // Text returns a std::string, so this compares contents and not pointers.
  for (auto [id, text] : english) EXPECT_EQ(en->Text(id), text) << id;
  for (auto [id, text] : french) EXPECT_EQ(fr->Text(id), text) << id;
}

TEST_F(Libraries, TellingRowsAndQuotedTextsExactly) {
  // Equality covers the ends of the texts as well. Row 1747, for example, must end in a line break
  // and an open parenthesis.
  for (auto [id, text] : kTellingRows) EXPECT_EQ(en->Text(id), text) << id;
  for (auto [id, text] : kQuotedTexts) EXPECT_EQ(en->Text(id), text) << id;
  // Eight characters are the six of the code and the two blanks, which makes a lost blank easy to
  // see in the failure message.
  EXPECT_EQ(std::string(en->Text(1243)).substr(0, 8), "SH0003  ");  // two blanks after its code
}

TEST_F(Libraries, TwoPercentConversionsGiveNumbersWithPercentSigns) {
  for (Library* lib : {en, fr}) {
    // The format comes from the library, so its conversions must fit the arguments passed below:
    // exactly two doubles. A translation that adds a conversion or changes its type would make the
    // snprintf call invalid.
    std::string format = lib->Text(1249);
    char out[256];
    std::snprintf(out, sizeof out, format.c_str(), 1.5, 12.25);
    std::string s = out;
    // Only the numbers are looked for, because the wording around them differs by language.
    // "%1.3f%%" turns 1.5 into "1.500%": three decimals, and the doubled percent sign printed as
    // one.
    EXPECT_NE(s.find("1.500%"), std::string::npos) << s;
    EXPECT_NE(s.find("12.250%"), std::string::npos) << s;
  }
  char out[256];
  std::snprintf(out, sizeof out, en->Text(1249).c_str(), 1.5, 12.25);
  // The English sentence is fixed, so here the whole result is compared, including the code and
  // the final period.
  EXPECT_STREQ(out, "SH0004 Current Rate must be between 1.500% and 12.250% inclusive.");
}

TEST_F(Libraries, MessageCodesAsCounted) {
  // Each library has its own line before the code of an import failure. The French literal is
  // split after \xC9 because the C that follows is a hex digit and would be read as part of the
  // escape.
  for (auto [lib, prefix] : {std::pair{en, std::string("IMPORT FAILED\n")}, {fr, std::string("\xC9" "CHEC DE L'IMPORTATION\n")}}) {
    // These count texts, not distinct codes, so a code used by two texts adds two.
    int sh = 0, ul = 0;
    std::map<std::string, int> seen;
    // AllStrings returns a temporary map, which the range-for keeps alive for the whole loop, so
    // the references into it stay valid.
    for (auto& [id, text] : lib->AllStrings()) {
      std::string code = Code(text, prefix);
      if (code.rfind("SH", 0) == 0) ++sh;
      if (code.rfind("UL", 0) == 0) ++ul;
      // Texts without a code are counted too, under the empty key.
      ++seen[code];
      // No code anywhere else in a text.
      std::string rest = code.empty() ? text : text.substr(text.find(code) + code.size());
      // A second code inside a text would escape the counts, as Code looks only at the start. For
      // "IMPORT FAILED\nSH0029 Source" the code is found at 14, so rest begins at 20, with the
      // blank.
      EXPECT_FALSE(std::regex_search(rest, std::regex("(SH|UL)[0-9]{4}"))) << id;
      if (!code.empty()) {
        EXPECT_EQ(text.substr(text.find(code) + 6, 1), " ") << id;
      }
    }
    EXPECT_EQ(sh, 41) << lib->module->GetName();
    // 148 of the table, and the term-account limit that states its count (4770).
    EXPECT_EQ(ul, 149) << lib->module->GetName();
    // In English these are ids 1248 and 1747, two different messages that share a code. Indexing a
    // code that is absent gives 0, so the check fails instead of throwing.
    EXPECT_EQ(seen["SH0020"], 2);
    // These codes are also shared, but only a lower limit is held, so a further text with one of
    // them is caught by the total above and not here.
    for (const char* twice : {"UL0032", "UL0052", "UL0055", "UL0098", "UL0128"}) EXPECT_GE(seen[twice], 2) << twice;
  }
  // rfind with position 0 tests whether the text starts this way. Only English is checked, since
  // the prefix is the English one.
  for (int id : {1810, 1811, 1812, 1813, 1814}) EXPECT_EQ(en->Text(id).rfind("IMPORT FAILED\nSH00", 0), 0u) << id;
}

TEST_F(Libraries, FictionalContactValues) {
  for (Library* lib : {en, fr}) {
    // The surrounding text differs by language, so just the fragment that marks the value as made
    // up is searched for, in both libraries.
    EXPECT_NE(lib->Text(1256).find("1-555-01"), std::string::npos);
    EXPECT_NE(lib->Text(15358).find("example.com"), std::string::npos);
    EXPECT_NE(lib->Text(15621).find("example.com"), std::string::npos);
    EXPECT_EQ(lib->Text(1256).rfind("SH0015 ", 0), 0u);
  }
}

TEST_F(Libraries, HelpLineForEveryMenuCommandInTheList) {
  // The table's ids decide which menu commands are held to having a help line.
  std::set<int> ids = uitext_test::TableIds();
  for (Library* lib : {en, fr}) {
    for (const char* menu : {"MAINMENU", "MENUSIMPLE"}) {
      std::vector<uint8_t> b = lib->Bytes(menu, RT_MENU);
      std::vector<pln::rc::MenuItem> items;
      // Stops the test when a menu cannot be parsed; walking no items would otherwise pass without
      // checking anything.
      ASSERT_TRUE(pln::rc::ParseMenu(b.data(), b.size(), items));
      // std::function gives the lambda a name it can capture by reference and call again for
      // submenus of any depth.
      std::function<void(const std::vector<pln::rc::MenuItem>&)> walk = [&](const std::vector<pln::rc::MenuItem>& level) {
        for (const auto& it : level) {
          // The flag 0x10 marks an item that opens a submenu (MF_POPUP in Win32). Such an item is
          // not checked itself, only the items below it.
          if (it.flags & 0x10) {
            walk(it.children);
          } else if (it.id && ids.count(it.id)) {
            // Items with id 0, such as separators, do not get here, nor do commands outside the
            // table: CM_FILEPRINT (301) would be checked, while CM_CALCULATE (304) would be passed
            // over because the table goes from 303 to 406.
            EXPECT_FALSE(lib->Text(it.id).empty()) << it.id;
          }
        }
      };
      walk(items);
    }
    for (int id = 3594; id <= 3726; ++id) {
      // The table has 99 ids in this range. 3652 (CM_CONFIRMCALC) and 3658 (CM_ZOOMIN) are left
      // out because their help lines begin otherwise, which leaves 97 to check. The wording is
      // English, so the French library is skipped.
      if (ids.count(id) && id != 3652 && id != 3658 && lib == en) {
        EXPECT_EQ(lib->Text(id).rfind("Display the ", 0), 0u) << id;
      }
    }
  }
}

}  // namespace
