// Writes the seed of the plan-data harness: rrif_seeds <RRIF.dat> <ratedist.df> <out file>. The harness cuts its
// input into the sections of the two files in a fixed order, a line "@@" ending each one; this writes the sample
// files' sections in that form.
#include <cstdio>
#include <fstream>
#include <string>

#include "sharedcore/DataFileReader.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: rrif_seeds <RRIF.dat> <ratedist.df> <out file>\n");
    return 2;
  }
  const char* rrifSections[] = {"PlanInfo", "Fund", "Factor", "MaxFactor", "Param"};
  const char* taxSections[] = {"VKRCAAL1", "VKRCAQU1", "VKRQUQU1"};
  std::string seed;
  auto add = [&seed](const CDataFileReader& file, const char* section) {
    size_t length = 0;
    if (char* data = file.GetData(section, &length)) {
      seed.append(data, length);
      delete[] data;
    }
    seed += "\n@@\n";
  };
  CDataFileReader rrif(argv[1]), tax(argv[2]);
  if (!rrif.IsValid() || !tax.IsValid()) {
    std::fprintf(stderr, "rrif_seeds: %s\n", (rrif.IsValid() ? tax : rrif).GetError().c_str());
    return 1;
  }
  for (const char* s : rrifSections) add(rrif, s);
  for (const char* s : taxSections) add(tax, s);
  seed.resize(seed.size() - 4);  // the last section ends the input
  std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
  out << seed;
  return out ? 0 : 1;
}
