// The annuitants stored as clients of the session.
#include <string>

#include "ANDOCUM.h"
#include "DFlatfileRecSet.h"
#include "Dates.h"
#include "allsym.h"
#include "alltc.h"
#include "ansym.h"
#include "antc.h"
#include "sharedforms/GSession.h"
#include "win32.h"

namespace {

// An annuitant's fields and the message shown when the client exists already.
struct Annuitant {
  // All five members are ids, not values: the first four name document fields and exists names the
  // text shown through ControlText, so one lambda can serve both annuitants.
  int first, last, sex, birth, exists;
};
constexpr Annuitant kPrime = {ansym::PrimeFirstName, ansym::PrimeLastName, ansym::PrimeSex, ansym::PrimeBirthDate,
                              allsym::ClientAlreadyExists};
constexpr Annuitant kJoint = {ansym::JointFirstName, ansym::JointLastName, ansym::JointSex, ansym::JointBirthDate,
                              allsym::JointClientAlreadyExists};

// The client table's sex code of an annuitant's (the annuity line counts 1 female, the client table 1 male).
int ClientSex(int annuitySex) {
  // Any code other than Female, an unset one included, comes out as Male.
  return annuitySex == antc::ANSEXES::Female ? alltc::SEXCODES::Female : alltc::SEXCODES::Male;
}

}  // namespace

bool GANDocument::SaveClientInformation() {
  // Having no session or no request to save counts as success, so the caller gets true.
  if (!m_pSession || !PeekInt(allsym::SaveClientOnExit)) return true;
  // The request is cleared before anything is stored, so a second call does not add the same
  // clients again, even when this one fails.
  PokeInt(allsym::SaveClientOnExit, 0);
  const bool french = m_pSession->GetLanguage() != 0;
  bool ok = true;
  auto store = [&](const Annuitant& who) -> long {
    const std::string first = PeekString(who.first), last = PeekString(who.last);
    const long birth = PeekJulian(who.birth);
    const int sex = ClientSex(PeekInt(who.sex));
    // Only a named annuitant born on a real day not after today makes a client.
    if (first.empty() || last.empty() || birth == TJulian::NoDate || birth > GetSystemJulian()) {
      // The same message covers an empty name, a missing birth date and a birth date in the
      // future.
      const std::string text = french ? "Le client " + first + " " + last + " n'est pas enregistré : son nom ou sa date de naissance manque."
                                      : "The client " + first + " " + last + " is not saved: a name or the date of birth is missing.";
      ::MessageBoxA(nullptr, text.c_str(), "", MB_OK);
      ok = false;
      return -1;
    }
    // The search needs the client table's sex code, hence the conversion above. A match is
    // reported but is not a failure: ok stays true, and -1 says that no new record was made.
    if (m_pSession->DoesClientExist(last.c_str(), first.c_str(), sex, birth) >= 0) {
      ::MessageBoxA(nullptr, ControlText(who.exists).c_str(), "", MB_OK);
      return -1;
    }
    DRecSet* clients = m_pSession->GetClients();
    auto* flat = dynamic_cast<DFlatfileRecSet*>(clients);
    // The chain stops at the first step that fails. Append comes first so that the pokes go to the
    // new record, and a flat file set also needs FileFlush after Flush.
    const bool stored = clients->Append() && clients->PokeString(allsym::FirstName_29001, first.c_str()) &&
                        clients->PokeString(allsym::LastName_29002, last.c_str()) && clients->PokeInt(allsym::Sex, sex) &&
                        clients->PokeJulian(allsym::BirthDate, birth) && clients->Flush() && (!flat || flat->FileFlush());
    if (!stored) {
      const std::string text = french ? "Le client " + first + " " + last + " n'a pas pu être enregistré."
                                      : "The client " + first + " " + last + " could not be saved.";
      ::MessageBoxA(nullptr, text.c_str(), "", MB_OK);
      ok = false;
      return -1;
    }
    // The set still stands on the appended record, so this index identifies the new client for
    // AddClientsToGroup.
    return clients->GetIndex();
  };
  const long prime = store(kPrime);
  const long joint = PeekInt(ansym::Joint) ? store(kJoint) : -1;
  // This runs even when one or both are -1, which stands for an annuitant who was not stored.
  m_pSession->AddClientsToGroup(prime, joint);
  return ok;
}
