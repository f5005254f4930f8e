// Symbol ids of the retirement-income-fund proposal that the code names, grouped by the table that holds them
// (the dictionary RFCTL.CTL; the shared ones of ALLCTL.CTL at the end). A test checks each against the dictionary.
#pragma once

namespace rfid {

// "RFPROP"
inline constexpr int Created = 1188;
inline constexpr int LastSaved = 1189;
inline constexpr int ProducerLastName = 1191;
inline constexpr int OwnerFullName = 1192;
inline constexpr int OwnerFullName2 = 1193;
inline constexpr int OwnerLastNameSaved = 1194;
inline constexpr int Picture = 1195;
inline constexpr int Name = 1196;
inline constexpr int ProductType = 1197;
// Separate from the session's language that Language() returns. The list row templates
// (GetPremiumsTemplate and its siblings) are worded in the report language, so the two can differ
// on one screen.
inline constexpr int ReportLanguage = 1262;
inline constexpr int ChosenColumns = 1270;
inline constexpr int ChosenReports = 1273;
inline constexpr int RefNo = 1343;
inline constexpr int QuotationStatus = 1346;
inline constexpr int SubmissionStatus = 1347;
// StampVersions writes the product and application versions either unconditionally or only while
// the proposal may still change, so a finished proposal can keep older values than the running
// session.
inline constexpr int ProductVersion = 1359;
inline constexpr int AppVersion = 1360;
// IncrementAgentRefNo stores the producer's counter before it returns the number, so a number is
// used up even if the proposal is not saved afterwards. Its -1 means the counter could not be
// stored and is not a reference number.
inline constexpr int ExternalRefNo = 1417;
inline constexpr int ProducerId = 20002;
// Filled by UpdatePropAgent with only the leading digits of the producer code: a code 4821X gives
// 4821.
inline constexpr int ProducerNumber = 19202;
// These three blocks are the stored form of the lists. Edits to the lists reach them only when
// SaveProposalRec packs them, and InitializeProposalRec unpacks them again.
inline constexpr int PremiumsKept = 19451;
inline constexpr int FundsKept = 19452;
inline constexpr int IncomeDetailsKept = 19429;
inline constexpr int Line = 20051;

// "RFPERSON"
inline constexpr int Province = 19011;
// One code from 1 to 12 carries both plan and fund family. Groups of three give RRIF, LIF, LRIF
// and PRRIF; the remainder by 3 gives term (1), segregated (2) or mutual (0). Code 8 is thus a
// segregated LRIF: it lies in 7 to 9, and 8 % 3 is 2.
inline constexpr int Product = 19013;
inline constexpr int Jurisdiction = 19015;
inline constexpr int SourceOfFunds = 19019;
inline constexpr int RateClass = 19021;
inline constexpr int LIFReferenceRate = 19201;
inline constexpr int SubsequentRateLow = 19251;
inline constexpr int SubsequentRateHigh = 19253;
// UpdateFundInfo refreshes the allocation totals through the dialog when it has one, so that the
// page shows them, and otherwise directly in the document.
inline constexpr int TotalAllocated = 19255;
// The averages are refreshed as a side effect of GetTotalFundAmount, so asking for the sum of the
// funds also changes the proposal's data.
inline constexpr int AverageInitialRate = 19256;
inline constexpr int AverageSubsequentRate = 19257;
inline constexpr int Unallocated = 19258;
inline constexpr int InitialRateLow = 19260;
inline constexpr int InitialRateHigh = 19261;
inline constexpr int ReferenceInitialRate = 19390;
inline constexpr int ReferenceSubsequentRate = 19395;
inline constexpr int OwnerLastName = 19421;
inline constexpr int OwnerFirstName = 19422;
inline constexpr int OwnerBirthDate = 19423;
inline constexpr int TaxRateClient = 19425;
inline constexpr int VuvedezaviduDate = 19428;
inline constexpr int CansimRate = 19441;
inline constexpr int Quotation = 19442;
inline constexpr int Flag19443 = 19443;
inline constexpr int ExistingPlanDate = 19448;
inline constexpr int AmountInvested = 19450;
inline constexpr int RateUpdateDate = 19453;
inline constexpr int RateUpdateTime = 19454;
inline constexpr int RateFileDate = 19458;
inline constexpr int RateFileStamp = 19459;
inline constexpr int CansimRateRead = 19460;
inline constexpr int Locked = 19461;
inline constexpr int AnnualMin = 19473;
inline constexpr int AnnualMax = 19474;
// Transfers in and out apply together: isSumOfTransfersOutIssueDate returns the answer of the test
// for transfers in.
inline constexpr int TransfersIn = 19478;
inline constexpr int TransfersOut = 19479;
inline constexpr int CurrentGain = 19480;
inline constexpr int ExistingPlanText = 19481;
inline constexpr int ExistingPlan = 19482;
inline constexpr int TaxMinimum = 19484;
// Applies under the same condition as the minimum already used: isSumOfPaymentOutDec31 delegates
// to isMinAnnualUsedYear, so changing that test affects both.
inline constexpr int PaymentsOut = 19491;
inline constexpr int AnnualUsedMin = 19495;
inline constexpr int ProposalMode = 20001;
inline constexpr int RateAveraging = 20005;
inline constexpr int Flag20009 = 20009;
inline constexpr int Flag20010 = 20010;
inline constexpr int Flag20011 = 20011;
inline constexpr int RateClass1 = 20013;
inline constexpr int RateClass2 = 20014;
inline constexpr int RateClass3 = 20015;
inline constexpr int Flag20139 = 20139;

// "RFPREMIUM"
inline constexpr int PremiumAmount = 19351;
inline constexpr int PremiumKind = 19352;
inline constexpr int TransContractNb = 19353;
inline constexpr int InstitutionName = 19354;
// Belongs to a single premium; SourceOfFunds (19019), one letter longer, belongs to the person
// record.
inline constexpr int SourceOfFund = 19018;
inline constexpr int InstitutionCode = 19020;
inline constexpr int PremiumFlag = 19355;
inline constexpr int IIPremiumInvalidRule = 19356;

// "RFFUND"
inline constexpr int FundKind = 19371;
inline constexpr int FundAmount = 19372;
inline constexpr int FundShare = 19373;
inline constexpr int FundFlag = 19374;
inline constexpr int TypeOfFund = 19014;
// The first id of a term group also names the group: GetFundMaturity accepts 19375, 19392
// (ReNewYY) and 19440 (SEGYears) and throws for other ids, including the month and day ids of the
// same group.
inline constexpr int TermYY = 19375;
inline constexpr int TermMM = 19376;
inline constexpr int TermDD = 19377;
inline constexpr int TermMatDate = 19378;
inline constexpr int InitialRate = 19379;
inline constexpr int SubsequentRate = 19380;
inline constexpr int FundFlag19382 = 19382;
inline constexpr int FundFlag19387 = 19387;
inline constexpr int FundAmount19388 = 19388;
inline constexpr int FundFlag19391 = 19391;
inline constexpr int ReNewYY = 19392;
inline constexpr int ReNewMM = 19393;
inline constexpr int ReNewDD = 19394;
// SharesTotalOne expects client-designed shares as fractions, not percentages, and rounds their
// sum to three decimals. Three shares of 0.3333 total 0.9999, which rounds to 1.0 and passes;
// three of 0.333 total 0.999 and fail.
inline constexpr int CDWithdrawalPercent = 19407;
inline constexpr int SEGSubsequentRate = 19437;
inline constexpr int SEGInitialRate = 19439;
inline constexpr int SEGYears = 19440;
inline constexpr int InitialTerm = 19485;
inline constexpr int SubsequentTerm = 19486;
inline constexpr int IIFundInvalidRule = 19397;
inline constexpr int IIClDesignInvalidRule = 19398;

// "RFINCOME_DETAILS"
inline constexpr int Frequency = 19016;
// Holds the proposal's code, not the engine's. rfconvert translates it, as it does frequency and
// withdrawal order, and throws on an unknown value, so a new code needs a conversion too.
inline constexpr int IncomeType = 19017;
inline constexpr int WithdrawalOrder = 19022;
inline constexpr int FirstPaymentDate = 19381;
inline constexpr int FirstIncome = 19383;
inline constexpr int AnnualIndex = 19384;
inline constexpr int UseSpouseAge = 19444;
inline constexpr int SpouseBirthDate = 19445;
inline constexpr int IncomeFlag19446 = 19446;
inline constexpr int Qualified = 19447;
inline constexpr int ProratedMinimum = 19463;

// "RFICALC"
inline constexpr int PremiumsList = 1365;
inline constexpr int FundsList = 1484;
inline constexpr int IncomeDetailsList = 35157;

// "RFRESULTS"
inline constexpr int ResultYear = 19970;

// "RFSTATIC"
inline constexpr int StaticLine = 19000;
inline constexpr int StaticProposal = 19001;
inline constexpr int StaticFunds = 19002;
inline constexpr int StaticIncome = 19003;

// "RFCONTRL"
inline constexpr int ControlState = 19051;
inline constexpr int ControlAction = 19054;

// "RFGUI"
inline constexpr int ProductShown = 20012;
inline constexpr int LIF = 20004;
// The per-fund report tables below have ids for seven funds, which bounds what they can show
// whatever value is held here.
inline constexpr int MaxFunds = 19254;
inline constexpr int FundEditState = 20007;
inline constexpr int FundAmountAtEdit = 20008;

// "RF_REPORT_INDICATORS"
inline constexpr int INDExistingSource = 19976;
inline constexpr int INDExisting = 19967;
inline constexpr int INDMaxYearStatement = 19968;
inline constexpr int INDExisting2 = 19969;
inline constexpr int INDExistingLRIF = 19971;
inline constexpr int INDExistingLRIF2 = 19972;
inline constexpr int INDInvestmentIncome = 19973;
inline constexpr int INDEarlyDepletion = 20200;

// "RF_REPORT_VARIABLES"
inline constexpr int VARCansimUsed = 19944;
inline constexpr int VARCansimMode = 19942;
inline constexpr int VARCansimRate = 19943;
inline constexpr int VARJurisdiction = 19945;
inline constexpr int VARFundSource = 19946;
inline constexpr int VARTerm = 19947;
inline constexpr int VARSegregated = 19948;
inline constexpr int VARIndexed = 19949;
inline constexpr int VARDepletionFund = 20202;
// Meaningful only together with INDEarlyDepletion. The adaptor's date starts as January 1, 2000, a
// valid date, so the date alone cannot tell that no depletion was found.
inline constexpr int VARDepletionDate = 20201;

// "RF_CL_TOV_RESULTS_REPORT_VIEW"
inline constexpr int TOVRows = 19920;
inline constexpr int TOVYear = 19921;
inline constexpr int TOVAge = 19922;
inline constexpr int TOVGain = 19923;
// Out of numeric sequence: TOVGain + 1 is TOVMinimum, not this field, so the columns cannot be
// walked by adding one to an id.
inline constexpr int TOVAnnualGain = 19974;
inline constexpr int TOVMinimum = 19924;
inline constexpr int TOVMaximum = 19925;
inline constexpr int TOVAnnualGross = 19926;
inline constexpr int TOVCumulativeGross = 19927;
inline constexpr int TOVPaymentGross = 19928;
inline constexpr int TOVPaymentNet = 19929;
inline constexpr int TOVValueAfterPayment = 19930;
// There are eleven of these, as many as the value columns from TOVYear to TOVValueAfterPayment.
// 19975 stands fourth here, just as 19974 does among the columns.
inline constexpr int TOVShow19932 = 19932;
inline constexpr int TOVShow19933 = 19933;
inline constexpr int TOVShow19934 = 19934;
inline constexpr int TOVShow19975 = 19975;
inline constexpr int TOVShow19935 = 19935;
inline constexpr int TOVShow19936 = 19936;
inline constexpr int TOVShow19937 = 19937;
inline constexpr int TOVShow19938 = 19938;
inline constexpr int TOVShow19939 = 19939;
inline constexpr int TOVShow19940 = 19940;
inline constexpr int TOVShow19941 = 19941;

// "RF_CL_TOV_FUNDS_RESULTS_REPORT_VIEW"
inline constexpr int FTOVYears = 19950;
// Fund ids are consecutive, so fund n is FTOVFund1 + n - 1. The seventh gives 19957; an eighth
// would give 19958, which is the total.
inline constexpr int FTOVFund1 = 19951;
inline constexpr int FTOVFund2 = 19952;
inline constexpr int FTOVFund3 = 19953;
inline constexpr int FTOVFund4 = 19954;
inline constexpr int FTOVFund5 = 19955;
inline constexpr int FTOVFund6 = 19956;
inline constexpr int FTOVFund7 = 19957;
inline constexpr int FTOVTotal = 19958;
inline constexpr int FTOVShow19959 = 19959;
inline constexpr int FTOVShow19960 = 19960;
inline constexpr int FTOVShow19961 = 19961;
inline constexpr int FTOVShow19962 = 19962;
inline constexpr int FTOVShow19963 = 19963;
inline constexpr int FTOVShow19964 = 19964;
inline constexpr int FTOVShow19965 = 19965;
inline constexpr int FTOVRows = 19966;

// "RF_CL_MAT_VALUE_FUNDS_RESULTS_REPORT_VIEW"
inline constexpr int MATDate = 19977;
// CMaturityRow marks a fund that did not renew on the date with -1, which its total leaves out:
// values 5000, -1 and 3000 total 8000.
inline constexpr int MATFund1 = 19978;
inline constexpr int MATFund2 = 19979;
inline constexpr int MATFund3 = 19980;
inline constexpr int MATFund4 = 19981;
inline constexpr int MATFund5 = 19982;
inline constexpr int MATFund6 = 19983;
inline constexpr int MATFund7 = 19984;
inline constexpr int MATTotal = 19985;

// "RF_CL_MAT_VALUE_REPORT_INDICATORS"
inline constexpr int MATShow19986 = 19986;
inline constexpr int MATShow19987 = 19987;
inline constexpr int MATShow19988 = 19988;
inline constexpr int MATShow19989 = 19989;
inline constexpr int MATShow19990 = 19990;
inline constexpr int MATShow19991 = 19991;
inline constexpr int MATShow19992 = 19992;
inline constexpr int MATRows = 19993;

// Shared fields (ALLCTL.CTL): the producer and the control document.
inline constexpr int ProducerCode = 1018;
inline constexpr int ProducerLast = 1032;
inline constexpr int ProducerProvince = 1039;
inline constexpr int ProducerDigit = 1413;
inline constexpr int ProducerCounter = 1415;
inline constexpr int ReadOnly = 1366;
// The control document's date and stamp; the proposal has its own pair in RateFileDate and
// RateFileStamp.
inline constexpr int RateDate = 1393;
inline constexpr int RateStamp = 1395;
inline constexpr int UseCommonDefaults = 1472;
inline constexpr int CommonProduct = 1473;
inline constexpr int CommonJurisdiction = 1474;
inline constexpr int CurrentProducer = 1051;

}  // namespace rfid
