// The reference number and the external reference number of a proposal.
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "ANDOCUM.h"
#include "Dates.h"
#include "allsym.h"
#include "ansym.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"

namespace {

// The twenty letters are the digits of the sequence as printed. Six of them give 20^6 = 64,000,000
// values, more than the largest digit string built below, 36699999, which is why six characters
// are enough for a sequence.
constexpr const char* kDecimal = "0123456789";
constexpr const char* kLetters = "ABCDEFGHIJKLMNOPQRST";
constexpr size_t kPrefix = 7;  // "%06lu-"

// Producer 1234 gives "001234-". The sequence starts right after the dash, at kPrefix, and both
// functions that cut a reference rely on that.
std::string Prefix(long producer) {
  char text[24];
  std::snprintf(text, sizeof text, "%06lu-", static_cast<unsigned long>(producer));
  return text;
}

// The sequences this process handed out, by data folder: a proposal made but not yet stored holds one too.
std::set<std::string>& Issued(const GSession* session) {
  static std::map<std::string, std::set<std::string>> issued;
  return issued[session ? session->GetDataPath() : std::string()];
}

}  // namespace

std::string GANDocument::GenerateProposalSequenceNumber() {
  const long today = GetSystemJulian();
  long day = today - DateToJulian(1, 1, GetYearFromJulian(today)) + 1;
  long seconds = GTool::GetCurrentDaySeconds();
  // A copy, so the stored references added below stay local and the process's own set grows only
  // by the number finally returned.
  std::set<std::string> taken = Issued(m_pSession);
  if (m_pSession) {
    DRecSet* list = m_pSession->GetProposals();
    // The list is shared with the session, so its current row is put back after the scan.
    const long keep = list->GetIndex();
    list->Rewind();
    while (list->Skip(1)) {
      const std::string ref = list->PeekString(allsym::ReferenceNumber);
      // References with nothing after the dash are skipped, which also keeps substr within the
      // string.
      if (ref.size() > kPrefix) taken.insert(ref.substr(kPrefix));
    }
    list->Goto(keep);
  }
  // The format holds the seconds in five digits: past them the next day's numbers are taken.
  for (;;) {
    char digits[32];
    // Fixed widths keep day and seconds apart: day 45 at 3661 seconds gives "04503661".
    std::snprintf(digits, sizeof digits, "%03ld%05ld", day, seconds);
    const std::string sequence = GTool::ConvertValue(digits, kDecimal, kLetters);
    if (!taken.count(sequence)) {
      Issued(m_pSession).insert(sequence);
      return sequence;
    }
    if (++seconds > 99999) {
      seconds = 0;
      day = day % 366 + 1;
    }
  }
}

void GANDocument::CreateReferenceNumber() {
  const std::string ref = Prefix(PeekLong(ansym::ProducerNumberProposal)) + GenerateProposalSequenceNumber();
  PokeString(ansym::ReferenceNumber, ref.c_str());
  SetRateMacCode();
  ClearExternalRefNo();
}

// Only the producer part is rewritten; the sequence stays, so the proposal keeps its identity. A
// reference too short to hold a sequence becomes the bare prefix.
void GANDocument::UpdateReferenceNumber() {
  const std::string old = PeekString(ansym::ReferenceNumber);
  const std::string sequence = old.size() > kPrefix ? old.substr(kPrefix, 6) : std::string();
  PokeString(ansym::ReferenceNumber, (Prefix(PeekLong(ansym::ProducerNumberProposal)) + sequence).c_str());
  SetRateMacCode();
}

void GANDocument::ClearExternalRefNo() {
  PokeString(ansym::ExternalReferenceNumber, (Prefix(PeekLong(ansym::ProducerNumberProposal)) + "0000000").c_str());
}

bool GANDocument::SetExternalRefNo() {
  GANRec* rec = GetAN();
  const long counter = rec ? rec->IncrementAgentRefNo() : -1;
  // A missing record also ends here, so rec is valid below. With producer 1234, digit 1 and
  // counter 57 the text is "001234-1000057".
  if (counter < 0) return false;
  char text[48];
  std::snprintf(text, sizeof text, "%06ld-%1d%06ld", PeekLong(ansym::ProducerNumberProposal),
                rec->GetAgentRec()->PeekInt(allsym::ReferenceDigit), counter);
  PokeString(ansym::ExternalReferenceNumber, text);
  return true;
}
