/*
 * Loads the loan program values in one pass at construction, all or nothing. The constructor reads
 * each key into a local table through Number, checks the duration, and only then copies the table
 * into the members and sets m_loaded. Any earlier return leaves the initialisers from the header
 * in force.
 */
#include "ulrates/Culrates.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "Log.h"
#include "sharedcore/DataFileReader.h"

namespace NUL {

namespace {

const char kSection[] = "ULRATES";

// The value of the key as a finite number; false when it is missing or not one.
bool Number(const CDataFileReader& file, const char* key, double& out) {
  const std::string text = file.GetParamValue(kSection, key);
  if (text.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on overflow but does not clear it on success, so an old error would reject a
  // good value.
  errno = 0;
  const double value = std::strtod(text.c_str(), &end);
  // Text left after the number, as in "2.5x", is refused. strtod accepts "nan" and "inf", so those
  // need the isfinite test.
  if (errno != 0 || *end != '\0' || !std::isfinite(value)) return false;
  out = value;
  return true;
}

}  // namespace

Culrates::Culrates(const std::string& ratesPath) {
  const std::string path = ratesPath + "ulrates.df";
  CDataFileReader file(path);
  if (!file.IsValid()) {
    CLog::Printf("ulrates: %s cannot be read (%s); the default loan program values are used\n", path.c_str(),
                file.GetError().c_str());
    return;
  }
  struct Key {
    const char* name;
    double value;
  };
  // The order is fixed: the code below picks values by position, such as keys[7] for DurationMin.
  Key keys[] = {{"InterestRateDefault", 0},   {"CustomLoanAmountDefault", 0}, {"CustomLoanPercentageDefault", 0},
                {"InterestRateMin", 0},       {"InterestRateMax", 0},         {"InvInterestRateMin", 0},
                {"InvInterestRateMax", 0},    {"DurationMin", 0},             {"RepaymentAmountMin", 0},
                {"CustomLoanPercentageMax", 0}, {"CustomLoanPercentageMaxHeadOffice", 0}};
  for (Key& key : keys) {
    if (!Number(file, key.name, key.value)) {
      CLog::Printf("ulrates: %s: %s is missing or not a number; the default loan program values are used\n",
                  path.c_str(), key.name);
      return;
    }
  }
  const double duration = keys[7].value;
  // For example, 2.5 fails because its floor is 2. The range test also ensures the later cast to
  // int fits.
  if (duration < 0 || duration > 100 || duration != std::floor(duration)) {
    CLog::Printf("ulrates: %s: DurationMin must be a whole number of years; the default values are used\n",
                path.c_str());
    return;
  }
  m_interestDefault = keys[0].value;
  m_loanAmountDefault = keys[1].value;
  m_loanPercentageDefault = keys[2].value;
  m_interestMin = keys[3].value;
  m_interestMax = keys[4].value;
  m_investMin = keys[5].value;
  m_investMax = keys[6].value;
  m_durationMin = static_cast<int>(duration);
  m_repaymentMin = keys[8].value;
  m_loanPercentageMax = keys[9].value;
  m_loanPercentageMaxHeadOffice = keys[10].value;
  m_loaded = true;
}

Culrates::~Culrates() = default;

}  // namespace NUL
