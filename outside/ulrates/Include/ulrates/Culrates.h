// The universal-life product data of the rates folder: the investment loan program's defaults and limits,
// read from the key values of section "ULRATES" of ulrates.df (format in outside/ulrates/README.md).
#pragma once

#include <string>

#include "plnexport.h"

namespace NUL {

class PLN_EXPORT Culrates {
 public:
  // Reads ratesPath + "ulrates.df" once. A missing or damaged file, or a value that is not a finite number,
  // leaves every value at its default (listed in the README) and is logged with the file's name.
  explicit Culrates(const std::string& ratesPath);
  virtual ~Culrates();

  // Defaults of a new investment loan program (rates and percentages as fractions, amounts in dollars).
  double GetILPInterestRateDefault() const { return m_interestDefault; }
  double GetILPCustomLoanAmountDefault() const { return m_loanAmountDefault; }
  double GetILPCustomLoanPercentageDefault() const { return m_loanPercentageDefault; }

  // Limits of the investment loan program dialog.
  double GetILPInterestRateMin() const { return m_interestMin; }
  double GetILPInterestRateMax() const { return m_interestMax; }
  double GetILPInvInterestRateMin() const { return m_investMin; }
  double GetILPInvInterestRateMax() const { return m_investMax; }
  int GetILPDurationMin() const { return m_durationMin; }
  double GetILPRepaymentAmountMin() const { return m_repaymentMin; }
  // The head office may lend a larger share of the fund than an advisor.
  double GetILPCustomLoanPercentageMax(bool headOffice) const {
    return headOffice ? m_loanPercentageMaxHeadOffice : m_loanPercentageMax;
  }

  // True when the file was read; false when the defaults are in use.
  bool IsLoaded() const { return m_loaded; }

 private:
  bool m_loaded = false;
  double m_interestDefault = 0.06;
  double m_loanAmountDefault = 100000.0;
  double m_loanPercentageDefault = 0.50;
  double m_interestMin = 0.03;
  double m_interestMax = 0.12;
  double m_investMin = 0.03;
  double m_investMax = 0.14;
  int m_durationMin = 2;
  double m_repaymentMin = 1000.0;
  double m_loanPercentageMax = 0.90;
  double m_loanPercentageMaxHeadOffice = 1.00;
};

}  // namespace NUL
