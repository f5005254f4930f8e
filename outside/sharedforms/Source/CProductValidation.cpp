/*
 * Answers whether a product, coverage or owner fits a province and age, and gives amount limits,
 * from three number tables read from limits.df. The tables sit in one static holder shared by all
 * callers; the first question loads them unless LoadLimits has already filled them. Each question
 * finds one row and reads its columns by position. Without a row the checks refuse, while the sum
 * insured functions return the amount as given or 0.
 */
#include "sharedforms/CProductValidation.h"

#include <cmath>
#include <vector>

#include "AppConfig.h"
#include "sharedcore/DataFileReader.h"

namespace {

// Columns by position: products hold code, province, lowest and highest age, lowest and highest
// amount, default sum insured; plans hold code, province, lowest and highest age, step of the sum
// insured; owners hold province, lowest and highest value. Province -1 means every province.
struct Limits {
  std::vector<std::vector<double>> products, plans, owners;
  bool loaded = false;
};

Limits& Held() {
  static Limits limits;
  return limits;
}

const Limits& Current() {
  Limits& limits = Held();
  if (!limits.loaded) {
    std::string folder;
    if (CAppConfig* config = CAppConfig::GetInstance()) folder = config->GetAppPath(CAppConfig::RATES);
    for (char& c : folder)
      if (c == '\\') c = '/';
    // LoadLimits fills the same static object that limits refers to, so its tables are visible
    // here at once. The folder is joined as it comes and must end with a separator.
    CProductValidation::LoadLimits(folder + "limits.df");
    limits.loaded = true;  // a missing file is not asked again
  }
  return limits;
}

// The row of the code for the province, else its row for every province.
const std::vector<double>* Row(const std::vector<std::vector<double>>& rows, int code, int province) {
  const std::vector<double>* any = nullptr;
  for (const auto& row : rows) {
    if (static_cast<int>(row[0]) != code) continue;
    if (static_cast<int>(row[1]) == province) return &row;
    // An exact province match wins wherever it stands; among several -1 rows the first counts.
    if (static_cast<int>(row[1]) == -1 && !any) any = &row;
  }
  return any;
}

const std::vector<double>* OwnerRow(int province) {
  const std::vector<double>* any = nullptr;
  for (const auto& row : Current().owners) {
    if (static_cast<int>(row[0]) == province) return &row;
    if (static_cast<int>(row[0]) == -1 && !any) any = &row;
  }
  return any;
}

void Tell(TWindow*, int language, const std::string& english, const std::string& french) {
  MessageBoxA(nullptr, (language ? french : english).c_str(), "", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

bool CProductValidation::LoadLimits(const std::string& file) {
  CDataFileReader reader(file);
  if (!reader.IsValid()) return false;
  // Read into a local and moved in only after the checks, so a bad file leaves the tables in use
  // untouched. The lookups index columns without testing, so the row lengths must be checked here.
  Limits read;
  read.products = reader.GetTable("PRODUCTS");
  read.plans = reader.GetTable("PLANS");
  read.owners = reader.GetTable("OWNERS");
  for (const auto& row : read.products)
    if (row.size() != 7) return false;
  for (const auto& row : read.plans)
    if (row.size() != 5) return false;
  for (const auto& row : read.owners)
    if (row.size() != 3) return false;
  if (read.products.empty()) return false;
  read.loaded = true;
  Held() = std::move(read);
  return true;
}

bool CProductValidation::valideProduct(int product, int province, int age) {
  const auto* row = Row(Current().products, product, province);
  return row && age >= (*row)[2] && age <= (*row)[3];
}

bool CProductValidation::valideProductMsg(TWindow* owner, int language, int product, const char* productName,
                                          int province, int age) {
  if (valideProduct(product, province, age)) return true;
  const std::string name = productName ? productName : "";
  const auto* row = Row(Current().products, product, province);
  if (!row) {
    Tell(owner, language, name + " is not offered in this province.", name + " n'est pas offert dans cette province.");
  } else {
    const std::string range = std::to_string(int((*row)[2])) + " - " + std::to_string(int((*row)[3]));
    Tell(owner, language, name + " is offered from age " + range + ".", name + " est offert aux \xE2ges " + range + ".");
  }
  return false;
}

bool CProductValidation::validePolicy(int plan, int province, int age) {
  const auto* row = Row(Current().plans, plan, province);
  return row && age >= (*row)[2] && age <= (*row)[3];
}

bool CProductValidation::valideCoverageTypeMsg(TWindow* owner, int language, int plan, int province, int age, bool quiet) {
  if (validePolicy(plan, province, age)) return true;
  if (!quiet)
    Tell(owner, language, "This coverage is not offered at this age in this province.",
         "Cette protection n'est pas offerte \xE0 cet \xE2ge dans cette province.");
  return false;
}

bool CProductValidation::getMinMax(int plan, int province, int& min, int& max) {
  const auto* row = Row(Current().plans, plan, province);
  if (!row) return false;
  min = static_cast<int>((*row)[2]);
  max = static_cast<int>((*row)[3]);
  return true;
}

bool CProductValidation::getMinMaxAmount(int product, double& min, double& max) {
  // Asking for -1 matches only rows for every province: a product with provincial rows alone gives
  // false, and min and max stay unchanged.
  const auto* row = Row(Current().products, product, -1);
  if (!row) return false;
  min = (*row)[4];
  max = (*row)[5];
  return true;
}

bool CProductValidation::getMinMaxOwner(int province, int& min, int& max) {
  const auto* row = OwnerRow(province);
  if (!row) return false;
  min = static_cast<int>((*row)[1]);
  max = static_cast<int>((*row)[2]);
  return true;
}

double CProductValidation::getSumInsured(int plan, double amount) {
  const auto* row = Row(Current().plans, plan, -1);
  const double step = row ? (*row)[4] : 0.0;
  if (step <= 0) return amount;
  // Rounds up to a whole step: with step 1000, 25300 gives 25.3, then 26, so 26000. The 1e-9 keeps
  // a quotient that is a hair above a whole number from adding a step.
  return std::ceil(amount / step - 1e-9) * step;
}

double CProductValidation::getDefaultSumInsured(int product) {
  const auto* row = Row(Current().products, product, -1);
  return row ? (*row)[6] : 0.0;
}
