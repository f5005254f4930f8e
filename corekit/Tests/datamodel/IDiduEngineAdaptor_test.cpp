// The engine adaptor over the test engine: calculating, the error set, help answers by type code, and an
// engine that could not be loaded.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "DMemRecSet.h"
#include "EngineAdaptorKit.h"
#include "TJulian.h"
#include "Values.h"
#include "win32/module.h"

using namespace adaptorkit;

namespace {

class Adaptor : public AdaptorTest {};

struct ErrRow {
  int id;
  LONG date;
  double first, second;
  int present;
};

std::vector<ErrRow> ErrorRows(DRecSet& set) {
  std::vector<ErrRow> rows;
  set.Rewind();
  while (set.Skip(1)) {
    EXPECT_EQ(set.PeekString(kEngErrText), "");
    rows.push_back({set.PeekInt(kEngErrId), static_cast<LONG>(set.PeekJulian(kEngErrDate)),
                    set.PeekDouble(kEngErrValue1), set.PeekDouble(kEngErrValue2), set.PeekInt(kEngErrPresent)});
  }
  return rows;
}

void ExpectRows(const std::vector<ErrRow>& got, const std::vector<ErrRow>& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].id, expected[i].id) << i;
    EXPECT_EQ(got[i].date, expected[i].date) << i;
    EXPECT_NEAR(got[i].first, expected[i].first, 1e-9) << i;
    EXPECT_NEAR(got[i].second, expected[i].second, 1e-9) << i;
    EXPECT_EQ(got[i].present, expected[i].present) << i;
  }
}

}  // namespace

TEST_F(Adaptor, CalculatesWithTheEngineAndReadsItsErrors) {
  CaseAdaptor adaptor(vectors);
  ASSERT_NE(adaptor.GetChain(), nullptr);
  EXPECT_EQ(adaptor.GetDllName(), TE_LIBRARY);
  EXPECT_EQ(adaptor.GetPolicyCode(), TE_PRODUCT_BASE);
  EXPECT_FALSE(adaptor.GetCalculatedFlag());
  // A case that keeps its value, one that lapses in its first year, one whose withdrawal exceeds the value.
  const Case keeps{5, 1000}, lapses{3, 0}, overdraws{3, 0, 500};
  adaptor.cases = {keeps, lapses, overdraws};
  ASSERT_TRUE(adaptor.Calculate());
  EXPECT_TRUE(adaptor.GetCalculatedFlag());
  EXPECT_EQ(adaptor.pre, 1);
  EXPECT_EQ(adaptor.post, 1);
  EXPECT_EQ(adaptor.resultsSeen, 3);

  // An entry of no date and only a second value, as an engine may add one.
  DIDU_AddToErrorList(adaptor.GetDidu(), 7, TJulian::NoDate, DIDU_NOVALUE, 2.5);
  std::unique_ptr<DRecSet> errors(adaptor.LoadEngErrs());
  ASSERT_NE(errors, nullptr);
  EXPECT_TRUE(adaptor.IsRegistered(errors.get()));
  EXPECT_STREQ(errors->GetSymTable()->GetSymTableName(), "ENGERRS");
  const std::vector<ErrRow> calculated = {
      {TE_ERR_NEGATIVE, Anniversary(1), Projected(lapses, 4)[0], 1, 7},
      {TE_ERR_NEGATIVE, Anniversary(1), Projected(overdraws, 4)[0], 1, 7},
      {TE_ERR_WITHDRAWAL, kStart, 0, 0, 7},
  };
  std::vector<ErrRow> all = calculated;
  all.push_back({7, TJulian::NoDate, DIDU_NOVALUE, 2.5, kEngErrHasValue2});
  ExpectRows(ErrorRows(*errors), all);

  // A new calculation starts from an empty error list.
  ASSERT_TRUE(adaptor.Calculate());
  errors.reset(adaptor.LoadEngErrs());
  ExpectRows(ErrorRows(*errors), calculated);
  adaptor.cases = {keeps};
  ASSERT_TRUE(adaptor.Calculate());
  errors.reset(adaptor.LoadEngErrs());
  ASSERT_NE(errors, nullptr);
  EXPECT_EQ(errors->GetRecordCount(), 0);
}

TEST_F(Adaptor, TheStoreOpensTheRatesFoldersBankNotTheCurrentFolders) {
  // A bank of another layout in the current folder is never read.
  dir.Write("RAREVED.KWF", "not a keyword bank");
  CaseAdaptor adaptor(vectors);
  const Case keeps{5, 1000};
  adaptor.cases = {keeps};
  EXPECT_TRUE(adaptor.Calculate());
  EXPECT_EQ(SERFPEEK_NumSubClasses(adaptor.GetDidu(), TE_SC_RESULT), 1);
}

TEST_F(Adaptor, RefusedPreProcessingLeavesTheEngineUncalled) {
  CaseAdaptor adaptor(vectors);
  adaptor.cases = {{2, 1000}};
  adaptor.refuse = true;
  EXPECT_FALSE(adaptor.Calculate());
  EXPECT_TRUE(adaptor.GetCalculatedFlag());
  EXPECT_EQ(adaptor.post, 0);
  EXPECT_EQ(Mod_HelpInteger(adaptor.GetChain(), TE_HELP_CALCULATIONS), 0);
  adaptor.refuse = false;
  EXPECT_TRUE(adaptor.Calculate());
  EXPECT_EQ(Mod_HelpInteger(adaptor.GetChain(), TE_HELP_CALCULATIONS), 1);
}

TEST_F(Adaptor, RequestAnswersThroughTheHelpEntryPoints) {
  CaseAdaptor adaptor(vectors);
  const std::string codesOfFreq = "\"FREQ codes\"";
  struct Row {
    int type;
    int keyword;
    bool textTarget;
    bool answers;
    const char* expected;  // the target's text afterwards
  } rows[] = {
      {kTcCheckBox, 226, false, true, "1"},       {kTcInteger, 177, false, true, "1"},
      {kTcDouble, 153, false, true, "250"},        {kTcCurrency, 196, false, true, "1000000"},
      {kTcPercent, 198, false, true, "100"},       {kTcLong, 154, false, true, "85"},
      {kTcCodeCombo, 177, true, true, "Monthly"},  {kTcCodeCombo, 177, false, true, "1"},
      {kTcTypeCode, 181, true, true, "Monthly"},   {120, 181, true, true, "Monthly"},
      {kTcCodeCombo, 154, true, false, "kept"},    // 85 is no code of the set
      {kTcDate, TE_HELP_LAUNCH, false, false, "kept"}, {kTcString, TE_HELP_PLAN_NAME, true, false, "kept"},
  };
  for (const Row& r : rows) {
    DParser description(codesOfFreq.c_str(), static_cast<unsigned>(codesOfFreq.size()));
    DSym sym(Hash("HELPED"), r.keyword, 0, r.type, description);
    DString text("kept");
    DDouble number(-3);
    DDataObject& target = r.textTarget ? static_cast<DDataObject&>(text) : number;
    EXPECT_EQ(adaptor.Request(&sym, target), r.answers) << r.type << " " << r.keyword;
    std::string got;
    if (r.textTarget) {
      got = static_cast<const char*>(text);
    } else if (r.answers) {
      char buffer[32];
      std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(number));
      got = buffer;
    } else {
      got = static_cast<double>(number) == -3 ? "kept" : "changed";
    }
    EXPECT_EQ(got, r.expected) << r.type << " " << r.keyword;
  }
  // Through the data manager's typed access: the rider's own minimum premium.
  CaseAdaptor rider(vectors, TE_LIBRARY, TE_PRODUCT_RIDER);
  DSym minimum("MINPREM", 153, 0, kTcCurrency);
  EXPECT_DOUBLE_EQ(rider.PeekDouble(&minimum), 50);
}

// No engine: the library does not exist, exists only in the current folder (engines come from the
// installation's folder), or refuses the product.
TEST_F(Adaptor, WithoutAnEngineNothingIsCalculated) {
  std::filesystem::copy_file(std::string(pln::ProgramFolder()) + "/libplntestengine.so",
                             dir.Path() + "/libplncwdengine.so");
  struct Row {
    const char* library;
    int product;
  } rows[] = {{"plnnosuchengine", TE_PRODUCT_BASE}, {"plncwdengine", TE_PRODUCT_BASE}, {TE_LIBRARY, 99}};
  for (const Row& r : rows) {
    CaseAdaptor adaptor(vectors, r.library, r.product);
    adaptor.cases = {{3, 0}};
    EXPECT_EQ(adaptor.GetChain(), nullptr) << r.library;
    EXPECT_FALSE(adaptor.Calculate()) << r.library;
    EXPECT_TRUE(adaptor.GetCalculatedFlag());
    EXPECT_EQ(adaptor.pre, 0) << r.library;
    EXPECT_EQ(adaptor.post, 0) << r.library;
    // The help defaults go to the targets.
    DSym real("R", 153, 0, kTcDouble), flag("B", 226, 0, kTcCheckBox);
    EXPECT_DOUBLE_EQ(adaptor.PeekDouble(&real), -1e32);
    DInt answer(5);
    EXPECT_TRUE(adaptor.Request(&flag, answer));
    EXPECT_EQ(static_cast<int>(answer), 0);
    EXPECT_EQ(adaptor.OpenPmTable("TEYEARS", TE_TABLE_YEARS), nullptr);
    std::unique_ptr<DRecSet> errors(adaptor.LoadEngErrs());
    ASSERT_NE(errors, nullptr);
    EXPECT_EQ(errors->GetRecordCount(), 0);
  }
}

// A loaded symbol database that defines "ENGERRS" is used; otherwise the system's own table.
TEST_F(Adaptor, TheErrorTableIsTheLoadedOneWhenThereIsOne) {
  DSymTable* own = GetEngErrsTable();
  ASSERT_NE(own, nullptr);
  for (int id = kEngErrText; id <= kEngErrId; ++id) EXPECT_NE(own->Lookup(id), nullptr) << id;
  EXPECT_EQ(own->Lookup(kEngErrDate)->GetCode(), kTcDate);
  dir.Write("ERRS.CTL", "#define ENGERRS\n#define ERRID 106 LONG\n#define ERRDATE 103 DATE\n#end\n");
  LoadSymDataBase("ERRS.CTL");
  DSymTable* loaded = GetEngErrsTable();
  EXPECT_NE(loaded, own);
  EXPECT_EQ(loaded->GetCount(), 2);
}
