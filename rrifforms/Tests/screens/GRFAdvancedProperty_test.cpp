// The sheet's closing gate registers the owner as a client when "Save Client on exit" is checked: once, in a
// group of its own; an existing client is only reported; an owner that cannot be a client is reported, stores
// nothing, and never keeps the sheet open.
#include <gtest/gtest.h>

#include "DRecSet.h"
#include "RFScreens.h"
#include "allsym.h"
#include "rfsym.h"

namespace {

class Registration : public RFScreens {
 protected:
  void SetUp() override {
    MakeView();
    sheet = std::make_unique<GRFAdvancedProperty>(main, "RRIF_Property", doc, &view->GetRFValidator());
  }
  void Owner(std::string last, std::string first, LONG birth, int sex = 2) {
    doc->PokeString(rfsym::OwnersLastName, last);
    doc->PokeString(rfsym::OwnersFirstName, first);
    doc->PokeJulian(rfsym::OwnersBirthDate, TJulian(birth));
    doc->PokeInt(rfsym::OwnersSex, sex);
    doc->PokeInt(rfsym::NewClient, 1);
  }
  long Client(const char* last, const char* first, int sex, LONG birth) {
    return Session()->DoesClientExist(last, first, sex, birth);
  }
  int ClientCount() {
    DRecSet* clients = Session()->GetClients();
    int n = 0;
    for (bool more = clients->GoTop(); more && clients->Valid(); more = clients->Skip(1)) ++n;
    return n;
  }
  std::unique_ptr<GRFAdvancedProperty> sheet;
};

}  // namespace

TEST_F(Registration, ANewOwnerBecomesAClientOfItsOwnGroupOnceAndIsThenReported) {
  const LONG birth = Date(1961, 4, 12);
  Owner("Lachance", "Odile", birth);
  const int before = ClientCount();
  EXPECT_TRUE(sheet->CanClose());
  const long id = Client("Lachance", "Odile", 2, birth);
  ASSERT_GE(id, 0);
  EXPECT_EQ(ClientCount(), before + 1);
  EXPECT_EQ(Session()->GetClientGroup(id), std::vector<long>{id});
  EXPECT_EQ(doc->PeekInt(rfsym::NewClient), 0);
  EXPECT_TRUE(Boxes().empty());

  // The flag cleared: closing again asks nothing; set again, the same owner is only reported.
  EXPECT_TRUE(sheet->CanClose());
  EXPECT_TRUE(Boxes().empty());
  doc->PokeInt(rfsym::NewClient, 1);
  EXPECT_TRUE(sheet->CanClose());
  ASSERT_EQ(Boxes().size(), 1u);
  EXPECT_EQ(Boxes()[0].text, "Client Already Exists");
  EXPECT_EQ(Boxes()[0].caption, "Warning - ");
  EXPECT_EQ(ClientCount(), before + 1);
}

TEST_F(Registration, AnOwnerThatCannotBeAClientIsReportedAndTheSheetStillCloses) {
  const std::string longName(41, 'x');
  const struct {
    std::string last, first;
    LONG birth;
  } cases[] = {{"", "Odile", Date(1961, 4, 12)},
               {"Lachance", "", Date(1961, 4, 12)},
               {longName, "Odile", Date(1961, 4, 12)},
               {"Lachance", longName, Date(1961, 4, 12)},
               {"Lachance", "Odile", static_cast<LONG>(TJulian::NoDate)},
               {"Lachance", "Odile", Date(2026, 3, 17)}};
  const int before = ClientCount();
  for (const auto& c : cases) {
    pln::HeadlessBoxes().Clear();
    Owner(c.last, c.first, c.birth);
    EXPECT_FALSE(sheet->RegisterClient()) << c.last << "/" << c.first;
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(ClientCount(), before);
    Owner(c.last, c.first, c.birth);
    EXPECT_TRUE(sheet->CanClose());
    EXPECT_EQ(doc->PeekInt(rfsym::NewClient), 0);
  }
  // A name of the table's full width is taken.
  Owner(std::string(40, 'y'), "Odile", Date(1961, 4, 12), 1);
  EXPECT_TRUE(sheet->RegisterClient());
  EXPECT_GE(Client(std::string(40, 'y').c_str(), "Odile", 1, Date(1961, 4, 12)), 0);
}

namespace {

class Amounts : public Registration {
 protected:
  void Proposal(int product, int quotation, double invested, double left) {
    doc->PokeInt(rfsym::Product, product);
    doc->PokeInt(rfsym::Quotation, quotation);
    doc->PokeDouble(rfsym::AmountInvested, invested);
    doc->PokeDouble(rfsym::AmountNotAllocated, left);
    pln::HeadlessBoxes().Clear();
  }
};

}  // namespace

// The amounts are told together in one box (OK), closed by " Please review."; a deposit under the minimum is
// asked first (Yes keeps the sheet open for review, No goes on).
TEST_F(Amounts, TheProposalsAmountsAreCheckedWithTheirMessages) {
  const struct {
    int product, quotation;
    double invested, left;
    bool closes;
    const char* shown;
  } cases[] = {
      {3, 0, 0.0, 0.0, false, "A(n) Investment Amount must be entered.\n Please review."},
      {3, 0, 50000.0, 0.01, false, "The total Amount Invested is not fully allocated to the funds.\n Please review."},
      {3, 0, 50000.0, -0.01, false, "Fund Amounts entered exceed total Amount Invested\n Please review."},
      {3, 1, 1000000.0, 0.0, false, "For amount of $1 Million and more, Please contact Tallmere for rates.\n Please review."},
      {3, 1, 999999.99, 0.0, true, nullptr},
      {1, 0, 10000.0, 0.0, true, nullptr},
  };
  for (const auto& c : cases) {
    Proposal(c.product, c.quotation, c.invested, c.left);
    EXPECT_EQ(sheet->CheckProposal(), c.closes) << c.invested << " " << c.left;
    ASSERT_EQ(Boxes().size(), c.shown ? 1u : 0u) << c.invested << " " << c.left;
    if (c.shown) {
      EXPECT_EQ(Boxes()[0].text, c.shown);
      EXPECT_EQ(Boxes()[0].style & 0xF, static_cast<UINT>(MB_OK));
    }
  }
  // A term RRIF under the minimum deposit: asked with Yes and No.
  for (const int answer : {IDYES, IDNO}) {
    Proposal(1, 0, 9999.99, 0.0);
    pln::HeadlessBoxes().Script({answer});
    EXPECT_EQ(sheet->CheckProposal(), answer == IDNO);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Minimum " + doc->PeekString(rfsym::Product) + " deposit is $10000.00.\nDo you wish to review?");
    EXPECT_EQ(Boxes()[0].style & 0xF, static_cast<UINT>(MB_YESNO));
  }
}
