/*
 * Checks the settings and day's rates held by the control document, along with the rate tables,
 * the ordering of rate stamps and the profile reader. The cases work in the folder that the
 * DataFolder fixture supplies, and read the sample rates and profile where known figures are
 * needed. Persistence is proved by opening a second control document on the same folder once the
 * first has gone. Rate fields have to be filled by LoadGlobalRates before they are peeked. The
 * expected figures repeat what the sample files contain, so a change to those files has to be
 * carried into the expectations.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "SessionFixture.h"
#include "Vector.h"
#include "sharedcore/DataFileReader.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GRates.h"

namespace {

// The closing slash matters, because file names are appended to this string directly, as in kRates
// + "ratetables.df".
const std::string kRates = std::string(PLN_SAMPLE_BUILD) + "/rates/";

class Settings : public DataFolder {};

TEST_F(Settings, PokedSettingsPersistAndADamagedFileIsKeptAside) {
  {
    // The block ends this document before the next one opens the same folder. No save is called,
    // so the pokes or the end of the scope must have stored the values.
    GControlDocument control(Data().c_str(), nullptr, nullptr, kRates.c_str());
    EXPECT_FALSE(control.WasRefused());
    EXPECT_TRUE(control.PokeInt(1053, 8));
    EXPECT_TRUE(control.PokeLong(1051, 12));
    EXPECT_TRUE(control.PokeString(25002, "C:\\Export\\"));
    // A text id that is no setting is the resource module's (none here).
    EXPECT_EQ(control.PeekString(1250), "");
  }
  {
    GControlDocument control(Data().c_str(), nullptr, nullptr, kRates.c_str());
    EXPECT_EQ(control.PeekInt(1053), 8);
    EXPECT_EQ(control.PeekLong(1051), 12);
    EXPECT_EQ(control.PeekString(25002), "C:\\Export\\");
  }
  // A cut file: the defaults are used and the file is kept for inspection.
  const std::string file = Data() + "SHCONFIG.PS3";
  // Taken before the cut so that the kept copy can be compared with it below. Both places halve by
  // integer division, so an odd size such as 101 gives 50 in each.
  const auto size = std::filesystem::file_size(file);
  std::filesystem::resize_file(file, size / 2);
  {
    GControlDocument control(Data().c_str(), nullptr, nullptr, kRates.c_str());
    EXPECT_TRUE(control.WasRefused());
    // The stored value was 8, so 0 shows that nothing was taken over from the cut file.
    EXPECT_EQ(control.PeekInt(1053), 0);
    EXPECT_EQ(std::filesystem::file_size(file + ".bad"), size / 2);
  }
}

TEST_F(Settings, TheSampleRatesOfTheDayLoad) {
  GProfileInfo profile;
  ASSERT_TRUE(profile.LoadProfileInfo(SampleFolder() + "/profile/profile.ini"));
  GControlDocument control(Data().c_str(), nullptr, &profile, kRates.c_str());
  // Until rates are loaded there is no date for 'T' and IsRateNewer answers 1; after the load
  // below it answers 0.
  EXPECT_EQ(static_cast<LONG>(control.GetTypedRateDate('T')), TJulian::NoDate);
  EXPECT_EQ(control.IsRateNewer(), 1);
  // The peeks that follow read what this call fills in, so the test stops here if it answers 0.
  ASSERT_NE(control.LoadGlobalRates(1, nullptr), 0);
  EXPECT_EQ(control.GetTypedRateDate('T'), GRateTools::FromYmd(20261201));
  EXPECT_EQ(control.GetTypedRateDate('R'), GRateTools::FromYmd(20991231));
  EXPECT_EQ(static_cast<LONG>(control.GetTypedRateDate('X')), TJulian::NoDate);
  EXPECT_EQ(control.PeekString(1395), "08:00:00");
  EXPECT_EQ(control.PeekInt(1396), 1);
  EXPECT_EQ(control.PeekInt(1734), 1);
  EXPECT_EQ(control.PeekInt(1466), 1);
  EXPECT_DOUBLE_EQ(control.PeekDouble(1460), 8800.0);
  EXPECT_DOUBLE_EQ(control.PeekDouble(1877), 0.0325);
  EXPECT_EQ(control.IsRateValid(), 1);
  EXPECT_EQ(control.IsRateNewer(), 0);
  HVector cpi = control.PeekVector(1464);
  ASSERT_NE(cpi, nullptr);
  // Two distant elements are read so that a vector filled only at its start would fail.
  EXPECT_DOUBLE_EQ(VecLLGetValI(cpi, 0), 0.01);
  EXPECT_DOUBLE_EQ(VecLLGetValI(cpi, 10), 0.01);
  // The rate tables of the day came with them.
  GRatesTableList* tables = control.GetRatesTableList();
  EXPECT_DOUBLE_EQ(tables->GetBaseRate(), 4.25);
  EXPECT_DOUBLE_EQ(tables->GetCansim(10), 3.1);
  ASSERT_NE(tables->FindTable(1), nullptr);
  EXPECT_DOUBLE_EQ(tables->FindTable(1)->GetRate(150000, 60, 0), 3.75);
  EXPECT_DOUBLE_EQ(tables->FindTable(1)->GetRate(5000, 11, 29), 2.50);
  // A table number that was not loaded answers null, so a caller has to test the pointer before
  // asking for a rate.
  EXPECT_EQ(tables->FindTable(9), nullptr);
}

TEST_F(Settings, TheRateChangeListNamesTheAnnuitiesOnOtherRates) {
  GControlDocument control(Data().c_str(), nullptr, nullptr, kRates.c_str());
  ASSERT_NE(control.LoadGlobalRates(1, nullptr), 0);
  // The pointer goes into info before Open(). As control is declared ahead of session, it is also
  // destroyed after it.
  info.m_pControlDocument = &control;
  auto session = Open();
  struct Case {
    const char* name;
    int type;
    long date;
    const char* stamp;
  };
  // The loaded rates are those of 2026-12-01 at 08:00:00. "Current" matches both parts, "Older"
  // differs in the date, "Restamped" only in the time, and "Life" carries no rate stamp, so two of
  // the four names are expected.
  for (const Case& c : {Case{"Current", 8, 20261201, "08:00:00"}, Case{"Older", 9, 20261101, "08:00:00"},
                        Case{"Restamped", 10, 20261201, "09:00:00"}, Case{"Life", 5, 0, ""}}) {
    // Types 8, 9 and 10 get annuity records and the annuity line; type 5 gets the life ones, and
    // its date of 0 is not used.
    const bool annuity = c.type >= 8;
    GProposalRec rec(annuity ? "ANPROP" : "LFPROP", annuity ? "ANPERSON" : "LFPERSON", nullptr);
    session->NewProposal(&rec, session->GetProposals());
    rec.PokeString(1196, c.name);
    rec.PokeInt(1197, c.type);
    if (annuity) {
      rec.PokeJulian(13767, GRateTools::FromYmd(c.date));
      rec.PokeString(13768, c.stamp);
    }
    ASSERT_NE(session->WriteProposal(&rec, session->GetProposals(), annuity ? GSession::LineAN : GSession::LineLF), 0);
  }
  EXPECT_EQ(session->GetRateChangeInformation(),
            (std::vector<std::string>{"Older (rates of 2026-11-01 08:00:00)", "Restamped (rates of 2026-12-01 09:00:00)"}));
  session->ListRateChangeInformation();
}

TEST_F(Settings, RateStampsOrderByDateThenTime) {
  const TJulian day = GRateTools::FromYmd(20260101);
  // The date outranks the time: one second before midnight still sorts below 00:00 of the next
  // day.
  EXPECT_LT(GRateTools::FillDateStruct(day, "23:59:59", 0.0),
            GRateTools::FillDateStruct(TJulian(static_cast<LONG>(day) + 1), "00:00", 0.0));
  EXPECT_LT(GRateTools::FillDateStruct(day, "08:00", 0.0), GRateTools::FillDateStruct(day, "08:00:01", 0.0));
  // 30 February is no calendar day, so it yields NoDate just as 0 does.
  EXPECT_EQ(static_cast<LONG>(GRateTools::FromYmd(20260230)), TJulian::NoDate);
  EXPECT_EQ(static_cast<LONG>(GRateTools::FromYmd(0)), TJulian::NoDate);
}

TEST_F(Settings, ADamagedRateFileChangesNothing) {
  // The starting values 1.0 and 2.0 differ from those in the files, so any value leaking out of a
  // refused file would show.
  GRatesTableList tables(1.0, 2.0);
  EXPECT_EQ(tables.ReadRateFile(File("none.df")), 1);
  // A failed ASSERT inside a lambda leaves only the lambda, so the test itself would go on to the
  // reads.
  auto make = [&](const char* name, const char* base) {
    CDataFileWriter writer;
    ASSERT_TRUE(writer.AddText("BASE", base));
    ASSERT_TRUE(writer.Write(File(name)));
  };
  make("bad.df", "BASE = abc\nADJUSTMENT = 1\n");
  EXPECT_EQ(tables.ReadRateFile(File("bad.df")), 2);
  // Both figures are readable here; the file is refused with 3 because its expiry date has passed,
  // whereas the unreadable number above gives 2.
  make("old.df", "BASE = 3\nADJUSTMENT = 1\nEXPIRES = 20000101\n");
  EXPECT_EQ(tables.ReadRateFile(File("old.df")), 3);
  EXPECT_DOUBLE_EQ(tables.GetBaseRate(), 1.0);
  EXPECT_DOUBLE_EQ(tables.GetAjustment(), 2.0);
  // The same object still accepts a good file after three refusals, and the base goes from 1.0 to
  // 4.25.
  EXPECT_EQ(tables.ReadRateFile(kRates + "ratetables.df"), 0);
  EXPECT_DOUBLE_EQ(tables.GetBaseRate(), 4.25);
}

TEST_F(Settings, TheSampleProfileLoadsAndABadOneIsRefused) {
  GProfileInfo profile;
  ASSERT_TRUE(profile.LoadProfileInfo(SampleFolder() + "/profile/profile.ini"));
  EXPECT_EQ(profile.GetUserKind(), GProfileInfo::KindAgent);
  EXPECT_FALSE(profile.IsHeadOffice());
  EXPECT_EQ(profile.GetInstallation(4), 1);
  EXPECT_EQ(profile.GetInstallation(3), -1);
  EXPECT_EQ(profile.GetProductChoice(1), 1);
  EXPECT_EQ(profile.GetProductChoice(2), 0);
  EXPECT_DOUBLE_EQ(profile.GetRatesBase(), 4.25);
  EXPECT_EQ(profile.GetRateClassFlag(20014), 1);
  EXPECT_EQ(profile.GetBranchCodesPath(), "brcodes.df");

  Write("head.ini", "[PROFILE]\nUserKind=3\n");
  // Loaded into the same object so that the refusals below have a known state to preserve: head
  // office, read from head.ini.
  ASSERT_TRUE(profile.LoadProfileInfo(File("head.ini")));
  EXPECT_TRUE(profile.IsHeadOffice());
  // Each text spoils one value: a kind out of range, a kind that is no number, a product flag of
  // 2, a decimal comma, and the non-finite nan and inf.
  for (const char* bad : {"[PROFILE]\nUserKind=5\n", "[PROFILE]\nUserKind=x\n", "[PRODUCTS]\nType4=2\n",
                          "[RATES]\nBase=4,5\n", "[RATES]\nBase=nan\n", "[RATES]\nAdjustment=inf\n"}) {
    Write("bad.ini", bad);
    EXPECT_FALSE(profile.LoadProfileInfo(File("bad.ini"))) << bad;
    EXPECT_TRUE(profile.IsHeadOffice());
    // The file name also stays with the last good profile, so a refused load leaves no trace in
    // the object.
    EXPECT_EQ(profile.GetFileName(), File("head.ini"));
  }
  EXPECT_FALSE(profile.LoadProfileInfo(File("missing.ini")));
}

}  // namespace
