/*
 * Reads a producer's profile from an INI file and answers questions about it. The values go into a
 * separate object, which replaces this one only if every number was accepted, so a refused profile
 * leaves the earlier values in place. One flag runs through all the numeric reads, and a single
 * message reports the failure at the end. The getters check their argument and give a neutral
 * answer for unknown numbers.
 */
#include "sharedforms/GProfileInfo.h"

#include <cmath>
#include <filesystem>

#include "AppConfig.h"
#include "Log.h"
#include "win32.h"

namespace {

constexpr const char* kSource = "Source\\GProfileInfo";

// An integer key; `ok` turns false when the text is there but is no integer within [low, high].
int ReadInt(const std::string& file, const char* section, const char* key, int def, int low, int high, bool& ok) {
  char text[64];
  // The default asked for here is empty, so that a missing key can be told from a present one; it
  // gives def and leaves ok alone.
  GetPrivateProfileStringA(section, key, "", text, sizeof text, file.c_str());
  if (!*text) return def;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  // The whole text must be a number in range: "3x" is refused, and so is 5 for UserKind, which
  // runs from 0 to 4. A number too long for the type comes back as its limit and fails the range
  // test.
  if (*end != '\0' || value < low || value > high) {
    CLog::PrintHeader(kSource, __LINE__);
    CLog::Printf("[%s] %s = %s is refused\n", section, key, text);
    ok = false;
    return def;
  }
  return static_cast<int>(value);
}

double ReadDouble(const std::string& file, const char* section, const char* key, double def, bool& ok) {
  char text[64];
  GetPrivateProfileStringA(section, key, "", text, sizeof text, file.c_str());
  if (!*text) return def;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // strtod also accepts "inf" and "nan", which the finite test turns away.
  if (*end != '\0' || !std::isfinite(value)) {
    ok = false;
    return def;
  }
  return value;
}

}  // namespace

GProfileInfo::GProfileInfo() {
  for (int& v : m_iInstalled) v = -1;
  for (int& v : m_iChoices) v = 0;
}

GProfileInfo::~GProfileInfo() = default;

bool GProfileInfo::LoadProfileInfo() {
  std::string file;
  // Without a configuration the path stays empty, and the other overload refuses it with its
  // message.
  if (CAppConfig::GetInstance()) file = CAppConfig::profileIni;
  return LoadProfileInfo(file);
}

bool GProfileInfo::LoadProfileInfo(const std::string& file) {
  // Only the test for the file uses this copy with forward slashes; the profile calls get the path
  // as given.
  std::string host = file;
  for (char& c : host)
    if (c == '\\') c = '/';
  bool ok = !file.empty() && std::filesystem::is_regular_file(host);
  GProfileInfo read;
  if (ok) {
    read.m_iUserKind = ReadInt(file, "PROFILE", "UserKind", KindAgent, 0, 4, ok);
    read.m_iLink = ReadInt(file, "PROFILE", "Link", 0, 0, 9, ok);
    for (int type = 0; type < kProductTypes; ++type) {
      const std::string key = "Type" + std::to_string(type);
      // Both 0 and a missing key end as -1, the same answer GetInstallation gives for a type out
      // of range.
      read.m_iInstalled[type] = ReadInt(file, "PRODUCTS", key.c_str(), -1, -1, 1, ok) == 1 ? 1 : -1;
    }
    // Number 4 is no choice, and GetProductChoice answers 0 for it.
    for (int choice : {1, 2, 3, 5, 6, 7}) {
      const std::string key = "Choice" + std::to_string(choice);
      read.m_iChoices[choice] = ReadInt(file, "PRODUCTS", key.c_str(), 0, 0, 1, ok);
    }
    read.m_iRCALeveraged = ReadInt(file, "PRODUCTS", "RCALeveraged", 0, 0, 1, ok);
    read.m_dRatesBase = ReadDouble(file, "RATES", "Base", 0.0, ok);
    read.m_dRatesAdjustment = ReadDouble(file, "RATES", "Adjustment", 0.0, ok);
    char text[260];
    GetPrivateProfileStringA("RATES", "BranchCodes", "", text, sizeof text, file.c_str());
    read.m_sBranchCodes = text;
    read.m_iAnnuityNoFees = ReadInt(file, "ANNUITY", "NoFees", 0, 0, 1, ok);
    read.m_iAnnuityPremiumDate = ReadInt(file, "ANNUITY", "PremiumDate", 0, 0, 1, ok);
    for (int i = 0; i < 3; ++i) {
      // The keys 20013 to 20015 fill indexes 0 to 2; GetRateClassFlag subtracts the same base.
      const std::string key = std::to_string(20013 + i);
      read.m_iRateClass[i] = ReadInt(file, "RATECLASS", key.c_str(), 0, 0, 1, ok);
    }
  }
  if (!ok) {
    CLog::PrintHeader(kSource, __LINE__);
    CLog::Printf("The profile %s is refused\n", file.c_str());
    MessageBoxA(nullptr, ("The producer profile " + file + " is missing or damaged.").c_str(), "", MB_OK | MB_ICONSTOP);
    return false;
  }
  read.m_sFile = file;
  *this = read;
  return true;
}

int GProfileInfo::GetInstallation(int productType) const {
  return productType >= 0 && productType < kProductTypes ? m_iInstalled[productType] : -1;
}

int GProfileInfo::GetProductChoice(int choice) const {
  return choice >= 1 && choice <= 7 && choice != 4 ? m_iChoices[choice] : 0;
}

int GProfileInfo::GetRateClassFlag(int id) const {
  return id >= 20013 && id <= 20015 ? m_iRateClass[id - 20013] : 0;
}
