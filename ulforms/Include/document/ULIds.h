// Symbol ids of the universal-life proposal that the code names, grouped by the table that holds them (the
// dictionary ULCTL.CTL of the run folder). A test checks each against the dictionary.
#pragma once

namespace ulid {

// Proposal header ("ULPROP").
enum : int {
  Created = 1188, LastSaved = 1189, ProducerLastName = 1191, ClientName = 1192, Title = 1193, ClientLastName = 1194,
  Picture = 1195, Name = 1196, ProductType = 1197, ReportLanguage = 1262, ReportDuration = 1263,
  ChosenColumns = 1270, ChosenReports = 1273, FirstReportYear = 1340, ProductVersion = 1359, AppVersion = 1360,
  Producer = 4337, Line = 4320
};

// Line record ("ULPERSON").
enum : int {
  Coverages = 4318, Participants = 4319, ProductCode = 4470, LivesType = 6320, Form = 4336, EffectiveDate = 4341,
  FirstName1 = 4312, LastName1 = 4313, FirstName2 = 4314, LastName2 = 4315, Age1 = 4308, Age2 = 4309,
  Birth1 = 4310, Birth2 = 4311, Sex1 = 4020, Sex2 = 4021, Class1 = 4072, Class2 = 4071, AgeEntry = 5118,
  Province = 4343, TaxRate = 4435, CostType = 4448, SwitchByAge = 4477, SwitchAge = 4392, SwitchDuration = 4393,
  PaidUpOnFirstDeath = 4944, MultipleLumivest = 5035, PremiumOption = 4473, Program = 6671,
  WizardPremium = 4504, WizardPaying = 4505, WizardIncome = 4503, ShelterOption = 5098, NeedsYears = 4487,
  FundAtFirstDeath = 5102, ExpectancyMethod = 5061, ExpectancyAge = 5104, ExpectancyDuration = 5105,
  ShortestLived = 5308, BasePosition = 5514, MultiPosition1 = 5515, GoverningAge = 5519, YearsToEnd = 5309,
  PayToAge = 4389, PayToDuration = 4390, YearsLess = 4391, SumInsured = 4438, AmountOption = 4476,
  // Blocks that keep the grids' rows with the proposal (our own ids: the nested sets are not part of a
  // record's image).
  StoredFundRows = 4483, StoredPremiums = 4484, StoredDeposits = 5748, StoredIncomes = 6548,
  StoredRetirement = 6579, StoredCustomRates = 5740, StoredSumInsured = 5741, StoredLoans = 5742
};

// Working records ("ULSTATIC", "ULCONTRL", "ULGUI").
enum : int {
  ParticipantSet = 1199, CIChildSet = 6164, FundRowsShown = 5750, RetirementShown = 6578, FundRows = 5749,
  RetirementRows = 6546, CustomRateGrid = 6212, AddDepositGrid = 4479, IncomeGrid = 4480, PremiumGrid = 4481,
  SumInsuredGrid = 4482, LoanGrid = 6836, MultiSumInsuredGrid = 5107, EditedParticipant = 4339,
  SolveFailed = 5743, SolveStatus = 5744,
  EditedParticipantShown = 5302
};

// A participant ("ULINDIV").
enum : int {
  BaseInsured = 4124, OtherInsured = 4125, PrimaryOwner = 4126, OtherOwner = 4127, IndivType = 4192, Age = 4146,
  Birth = 4159, FirstName = 4187, LastName = 4188, Sex = 4194, RiskClass = 4195, IndivTaxRate = 4168,
  IndivProvince = 4193, Ratings = 4145, Children = 6161, PayorWaiver = 4143, MultiCoverage = 5050,
  NonSmoker = 4073, ChildDuration = 6112, JuvenileSmoking = 4196, LifeExpectancy = 5300, Term20Years = 4158,
  Term10Years = 4157, WaiverBand = 5775
};

// A rating row ("ULSUBSTD"), a year of a variable rating ("ULTRMRATING"), a child ("ULMULTIPLECHILD").
enum : int {
  RatedCoverage = 4518, RatedAgeChosen = 4508, RatedAge = 4511, VariableRows = 5899, ChildBirth = 6584,
  ChildAge = 6153, ChildHolder = 6160
};

// Grid rows ("ULFUNDROW", "ULLIST") and the fund catalogue ("SHFUND").
enum : int {
  Fund = 4451, FundShown = 4452, Allocation = 4399, Rate1 = 4400, Rate2 = 4401, GridAmount = 4917,
  PremiumType = 4918, RowType = 4919, FundRate2 = 36010, FundMax = 36012
};

// Producer preferences ("SHAGENT") and settings of the control document ("SHCONFIG").
enum : int {
  PrefTaxRate = 1002, PrefCostType = 1003, PrefDeathBenefit = 1004, PrefAccount = 1005, PrefGoal = 1007,
  PrefFrequency = 1008, PrefProvince = 1039, PrefTransitRate = 1158, PrefTransitRateMax = 1159, PrefMulti = 1174,
  PrefRemember = 1175, PrefSingle = 1177, PrefJoint = 1178, PrefReportYears = 1703, PrefAgeEntry = 1801,
  PrefShelter = 1900, CurrentProducer = 1051, NewType = 1053, NewAdvanced = 1058, NewReports = 1059,
  ProducerLast = 1032
};

}  // namespace ulid
