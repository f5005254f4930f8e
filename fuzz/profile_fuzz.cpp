// The producer profile (PROFILE.INI) and the rate tables of the day (ratetables.df) as the desktop reads them
// at start-up: the first byte chooses the file; a refused file leaves what was held, an accepted one reads the
// same twice.
#include <cstdint>
#include <string>

#include "FuzzKit.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GRates.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 20) return 0;
  fuzzkit::RunFolder dir;
  if (data[0] & 1) {
    const std::string file = dir.Write("PROFILE.INI", data + 1, size - 1);
    GProfileInfo profile;
    profile.m_iUserKind = 4;
    const bool read = profile.LoadProfileInfo(file);
    if (!read && (profile.GetUserKind() != 4 || !profile.GetFileName().empty())) fuzzkit::Fail("a refused profile changed");
    if (read) {
      GProfileInfo again;
      if (!again.LoadProfileInfo(file) || again.GetUserKind() != profile.GetUserKind() ||
          again.GetInstallation(4) != profile.GetInstallation(4) || again.GetRatesBase() != profile.GetRatesBase())
        fuzzkit::Fail("a profile read twice differs");
      if (profile.GetUserKind() < 0 || profile.GetUserKind() > 4) fuzzkit::Fail("a user kind out of range");
    }
  } else {
    const std::string file = dir.Write("ratetables.df", data + 1, size - 1);
    GRatesTableList tables(1.5, 2.5);
    const int read = tables.ReadRateFile(file);
    if (read != 0 && (tables.GetBaseRate() != 1.5 || tables.GetAjustment() != 2.5))
      fuzzkit::Fail("a refused rate file changed the rates");
    if (read != 0 && tables.FindTable(std::string("DIA01")))
      fuzzkit::Fail("a refused rate file gave a fund table");
    if (read == 0) {
      for (int code = 0; code < 100; ++code)
        if (GRateTable* table = tables.FindTable(code)) (void)table->GetRate(1e5, 60, 0);
      // The income funds' tables: by fund code, by rate class and by name.
      for (int code = 0; code < 16; ++code) {
        (void)tables.GetBaseRate(1e5, 60, 0, 5, "VK", 87, code, 0.0);
        (void)tables.GetAjustment(1e5, 60, 0, 5, "VK", 87, 0, code);
      }
      for (const char* name : {"DIA01", "GIC01", "SEQ01"})
        if (GRateTable* table = tables.FindTable(std::string(name))) (void)table->GetRate(1e5, 120, 0);
    }
  }
  return 0;
}
