# The life product file VOSKWL.IPF: the help values of its products by product code and the product parameters
# the life engine asks (LIFEIPF.KWF numbers less 900). Made by tools/kwproduct (tools/README.md).
bank WINEPF.KWF
bank LIFEIPF.KWF
form named

[ProductHelp 18]
PlanName = "Tallmere Whole Life"
MaturityAge = 100
MaxIssueAge = 85
MinIssueAge = 0
MinimumFace = 10000
MaximumFace = 10000000
Limit202 = 0
NoProgressWindow = Y

[ProductHelp 19]
PlanName = "Tallmere Whole Life Paid Up at 75"
MaturityAge = 100
MaxIssueAge = 80
MinIssueAge = 0
MinimumFace = 10000
MaximumFace = 10000000
Limit202 = 0
NoProgressWindow = Y

[ProductHelp 20]
PlanName = "Tallmere Whole Life Paid Up at 65"
MaturityAge = 100
MaxIssueAge = 80
MinIssueAge = 0
MinimumFace = 10000
MaximumFace = 10000000
Limit202 = 0
NoProgressWindow = Y

[ProductHelp 21]
PlanName = "Tallmere Single Premium Whole Life"
MaturityAge = 100
MaxIssueAge = 80
MinIssueAge = 0
MinimumFace = 10000
MaximumFace = 10000000
Limit202 = 0
NoProgressWindow = Y

[ProductHelp 22]
PlanName = "Tallmere Single Premium Whole Life Joint"
MaturityAge = 100
MaxIssueAge = 80
MinIssueAge = 0
MinimumFace = 10000
MaximumFace = 10000000
Limit202 = 0
NoProgressWindow = Y

[ProductHelp 23]
PlanName = "Tallmere Whole Life 20 Pay"
MaturityAge = 100
MaxIssueAge = 80
MinIssueAge = 0
MinimumFace = 10000
MaximumFace = 10000000
Limit202 = 0
NoProgressWindow = Y

[ProductHelp 24]
PlanName = "Tallmere Whole Life 25 Pay"
MaturityAge = 100
MaxIssueAge = 80
MinIssueAge = 0
MinimumFace = 10000
MaximumFace = 10000000
Limit202 = 0
NoProgressWindow = Y

[ProductHelp 25]
PlanName = "Tallmere Whole Life 30 Pay"
MaturityAge = 100
MaxIssueAge = 80
MinIssueAge = 0
MinimumFace = 10000
MaximumFace = 10000000
Limit202 = 0
NoProgressWindow = Y

[LFLimits]             # ages nearest birthday; amounts in dollars
Krv1PayToAge = 99
Krv1Fee = 60
Krv1FaceBandLimit = 100000
Krv1ModalAnnual = 1
Krv1ModalSemi = 0.51
Krv1ModalQuarterly = 0.26
Krv1ModalMonthly = 0.0875
Krv20YearsLess1 = 19
Krv20LargeFaceFee = 60
Krv20SmallFaceFee = 90
Krv20FaceBandLimit = 100000
Krv20ModalAnnual = 1
Krv20ModalSemi = 0.51
Krv20ModalQuarterly = 0.26
Krv20ModalMonthly = 0.0875
Krv65PayToAge = 64
Krv65LargeFaceFee = 60
Krv65SmallFaceFee = 90
Krv65FaceBandLimit = 100000
Krv65ModalAnnual = 1
Krv65ModalSemi = 0.51
Krv65ModalQuarterly = 0.26
Krv65ModalMonthly = 0.0875
Term20ExpiryLess1 = 84
Term20Years = 20
Term10ExpiryLess1 = 84
Term10Years = 10
Term65ExpiryLess1 = 64
Term65Years = 65
PolicyFee = 60
ModalAnnual = 1
ModalSemi = 0.52
ModalQuarterly = 0.265
ModalMonthly = 0.09
Rider20Expiry = 84
Rider10Expiry = 84
Rider65Expiry = 64
WaiverExpiry = 64
PremiumLoadA = 0
PremiumLoadB = 0
PremiumLoadBasis5 = 0.02
ChildMinAge = 0
ChildMaxAge = 17
ChildExpiry = 24
ChildMinAmount = 5000
ChildMaxAmount = 25000
AdbMinAge = 18
AdbMaxAge = 60
AdbExpiry = 69
AdbThresholdAge = 50
AdbMinAmount = 10000
AdbMaxAmount = 500000
AdbMaxAmountOld = 250000
GibMinAge = 0
GibMaxAge = 40
GibExpiry = 45
GibMinAmount = 10000
GibMaxAmount = 100000
Rider20MinAge = 18
Rider20MaxAge = 60
Rider20MinAmount = 50000
Rider20MaxAmount = 5000000
Rider10MinAge = 18
Rider10MaxAge = 65
Rider10MinAmount = 50000
Rider10MaxAmount = 5000000
Rider65MinAge = 18
Rider65MaxAge = 55
Rider65MinAmount = 25000
Rider65MaxAmount = 2000000
Sib65MinAge = 0
Sib65MaxAge = 80
Sib65Expiry = 65
Sib70MinAge = 0
Sib70MaxAge = 80
Sib70Expiry = 70
FurtherPercent = 0
WaiverMinAge = 18
WaiverMaxAge = 55
CIPolicyFee = 75
CIModalAnnual = 1
CIModalSemi = 0.52
CIModalQuarterly = 0.265
CIModalMonthly = 0.09
CI10ExpiryLess1 = 74
CI10Years = 10
CI10Expiry = 74
CI10MinAge = 18
CI10MaxAge = 60
CI10MinAmount = 25000
CI10MaxAmount = 2000000
CI75ExpiryLess1 = 74
CI75Years = 75
CI75Expiry = 74
CI75MinAge = 18
CI75MaxAge = 60
CI75MinAmount = 25000
CI75MaxAmount = 2000000
CI100ExpiryLess1 = 99
CI100Years = 100
CI100Expiry = 99
CI100MinAge = 18
CI100MaxAge = 60
CI100MinAmount = 25000
CI100MaxAmount = 2000000
ChildCIMinAge = 0
ChildCIMaxAge = 17
ChildCIExpiry = 24
ChildCIMinAmount = 5000
ChildCIMaxAmount = 50000
MultiCIMinAge = 0
MultiCIMaxAge = 17
MultiCIExpiry = 24
MultiCIMinAmount = 5000
MultiCIMaxAmount = 50000
CI65ExpiryLess1 = 64
CI65Years = 65
CI65Expiry = 64
CI65MinAge = 18
CI65MaxAge = 55
CI65MinAmount = 25000
CI65MaxAmount = 2000000
