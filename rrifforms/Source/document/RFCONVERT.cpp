// The proposal's codes in the projection engine's terms.
#include "RFConvert.h"

#include "RFDOCUM.h"
#include "RRIF.h"

namespace {

// Translates proposal codes into the engine's codes through small tables, or through product tests
// for the plan. A code without an entry is never replaced by a default: a string literal is
// thrown, so callers must catch const char*.
struct Pair {
  int from, to;
};

template <size_t N> int Convert(const Pair (&table)[N], int value, const char* failure) {
  // The first match wins, so a code should stand once per table.
  for (const Pair& p : table)
    if (p.from == value) return p.to;
  throw failure;
}

}  // namespace

namespace rfconvert {

// Source 4 becomes 5, for example, while 3, 8 and 9 have no entry and throw.
int FundSource(int source) {
  static const Pair table[] = {{1, 4}, {2, 1}, {4, 5}, {5, 3}, {6, 2}, {7, 0}, {10, 7}, {11, 6}};
  return Convert(table, source, "Failed to convert fund source");
}

int Plan(int product) {
  if (GRFDocument::IsARRIF(product)) return NRRIF::EPlan_RRIF;
  if (GRFDocument::IsALIF(product)) return NRRIF::EPlan_LIF;
  if (GRFDocument::IsAPRRIF(product)) return NRRIF::EPlan_PRRIF;
  if (GRFDocument::IsALRIF(product)) return NRRIF::EPlan_LRIF;
  throw "Failed to convert plan";
}

int IncomeType(int income) {
  static const Pair table[] = {{1, 0}, {4, 3}, {5, 2}, {8, 1}};
  return Convert(table, income, "Failed to convert income type");
}

int WithdrawalOrder(int order) {
  static const Pair table[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}, {5, 4}};
  return Convert(table, order, "Failed to convert withdrawal order");
}

int Frequency(int frequency) {
  // Zero is a real code here, monthly, and the one SetupIncomeDetailsDefaults stores.
  static const Pair table[] = {{0, NRRIF::EFreq_Monthly}, {1, NRRIF::EFreq_Annual}, {2, NRRIF::EFreq_Quarterly},
                               {3, NRRIF::EFreq_SemiAnnual}};
  return Convert(table, frequency, "Failed to convert frequency");
}

int Jurisdiction(int jurisdiction) {
  // This numbering matches Province only from 1 to 6: 7 is ELeg_ON here but ELeg_NT there, so the
  // two functions can't be exchanged.
  static const Pair table[] = {{0, NRRIF::ELeg_NONE}, {1, NRRIF::ELeg_AB}, {2, NRRIF::ELeg_BC}, {3, NRRIF::ELeg_MB},
                               {4, NRRIF::ELeg_NB},   {5, NRRIF::ELeg_NF}, {6, NRRIF::ELeg_NS}, {7, NRRIF::ELeg_ON},
                               {8, NRRIF::ELeg_PI},   {9, NRRIF::ELeg_QC}, {10, NRRIF::ELeg_SK},
                               {11, NRRIF::ELeg_PBSA}};
  return Convert(table, jurisdiction, "Failed to convert jurisdiction");
}

int Province(int province) {
  // 0 and 13 have no entry and throw.
  static const Pair table[] = {{1, NRRIF::ELeg_AB}, {2, NRRIF::ELeg_BC},  {3, NRRIF::ELeg_MB},  {4, NRRIF::ELeg_NB},
                               {5, NRRIF::ELeg_NF}, {6, NRRIF::ELeg_NS},  {7, NRRIF::ELeg_NT},  {8, NRRIF::ELeg_ON},
                               {9, NRRIF::ELeg_PI}, {10, NRRIF::ELeg_QC}, {11, NRRIF::ELeg_SK}, {12, NRRIF::ELeg_YT},
                               {14, NRRIF::ELeg_NU}};
  return Convert(table, province, "Failed to convert province");
}

}  // namespace rfconvert

