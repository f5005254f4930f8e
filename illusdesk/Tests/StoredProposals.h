// Proposals of each product line stored in a session, as the desktop's tests start from them.
#pragma once

#include <gtest/gtest.h>

#include "ANDOCUM.h"
#include "Dates.h"
#include "LFDOCUM.h"
#include "RFDOCUM.h"
#include "ULDOCUM.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "lfsym.h"
#include "rfsym.h"
#include "sharedforms/GSession.h"
#include "ulsym.h"

// These helpers return a value, so they can use only the EXPECT macros: GoogleTest's ASSERT macros
// need a void function. A failed create or save is therefore recorded, but the helper carries on
// and still returns an id.
inline long StoredUL(GSession* session, int type) {
  GULDocument doc(nullptr, session);
  EXPECT_TRUE(doc.CreateProposalRec());
  doc.PokeInt(allsym::ProductType, type);
  DRecSet* p = doc.GetUL()->GetIndivs();
  // The insured's fields are set between Append and Flush, and the flush comes before the
  // document's Save. A field added for this person belongs inside that stretch.
  p->Append();
  p->PokeInt(ulsym::BaseInsured, 1);
  p->PokeInt(ulsym::PrimaryOwner, 1);
  p->PokeInt(ulsym::IndividualType, 1);
  p->PokeString(ulsym::FirstName, "Julie");
  p->PokeString(ulsym::LastName, "Tremblay");
  p->PokeInt(ulsym::Sex, 1);
  p->PokeInt(ulsym::RiskClass, 5);
  // The age of 40 is counted at the proposal's own effective date, which the helper does not set
  // but reads after CreateProposalRec. StoredLF counts its age of 46 from the system date instead.
  p->PokeJulian(ulsym::BirthDate, TJulian(CalcBirthdayNearestAge(40, static_cast<LONG>(doc.PeekJulian(ulsym::EffectiveDate)))));
  p->Flush();
  doc.PokeString(allsym::ProposalName, "Julie Tremblay");
  doc.PokeLong(allsym::ChosenReports, 1);  // the universal-life report
  EXPECT_TRUE(doc.Save());
  return doc.GetUL()->GetId();
}

// A term RRIF of 100,000 in one five-year fund, paying its minimum monthly from January 15 of next year.
inline long StoredRF(GSession* session) {
  GRFDocument doc(nullptr, session);
  EXPECT_TRUE(doc.CreateProposalRec());
  doc.PokeString(rfsym::OwnersLastName, "Tremblay");
  doc.PokeString(rfsym::OwnersFirstName, "Marc");
  doc.PokeString(allsym::ClientName, "Marc Tremblay");
  doc.PokeJulian(rfsym::OwnersBirthDate, TJulian(DateToJulian(15, 3, 1955)));
  doc.PokeInt(rfsym::Product, 1);
  doc.PokeDouble(rfsym::AmountInvested, 100000.0);
  GRFRec* rec = doc.GetRF();
  DRecSet* funds = rec->GetFunds();
  funds->Append();
  funds->PokeInt(rfsym::TypeOfFund, 1);
  // The only fund holds the whole AmountInvested. Change the two amounts together, or the fund no
  // longer adds up to the investment.
  funds->PokeDouble(rfsym::FundAmount, 100000.0);
  funds->PokeInt(rfsym::InitialTermKind, 1);
  funds->PokeInt(rfsym::InitialTermInYears, 5);
  funds->PokeInt(rfsym::RenewalTermKind, 1);
  funds->PokeInt(rfsym::RenewalTermInYears, 5);
  funds->PokeDouble(rfsym::InitialRate, 0.04);
  funds->PokeDouble(rfsym::SubsequentRate, 0.04);
  funds->Flush();
  DRecSet* incomes = rec->GetIncomeDetails();
  incomes->Append();
  const LONG start = static_cast<LONG>(doc.PeekJulian(rfsym::ZiruruvitionDate));
  // Next year is counted from the document's ZiruruvitionDate, not from the clock: any date in
  // 2026 gives 15 January 2027. The first payment thus falls at least 15 days after that date,
  // even when it is 31 December.
  incomes->PokeJulian(rfsym::FirstPaymentDate, TJulian(DateToJulian(15, 1, GetYearFromJulian(start) + 1)));
  incomes->PokeInt(rfsym::PaymentFrequency, 0);
  incomes->PokeInt(rfsym::IncomeType, 1);
  incomes->PokeInt(rfsym::WithdrawalOrder, 1);
  incomes->Flush();
  // The record is saved once its fund and income rows are flushed. The proposal's name is set only
  // afterwards, so it relies on the document's Save below.
  rec->SaveProposalRec();
  doc.PokeString(allsym::ProposalName, "Marc Tremblay");
  EXPECT_TRUE(doc.Save());
  return rec->GetId();
}

// A term-series proposal (plan 109) of 250,000 on one insured owner of 46.
inline long StoredLF(GSession* session) {
  GLFDocument doc(nullptr, session);
  EXPECT_TRUE(doc.CreateProposalRec(7));
  doc.PokeInt(allsym::ProductType, 7);
  doc.PokeDouble(lfsym::BasicSumInsured, 250000.0);
  DRecSet* p = doc.GetLF()->GetIndivs();
  p->Append();
  p->PokeInt(lfsym::BaseInsured, 1);
  p->PokeInt(lfsym::PrimaryOwner, 1);
  p->PokeInt(lfsym::ClientKind, 1);
  p->PokeString(lfsym::FirstName, "Marc");
  p->PokeString(lfsym::LastName, "Tremblay");
  p->PokeJulian(lfsym::DateOfBirth, TJulian(CalcBirthdayNearestAge(46, GetSystemJulian())));
  p->PokeInt(lfsym::Sex, 1);
  p->PokeInt(lfsym::Class, 4);
  p->Flush();
  doc.PokeString(allsym::ProposalName, "Marc Tremblay");
  EXPECT_TRUE(doc.Save());
  return doc.GetLF()->GetId();
}

// A premium of 100,000 for a woman born on 15 June 1961, her monthly income solved for, named as the desktop lists it.
inline long StoredAN(GSession* session, int product, const std::string& named = std::string()) {
  // The caller's product number is used both to create the record and as its ProductType, so the
  // two cannot differ.
  GANDocument doc(nullptr, session);
  EXPECT_TRUE(doc.CreateProposalRec(product));
  doc.PokeInt(allsym::ProductType, product);
  doc.PokeJulian(ansym::PrimeBirthDate, TJulian(DateToJulian(15, 6, 1961)));
  doc.PokeInt(ansym::Frequency, antc::ANFREQUENCIES::Monthly);
  doc.PokeDouble(ansym::PremiumAmt, 100000.0);
  doc.PokeInt(ansym::PremiumAmtType, antc::ANAMOUNTKINDS::Entered);
  doc.PokeInt(ansym::AnnuityAmtKind, antc::ANAMOUNTKINDS::SolveFor);
  doc.GetAN()->SaveNonStructuredSet();  // the income, as the sheet's OK keeps it
  // Without a name, product 9 is stored as "Annuity 9". Two proposals of one product would then
  // share a name, so a test that tells them apart by name has to pass its own. An empty name
  // counts as none.
  const std::string name = named.empty() ? "Annuity " + std::to_string(product) : named;
  doc.PokeString(allsym::ProposalName, name.c_str());
  EXPECT_TRUE(doc.Save());
  return doc.GetAN()->GetId();
}
