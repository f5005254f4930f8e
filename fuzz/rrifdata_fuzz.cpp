// The plan-data readers over any RRIF.dat and ratedist.df: the input is cut into the sections of the two files
// (a line "@@" ends a section), written into a temporary rates folder of this run, and every lookup and a
// projection of a fixed plan run over it. Failures must be thrown texts.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "rrifcalc.h"
#include "sharedcore/DataFileReader.h"
#include "TempFolders.h"

namespace {

// Dates, amounts and funds are the same at each call; only the four arguments vary, so a differing
// projection comes from them or from the data files.
NRRIF::CRRIF Plan(int legislation, int plan, int depletion, int revenu) {
  NRRIF::CRRIF p;
  p.ownerName = "Fuzz";
  p.ownerDOB = CJulian29(1950, 3, 3);
  p.spouseDOB = CJulian29(1952, 1, 1);
  p.contractDate = CJulian29(2000, 1, 1);
  p.legislation = legislation;
  p.plan = plan;
  p.depletion = depletion;
  p.revenu = revenu;
  p.vuvedezaviduDate = CJulian29(2026, 2, 1);
  p.firstPaymentDate = CJulian29(2026, 3, 1);
  p.frequency = 3;
  p.levelAmount = 900;
  p.taxLegislation = 11;
  p.cansimRate = 0.05;
  p.totalPremium = 90000;
  // Funds differ by id: fund 1 matures in 2028 at 0.02 with depletion order 3, fund 3 in 2030 at
  // 0.06 with order 1.
  for (int id = 1; id <= 3; ++id) {
    NRRIF::CFund f;
    f.id = id;
    f.initialValue = 30000;
    f.initialMaturity = CJulian29(2027 + id, 2, 1);
    f.initialRate = 0.02 * id;
    f.termYears = id;
    f.ultimateRate = 0.03;
    f.isDIA = id == 3;
    f.depletionRate = id == 1 ? 0.4 : 0;
    f.depletionOrder = 4 - id;
    p.funds.push_back(f);
  }
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* kRRIF[] = {"PlanInfo", "Fund", "Factor", "MaxFactor", "Param"};
  static const char* kTax[] = {"VKRCAAL1", "VKRCAQU1", "VKRQUQU1"};
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<std::string> parts;
  size_t start = 0;
  // At most seven cuts, so an eighth part keeps any later separators as plain text. An empty
  // section needs its own newline, since a match consumes the one it ends with.
  for (size_t cut; parts.size() < 7 && (cut = text.find("\n@@\n", start)) != std::string::npos; start = cut + 4)
    parts.push_back(text.substr(start, cut - start));
  parts.push_back(text.substr(start));
  // Short input is padded with empty sections, which keeps parts[5 + i] in bounds below.
  parts.resize(8);

  const pln::test::TempFolder temp("rrifdatafuzz", pln::test::MemoryParent());
  std::string folder = temp.path();
  CDataFileWriter rrif, rates;
  for (size_t i = 0; i < 5; ++i) rrif.AddText(kRRIF[i], parts[i]);
  for (size_t i = 0; i < 3; ++i) rates.AddText(kTax[i], parts[5 + i]);
  rrif.Write(folder + "/RRIF.dat");
  rates.Write(folder + "/ratedist.df");

  CRRIFData lookups(folder);
  // Swallows only a thrown const char*; an exception of another type escapes and stops the fuzzer.
  auto guard = [](auto&& f) {
    try {
      f();
    } catch (const char*) {
    }
  };
  guard([&] { lookups.GetPlanInfo(NRRIF::ELeg_ON, NRRIF::EPlan_LIF); });
  guard([&] { lookups.GetTaxInfo(NRRIF::ELeg_QC); });
  guard([&] { lookups.GetDepletionOrder(1); });
  guard([&] { lookups.GetLedvarCode(4); });
  for (int age : {-5, 60, 71, 80, 93, 94, 200}) {
    guard([&] { lookups.GetPrescribedFactor(age, age % 2 == 0); });
    guard([&] { lookups.GetMaxFactor(age, 0.065); });
    guard([&] { lookups.GetMaxFactor(age, 1e300); });
  }
  // Outside guard, so even a thrown text would end the process here.
  lookups.GetParam("Version");
  // The byte choosing the plan is also the first byte of the PlanInfo text. For 91: legislation
  // 11, plan 1, depletion 1, revenu 3.
  int variant = size ? data[0] : 0;
  Crrifcalc engine(Plan(variant % 16, (variant / 16) % 4, (variant / 64) % 5, variant % 4), folder);
  guard([&] { engine.Calc(0.01); });
  // Reached even when Calc threw, so the text must also cope with an unfinished projection.
  engine.CSVText();
  return 0;
}
