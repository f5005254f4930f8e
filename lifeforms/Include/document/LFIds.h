// The life dictionary's symbols that the code names, by the table that holds them (sample/src/LFCTL.CTL).
// A test checks every name against the dictionary.
#pragma once

namespace lfsym {

// LFPROP
enum : int {
  // These enums are unnamed and unscoped, so their constants land directly in lfsym and convert to
  // the int ids that calls such as PokeString take. A name must therefore be unique across all the
  // tables, not only within its own: ClientLastName here is 1194, while the person table's field
  // is ClientLast, 16006. Give a new entry its value explicitly; without one it silently takes the
  // previous value plus one.
  ProductVersion = 1359, AppVersion = 1360, Created = 1188, LastSaved = 1189, ProducerLastName = 1191,
  ClientName = 1192, Title = 1193, ClientLastName = 1194, Picture = 1195, ProposalName = 1196, ProductType = 1197,
  ReportLanguage = 1262, ReportDuration = 1263, ChosenColumns = 1270, ChosenReports = 1273, FirstReportYear = 1340,
  Producer = 4337, Line = 17097
};

// LFPERSON
enum : int {
  // GLFRec holds the rows of these two in memory as the sets m_Indivs and m_Coverages; the ratings
  // and children belong one level lower, to each participant.
  Participants = 17096, Coverages = 17095, ProductLine = 18707, SummaryAge1 = 1264, SummaryAge2 = 1265,
  SummaryAge3 = 1266, SummaryYear1 = 1267, SummaryYear2 = 1268, SummaryYear3 = 1269, ProposalProducerId = 1050,
  ChildRiderOption = 16123, CafInterest = 16178, CafAmount = 16181, CafRate2 = 16179, CafRate1 = 16177,
  CafOption1 = 16189, CafOption4 = 16193, CafOption2 = 16184, DividendDepositInterest = 16282, DividendRate2 = 16283,
  DividendRate1 = 16285, PremiumRequest = 16257, DepositOption = 16180, CafOption3 = 16186, CafChosen = 16170,
  DividendOption = 16254, PlanOption = 16253, CafAnnual = 16262, CafYears = 16185, CafOption5 = 16190,
  CafOption6 = 16194, PremiumResult = 16261, Request1 = 16255, Request2 = 16256, SumInsured = 16252,
  SumInsuredRequest = 16260, ReportOption3 = 16268, Plan = 16250, PlanSwitch = 16299, EffectiveDate = 17102,
  SurvivorBenefit = 17108, IssueDate = 17104, PolicyTypeText = 18705, PolicyType = 17106, PremiumFrequency = 17107,
  DividendShown = 17145, HeadOfficeRate1 = 18713, HeadOfficeRate2 = 18714, HeadOfficeRate3 = 18715,
  CommissionRate = 18611, HeadOfficeFactor = 18612, CoiMultiplier = 18613, RopSurrender = 52572, RopDeath = 18800,
  IbWaiver = 18801, GuardonaEnhanced = 50090, Province = 6000, MarginalTaxRate = 6005, JointCIChoice = 51360,
  // The return of premium is split here into surrender and death, as saveCIRiderJointInfo takes
  // it, while a participant's rider has a single Rop field.
  JointCIAmount = 51364, JointCIEnhanced = 51366, JointCIRopSurrender = 52573, JointCIRopDeath = 51368,
  JointCIAge = 51369, PolicyTypeChoice = 6030, ProductChoice = 6031, CoverageChoice = 6033, AgeEntryForm = 6014,
  AgeEntry = 18599, ClientFirstName = 16007, ClientLast = 16006, Client1Sex = 52546, Client1Class = 52547,
  // The two clients' ids do not run parallel: the ages are 17133 and 52538, the sexes 52546 and
  // 52540. Code that loops over both needs the names in pairs, not an offset.
  Client1Age = 17133, Client1BirthDate = 17117, Client2FirstName = 52537, Client2LastName = 52536,
  Client2Sex = 52540, Client2Class = 52541, Client2Age = 52538, Client2BirthDate = 52539, SecondClient = 52535,
  ReportOption1 = 16266, ReportOption2 = 16267, ClientForm = 36109, PrintChoice = 36111, JointTerm10Default = 52362,
  JointTerm20Default = 52363, ClassLabel = 16026, CafOption7 = 16182, CafOption8 = 16187, CafOption9 = 16191,
  // Joint term riders have fields on two levels: these belong to the line record, while the Member
  // and Amount fields belong to each participant.
  JointTerm10 = 52360, JointTerm20 = 52361, JointTerm10Sib = 52368, JointTerm20Sib = 52369,
  JointTerm10Duration = 52364, JointTerm20Duration = 52365, ChildRiderOptionKept = 17151, RatingCoverage = 16140,
  NameChoice = 6073
};

// LFINDIV
enum : int {
  // Role fields, not the WhichKind values that rules pass around: the other insured is kind 2 but
  // field 16003, the owner kind 4 but field 16002.
  BaseInsured = 16001, OtherInsured = 16003, Owner = 16002, OtherOwner = 6016, ParticipantKind301 = 16301,
  BirthDate = 16010, ParticipantTaxRate = 16004, MiddleName = 16011, FirstName = 16009, LastName = 16008,
  ClientKind = 16025, ParticipantProvince = 16005, Sex = 16029, Class = 16035, AccidentalDeath = 16102,
  // Offsets differ among the basic riders: accidental death has its amount at flag + 6 (16102,
  // 16108), but Term20 at flag + 7 (16105, 16112) and its duration at flag + 10 (16115).
  AccidentalDeathAmount = 16108, GuaranteedInsurability = 16103, GuaranteedInsurabilityAmount = 16109,
  WaiverOfPremium = 16101, Term20 = 16105, Term20Duration = 16115, Term20Amount = 16112, Term10 = 16106,
  Term10Duration = 16116, Term10Amount = 16113, LevelTerm65 = 16107, LevelTerm65Amount = 16114, ChildRider = 16104,
  // These enhanced riders sit three ids apart, so flag + 3 is already the next rider's flag: 18802
  // + 3 is CI75Enh. Their durations are therefore kept apart, as 18836 and 49705 to 49707, and
  // CIDurationField must treat them as exceptions.
  ChildRiderAmount = 16111, ChildRiderUnits = 16110, CI10EnhRop = 18804, CI10EnhDuration = 18836, CI75EnhRop = 18807,
  CI75EnhDuration = 49705, CIRider17Rop = 18810, CIRider17Duration = 49706, CI100EnhRop = 18813,
  CI100EnhDuration = 49707, CI65Enh = 50806, CI65EnhRop = 50808, CI65EnhAmount = 50807, CI65EnhDuration = 50809,
  CI65 = 50786, CI65Amount = 50787, CI65Duration = 50789, ChildCI = 50571, ChildCIAmount = 50575, CI10 = 50000,
  // The regular critical-illness layout is flag, amount, return of premium, duration: 50000,
  // 50001, 50002, 50003 for CI10. CIDurationField's flag + 3 relies on it.
  CI10Amount = 50001, CI10Other = 50040, CI10OtherAmount = 50041, CI10Enh = 18802, CI10EnhAmount = 18803,
  CI75 = 50004, CI75Amount = 50005, CI75Rop = 50006, CI75Duration = 50007, CI75Enh = 18805, CI75EnhAmount = 18806,
  // The 17 in this name is the rider's value in WhichRider, as are 13 and 21 in the others named
  // so; in CI10 or CI75 the number is not that value (kCI10 is 20).
  CI65Rop = 50788, CI75Other = 50044, CI75OtherAmount = 50045, CIRider17 = 18808, CIRider17Amount = 18809,
  CI100 = 50008, CI100Amount = 50009, CI100Other = 50048, CI100OtherAmount = 50049, CI100Enh = 18811,
  CI100EnhAmount = 18812, CI10Rop = 50002, CI10Duration = 50003, CI100Rop = 50010, CI100Duration = 50011,
  CI10OtherRop = 50042, CI10OtherDuration = 50043, CI75OtherRop = 50046, CI75OtherDuration = 50047,
  // The flag + 3 rule does not reach this rider: 50603 holds units, and the term is 50607.
  CI100OtherRop = 50050, CI100OtherDuration = 50051, MultipleChildrenCI = 50600, MultipleChildrenUnits = 50603,
  MultipleChildrenAmount = 50605, MultipleChildrenTerm = 50607, ChildAge = 50610, ChildCIRopDeath = 50576,
  ChildCIRopSurrender = 52574, ChildCIRopCode = 52575, ParticipantOption = 15130, Age = 6013, JointCI65 = 51370,
  JointCI65Amount = 51371, JointCI65Rop = 51372, JointCI65Duration = 51373, JointCI65Enh = 51382,
  JointCI65EnhAmount = 51383, JointCI65EnhRop = 51384, JointCI65EnhDuration = 51385, WaiverDeathDisability = 52350,
  // Both are blocks that ReadRatings and ReadChildren unpack into sets. A change made in such a
  // set reaches the participant only through WriteRatings or WriteChildren.
  Ratings = 16309, Children = 50615, JointTerm10Member = 52376, JointTerm20Member = 52377, JointTerm10Amount = 52386,
  JointTerm20Amount = 52387, CIRider21 = 50780, CIRider21Amount = 50781, CIRider21Rop = 50782,
  CIRider21Duration = 50783, CIRider13 = 50800, CIRider13Amount = 50801, CIRider13Rop = 50802,
  CIRider13Duration = 50803, CI100Access = 52030, CI100AccessAmount = 52031, CI100AccessRop = 52032,
  CI100AccessDuration = 52033, CI100AccessEnh = 52130, CI100AccessEnhAmount = 52131, CI100AccessEnhRop = 52132,
  CI100AccessEnhDuration = 52133
};

// LFSUBSTD
enum : int {
  // RatedAge is a flag and RatedAgeYears the adjustment in years; BaseRatingYears can be asked to
  // count the years only when the flag is set.
  PermFlatExtra = 16141, PercentRating1 = 16143, RatedAge = 16145, TempFlatExtra = 16142, PercentRating2 = 16144,
  RatedAgeYears = 16152, PercentRating2Duration = 16151, TempFlatExtraDuration = 16148, PermFlatExtraAmount = 16146,
  TempFlatExtraAmount = 16147, PercentRating2Value = 16150, RatedCoverage = 17109, PermMultiplier = 49743,
  PermMultiplierValue = 49745, PermVariable = 49746, PercentExtra = 6100, PercentExtraChoice = 6101,
  PermVariableRows = 49747
};

// LFMULTIPLECHILD
enum : int {
  ChildHolder = 50617, ChildFirstName = 50618, ChildLastName = 50619, ChildBirthDate = 50623
};

// LFCOVRAG
enum : int {
  // The adaptor gives the engine one coverage per rider, so a participant with several riders has
  // several of these rows.
  CoverageCode = 17110, CoverageAmount = 17111, CoverageParticipant = 17112
};

// LFPERMVARIABLERATING
enum : int {
  VariableDuration = 49737, VariableAge = 49738, VariableAmount = 49739
};

// LFICALC
enum : int {
  // Engine names carry their own number, so name and value must change together.
  Engine17118 = 17118, Engine17119 = 17119, Engine17120 = 17120, Engine17121 = 17121, Engine17122 = 17122,
  ResultSumInsured = 18162, ResultPremium = 18427
};

// LFSTATIC
enum : int {
  EditedParticipant = 16000, ParticipantSet = 1199, CIChildSet = 50632
};

// Shared tables (ALLCTL.CTL): the producer's preferences (SHAGENT) and the global settings (SHCONFIG).
enum : int {
  // Preferences are looked up in order: the document's own, then the producer's, then the control
  // document's. SetPreference overrides one for this document without storing it.
  PrefProducerLast = 1032, PrefMarginalTaxRate = 1002, PrefPremiumFrequency = 1008, PrefProvince = 1039,
  // NewType supplies the product line when CreateProposalRec is called with -1.
  PrefMultiLife = 1174, PrefRemember = 1175, PrefSingleLife = 1177, PrefJointLives = 1178, PrefReportDuration = 1703,
  PrefAgeEntry = 1801, NewType = 1053, NewAdvanced = 1058, DividendInterest = 1369, DividendRate2Setting = 1370,
  DividendRate1Setting = 1372, CafInterestSetting = 1375, CafRate2Setting = 1376, CafRate1Setting = 1378,
  // Head-office settings run opposite to the proposal's fields: rates 1 and 3 are 1384 and 1382
  // here, but 18713 and 18715 there. Match them by name, never by a fixed offset.
  HeadOfficeRate3Setting = 1382, HeadOfficeRate1Setting = 1384, ProductNameConversion = 6022,
  ProductNameTerm = 6021, ProductNameLevel65 = 6024, ProductNameGuardona = 6023, ProductNameWholeLife = 6025,
  CurrentProducer = 1051
};

}  // namespace lfsym
