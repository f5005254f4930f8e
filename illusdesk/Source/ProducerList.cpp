// The producer list for partner programs (an INI file of the session's producers), the start-up step of the
// partner modes, and the browser forms.
#include <memory>
#include <string>

#include "GApplication.h"
#include "allsym.h"
#include "owl/framewin.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"

namespace {


// The keys of a producer's section, in the order they are written, with the producer's field of each.
constexpr std::pair<const char*, int> kProducerKeys[] = {
    {"FirstName", allsym::FirstName}, {"MiddleName", allsym::MiddleName}, {"LastName", allsym::LastName},   {"Title", allsym::Title},
    {"BusinessName", allsym::BusinessName}, {"Address1", allsym::AddressLine1}, {"Address2", allsym::AddressLine2}, {"City", allsym::City},
    {"Province", allsym::Province},  {"PostalCode", allsym::PostalCode}, {"Business", allsym::BusinessPhone},  {"Fax", allsym::Fax},
    {"Cellular", allsym::CellularPhone},  {"Home", allsym::HomePhone},
};

}  // namespace

// Writes the producer count under "AGENTS", then one section per producer, named "1", "2" and so
// on. An empty file name or a missing session gives false with nothing written. Sections already
// in the file are not removed, so a reader should go by the count.
bool GApplication::WriteProducerList(const std::string& file) {
  if (file.empty() || !session) return false;
  DRecSet* producers = session->GetAgents();
  long count = 0;
  // A first pass does the counting because the index is written before the sections. Both passes
  // move the record set's own cursor, and its position is not restored.
  if (producers)
    for (bool more = producers->GoTop(); more && producers->Valid(); more = producers->Skip(1)) ++count;
  bool written = WritePrivateProfileStringA("AGENTS", "index", std::to_string(count).c_str(), file.c_str()) != 0;
  if (!producers) return written;
  const long chosen = controlDocument ? controlDocument->PeekLong(allsym::Setting_30073) : -1;
  long n = 0;
  for (bool more = producers->GoTop(); more && producers->Valid(); more = producers->Skip(1)) {
    const std::string section = std::to_string(++n);
    // The &= does not short-circuit, so a failed write makes the result false while the remaining
    // keys and producers are still attempted.
    written &= WritePrivateProfileStringA(section.c_str(), "Default", producers->GetIndex() == chosen ? "1" : "0",
                                          file.c_str()) != 0;
    for (auto [key, field] : kProducerKeys) {
      std::string value = producers->PeekString(field);
      if (value.size() > allsym::AddressLine1) value.resize(allsym::AddressLine1);
      written &= WritePrivateProfileStringA(section.c_str(), key, value.c_str(), file.c_str()) != 0;
    }
  }
  return written;
}

// Runs the dialog modally and returns its result, which the three commands below ignore. The first
// two share a template and differ only in kind.
int GApplication::RunBrowserForms(const char* name, int kind) {
  auto dialog = std::make_unique<IBrowserFormsDg>(controlDocument, MainWindow, name, kind, ResourceModule());
  return dialog->Execute();
}

void GApplication::CmBrowserForms() { RunBrowserForms("IBROWSER_FORMS", 0); }
void GApplication::CmBrowserMarketing() { RunBrowserForms("IBROWSER_FORMS", 1); }
void GApplication::CmBrowserFunds() { RunBrowserForms("IBROWSER_FORMS_2", 2); }
