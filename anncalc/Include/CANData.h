// The annuity product data: interest-rate adjustments, mortality tables and improvement scales, mortality
// modifications, amount bands, fund rates, fees, commission and override tables and the product parameters of
// AN.dat, and the short-term interest series of ratedist.df, both in the rates folder.
//
// Failures are thrown as the message text itself (a const char*), e.g. "CANData::GetRateAdj() failed".
//
// The row sections (RateAdj, RateAdjTC, Mort, Scale, AQXMod, MortAdj) and the short-term series are class-wide:
// read once by whichever instance asks first and kept for the life of the process. The table sections and the
// Param values are read once per instance. A section that fails to parse keeps no rows at all (every lookup of
// it fails with the parse message, and it is parsed again at the next lookup); a section without rows is read
// again at the next lookup that needs it.
#pragma once

// The C library's NAN macro would take the namespace's name: it is not used in this engine (std::nan is).
#include <cmath>
#undef NAN

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plnexport.h"
#include "sharedcore/DataFileReader.h"
#include "sharedcore/RateDistReader.h"

namespace NAN {

// Where a row of AN.dat lists several values of an enumeration, it keeps them as a mask: value v sets 1 << v.
enum ESource { NRG = 0, RGI = 1, SST = 2, GRP = 3, HBC = 4, MTV = 5 };
enum ESex { Male = 0, Female = 1, Prime = 2, Joint = 3 };
enum EProduct { LTLife = 0, LTTemp = 1, ST = 2 };

constexpr int kSexMaskAll = 0xFFFF;
constexpr int kSexMaskUnisex = (1 << Prime) | (1 << Joint);
constexpr int kSexMaskDistinct = (1 << Male) | (1 << Female);

// The short-term series ship one rate per term year, 1 to 30.
constexpr size_t kShortTermRates = 30;

// The record types that hold strings or vectors have their constructors, destructor and assignments defined in
// the library and exported with it.
#define PLN_RECORD_MEMBERS(T)   \
  T();                          \
  T(const T&);                  \
  T(T&&) noexcept;              \
  T& operator=(const T&);       \
  T& operator=(T&&) noexcept;   \
  ~T();

// An interest-rate adjustment row.
struct PLN_EXPORT CRateAdj {
  int band = 0;
  EProduct product = LTLife;
  int sources = 0;
  int sexes = 0;
  int ageFrom = 0;
  int ageTo = 0;
  double adj1 = 0.0;
  double adj2 = 0.0;
  double adj3 = 0.0;
  double adj4 = 0.0;
};

// A term-certain rate adjustment row: value n (from 1) serves a term of n years.
struct PLN_EXPORT CRateAdjTC {
  PLN_RECORD_MEMBERS(CRateAdjTC)
  int sources = 0;
  std::vector<double> values;
};

// A mortality table: survivors l(x), the first value for age 1.
struct PLN_EXPORT CMort {
  PLN_RECORD_MEMBERS(CMort)
  std::string name;
  int sexes = 0;
  std::vector<double> values;
};

// A mortality improvement scale: yearly improvement rates, the first for age 1.
struct PLN_EXPORT CScale {
  PLN_RECORD_MEMBERS(CScale)
  std::string name;
  int sexes = 0;
  std::vector<double> values;
};

// A mortality modification row: one factor per year from the life's start age, the first for year 1.
struct PLN_EXPORT CAQXMod {
  PLN_RECORD_MEMBERS(CAQXMod)
  std::string name;
  int band = 0;
  int sexes = 0;
  int ageFrom = 0;
  int ageTo = 0;
  std::vector<double> values;
};

// The mortality basis of a source and sex.
struct PLN_EXPORT CMortAdj {
  PLN_RECORD_MEMBERS(CMortAdj)
  int sources = 0;
  int sexes = 0;
  std::string mortName;
  int referenceYear = 0;
  std::string scaleName1;
  std::string scaleName2;
  std::string aqxModName;
  double rateUp1 = 0.0;
  double rateUp2 = 0.0;
};

class PLN_EXPORT CANData {
 public:
  typedef std::vector<std::vector<double>> Table;

  // Opens AN.dat and ratedist.df in the folder (read on first use).
  explicit CANData(const std::string& ratesFolder);
  CANData(const CANData& other);
  CANData& operator=(const CANData& other);
  virtual ~CANData();

  // The short-term series of the source as fractions, term year 1 first; at most `room` values are written.
  void GetRateShortTerm(ESource source, double* out, size_t room = kShortTermRates);
  const CRateAdj& GetRateAdj(int band, EProduct product, ESource source, ESex sex, int age);
  double GetRateAdjTC(ESource source, int years);

  const CMortAdj* GetMortAdj(ESource source, ESex sex);
  const CMort* GetMort(ESource source, ESex sex);
  const CMort* GetMort(const std::string& name, ESex sex);
  int GetReferenceYear(ESource source, ESex sex);
  void GetScales(ESource source, ESex sex, const CScale** scale1, const CScale** scale2);
  const CScale* GetScale(const std::string& name, ESex sex);
  const CAQXMod* GetAQXMod(ESource source, ESex sex, int band, int age);
  double GetRateUp(ESource source, ESex sex);

  int GetBand(double amount);
  const Table& GetFundRates();
  const std::vector<double>& GetPolicyFees(ESource source);
  void GetIntRateSteps(ESource source, int* steps);
  double GetSpecialPolicyFee(ESource source);
  double GetLowPremiumFee(ESource source);
  double GetPreVestingCharge(ESource source);
  double GetVestingCharge(ESource source);
  double GetLumpSumCharge(ESource source);
  double GetTrailerCommissionRate(ESource source);
  double GetTrailerOverrideRate(ESource source);
  double GetDeathBenefitLoading(ESource source);
  double GetDeathBenefitRate(ESource source);
  double GetInflationFactor(ESource source);
  void GetCommission(ESource source, bool block2, bool block1, bool specialTermCertain, int termCertain,
                     double commission[][5], double bands[][5]);
  void GetOverrideRate(ESource source, bool block2, bool block1, bool specialTermCertain, double* first,
                       double* second);
  double GetAIRMargin(ESource source);
  const std::vector<double>& GetPerformanceRates();
  const std::vector<double>& GetPerformanceAIRs();
  const Table& GetPerformanceAllocation();
  // Copy the list into out, first number first; at most `room` numbers.
  void GetPensionPlanCommissionMultiplier(double* out, size_t room = SIZE_MAX);
  void GetPensionPlanInterestTableIncrease(double* out, size_t room = SIZE_MAX);
  double GetExpenseMargin(ESource source, bool specialTermCertain);
  void GetTaxationMortality(ESex sex, const CMort** mort, const CScale** scale, int* referenceYear);
  void GetAnnuityCharge(ESource source, double& first, double& second);
  static int SourceToRow(ESource source);

 private:
  friend struct CANDataTestAccess;  // the tests start each case with empty class-wide tables
  friend class CANDataDump;         // tools/andump lists the rows as they were read

  // The Param lists kept per instance.
  enum ParamKey {
    kIntRateStep,
    kSpecialPolicyFee,
    kLowPremiumFee,
    kPreVestingCharge,
    kVestingCharge,
    kLumpSumCharge,
    kTrailerCommissionRate,
    kTrailerOverrideRate,
    kDeathBenefitLoading,
    kDeathBenefitRate,
    kPerformanceRate,
    kPerformanceAIR,
    kPensionPlanCommissionMultiplier,
    kPensionPlanInterestTableIncrease,
    kExpenseMargin,
    kAnnuityCharge,
    kInflationFactor,
    kParamKeys
  };

  typedef void (*RowReader)(CANData& data, char** scan);

  void ReadRows(std::string section, RowReader reader);
  static void ReadRateAdj(CANData& data, char** scan);
  static void ReadRateAdjTC(CANData& data, char** scan);
  static void ReadMort(CANData& data, char** scan);
  static void ReadScale(CANData& data, char** scan);
  static void ReadAQXMod(CANData& data, char** scan);
  static void ReadMortAdj(CANData& data, char** scan);
  void ReadRateAdjs();
  void ReadRateAdjsTC();
  void ReadMorts();
  void ReadScales();
  void ReadAQXMods();
  void ReadMortAdjs();
  void ReadAllMortSections();
  void ReadRateShortTerms();
  std::vector<double> ReadRateShortTerms(ESource source, const std::string& series);

  static int ReadSex(char** scan, bool toLineEnd);
  static int ReadSource(char** scan);
  static EProduct ReadProduct(char** scan);
  static void ReadAgeInterval(char** scan, int* from, int* to);
  static std::vector<double> ReadValues(char** scan);
  static std::string ReadString(char** scan);
  static double ReadDouble(char** scan, bool toLineEnd);
  static int ReadInt(char** scan);

  // The tables kept per instance, each read once: one the file gives no rows (missing, empty or unsound) answers
  // empty at every later lookup without its section scanned again.
  enum TableKey { kBandTable, kFundRateTable, kPolicyFeeTable, kCommissionTable, kCommissionTCTable,
                  kRateOverrideTable, kPerfAllocTable, kTableKeys };

  const Table& LoadTable(TableKey key, const char* section);
  const std::vector<double>& Param(ParamKey key);
  double ParamOfSource(ParamKey key, ESource source, const char* failure);

  CDataFileReader _anReader;
  CRateDistReader _rateDistReader;

  Table _tables[kTableKeys];
  bool _tableRead[kTableKeys] = {};
  // The Param lists, each parsed once as the tables are (a key the section lacks gives an empty list).
  std::vector<double> _params[kParamKeys];
  bool _paramRead[kParamKeys] = {};
  std::string _taxMortName;
  std::string _taxScaleName;
  int _taxReferenceYear = 0;
  bool _taxRead = false;  // the three above taken from the Param section (a key it lacks leaves them empty)

  // What this object's last read of a row section gave when it left the class-wide table empty: a section
  // without rows, or the failure it stopped at. The reader's text is read once, so a second read of the section
  // gives the same; the next lookup answers at once. A copy starts with none (its reader may read the file
  // again).
  struct EmptyRead {
    bool known = false;
    const char* failure = nullptr;
  };
  enum RowSection { kRateAdjRows, kRateAdjTCRows, kMortRows, kScaleRows, kAQXModRows, kMortAdjRows, kRowSections };
  struct EmptyReads {
    EmptyRead at[kRowSections];
    EmptyReads() = default;
    EmptyReads(const EmptyReads&) {}
    EmptyReads& operator=(const EmptyReads&) {
      for (EmptyRead& e : at) e = EmptyRead{};
      return *this;
    }
  };
  EmptyReads _emptyReads;
  template <typename Row>
  void ReadSection(std::vector<Row>& reading, std::vector<Row>& table, RowSection which,
                   const std::function<void()>& read);

  // Row sections being read: a reader fills these, and they replace the class-wide tables only when the
  // whole section has been read.
  std::vector<CRateAdj> _readRateAdjs;
  std::vector<CRateAdjTC> _readRateAdjsTC;
  std::vector<CMort> _readMorts;
  std::vector<CScale> _readScales;
  std::vector<CAQXMod> _readAQXMods;
  std::vector<CMortAdj> _readMortAdjs;

  static std::vector<std::vector<double>> _rateShortTerms;
  static std::vector<CRateAdj> _rateAdjs;
  static std::vector<CRateAdjTC> _rateAdjsTC;
  static std::vector<CMort> _morts;
  static std::vector<CScale> _scales;
  static std::vector<CAQXMod> _aqxmods;
  static std::vector<CMortAdj> _mortAdjs;
};

}  // namespace NAN
