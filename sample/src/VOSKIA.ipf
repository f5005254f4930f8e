# The annuity product file (VOSKIA.IPF): the help values of the annuity product by local code (1, the one the
# annuity adaptor passes) and its issue limits. Made by tools/kwproduct (tools/README.md) on the help banks.
bank WINEPF.KWF
bank VKIAIPF.KWF
form named

[ProductHelp 1]
PlanName = "Tallmere Annuity"
SlotAdjust = N
GoalPass = N
NoProgressWindow = Y
BenefitSolvesSolving = N
RemedyOption = 0
RemedyChoice = 0
DurationRemedy = 0

[ANLimits]
MinIssueAge = 0
MaxIssueAge = 100
MinimumPremium = 2500
