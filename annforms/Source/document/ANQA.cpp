// The quality-assurance results file of a calculated proposal: the solved values, the premium, the income, the
// final and long-term-care rates and the taxable portions, one labelled line each.
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "FileNames.h"
#include "Vector.h"
#include "allsym.h"
#include "ansym.h"
#include "win32/files.h"

namespace {

// Writes the results of a calculated proposal to a text file named after it, for comparison as
// plain text. WriteResults puts out the single values first and then the taxable portions, through
// WriteVector. The source of the product decides which values are forced to 0 and whether the
// taxable portions appear at all, while the other labels are written in every case, so those lines
// keep their places.
constexpr int kSourceRGI = 1;
constexpr int kSourceSST = 2;

double Cents(double x) { return std::floor((x + 0.005 + 0.00000001) * 100) / 100; }

}  // namespace

// Without a configuration the path is relative to the current directory.
std::string GANDocument::QAFilePath() const {
  CAppConfig* config = CAppConfig::GetInstance();
  std::string folder = config ? pln::HostPath(config->GetAppPath(CAppConfig::DATAPATH)) : std::string();
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  if (!folder.empty()) folder += '/';
  return folder + "qa/" + pln::PlainFileName(PeekString(ansym::ProposalName)) + ".win";
}

void GANDocument::WriteVector(FILE* file, const char* label, int vectorId, int maxValues) {
  HVector v = PeekVector(vectorId);
  if (!v) return;
  const int count = std::min(VecLen(v), maxValues);
  int last = 0;
  for (int i = 0; i < count; ++i)
    if (VecLLGetValI(v, i) != 0.0) last = i;
  // Trailing zeros are left out but inner ones kept: 0, 5, 0, 7, 0 prints four values. A vector
  // with nothing but zeros after index 0 gives no line.
  if (last == 0) return;
  std::fprintf(file, "%-25s", label);
  for (int i = 0; i <= last; ++i) std::fprintf(file, " %11.2f", Cents(VecLLGetValI(v, i)));
  std::fprintf(file, "\n");
}

void GANDocument::WriteResults() {
  const std::string path = QAFilePath();
  FILE* file = std::fopen(path.c_str(), "w");
  // Opening for writing does not create directories, so the qa folder must already exist.
  if (!file) throw std::runtime_error("can't open qa file");
  const int source = GetSource(PeekInt(ansym::ProductType));
  const bool sst = source == kSourceSST;
  const char* solved[4] = {"AN_CR_SolveFor_1", "AN_CR_SolveFor_2", "AN_CR_SolveFor_3", "AN_CR_SolveFor_4"};
  const int solvedIds[4] = {ansym::SolveFor1, ansym::SolveFor2, ansym::SolveFor3, ansym::SolveFor4};
  for (int i = 0; i < 4; ++i) std::fprintf(file, "%-25s %11.2f\n", solved[i], PeekDouble(solvedIds[i]));
  std::fprintf(file, "%-25s %11.2f\n", "AN_CR_PremiumAmt", PeekDouble(ansym::PremiumAmt));
  const bool noIncome = PeekInt(ansym::LumpSumsOnly) != 0 || sst;
  std::fprintf(file, "%-25s %11.2f\n", "AN_CR_AnnuityAmt", noIncome ? 0.0 : PeekDouble(ansym::AnnuityAmt));
  // Rates are held as fractions: 0.05125 prints as 5.125. The tiny addition keeps a value stored
  // just under a half from rounding down.
  std::fprintf(file, "%-25s %11.3f\n", "AN_PC_FINAL_RATE", sst ? 0.0 : (PeekDouble(ansym::FinalRate) + 0.0000000001) * 100);
  double ltc = 0.0;
  if (!sst) {
    HVector plan = PeekVector(ansym::FirstValue23Selects);
    const double kind = plan ? VecLLGetValI(plan, 0) : 0.0;
    // Only a first value of 2 or 3 in the vector yields a long-term-care rate, the sum of two
    // parts; otherwise the line shows 0.
    if (kind == 2.0 || kind == 3.0) ltc = (PeekDouble(ansym::LTCInterestRatePart) + PeekDouble(ansym::LtcRate) + 0.0000000001) * 100;
  }
  std::fprintf(file, "%-25s %11.3f\n", "AN_PC_LTC_InterestRate", ltc);
  if (source != kSourceRGI) {
    WriteVector(file, "AN_CV_TaxPortionAmt_1", ansym::TaxPortionAmt1, 100);
    WriteVector(file, "AN_CV_TaxPortionAmt_2", ansym::TaxPortionAmt2, 100);
    WriteVector(file, "AN_CV_TaxPortionAmt_3", ansym::TaxPortionAmt3, 100);
    WriteVector(file, "AN_CV_TaxPortionAmt_4", ansym::TaxPortionAmt4, 100);
  }
  std::fclose(file);
}
