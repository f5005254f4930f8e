# The universal-life product file (VOSKUL.IPF): the help values of the three universal-life products by local
# code and the limits of their riders and benefits. Made by tools/kwproduct (tools/README.md) on the help banks.
bank WINEPF.KWF
bank STDIPF.KWF
form named

# ---- Products. Ages are ages nearest birthday; amounts in dollars of face amount.
[ProductHelp 21]                # single life
PlanName = "Lumivest Universal Life"
MaturityAge = 100
MaxIssueAge = 85
MinIssueAge = 0
MinimumFace = 50000
MaximumFace = 25000000
MinimumFaceIncrease = 10000
MinimumFaceDecrease = 5000
Limit202 = 0
YearTable = Y                   # the solver keeps a table of policy years
NoProgressWindow = N

[ProductHelp 22]                # joint lives, cost of insurance on the joint equal age
PlanName = "Lumivest Universal Life Joint"
MaturityAge = 100
MaxIssueAge = 85
MinIssueAge = 18
MinimumFace = 100000
MaximumFace = 25000000
MinimumFaceIncrease = 10000
MinimumFaceDecrease = 5000
Limit202 = 0
YearTable = Y
NoProgressWindow = N

[ProductHelp 23]                # multiple lives, last to die
PlanName = "Lumivest Universal Life Multiple Life"
MaturityAge = 100
MaxIssueAge = 85
MinIssueAge = 18
MinimumFace = 100000
MaximumFace = 25000000
MinimumFaceIncrease = 10000
MinimumFaceDecrease = 5000
Limit202 = 0
YearTable = Y
NoProgressWindow = N

# ---- Riders and benefits (one instance for every product). Issue ages, then the age the cover ends at.
[ULLimits]
IndexingRateMinimum = 1         # indexing of the face amount, percent a year
IndexingRateMaximum = 10
MinJointEqualAge = 18
MaxJointEqualAge = 85
T20MinIssueAge = 18             # 20-year renewable and convertible term
T20MaxIssueAge = 65
T20MaxExpiryAge = 85
T20MinimumAmount = 25000
T10MinIssueAge = 18             # 10-year renewable and convertible term
T10MaxIssueAge = 70
T10MaxExpiryAge = 80
T10MinimumAmount = 25000
Benefit65MinIssueAge = 18       # the joint benefit to age 65 (multiple-life products)
Benefit65MaxIssueAge = 60
Benefit65MaxExpiryAge = 65
Benefit70MinIssueAge = 18       # the joint benefit to age 70
Benefit70MaxIssueAge = 65
Benefit70MaxExpiryAge = 70
WaiverCostsMinIssueAge = 18     # waiver of costs on disability
WaiverCostsMaxIssueAge = 55
WaiverCostsMaxExpiryAge = 65
WaiverEnhancedMinIssueAge = 18  # enhanced waiver on disability
WaiverEnhancedMaxIssueAge = 55
WaiverEnhancedMaxExpiryAge = 65
WaiverPayorMinIssueAge = 0      # waiver on the payor's death and disability (the insured is a child)
WaiverPayorMaxIssueAge = 17
WaiverPayorMaxExpiryAge = 25
PayorMaxAge = 65
GibMinIssueAge = 0              # guaranteed insurability benefit
GibMaxIssueAge = 40
GibMaxExpiryAge = 46
GibMinimumAmount = 10000
GibMaximumAmount = 100000
AdbMinIssueAge = 18             # accidental death benefit
AdbMaxIssueAge = 65
AdbMaxExpiryAge = 70
AdbMinimumAmount = 10000
AdbMaximumAmountTo25 = 100000
AdbMaximumAmount = 250000
ChildRiderMinIssueAge = 0       # child rider
ChildRiderMaxIssueAge = 17
ChildRiderMaxExpiryAge = 25
ChildRiderMinimumAmount = 5000
ChildRiderMaximumAmount = 25000
Ci10MinIssueAge = 18            # critical illness, 10-year renewable
Ci10MaxIssueAge = 60
Ci10MaxExpiryAge = 75
Ci65MinIssueAge = 18            # critical illness to 65
Ci65MaxIssueAge = 55
Ci65MaxExpiryAge = 65
Ci75AMinIssueAge = 18           # critical illness to 75
Ci75AMaxIssueAge = 60
Ci75AMaxExpiryAge = 75
Ci75BMinIssueAge = 18
Ci75BMaxIssueAge = 60
Ci75BMaxExpiryAge = 75
Ci100MinIssueAge = 18           # critical illness to 100
Ci100MaxIssueAge = 60
Ci100MaxExpiryAge = 100
CiChildMinIssueAge = 0          # critical illness for a child, to 75
CiChildMaxIssueAge = 17
CiChildMaxExpiryAge = 75
CiChildrenMinIssueAge = 0       # critical illness for several children
CiChildrenMaxIssueAge = 17
CiChildrenMaxExpiryAge = 25
JuvenileMinimumFace = 25000     # face-amount minimums
MinimumLumpSum = 100
FaceMinimumUnder18 = 25000
FaceMinimum18To59 = 50000
FaceMinimum60Up = 100000
SeniorMinimumFace = 100000
ReducedMinimumFace = 25000
JointMinimumFace = 100000
