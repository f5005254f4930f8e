// The product limits of the life and universal-life lines, read from the rates folder's limits.df (a data
// file; sections "PRODUCTS", "PLANS" and "OWNERS"):
//   PRODUCTS rows: product choice, province (-1 every province), lowest age, highest age, lowest amount,
//                  highest amount, default sum insured
//   PLANS rows:    plan, province (-1 every province), lowest age, highest age, amount step
//   OWNERS rows:   province (-1 every province), lowest age, highest age
// A province's own row is taken before the row for every province.
#pragma once

#include <string>

#include "plnexport.h"
#include "win32.h"

class TWindow;

class PLN_EXPORT CProductValidation {
 public:
  // Reads the limits (false, keeping those held, when the file is missing or damaged). Until a file is read
  // the rates folder's limits.df is read on first use.
  static bool LoadLimits(const std::string& file);

  static bool valideProduct(int product, int province, int age);
  static bool valideProductMsg(TWindow* owner, int language, int product, const char* productName, int province, int age);
  static bool validePolicy(int plan, int province, int age);
  static bool valideCoverageTypeMsg(TWindow* owner, int language, int plan, int province, int age, bool quiet);
  static bool getMinMax(int plan, int province, int& min, int& max);
  static bool getMinMaxAmount(int product, double& min, double& max);
  static bool getMinMaxOwner(int province, int& min, int& max);
  // The amount rounded to the plan's step (up), as stored.
  static double getSumInsured(int plan, double amount);
  static double getDefaultSumInsured(int product);
};
