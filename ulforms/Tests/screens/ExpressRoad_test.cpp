// A universal-life proposal entered as a person enters it, through ulprop's screen lines (clicks, keys and typed
// text on the real windows): the edit command opens the express editor; its frequency buttons are the premium
// mode the engine is given; a refused "Comprehensive Mode" leaves the screen as it was; an accepted one opens the
// comprehensive sheet; the amounts typed into the face-amount and premium fields are the ones calculated; the
// engine's values stay within what the premiums can earn; the lists offer the classes; a calculation asks the
// engine's store for no instance it does not hold.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "ULFixture.h"
#include "ulsym.h"

namespace {

class ExpressRoad : public ULToolFolder {
 protected:
  ExpressRoad() { launcher_ = "timeout 120 "; }
  // The values of a vector printed as "SYMBOL=[N] v1 v2 ...".
  static std::vector<double> Vector(const std::string& out, int symbol) {
    std::vector<double> values;
    const std::string head = std::to_string(symbol) + "=[";
    size_t at = out.rfind("\n" + head);
    if (at == std::string::npos) return values;
    at = out.find(']', at);
    std::istringstream line(out.substr(at + 1, out.find('\n', at) - at - 1));
    for (double v; line >> v;) values.push_back(v);
    return values;
  }
  // The value printed last as "KEY=VALUE".
  static std::string Value(const std::string& printed, const std::string& key) {
    const std::string out = "\n" + printed;
    const size_t at = out.rfind("\n" + key + "=");
    if (at == std::string::npos) return "(none)";
    const size_t from = at + key.size() + 2;
    return out.substr(from, out.find('\n', from) - from);
  }
  // Every cash value stays within what the premiums paid so far can grow to at the highest account rate of the
  // sample's funds (3 %), and is not negative.
  static void WithinThePremiums(const std::vector<double>& premiums, const std::vector<double>& cash) {
    ASSERT_FALSE(cash.empty());
    double grown = 0.0;
    for (size_t y = 0; y < cash.size() && y < premiums.size(); ++y) {
      grown = (grown + premiums[y]) * 1.03;
      EXPECT_GE(cash[y], 0.0) << "year " << y + 1;
      EXPECT_LE(cash[y], grown + 0.01) << "year " << y + 1;
    }
  }
};

// The replay of a person's road to the absurd values: names, a date of birth, the class list opened, the
// specified premium chosen with no amount, "Comprehensive Mode" refused, the amount typed where the box left the
// focus, "Comprehensive Mode" again, the sheet confirmed.
TEST_F(ExpressRoad, TheReplayCalculatesThePremiumTheScreenShowsWithinItsBounds) {
  const std::string script = Script("replay.txt",
                                    "4336 = 2\n"
                                    "post 273 303 0\ncaption\n"
                                    "set 4313 Tremblay\nset 4312 Julie\nclick 5116\nclick 4310\ntype 04/15/1978\nkey Tab\n"
                                    "set 4020 1\nclick 4072\nkey Down\nkey Alt+Down\nset 4473 0\n"
                                    "show 4315 4314 4309 4311 4308 4310\n"
                                    "click 1061\n"
                                    "show 4315 4314 4309 4311 4308 4310\nprint 4336 4037 4070 4472\n"
                                    "type 2500\nkey Tab\ntext 4436\n"
                                    "click 1061\ncaption\nok\n"
                                    "print 4336 4436 4472\nprint 4293\nprint 4857\nprint 4913\n");
  const ToolResult r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("caption=Lumivest Express\n"), std::string::npos) << r.out;
  // The express checks refuse the switch: the single-life screen is as it was (the second life greyed, the
  // first life's date of birth shown, its age hidden) and the proposal is still an express one.
  EXPECT_NE(Err().find("UL0064 Premium Amount must be greater than zero"), std::string::npos) << Err();
  const std::string shown = "show.4315=1\nshow.4314=1\nshow.4309=1\nshow.4311=1\nshow.4308=2\nshow.4310=0\n";
  const size_t before = r.out.find(shown);
  ASSERT_NE(before, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(shown + "4336=2\n", before + shown.size()), std::string::npos) << r.out;
  // The frequency the screen shows is the proposal's premium mode.
  const bool monthly = Value(r.out, "4070") == "1";
  EXPECT_NE(monthly, Value(r.out, "4037") == "1") << r.out;
  EXPECT_EQ(Value(r.out, "4472"), monthly ? "4" : "1") << r.out;
  EXPECT_EQ(Value(r.out, "text.4436"), "$2,500");
  // The accepted switch opens the comprehensive sheet; its OK calculates the proposal.
  EXPECT_NE(r.out.find("caption=Lumivest Single life "), std::string::npos) << r.out;
  EXPECT_EQ(Value(r.out, "4336"), "3");
  EXPECT_EQ(Value(r.out, "4436"), "2500");
  const std::vector<double> scheduled = Vector(r.out, ulsym::PremiumVector), paid = Vector(r.out, ulsym::Premiums), cash = Vector(r.out, ulsym::CashSurrenderValue);
  ASSERT_GT(scheduled.size(), 20u) << r.out;
  for (double v : scheduled) EXPECT_DOUBLE_EQ(v, monthly ? 30000.0 : 2500.0);
  ASSERT_GT(paid.size(), 20u) << r.out;
  for (size_t y = 1; y < paid.size(); ++y) EXPECT_DOUBLE_EQ(paid[y], monthly ? 30000.0 : 2500.0) << "year " << y + 1;
  WithinThePremiums(paid, cash);
  EXPECT_GT(cash[1], 0.0);
}

// A face amount of 250,000 and an annual premium of 3,000 typed into their fields are the amounts calculated;
// the proposal, now comprehensive, opens its sheet from the edit command.
TEST_F(ExpressRoad, TypedFaceAmountAndAnnualPremiumAreCalculatedAndEditOpensTheSheet) {
  const std::string script = Script("typed.txt",
                                    "4336 = 2\n"
                                    "post 273 303 0\n"
                                    "set 4313 Tremblay\nset 4312 Julie\nset 4308 40\n"
                                    "set 4476 0\nset 4438 250000\nclick 4037\nset 4473 0\nset 4436 3000\n"
                                    "text 4438 4436\n"
                                    "click 1061\ncaption\nok\n"
                                    "print 4336 4472 4436 4438\nprint 4292\nprint 4293\nprint 4857\nprint 4913\n"
                                    "print 4914 4394\n"
                                    "post 273 303 0\ncaption\ncancel\n");
  const ToolResult r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("text.4438=$250,000\ntext.4436=$3,000\n"), std::string::npos) << r.out;
  EXPECT_EQ(Value(r.out, "4472"), "1");
  EXPECT_EQ(Value(r.out, "4438"), "250000");
  EXPECT_EQ(Value(r.out, "4436"), "3000");
  for (double v : Vector(r.out, ulsym::PremiumVector)) EXPECT_DOUBLE_EQ(v, 3000.0);
  const std::vector<double> paid = Vector(r.out, ulsym::Premiums), death = Vector(r.out, ulsym::DeathBenefit);
  ASSERT_GT(paid.size(), 20u) << r.out;
  // The first year's premium is held within the exempt limit, the last year's is the rest that pays the
  // policy up to its end; every year between pays the typed premium.
  EXPECT_LE(paid.front(), 3000.0);
  EXPECT_LE(paid.back(), 3000.0);
  for (size_t y = 1; y + 1 < paid.size(); ++y) EXPECT_DOUBLE_EQ(paid[y], 3000.0) << "year " << y + 1;
  ASSERT_FALSE(death.empty());
  EXPECT_GE(death[0], 250000.0);
  WithinThePremiums(paid, Vector(r.out, ulsym::CashSurrenderValue));
  // Both the switch and the edit command of the comprehensive proposal open the sheet, captioned with the
  // proposal's creation date.
  const std::string created = Value(r.out, "4394");  // YYYY-MM-DD
  ASSERT_EQ(created.size(), 10u) << r.out;
  const std::string shown = created.substr(5, 2) + "/" + created.substr(8, 2) + "/" + created.substr(0, 4);
  EXPECT_NE(r.out.find("caption=Lumivest Single life Creation Date [" + shown + "]\n"), std::string::npos) << r.out;
  const std::regex sheet("caption=Lumivest Single life [^\n]*\n");
  EXPECT_EQ(std::distance(std::sregex_iterator(r.out.begin(), r.out.end(), sheet), std::sregex_iterator()), 2)
      << r.out;
}

// A date of birth and "Pay To: Age" 100 entered in the express editor, calculated and saved come back unchanged
// when the proposal is opened again: the express editor shows the date of birth chosen and as typed, the pay-to
// age as it was left, and the comprehensive sheet the same date.
TEST_F(ExpressRoad, ABirthDateAndPayToAgeReopenUnchanged) {
  const std::string entered = Script("enter.txt",
                                     "4336 = 2\n"
                                     "post 273 303 0\n"
                                     "set 4313 Tremblay\nset 4312 Julie\nclick 5116\nclick 4310\nkey Ctrl+A\n"
                                     "type 04/15/1978\nkey Tab\n"
                                     "set 4476 0\nset 4438 250000\nclick 4037\nset 4473 0\nset 4436 3000\n"
                                     "ok\ncalculate\nprint 4389\n"
                                     "post 273 24333 0\nset 1196 Reopened\nok\n");
  const ToolResult first = Run("new " + entered);
  ASSERT_EQ(first.status, 0) << Err() << first.out;
  ASSERT_NE(first.out.find("calculated=1\n4389=100\n"), std::string::npos) << Err() << first.out;
  const std::string reopened = Script("reopen.txt",
                                      "post 273 303 0\ncaption\nshow 4308 4310\ntext 4310 4389\nprint 5116 5117\n"
                                      "click 1061\ncaption\ntext 4159\nok\nprint 4310 4389\n");
  const ToolResult r = Run("open 0 " + reopened);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("caption=Lumivest Express\nshow.4308=2\nshow.4310=0\ntext.4310=04/15/1978\ntext.4389=100\n"
                       "5116=1\n5117=0\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("caption=Lumivest Single life "), std::string::npos) << r.out;
  EXPECT_EQ(Value(r.out, "text.4159"), "04/15/1978") << r.out;  // the sheet's participant
  EXPECT_EQ(Value(r.out, "4310"), "1978-04-15") << r.out;
  EXPECT_EQ(Value(r.out, "4389"), "100") << r.out;
}

// A stored express proposal: Edit, "Comprehensive Mode", Cancel on the sheet. With nothing changed the proposal
// stays an express one, as it was; a face amount changed before the switch stands, and the proposal is
// comprehensive from then on.
TEST_F(ExpressRoad, CancellingTheSheetLeavesAnUnchangedProposalAsItWas) {
  const std::string stored = Script("store.txt",
                                    "4336 = 2\n"
                                    "post 273 303 0\n"
                                    "set 4313 Tremblay\nset 4312 Julie\nset 4308 40\n"
                                    "set 4476 0\nset 4438 250000\nclick 4037\nset 4473 0\nset 4436 3000\n"
                                    "ok\ncalculate\npost 273 24333 0\nset 1196 Unchanged\nok\n");
  const ToolResult first = Run("new " + stored);
  ASSERT_EQ(first.status, 0) << Err() << first.out;
  struct Case {
    const char* change;
    const char* mode, *face, *clientForm;
  } cases[] = {{"", "2", "250000", "1"}, {"set 4438 300000\n", "3", "300000", "3"}};
  for (const Case& c : cases) {
    const std::string script = Script("switch.txt", std::string("post 273 303 0\ncaption\n") + c.change +
                                                        "click 1061\ncaption\ncancel\nprint 4336 4438 36109\n");
    const ToolResult r = Run("open 0 " + script);
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_NE(r.out.find("caption=Lumivest Single life "), std::string::npos) << r.out;  // the sheet opened
    EXPECT_EQ(Value(r.out, "4336"), c.mode) << c.change << r.out;
    EXPECT_EQ(Value(r.out, "4438"), c.face) << c.change << r.out;
    EXPECT_EQ(Value(r.out, "36109"), c.clientForm) << c.change << r.out;  // the reports' client form
  }
}

// A face amount of 10^12 and an age of 150 are typed whole, kept as typed and refused with their range messages
// by the OK, which leaves the editor open.
TEST_F(ExpressRoad, AnOverLargeFaceAmountAndAgeAreRefusedWithTheirMessages) {
  struct Case {
    const char* field;
    const char* typed;
    const char* shown;
    const char* message;
  } cases[] = {{"4308", "150", "150", "UL0032 "}, {"4438", "1000000000000", "$1,000,000,000,000", "UL0043 "}};
  for (const Case& c : cases) {
    const std::string field = c.field;
    const std::string script = Script("large.txt", "4336 = 2\npost 273 303 0\nclick 5117\nclick " + field +
                                                       "\nkey Ctrl+A\ntype " + c.typed + "\nkey Tab\nok\ncaption\ntext " +
                                                       field + "\ncancel\n");
    const ToolResult r = Run("new " + script);
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_NE(r.out.find(std::string("caption=Lumivest Express\ntext.") + c.field + "=" + c.shown + "\n"), std::string::npos)
        << r.out;
    EXPECT_NE(Err().find(c.message), std::string::npos) << Err();
  }
}

// The class lists offer the risk classes and take one as a person picks it.
TEST_F(ExpressRoad, TheClassListsOfferTheRiskClasses) {
  const std::string script = Script("class.txt",
                                    "4336 = 2\n4470 = 22\n"
                                    "post 273 303 0\nlines 4072\nset 4072 7\nset 4071 4\ntext 4072 4071\nok\n"
                                    "print 4072 4071\n");
  const ToolResult r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  const char* const classes[] = {"Non-smoker, class 1", "Non-smoker, class 2", "Non-smoker, class 3",
                                 "Smoker, class 4", "Smoker, class 5"};
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(Value(r.out, "lines.4072." + std::to_string(k)), classes[k - 1]);
    EXPECT_EQ(Value(r.out, "data.4072." + std::to_string(k)), std::to_string(k + 2));
  }
  EXPECT_EQ(Value(r.out, "lines.4072.6"), "(none)");
  EXPECT_NE(r.out.find("text.4072=Smoker, class 5\ntext.4071=Non-smoker, class 2\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("4072=7\n4071=4\n"), std::string::npos) << r.out;
}

// Tab goes round every field a person fills in the express editor, the face amount and the premium amount among
// them, in both languages.
TEST_F(ExpressRoad, TabReachesEveryFieldOfTheExpressEditor) {
  std::string lines = "4336 = 2\n4473 = 0\npost 273 303 0\nfocus\n";
  for (int i = 0; i < 60; ++i) lines += "key Tab\nfocus\n";
  lines += "cancel\n";
  const std::string script = Script("tab.txt", lines);
  for (const char* language : {"0", "1"}) {
    const ToolResult r = Run(std::string("new --language ") + language + " " + script);
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    std::vector<int> reached;
    const std::regex focus("focus=(-?[0-9]+)\n");
    for (std::sregex_iterator it(r.out.begin(), r.out.end(), focus), end; it != end; ++it)
      reached.push_back(std::stoi((*it)[1]));
    ASSERT_EQ(reached.size(), 61u) << r.out;
    for (int id : {ulsym::LivesType, ulsym::SaveClientOnExit, ulsym::FirstPersonsFirstName, ulsym::FirstPersonsAge, ulsym::FirstPersonsSex, ulsym::FirstPersonsRiskClass, ulsym::Province, ulsym::MarginalTaxRate, ulsym::PremiumOption, ulsym::PremiumAmount, ulsym::SolveForThePremium, ulsym::PayToAge, ulsym::SumInsuredOption, ulsym::SumInsured, ulsym::WaiverOfAllCosts, ulsym::DeathBenefitOption,
                   ulsym::AutomaticIncreases, ulsym::FundRows, ulsym::TransitAccountInitialRate, ulsym::Value4386, ulsym::IncomeOption, 1, 2, 1061})
      EXPECT_NE(std::find(reached.begin(), reached.end(), id), reached.end()) << language << ": " << id << "\n" << r.out;
    // The round comes back to where it started.
    EXPECT_NE(std::find(reached.begin() + 1, reached.end(), reached[0]), reached.end()) << r.out;
  }
}

// The client editor shows the stored client: her sex, her date of birth in its edit, her class; a click on the
// other sex button changes the proposal's.
TEST_F(ExpressRoad, TheClientEditorShowsTheStoredClient) {
  const std::string script = Script("client.txt",
                                    "4336 = 2\n4020 = 2\n4072 = 5\n5117 = 1\n5116 = 0\n4310 = 1978-04-15\n"
                                    "post 273 3534 0\ncaption\nset 4925 0\nset 4924 1\nshow 4310\ntext 4310 4072\n"
                                    "set 4925 1\nok\nprint 4020\n");
  const ToolResult r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("caption=Client\nshow.4310=0\ntext.4310=04/15/1978\ntext.4072=Non-smoker, class 3\n"),
            std::string::npos)
      << r.out;
  EXPECT_EQ(Value(r.out, "4020"), "1");
}

// Saved without a name, a proposal is stored under its insured's names and its product, and listed so.
TEST_F(ExpressRoad, AnUnnamedProposalIsStoredUnderItsNames) {
  const std::string script = Script("save.txt",
                                    "4313 = \"Tremblay\"\n4312 = \"Julie\"\n"
                                    "post 273 24333 0\ncaption\ntext 1196\nok\nprint 1196\n");
  const ToolResult r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("caption=Save As...\ntext.1196=Tremblay, Julie - Lumivest\n"), std::string::npos) << r.out;
  EXPECT_EQ(Value(r.out, "1196"), "Tremblay, Julie - Lumivest");
  const ToolResult list = Run("list");
  EXPECT_NE(list.out.find("\tTremblay, Julie - Lumivest\n"), std::string::npos) << list.out;
}

// A calculation asks the engine's store for no instance it does not hold: no store message reaches anyone.
TEST_F(ExpressRoad, ACalculationAsksTheStoreForNoMissingInstance) {
  const std::string script = Script("calc.txt", "call ExpressToAdvanced\ncalculate\ncalculate\n");
  const ToolResult r = Run("new " + script);
  ASSERT_EQ(r.status, 0) << Err() << r.out;
  EXPECT_NE(r.out.find("calculated=1\ncalculated=1\n"), std::string::npos) << r.out;
  EXPECT_EQ(Err().find("Invalid SC"), std::string::npos) << Err();
  EXPECT_EQ(Err().find("Debug Message"), std::string::npos) << Err();
}

// "ulprop new" makes a universal-life proposal of its product type, stored with it.
TEST_F(ExpressRoad, ANewProposalCarriesItsProductType) {
  for (const char* type : {"", "--type 12 ", "--type 15 "}) {
    const ToolResult r = Run(std::string("new ") + type + "-e \"print 1197\"");
    ASSERT_EQ(r.status, 0) << Err() << r.out;
    EXPECT_EQ(Value(r.out, "1197"), *type ? std::string(type).substr(7, 2) : "4") << type;
  }
}

}  // namespace
