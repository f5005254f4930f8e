// The insurer's life product data (liferates), as the life engine and the life document call it: whole-life
// premiums, cash and paid-up values, tax reserves, commissions, GIB and ADB rates, the sex and profile values of
// the engine's codes and the rated-age adjustment of percentage extras.
//
// The object is built on the rates folder and reads its own data file there, LFDATA.DAT (made by
// tools/lfdata from a stated basis). Without the file it answers every call with zeros and an empty series.
#pragma once

#include <string>

#include "plnexport.h"

namespace NLF {

// A series of yearly values: year 1 first. Owned by the object; valid until the next call of the same function.
struct Series {
  const double* values = nullptr;
  int count = 0;
};

class PLN_EXPORT CLFData {
 public:
  enum Sex { Male = 1, Female = 2 };
  // Profiles 1 to 4: preferred non-smoker, standard non-smoker, preferred smoker, standard smoker.
  enum Profile { PreferredNonSmoker = 1, StandardNonSmoker = 2, PreferredSmoker = 3, StandardSmoker = 4 };

  // The rates folder, with or without its closing separator (empty: the current installation's none).
  explicit CLFData(const char* ratesFolder);
  ~CLFData();
  CLFData(const CLFData&) = delete;
  CLFData& operator=(const CLFData&) = delete;

  // Whether the data file was read.
  bool IsLoaded() const;

  // Coverages 0 to 7 (the life engine's whole-life coverage of a product code); band 0 to 4; age 0 to 100.
  Series GetWLPremiums(int coverage, int sex, int profile, int band, int age);
  Series GetWLCsv(int coverage, int sex, int profile, int band, int age);
  Series GetWLRpu(int coverage, int sex, int profile, int band, int age);
  Series GetWLMtar(int coverage, int sex, int profile, int band, int age);
  Series GetWLComission(int coverage, int age);
  Series GetWLGIB(int sex, int profile, int age);
  double GetWLADB(int coverage, int age);

  // The engine's sex code (1 male, 2 female) and class code as the object's values.
  int GetSex(int code) const;
  int GetProfile(int code) const;

  // The rated-age adjustment in years of a percentage extra (100 = standard) for whole-life products.
  double GetWLAdjustedAge_PercExtra(double percentage, int sex, int profile, int age) const;

 private:
  struct Data;
  Data* d;
};

}  // namespace NLF
