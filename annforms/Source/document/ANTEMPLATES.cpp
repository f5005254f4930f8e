// The list-row templates of the annuity pages (in the user's language) and the reports the document offers.
#include <cstring>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "ansym.h"

namespace {

// Every row begins by colouring itself by the worst rule result of its record: 255 for an error, 16711680 for a
// warning, in 8-point Arial.
#define PLN_AN_ROW_COLOUR(status)                                                                             \
  "@If(" status "=2, @Goto('Red'))@If(" status "=1, @Goto('Yellow'))@Goto('Continue')@Label('Red') @FColor(255) " \
  "@Goto('Continue')@Label('Yellow') @FColor(16711680)@Label('Continue')@Font('Arial',8)"

// The prefix leaves the colour set and ends at its label Continue, so the row text follows
// whatever the status. An empty last name jumps to Noname and prints a fixed word, even if a first
// name is present. Otherwise the first name is cut to 13 characters and the last name to 15, which
// keeps the row within the list.
const char kLifeEn[] = PLN_AN_ROW_COLOUR("AN_II_LifeInvalidRule")
    "@If(@Len(AN_IS_PrimeLastName)=0,@Goto('Noname'))@GoXY(0.05,@YPos())@truncate(AN_IS_PrimeFirstName,0,13)@Text(' ') @truncate(AN_IS_PrimeLastName,0,15)@Goto('End')@Label('Noname')@GoXY(0.05,@YPos()) @Text('Annuitant') @Label('End') ";

// Same layout as the English row, but the fixed word depends on the sex: 1 prints the feminine
// form, any other value the masculine. The accented letter is written as a single byte (\xe8), so
// the text is in a one-byte Western code page and not in UTF-8.
const char kLifeFr[] = PLN_AN_ROW_COLOUR("AN_II_LifeInvalidRule")
    "@If(@Len(AN_IS_PrimeLastName)=0,@Goto('Noname'))@GoXY(0.05,@YPos())@truncate(AN_IS_PrimeFirstName,0,13)@Text(' ') @truncate(AN_IS_PrimeLastName,0,15)@Goto('End')@Label('Noname')@GoXY(0.05,@YPos()) @If(AN_IT_PrimeSex=1,'Renti\xe8""re', 'Rentier') @Label('End') ";

// A date equal to -2147483648, the smallest 32-bit integer, jumps over the date so that its column
// stays blank. The other columns do not shift, because each one is placed by its own GoXY: 0.81,
// 1.74 and 2.76.
const char kPremiumEn[] = PLN_AN_ROW_COLOUR("AN_II_PremiumInvalidRule")
    "@if(AN_IJ_PremiumDate=-2147483648, @Goto('PremAmt'))@GoXY(0.05,@YPos())@DateFormat(~AN_IJ_PremiumDate,'')@Label('PremAmt')@GoXY(0.81,@YPos())~AN_CR_PremiumAmt@GoXY(1.74,@YPos())~AN_CR_UnisexPortionAmt@GoXY(2.76,@YPos())~AN_II_PremiumTableNumber";

// The columns sit where the English row has them, so a move must be made in both. The amounts go
// through Currencyformat and then get ' $' as separate text, which puts the sign after the number.
const char kPremiumFr[] = PLN_AN_ROW_COLOUR("AN_II_PremiumInvalidRule")
    "@if(AN_IJ_PremiumDate=-2147483648, @Goto('PremAmt'))@GoXY(0.05,@YPos())@DateFormat(~AN_IJ_PremiumDate,'')@Label('PremAmt')@GoXY(0.81,@YPos()) @Currencyformat(AN_CR_PremiumAmt)@text(' $')@GoXY(1.74,@YPos()) @Currencyformat(AN_CR_UnisexPortionAmt)@text(' $')@GoXY(2.76,@YPos())~AN_II_PremiumTableNumber";

// This row leaves out the unisex portion, so the two columns left after the date are spread
// differently from the other premium row: the amount at 0.93 and the table number at 1.96.
const char kSSPremiumEn[] = PLN_AN_ROW_COLOUR("AN_II_PremiumInvalidRule")
    "@if(AN_IJ_PremiumDate=-2147483648, @Goto('PremAmt'))@GoXY(0.05,@YPos())@DateFormat(~AN_IJ_PremiumDate,'')@Label('PremAmt')@GoXY(0.93,@YPos())~AN_CR_PremiumAmt@GoXY(1.96,@YPos())~AN_II_PremiumTableNumber";

// Takes its positions from the English settlement row and its way of printing the amount from the
// other French premium row; a change to either belongs here too.
const char kSSPremiumFr[] = PLN_AN_ROW_COLOUR("AN_II_PremiumInvalidRule")
    "@if(AN_IJ_PremiumDate=-2147483648, @Goto('PremAmt'))@GoXY(0.05,@YPos())@DateFormat(~AN_IJ_PremiumDate,'')@Label('PremAmt')@GoXY(0.93,@YPos()) @Currencyformat(AN_CR_PremiumAmt)@text(' $')@GoXY(1.96,@YPos())~AN_II_PremiumTableNumber";

// The contingency codes 1, 2 and 3 each print their own words and any other code prints nothing.
// In the last column a kind of 0 prints the amount, and any other kind prints the kind field in
// place of a figure.
const char kLumpSumEn[] = PLN_AN_ROW_COLOUR("AN_II_LumpSumInvalidRule")
    "@GoXY(0.05,@YPos())@If(AN_CK_LifeContingency=1,'Life Cont.')@If(AN_CK_LifeContingency=2,'Certain')@If(AN_CK_LifeContingency=3,'Double Guar.')@if(AN_IJ_LumpSumDate=-2147483648, @Goto('LumpSumAmt'))@GoXY(0.85,@YPos())@DateFormat(~AN_IJ_LumpSumDate,'')@Label('LumpSumAmt')@GoXY(1.55,@YPos())@if(AN_EK_LumpSumAmt=0,~AN_CR_LumpSumAmt,~AN_EK_LumpSumAmt)";

// The amount takes two calls here, the number and then ' $', so a jump to LAmt replaces the
// two-way @if of the English row. After printing a kind the row jumps over the amount. The closing
// label is Continue2 because the colour prefix already uses Continue; a second label of that name
// would make the prefix's jumps ambiguous.
const char kLumpSumFr[] = PLN_AN_ROW_COLOUR("AN_II_LumpSumInvalidRule")
    "@GoXY(0.05,@YPos())@If(AN_CK_LifeContingency=1,'Risque viager')@If(AN_CK_LifeContingency=2,'Certain')@If(AN_CK_LifeContingency=3,'Gar. conc.')@if(AN_IJ_LumpSumDate=-2147483648, @Goto('LumpSumAmt'))@GoXY(0.85,@YPos())@DateFormat(~AN_IJ_LumpSumDate,'')@Label('LumpSumAmt')@GoXY(1.55,@YPos())@if(AN_EK_LumpSumAmt=0,@GoTo('LAmt'),~AN_EK_LumpSumAmt)@GoTo('Continue2')@Label('LAmt')@Currencyformat(AN_CR_LumpSumAmt)@text(' $')@Label('Continue2')";

// Narrower than the ordinary lump sum row: the date starts at 0.65 instead of 0.85 and the amount
// at 1.38 instead of 1.55. That is why the third contingency has a shorter wording here.
const char kSSLumpSumEn[] = PLN_AN_ROW_COLOUR("AN_II_LumpSumInvalidRule")
    "@GoXY(0.05,@YPos()) @if(AN_CK_LifeContingency=1,'Life Cont.')@if(AN_CK_LifeContingency=2,'Certain')@if(AN_CK_LifeContingency=3,'Dbl. Gtee')@if(AN_IJ_LumpSumDate=-2147483648, @Goto('LumpSumAmt'))@GoXY(0.65,@YPos())@DateFormat(~AN_IJ_LumpSumDate,'')@Label('LumpSumAmt')@GoXY(1.38,@YPos())@if(AN_EK_LumpSumAmt=0,~AN_CR_LumpSumAmt,~AN_EK_LumpSumAmt)";

// Combines the narrow columns of the English settlement row with the jump around the amount of the
// French one. The contingency words must stay short enough to end before the date at 0.65.
const char kSSLumpSumFr[] = PLN_AN_ROW_COLOUR("AN_II_LumpSumInvalidRule")
    "@GoXY(0.05,@YPos())@if(AN_CK_LifeContingency=1,'Viager')@if(AN_CK_LifeContingency=2,'Certain')@if(AN_CK_LifeContingency=3,'Dble Gar.')@if(AN_IJ_LumpSumDate=-2147483648, @Goto('LumpSumAmt'))@GoXY(0.65,@YPos())@DateFormat(~AN_IJ_LumpSumDate,'')@Label('LumpSumAmt')@GoXY(1.38,@YPos())@if(AN_EK_LumpSumAmt=0,@GoTo('LAmt'),~AN_EK_LumpSumAmt)@GoTo('Continue2')@Label('LAmt')@Currencyformat(AN_CR_LumpSumAmt)@text(' $')@Label('Continue2')";

// A settlement's income row: each column stands far enough from the next for its widest text, in a list as wide
// as the row.
const char kSSIncomeEn[] = PLN_AN_ROW_COLOUR("AN_II_PaymentInvalidRule")
    "@GoXY(0.05,@YPos()) @if(AN_CK_AnnuityType=1,'SL')@if(AN_CK_AnnuityType=2,'JL')@if(AN_CK_AnnuityType=3,'TC')@if(AN_CK_AnnuityType=4,'TS')@if(AN_CK_AnnuityType=5,'TJ')@GoXY(0.38,@YPos())@DateFormat(AN_IJ_AnnuityCommDate, '')@GoXY(1.00,@YPos())@if(AN_EK_AnnuityAmt=0,~AN_CR_AnnuityAmt,~AN_EK_AnnuityAmt)@GoXY(1.80,@YPos()) @if(AN_CK_AnnuityType=1,@Goto('NoTerm')) @if(AN_CK_AnnuityType=2,@Goto('NoTerm')) @if(AN_CK_AnnuityType=3,@Goto('NoTerm')) @if(AN_IT_TermType=2,~AN_II_TermAnnuityTermYearsAge) @GoXY(1.80,@YPos()) @if(AN_IT_TermType=1,~AN_II_TermAnnuityTermYears) @GoXY(1.98,@YPos()) @if(AN_IT_TermType=1,~AN_II_TermAnnuityTermMonths) @Label('NoTerm') @if(AN_IB_InstallmentRefund || AN_IB_LifeCashRefund, @Goto('NoGuar'))@GoXY(2.20,@YPos())~AN_II_GuarPeriodYears1@GoXY(2.38,@YPos())~AN_II_GuarPeriodMonths1@if(AN_IB_ConcurrentGuarantees, '*')@GoXY(2.62,@YPos())@Goto('SkipNoGuar')@Label('NoGuar')@GoXY(2.20,@YPos())@if(AN_IB_InstallmentRefund, 'IR')@if(AN_IB_LifeCashRefund, 'LCR')@GoXY(2.62,@YPos())@Label('SkipNoGuar')@if(AN_CK_NewInc=1, 'Level')@if(AN_CK_NewInc=2, 'Full CPI - imm.')@if(AN_CK_NewInc=3, 'Full CPI - def.')@if(AN_CK_NewInc=4, 'Part CPI - imm.')@if(AN_CK_NewInc=5, 'Part CPI - def.')@if(AN_CK_NewInc=6, '% from Jan 1')@if(AN_CK_NewInc=7, '% from Anniv')@if(AN_CK_NewInc=8, '% from Date')@if(AN_CK_NewInc=9, '$ from Jan 1')@if(AN_CK_NewInc=10,'$ from Anniv')@if(AN_CK_NewInc=11,'$ from Date')@GoXY(3.52,@YPos())@if(AN_CK_NewInc=6,~AN_PC_IncreasingRate)@if(AN_CK_NewInc=7,~AN_PC_IncreasingRate)@if(AN_CK_NewInc=8,~AN_PC_IncreasingRate)@if(AN_CK_NewInc=9,~AN_CR_IncreasingAmt)@if(AN_CK_NewInc=10,~AN_CR_IncreasingAmt)@if(AN_CK_NewInc=11,~AN_CR_IncreasingAmt)@GoXY(4.30,@YPos())@if(AN_CK_NewRed=1, 'No red.')@if(AN_CK_NewRed=2, 'First Dth')@if(AN_CK_NewRed=3, 'Fst Dth Aft GP')@if(AN_CK_NewRed=4, 'Prime Dth')@if(AN_CK_NewRed=5, 'Prm Dth Aft GP')@if(AN_CK_NewRed=1,@Goto('Continue2'))@GoXY(5.20,@YPos())@if(AN_CK_Reduction=1,~AN_PC_ReductionPct,~AN_CR_ReductionAmt)@Label('Continue2') ";

// Annuity types 1 to 3 skip the term columns, and either refund option replaces the guarantee
// period with its abbreviation. Increase codes 6 to 8 print a rate and 9 to 11 an amount; 1 to 5
// print only their wording. Rates are held as fractions and multiplied by 100, so 0.02 is shown as
// 2 with ' %' after it. Reduction code 1 leaves the last column blank. The literals are split
// after \xe9 because a following d or c is itself a hex digit and would be read as part of the
// escape.
const char kSSIncomeFr[] = PLN_AN_ROW_COLOUR("AN_II_PaymentInvalidRule")
    "@GoXY(0.05,@YPos()) @if(AN_CK_AnnuityType=1,'UT')@if(AN_CK_AnnuityType=2,'RR')@if(AN_CK_AnnuityType=3,'RC')@if(AN_CK_AnnuityType=4,'TU')@if(AN_CK_AnnuityType=5,'TR')@GoXY(0.38,@YPos())@DateFormat(AN_IJ_AnnuityCommDate, '')@GoXY(1.00,@YPos()) @if(AN_EK_AnnuityAmt=0,~AN_CR_AnnuityAmt,~AN_EK_AnnuityAmt)@GoXY(1.80,@YPos()) @if(AN_CK_AnnuityType=1,@Goto('NoTerm')) @if(AN_CK_AnnuityType=2,@Goto('NoTerm')) @if(AN_CK_AnnuityType=3,@Goto('NoTerm')) @if(AN_IT_TermType=2,~AN_II_TermAnnuityTermYearsAge) @GoXY(1.80,@YPos()) @if(AN_IT_TermType=1,~AN_II_TermAnnuityTermYears) @GoXY(1.98,@YPos()) @if(AN_IT_TermType=1,~AN_II_TermAnnuityTermMonths) @Label('NoTerm') @if(AN_IB_InstallmentRefund || AN_IB_LifeCashRefund, @Goto('NoGuar'))@GoXY(2.20,@YPos())~AN_II_GuarPeriodYears1@GoXY(2.38,@YPos())~AN_II_GuarPeriodMonths1@if(AN_IB_ConcurrentGuarantees, '*')@GoXY(2.62,@YPos())@Goto('SkipNoGuar')@Label('NoGuar')@GoXY(2.20,@YPos())@if(AN_IB_InstallmentRefund, 'CV')@if(AN_IB_LifeCashRefund, 'RCV')@GoXY(2.62,@YPos())@Label('SkipNoGuar')@if(AN_CK_NewInc=1, 'Uniforme')@if(AN_CK_NewInc=2, 'Plein IPC - imm.')@if(AN_CK_NewInc=3, 'Plein IPC - dif.')@if(AN_CK_NewInc=4, 'IPC Part. - imm.')@if(AN_CK_NewInc=5, 'IPC Part. - dif.')@if(AN_CK_NewInc=6, '%, 01/01')@if(AN_CK_NewInc=7, '%, anniv.')@if(AN_CK_NewInc=8, '%, date sp.')@if(AN_CK_NewInc=9, '$, 01/01')@if(AN_CK_NewInc=10,'$, anniv.')@if(AN_CK_NewInc=11,'$, date sp.')@GoXY(3.52,@YPos())@if(AN_CK_NewInc=6,@Goto('IncPct'))@if(AN_CK_NewInc=7,@Goto('IncPct'))@if(AN_CK_NewInc=8,@Goto('IncPct'))@Goto('NoIncPct')@Label('IncPct')@Format(AN_PC_IncreasingRate*100,0,2,0)@Text(' %')@Label('NoIncPct')@if(AN_CK_NewInc=9,~AN_CR_IncreasingAmt)@if(AN_CK_NewInc=10,~AN_CR_IncreasingAmt)@if(AN_CK_NewInc=11,~AN_CR_IncreasingAmt)@GoXY(4.30,@YPos())@if(AN_CK_NewRed=1, 'Non r\xe9""duite')@if(AN_CK_NewRed=2, '1er d\xe9""c\xe8""s')@if(AN_CK_NewRed=3, '1er dcs aprs PG')@if(AN_CK_NewRed=4, 'D\xe9""c\xe8""s du rentier')@if(AN_CK_NewRed=5, 'Rentier aprs PG')@if(AN_CK_NewRed=1,@Goto('Continue2'))@GoXY(5.20,@YPos())@if(AN_CK_Reduction=1,@Goto('RedPct'))~AN_CR_ReductionAmt@Goto('Continue2')@Label('RedPct')@Format(AN_PC_ReductionPct*100,0,2,0)@Text(' %')@Label('Continue2')";

#undef PLN_AN_ROW_COLOUR

// The user setting Language: 1 French, any other value English.
bool French() {
  // Without a configuration object or a stored setting the rows come out in English. The setting
  // is asked for at each call, so nothing is remembered here between two templates.
  CAppConfig* config = CAppConfig::GetInstance();
  return config && config->GetUserInt("Language", 0) == 1;
}

}  // namespace

// The getters return pointers to constant arrays that last as long as the program, so the caller
// must not free or change them.
const char* GANDocument::GetLifeTemplate() { return French() ? kLifeFr : kLifeEn; }

const char* GANDocument::GetPremiumTemplate() { return French() ? kPremiumFr : kPremiumEn; }

const char* GANDocument::GetSSPremiumTemplate() { return French() ? kSSPremiumFr : kSSPremiumEn; }

const char* GANDocument::GetLumpSumTemplate() { return French() ? kLumpSumFr : kLumpSumEn; }

const char* GANDocument::GetSSLumpSumTemplate() { return French() ? kSSLumpSumFr : kSSLumpSumEn; }

// Both languages must keep the same columns, as the choice between them is made here and the
// caller is not told which one it got.
const char* GANDocument::GetSSIncomeTemplate() { return French() ? kSSIncomeFr : kSSIncomeEn; }


// Reports 180 to 186: 181 always, 186 for a final quotation (or one that cannot be submitted), the others never.
bool GANDocument::IsReportAvailable(int report) {
  // Numbers outside the range are not this document's concern and pass. Within it, 182 for
  // instance falls through to false.
  if (report < 180 || report > 186) return true;
  if (report == 181) return true;
  if (report == 186) return PeekInt(ansym::FinalQuotation) != 0 || PeekInt(ansym::UnableToSubmit) != 0;
  return false;
}
