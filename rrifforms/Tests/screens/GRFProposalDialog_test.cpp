// The client page offscreen: a stored client chosen in the client list becomes the owner, who is then no new
// client to register.
#include <gtest/gtest.h>

#include "DDialogContext.h"
#include "DRecSet.h"
#include "RFScreens.h"
#include "allsym.h"
#include "rfsym.h"

// Stores one client, opens the client page and makes two choices in turn: a number 1000 above the
// stored client's, then the client's own. After each it compares the owner's name and the
// new-client flag in the document. The unknown number goes first, while the owner is not yet
// filled in and the flag is still 1.
TEST_F(RFScreens, AChosenClientBecomesTheOwnerAndIsNoNewClient) {
  MakeView();
  DRecSet* clients = Session()->GetClients();
  ASSERT_TRUE(clients->Append());
  clients->PokeString(allsym::FirstName_29001, "Odile");
  clients->PokeString(allsym::LastName_29002, "Lachance");
  clients->PokeInt(allsym::Sex, 2);
  clients->PokeJulian(allsym::BirthDate, TJulian(Date(1961, 4, 12)));
  ASSERT_TRUE(clients->Flush());
  // Read while the new client is still the current record.
  const long id = clients->GetIndex();
  auto page = MakePage<GRFProposalDialog>("RRIF_ClientInformation");
  page->PokeInt(rfsym::NewClient, 1);
  for (const long chosen : {id + 1000, id}) {
    page->PokeLong(rfsym::ClientChosen, chosen);
    DContext bound(doc, rfsym::ClientChosen);
    DDialogContext context(page.get(), GetDlgItem(page->HWindow, rfsym::ClientChosen), bound, 0);
    page->ControlChange(context);
    const bool found = chosen == id;
    // Both checks turn on found: the unknown number must leave the flag at 1.
    EXPECT_EQ(doc->PeekString(rfsym::OwnersLastName) == "Lachance", found) << chosen;
    EXPECT_EQ(doc->PeekInt(rfsym::NewClient), found ? 0 : 1) << chosen;
  }
  EXPECT_EQ(doc->PeekString(rfsym::OwnersFirstName), "Odile");
  EXPECT_EQ(doc->PeekString(allsym::ClientName), "Odile Lachance");
  EXPECT_EQ(doc->PeekInt(rfsym::OwnersSex), 2);
  EXPECT_EQ(doc->PeekJulian(rfsym::OwnersBirthDate), TJulian(Date(1961, 4, 12)));
  // The age is not among the client's stored fields above; it depends on the birth date and the
  // day it is reckoned to.
  EXPECT_EQ(doc->PeekInt(rfsym::OwnersAge), 64);
  page->Destroy();
}
