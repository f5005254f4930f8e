// andump: the annuity product data of a rates folder as the engine reads it.
//
//   andump [RATES]
//
// RATES defaults to the rates folder of VOSK.INI (key Rates of section V34.00 in the Windows folder). One row a
// line, fields separated by a TAB, sections in the order RateAdj, RateAdjTC, Mort, Scale, AQXMod, MortAdj, then
// the short-term series (rows 0 SST, 1 RGI, 2 NRG) as fractions; product classes as their values, masks in
// decimal, numbers "%.10g". A missing section prints nothing. The first failure of a reader prints
// "error TEXT" and ends with status 1.
#include <cstdio>
#include <string>
#include <vector>

#include "CANData.h"
#include "win32.h"

namespace NAN {

class CANDataDump {
 public:
  static void Run(CANData& d, FILE* out) {
    d.ReadRateAdjs();
    for (const CRateAdj& r : CANData::_rateAdjs)
      std::fprintf(out, "RateAdj\t%d\t%d\t%d\t%d\t%d\t%d\t%.10g\t%.10g\t%.10g\t%.10g\n", r.band, r.product, r.sources,
                   r.sexes, r.ageFrom, r.ageTo, r.adj1, r.adj2, r.adj3, r.adj4);
    d.ReadRateAdjsTC();
    for (const CRateAdjTC& r : CANData::_rateAdjsTC) {
      std::fprintf(out, "RateAdjTC\t%d", r.sources);
      Values(out, r.values);
    }
    d.ReadMorts();
    for (const CMort& r : CANData::_morts) {
      std::fprintf(out, "Mort\t%s\t%d", r.name.c_str(), r.sexes);
      Values(out, r.values);
    }
    d.ReadScales();
    for (const CScale& r : CANData::_scales) {
      std::fprintf(out, "Scale\t%s\t%d", r.name.c_str(), r.sexes);
      Values(out, r.values);
    }
    d.ReadAQXMods();
    for (const CAQXMod& r : CANData::_aqxmods) {
      std::fprintf(out, "AQXMod\t%s\t%d\t%d\t%d\t%d", r.name.c_str(), r.band, r.sexes, r.ageFrom, r.ageTo);
      Values(out, r.values);
    }
    d.ReadMortAdjs();
    for (const CMortAdj& r : CANData::_mortAdjs)
      std::fprintf(out, "MortAdj\t%d\t%d\t%s\t%d\t%s\t%s\t%s\t%.10g\t%.10g\n", r.sources, r.sexes, r.mortName.c_str(),
                   r.referenceYear, r.scaleName1.c_str(), r.scaleName2.c_str(), r.aqxModName.c_str(), r.rateUp1,
                   r.rateUp2);
    d.ReadRateShortTerms();
    for (size_t row = 0; row < CANData::_rateShortTerms.size(); ++row) {
      if (CANData::_rateShortTerms[row].empty()) continue;
      std::fprintf(out, "ShortTerm\t%zu", row);
      Values(out, CANData::_rateShortTerms[row]);
    }
  }

 private:
  static void Values(FILE* out, const std::vector<double>& values) {
    for (double v : values) std::fprintf(out, "\t%.10g", v);
    std::fputc('\n', out);
  }
};

}  // namespace NAN

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: andump [RATES]\n");
    return 2;
  }
  std::string folder;
  if (argc == 2) {
    folder = argv[1];
  } else {
    char value[256] = "";
    GetPrivateProfileStringA("V34.00", "Rates", "", value, sizeof value, "VOSK.INI");
    folder = value;
  }
  if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
  NAN::CANData data(folder);
  try {
    NAN::CANDataDump::Run(data, stdout);
  } catch (const char* text) {
    std::fflush(stdout);
    std::printf("error %s\n", text);
    return 1;
  }
  return 0;
}
