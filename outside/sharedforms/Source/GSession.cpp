/*
 * Keeps the proposals, producers, clients and client groups of one data folder in flat-file tables
 * and moves records between them and the caller's copies. A proposal lies in two tables: a list
 * entry, whose symFamilyRecId leads to a record in the table of its family, and that record, which
 * holds the person record packed into one field. Saving or deleting a proposal and storing a
 * producer run inside a Change, which rereads tables when the outermost one begins and again when
 * it fails. The record sets are shared by the methods, and lookups move their current record, so a
 * position does not outlast a call that searches the same set.
 */
#include "sharedforms/GSession.h"

#include "FileNames.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DFlatFileFactory.h"
#include "DSymTable.h"
#include "DumpXML.h"
#include "Flatfile2.h"
#include "Log.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GProposalRec.h"
#include "win32.h"
#include "win32/files.h"

namespace {

constexpr const char* kSource = "Source\\GSession";

// Callers pass their own __LINE__, so the log header points at the place that failed and not at
// this helper. The text goes in as an argument of "%s", so a percent sign in a file path is
// printed and not taken as a format.
void Note(int line, const std::string& text) {
  CLog::PrintHeader(kSource, line);
  CLog::Printf("%s\n", text.c_str());
}

// The casts to unsigned char are needed because isspace is undefined for negative values, which
// accented letters have where char is signed. Text of blanks alone gives an empty string: first
// reaches last and the second loop does not run.
std::string Trimmed(const std::string& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

// Blanks at the ends and letter case do not count, so " ab12 " equals "AB12". The sizes are
// compared first because std::equal reads as many characters of y as x has. Folding goes byte by
// byte in the current C locale, which decides whether accented capitals match their small letters.
bool SameText(const std::string& a, const std::string& b) {
  const std::string x = Trimmed(a), y = Trimmed(b);
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](char p, char q) {
           return std::tolower(static_cast<unsigned char>(p)) == std::tolower(static_cast<unsigned char>(q));
         });
}

// The fields of the list's table that the record answers take the record's values (the family record id
// excepted).
void CopyListFields(DRecSet& list, DDataManager& from) {
  DSymTable* table = list.GetSymTable();
  if (!table) return;
  for (int i = 0; i < table->GetCount(); ++i) {
    DSym* sym = table->GetAt(i);
    // The record may answer this id too, but its value must not reach the list: WriteProposal
    // pokes the id of the family record it really used after this copy. Fields the record does not
    // answer keep what the list entry had.
    if (!sym || sym->GetId() == GSession::symFamilyRecId) continue;
    DDataManager* holder = nullptr;
    DDataObject* field = list.GetAt(sym->GetPosition());
    if (field && from.DeepLookup(sym->GetId(), holder)) from.Request(sym->GetId(), *field);
  }
}

// Seventeen answers, 6080 to 6096, numbered in the same order in a client record from 30130 on.
// Answer 6085 is therefore client field 30130 + 6085 - 6080 = 30135, and the last one, 6096, is
// 30146. Changing one bound shifts or cuts the copies in both directions.
constexpr int kAnswerFirst = 6080, kAnswerLast = 6096, kClientAnswerFirst = 30130;

// The person record of a proposal as it was stored: an image written before fields were added at the end of
// its table reads the fields it holds, the later ones keep their new values; an image that stops inside a field
// or runs past the last one does not read.
class StoredPerson : public DRec {
 public:
  using DRec::DRec;
  bool Read(DDataObject& image) { return ReadImageOrKeep(image, true, true); }
};
// Producer counters: a stored counter never goes back.
constexpr int kCounters[] = {1414, 1415};

}  // namespace

GSession::GSession(const char* dataPath, GSessionInfo* info, DFlatFileFactory2* factory)
    : DFlatfileSession(dataPath, factory ? factory : new DFlatFileFactory2),
      m_pInfo(info),
      m_pFactory(GetFactory()),
      m_Profiles(LoadSymTable("SHINVPRO"), nullptr),
      m_Portfolio(LoadSymTable("SHPORTFO"), nullptr) {
  // m_dataPath ends with a separator because table and export names are appended to it directly.
  // m_hostFolder is the same folder as the host system names it, without the file name:
  // "/data/SHPROPKS.db" gives "/data", "/SHPROPKS.db" gives "/", and a bare file name gives ".".
  // It must be ready before the first Change, which is built on it.
  m_dataPath = GetPath();
  if (!m_dataPath.empty() && m_dataPath.back() != '/' && m_dataPath.back() != '\\') m_dataPath += '/';
  m_hostFolder = pln::HostPath((m_dataPath + "SHPROPKS.db").c_str());
  const size_t slash = m_hostFolder.find_last_of('/');
  m_hostFolder = slash == std::string::npos ? "." : slash == 0 ? "/" : m_hostFolder.substr(0, slash);
  // The tables are read under the folder's lock, so that none is read in the middle of another's change.
  Change reading(*this);
  // The sets are still null when the Change above is built, and its Reread passes over null sets.
  // Family tables are not opened here; FamilySet opens each when it is first asked for.
  m_pProposals = Open("SHPROPKS");
  m_pAgents = Open("SHAGENT");
  m_pClients = Open("SHCLIENT");
  m_pGroups = Open("SHCLGRP");
  m_pReports = Open("SHREPORT");
  m_pColumns = Open("SHCOLUMN");
  m_pColumnSets = Open("SHCOLSET");
  reading.Commit();
}

// ---- Changes of the tables

GSession::Change::Change(GSession& session)
    : m_session(session), m_change(session.m_hostFolder), m_outermost(session.m_changeDepth == 0) {
  // A change that could not begin leaves the depth as it was, and the destructor and Commit return
  // early on the same test, so the count stays balanced. Callers that write must ask Ok() before
  // they touch a record.
  if (!m_change.Ok()) {
    session.Failed(m_change.Error());
    return;
  }
  ++session.m_changeDepth;
  // Only the outermost change clears the last error and rereads. An inner one must leave the sets
  // alone, since a reread can rewind them while the outer change is standing on a record or holds
  // values not yet stored.
  if (m_outermost) {
    session.m_lastError = 0;
    session.Reread(false);
  }
}

// Runs its steps only for a change left without Commit, for instance by an early return in
// WriteProposal. An inner change just lowers the depth; the outermost records an error, if none is
// noted yet, and rereads with drop so that memory does not keep values of the abandoned change.
GSession::Change::~Change() {
  if (!m_change.Ok() || m_committed) return;
  --m_session.m_changeDepth;
  if (!m_outermost) return;
  if (!m_session.m_lastError) m_session.Failed(pln::LastTableError());
  m_session.Reread(true);
}

bool GSession::Change::Commit() {
  if (!m_change.Ok() || m_committed) return false;
  // Set before the outcome is known, so that the destructor does not lower the depth a second time
  // when the commit fails. The failure path below does the destructor's rereading itself.
  m_committed = true;
  --m_session.m_changeDepth;
  if (m_change.Commit()) return true;
  m_session.Failed(m_change.Error());
  if (m_outermost) m_session.Reread(true);
  return false;
}

// The flag reaches Reload only for the proposal list, the producers and the families, the tables
// written inside a Change here; the other five get false. A set is rewound only when its store's
// generation moved, so a reread that finds nothing new keeps the current record.
void GSession::Reread(bool always) {
  auto reread = [&](DFlatfileRecSet* set, bool drop) {
    auto* store = set ? dynamic_cast<Flatfile2*>(set->GetStore()) : nullptr;
    if (!store) return;
    const unsigned long before = store->Generation();
    store->Reload(drop);
    if (store->Generation() != before) set->Rewind();
  };
  for (DFlatfileRecSet* set : {m_pClients.get(), m_pGroups.get(), m_pReports.get(), m_pColumns.get(),
                               m_pColumnSets.get()})
    reread(set, false);
  reread(m_pProposals.get(), always);
  reread(m_pAgents.get(), always);
  for (auto& family : m_families) reread(family.second.get(), always);
}

// Zero in m_lastError means no failure, so a failure that comes without a code is kept as EIO;
// otherwise StoreFailure would answer with an empty text.
void GSession::Failed(int error) { m_lastError = error ? error : EIO; }

std::string GSession::StoreFailure() const {
  const bool french = m_pInfo && m_pInfo->IsFrench();
  switch (m_lastError) {
    case 0: return std::string();
    // The French texts are single-byte, with accents as hex escapes. A literal is split after \xe9
    // where the next letter is itself a hex digit, as in "\xe9" "es": unsplit, the compiler would
    // read the e as part of the escape. Before the m of "syst\xe8me" no split is needed.
    case ENOSPC:
    case EDQUOT:
      return french ? "le disque du dossier de donn\xe9" "es est plein" : "the disk of the data folder is full";
    case EROFS:
      return french ? "le dossier de donn\xe9" "es est en lecture seule" : "the data folder is read-only";
    case EACCES:
    case EPERM:
      return french ? "l'\xe9" "criture dans le dossier de donn\xe9" "es n'est pas permise"
                    : "writing in the data folder is not permitted";
    case ETIMEDOUT:
      return french ? "un autre programme enregistre dans le dossier de donn\xe9" "es depuis trop longtemps; r\xe9" "essayez"
                    : "another program has been saving in the data folder for too long; try again";
    default:
      return (french ? "erreur du syst\xe8me : " : "system error: ") + std::string(std::strerror(m_lastError));
  }
}

// Rereads only outside a change and only when the list's file changed on disk; the empty Change
// does the work through its constructor. A reread can rewind the list, so a caller that was
// standing on a proposal must go to it again.
DRecSet* GSession::GetProposals() {
  auto* store = m_pProposals ? dynamic_cast<Flatfile2*>(m_pProposals->GetStore()) : nullptr;
  if (m_changeDepth == 0 && store && store->ChangedOnDisk()) {
    Change reading(*this);
    reading.Commit();
  }
  return m_pProposals.get();
}

// The sets go in the reverse of the order in which the constructor opened them, after the
// families, which were opened later on demand.
GSession::~GSession() {
  m_families.clear();
  m_pColumnSets.reset();
  m_pColumns.reset();
  m_pReports.reset();
  m_pGroups.reset();
  m_pClients.reset();
  m_pAgents.reset();
  m_pProposals.reset();
}

std::unique_ptr<DFlatfileRecSet> GSession::Open(const char* table) {
  auto set = std::make_unique<DFlatfileRecSet>(LoadSymTable(table), nullptr, m_pFactory, m_dataPath.c_str(), table);
  set->Rewind();
  return set;
}

DRecSet* GSession::OpenTable(const char* table, DDataManager* owner) {
  return DFlatfileSession::OpenTable(table, owner);
}

// ---- Proposals

const char* GSession::FamilyTable(int productType) {
  // Types not named here, zero included, fall to LFPROP, so the result is never null. LineTable
  // differs: an unknown line symbol gives null, which FamilySet passes on as "no set".
  switch (productType) {
    case 4: case 12: case 15: return "ULPROP";
    case 8: case 9: case 10: case 11: return "ANPROP";
    case 13: return "RFPROP";
    default: return "LFPROP";
  }
}

const char* GSession::LineTable(int lineSymbol) {
  switch (lineSymbol) {
    case LineUL: return "ULPROP";
    case LineLF: return "LFPROP";
    case LineAN: return "ANPROP";
    case LineRF: return "RFPROP";
    default: return nullptr;
  }
}

// A family's table is opened at the first request and kept until the session ends. The pointer
// returned stays good that long, because the map holds the set through a unique_ptr.
DFlatfileRecSet* GSession::FamilySet(const char* table) {
  if (!table) return nullptr;
  auto found = m_families.find(table);
  if (found != m_families.end()) return found->second.get();
  DFlatfileRecSet* set = m_families.emplace(table, Open(table)).first->second.get();
  return set;
}

DRecSet* GSession::GetFamilySet(int productType) { return FamilySet(FamilyTable(productType)); }
DRecSet* GSession::GetFamilySetForLine(int lineSymbol) { return FamilySet(LineTable(lineSymbol)); }

// Id -1 marks a proposal that is not stored; WriteProposal then appends a family record and a list
// entry instead of looking for existing ones.
int GSession::NewProposal(GProposalRec* rec, DRecSet* /*list*/) {
  if (!rec) return 0;
  rec->Clear();
  rec->SetId(-1);
  rec->SetSession(this);
  return 1;
}

int GSession::ReadProposal(long id, GProposalRec* rec, DRecSet* list, int lineSymbol) {
  if (!rec || !list || id < 0) return 0;
  // Building the change rereads the tables, so saves of other processes are seen; it is committed
  // at once because nothing is written. Goto has to come after it, since the reread may rewind the
  // list. If the change cannot begin, the read goes on with the tables as they are in memory.
  Change reading(*this);
  reading.Commit();
  const char* table = LineTable(lineSymbol);
  DFlatfileRecSet* family = FamilySet(table);
  // An unknown line symbol leaves both table and family null, and this return keeps the null table
  // away from strcmp below.
  if (!family || !list->Goto(id) || !list->Valid()) return 0;
  // The list entry names its family (an entry without a product type names none): a proposal of another
  // family is never read as one of this.
  const int type = list->Lookup(symType) ? list->PeekInt(symType) : 0;
  // Type 12 asked for with LineLF shows the case: FamilyTable(12) is "ULPROP", the line's table is
  // "LFPROP", and the read is refused. Without the test, the record number would be looked up in
  // the wrong table and could hit an unrelated proposal.
  if (type != 0 && std::strcmp(FamilyTable(type), table) != 0) {
    Note(__LINE__, "Proposal " + std::to_string(id) + " is not a proposal of " + table);
    return 0;
  }
  const long familyId = list->PeekLong(symFamilyRecId);
  if (!family->Goto(familyId) || !family->Valid()) {
    Note(__LINE__, "Proposal " + std::to_string(id) + " has no record " + std::to_string(familyId) + " in " +
                       family->GetSymTable()->GetSymTableName());
    return 0;
  }
  if (rec->GetSymTable() != family->GetSymTable()) return 0;
  // The person record is read first, into a copy, so that a damaged block changes nothing.
  DBlobClipBuffer block;
  DSym* line = family->Lookup(lineSymbol);
  StoredPerson person(*rec->GetPersonRec(), DRec::ShapeOnly{});
  if (line) {
    family->Request(line, block);
    block.Reset();
    // A block of zero bytes is no error: the person then stays as the shape-only copy was built.
    // The caller's record is assigned only below, after the last return of 0, so a failed read
    // leaves it as it was.
    if (block.GetBytesUsed() != 0 && !person.Read(block)) {
      Note(__LINE__, "The person record of proposal " + std::to_string(id) + " does not read");
      return 0;
    }
  }
  *static_cast<DRec*>(rec) = *family;
  *rec->GetPersonRec() = person;
  rec->SetId(id);
  rec->SetSession(this);
  return 1;
}

int GSession::CopyProposal(long id, GProposalRec* rec, DRecSet* list, int lineSymbol) {
  if (!ReadProposal(id, rec, list, lineSymbol)) return 0;
  // The copy has lost its link to the stored proposal, so saving it adds a new one and leaves the
  // original alone.
  rec->SetId(-1);
  return 1;
}

int GSession::WriteProposal(GProposalRec* rec, DRecSet* list, int lineSymbol) {
  if (!rec || !list) return 0;
  Change change(*this);
  if (!change.Ok()) return 0;
  DFlatfileRecSet* family = FamilySet(LineTable(lineSymbol));
  if (!family || rec->GetSymTable() != family->GetSymTable()) {
    Note(__LINE__, "No proposal set for line " + std::to_string(lineSymbol));
    return 0;
  }
  DSym* line = rec->Lookup(lineSymbol);
  if (!line) {
    Note(__LINE__, "The proposal record has no field " + std::to_string(lineSymbol));
    return 0;
  }
  // The person record is packed into the field whose id is the line symbol, where ReadProposal
  // looks for it. This must happen before the record is copied to the family set, or the family
  // record would be stored with the person of an earlier save.
  DBlobClipBuffer person;
  if (!rec->GetPersonRec()->PutInClipBuffer(person) || !rec->Poke(line, person)) return 0;

  // Where the proposal is stored now, if it is (as the tables are now, another process's saves included).
  long listId = rec->GetId();
  long familyId = -1;
  // Three cases follow. A proposal with list entry and family record is overwritten in place. One
  // whose list entry points to a missing family record gets a new family record, and the entry is
  // pointed to it. One without a list entry gets both new, even if its id was not negative.
  const bool listed = listId >= 0 && list->RecordExists(listId) && list->Goto(listId) && list->Valid();
  if (listed) familyId = list->PeekLong(symFamilyRecId);
  const bool stored = listed && family->RecordExists(familyId);

  // The family record and its list entry go into one change: both are stored or neither is.
  if (stored) {
    family->Goto(familyId);
  } else {
    if (!family->Append()) return 0;
    familyId = family->GetId();
  }
  *static_cast<DRec*>(family) = *rec;
  if (!family->Flush() || !family->FileFlush()) {
    Note(__LINE__, "The proposal could not be stored");
    return 0;
  }

  // The entry is imaged before any field changes; the image taken after the copying is compared
  // with it.
  DBinaryClipBuffer oldEntry;
  if (listed) {
    list->Goto(listId);
    list->PutInClipBuffer(oldEntry);
  } else if (!list->Append()) {
    return 0;
  } else {
    listId = list->GetId();
  }
  CopyListFields(*list, *rec);
  list->PokeLong(symFamilyRecId, familyId);
  // The day it was made and the day it was last saved (the open dialog shows both).
  const TJulian today = TSystemJulian();
  if (!listed) list->PokeJulian(symCreated, today);
  list->PokeJulian(symModified, today);
  // An entry that did not change is not written again (each write replaces the list's file).
  DBinaryClipBuffer newEntry;
  // Saving an unchanged entry twice on one day gives equal images, and the list is not flushed; on
  // the next day symModified differs and it is. A new entry is never "same", because listed is
  // false. The family record has been flushed in either case.
  const bool same = listed && list->PutInClipBuffer(newEntry) && newEntry.GetBytesUsed() == oldEntry.GetBytesUsed() &&
                    std::memcmp(newEntry.SeeData(), oldEntry.SeeData(), newEntry.GetBytesUsed()) == 0;
  if (!same) {
    auto* flat = dynamic_cast<DFlatfileRecSet*>(list);
    if (!list->Flush() || (flat && !flat->FileFlush())) {
      Note(__LINE__, "The proposal list could not be stored");
      return 0;
    }
  }
  if (!change.Commit()) {
    Note(__LINE__, "The proposal could not be stored: " + StoreFailure());
    return 0;
  }
  // Id and dirty flag change only after the commit, so after a failed save the record still counts
  // as unsaved and keeps the id it came with.
  rec->SetId(listId);
  rec->SetSession(this);
  rec->SetDirtyFlag(false);
  return 1;
}

bool GSession::DeleteProposal(long id) {
  Change change(*this);
  if (!change.Ok()) return false;
  DFlatfileRecSet* list = m_pProposals.get();
  if (id < 0 || !list->Goto(id) || !list->Valid()) return false;
  // The family id and the type are read before the entry is deleted, since afterwards the list no
  // longer stands on it. A family record that is already gone does not stop the deletion; a failed
  // delete or flush returns without Commit and so gives up the whole change.
  const long familyId = list->PeekLong(symFamilyRecId);
  DFlatfileRecSet* family = FamilySet(FamilyTable(list->PeekInt(symType)));
  // The list entry and the family record go in one change.
  if (!list->Delete() || !list->FileFlush()) return false;
  if (family && family->Goto(familyId) && family->Valid() && (!family->Delete() || !family->FileFlush()))
    return false;
  return change.Commit();
}

int GSession::ImportProposal(GProposalRec* rec, DRecSet* list, int lineSymbol, const char* path) {
  if (!rec || !list || !path) return 0;
  DFlatfileRecSet* family = FamilySet(LineTable(lineSymbol));
  if (!family || rec->GetSymTable() != family->GetSymTable()) return 0;
  // Both records are read into copies; the proposal takes them only when the whole file reads.
  DRec header(*rec, DRec::ShapeOnly{});
  DRec shared(list->GetSymTable(), nullptr, 0);
  CDumpXML reader;
  bool ok = reader.ReadProp(&shared, &header, path);
  DRec person(*rec->GetPersonRec(), DRec::ShapeOnly{});
  if (ok) {
    DBlobClipBuffer block;
    if (DSym* line = header.Lookup(lineSymbol)) header.Request(line, block);
    block.Reset();
    // The person block must be used up exactly: bytes left over mean that it does not fit the
    // person's table, and the file is refused. An empty block is accepted.
    if (block.GetBytesUsed() != 0 && (!person.GetFromClipBuffer(block) || block.GetBytesLeft() != 0)) ok = false;
  }
  if (!ok) {
    Note(__LINE__, std::string("Not a proposal file: ") + path);
    const char* text = m_pInfo && m_pInfo->IsFrench() ? "Ce fichier n'est pas une soumission lisible."
                                                      : "This file is not a proposal that can be read.";
    MessageBoxA(nullptr, text, "", MB_OK | MB_ICONEXCLAMATION);
    return 0;
  }
  *static_cast<DRec*>(rec) = header;
  *rec->GetPersonRec() = person;
  // The shared fields the product record lacks come from the list record of the file.
  DSymTable* table = shared.GetSymTable();
  for (int i = 0; table && i < table->GetCount(); ++i) {
    DSym* sym = table->GetAt(i);
    // The family record id in the file counts records in the tables it was exported from and means
    // nothing here.
    if (!sym || sym->GetId() == symFamilyRecId) continue;
    DDataManager* holder = nullptr;
    if (!rec->DeepLookup(sym->GetId(), holder)) continue;
    if (DDataObject* value = shared.GetAt(sym->GetPosition())) rec->Poke(sym->GetId(), *value);
  }
  // An import fills only the caller's record. With id -1 it enters the tables as a new proposal
  // when WriteProposal is called.
  rec->SetId(-1);
  rec->SetSession(this);
  rec->m_iImported = 1;
  return 1;
}

// No change is opened, so the tables are used as this process last read them. DumpProp gets the
// two sets themselves, each standing on its record of this proposal, so both Goto calls must
// succeed first.
bool GSession::ExportProposal(long id, const std::string& file) {
  DFlatfileRecSet* list = m_pProposals.get();
  if (id < 0 || !list->Goto(id) || !list->Valid()) return false;
  DFlatfileRecSet* family = FamilySet(FamilyTable(list->PeekInt(symType)));
  if (!family || !family->Goto(list->PeekLong(symFamilyRecId)) || !family->Valid()) return false;
  CDumpXML dump;
  return dump.DumpProp(file, CAppConfig::version_num ? CAppConfig::version_num : "", list, family);
}

std::string GSession::PlainFileName(const std::string& name) { return pln::PlainFileName(name); }

std::string GSession::GetExportFileNameDirectory() {
  std::string folder;
  if (CAppConfig* config = CAppConfig::GetInstance()) folder = config->GetAppPath(CAppConfig::EXPORTPATH);
  if (folder.empty()) folder = m_dataPath;
  // The configured folder's own separator ends it: a folder written with slashes is not shown with the
  // backslash the configuration adds.
  if (folder.size() >= 2 && folder.back() == '\\' && folder[folder.size() - 2] == '/') folder.pop_back();
  // A folder configured as "out/\" has become "out/" by now, and "C:\out\" still ends in its own
  // backslash; only a folder that ends in neither gets a slash. Callers can therefore append a
  // file name directly.
  if (folder.back() != '/' && folder.back() != '\\') folder += '/';
  return folder;
}

std::string GSession::GetExportFileName() {
  return GetExportFileNameDirectory() + (m_pInfo && m_pInfo->IsFrench() ? "Exportation.txt" : "Export.txt");
}

std::string GSession::GetExportFileName(const std::string& proposalName, const std::string& folder,
                                        const std::string& extension) {
  std::string dir = folder.empty() ? GetExportFileNameDirectory() : folder;
  if (dir.back() != '/' && dir.back() != '\\') dir += '/';
  // The search uses a copy with forward slashes, while the returned name keeps the folder's own
  // separators. If base.txt and base(1).txt exist, the result is base(2).txt. Numbering ends at
  // 99999, and the file is not created here.
  std::string host = dir;
  std::replace(host.begin(), host.end(), '\\', '/');
  const std::string base = PlainFileName(proposalName);
  std::string name = base + extension;
  for (int n = 1; std::filesystem::exists(host + name) && n < 100000; ++n)
    name = base + "(" + std::to_string(n) + ")" + extension;
  return dir + name;
}

// ---- Producers

bool GSession::ReadAgent(long agentId, GAgentRec* agent) {
  if (!agent || agentId < 0 || !m_pAgents->Goto(agentId) || !m_pAgents->Valid()) return false;
  *static_cast<DRec*>(agent) = *m_pAgents;
  agent->SetId(agentId);
  return true;
}

// Gives -1 for a producer that is not found. The number is only read, not advanced.
long GSession::GetAgentRefNo(long agentId, int fieldId) {
  // The counter as stored now: another process may have drawn numbers since this one read the producers.
  Change reading(*this);
  reading.Commit();
  if (agentId < 0 || !m_pAgents->Goto(agentId) || !m_pAgents->Valid()) return -1;
  return m_pAgents->PeekLong(fieldId);
}

bool GSession::StoreAgent(GAgentRec* agent) {
  if (!agent) return false;
  Change change(*this);
  if (!change.Ok()) return false;
  long id = agent->GetId();
  const bool stored = id >= 0 && m_pAgents->RecordExists(id);
  // The stored counters must be saved before the caller's record is copied over them, and inside
  // the change, so that numbers drawn by another process up to now are included.
  long counters[std::size(kCounters)] = {};
  if (stored) {
    m_pAgents->Goto(id);
    for (size_t i = 0; i < std::size(kCounters); ++i) counters[i] = m_pAgents->PeekLong(kCounters[i]);
  } else if (id >= 0) {
    // An id that is not stored yet is kept if the table can take it, and AssignId gives it to the
    // appended record. The validity test applies only once the table has records; with an empty
    // table the id goes on to AssignId, whose refusal ends the call.
    if (!m_pAgents->ValidRecId(id) && m_pAgents->GetRecordCount() != 0) {
      // An id the store cannot take: the producer gets a new one.
      id = -1;
    }
  }
  if (!stored) {
    if (!m_pAgents->Append()) return false;
    if (id >= 0 && !m_pAgents->AssignId(id)) return false;
    id = m_pAgents->GetId();
  }
  *static_cast<DRec*>(m_pAgents.get()) = *agent;
  // If 120 is stored and the caller's copy says 115, the field goes back to 120; a copy with 125
  // stays. A stale copy thus cannot cause numbers to be given out twice.
  for (size_t i = 0; stored && i < std::size(kCounters); ++i)
    if (m_pAgents->Lookup(kCounters[i]) && m_pAgents->PeekLong(kCounters[i]) < counters[i])
      m_pAgents->PokeLong(kCounters[i], counters[i]);
  if (!m_pAgents->Flush() || !m_pAgents->FileFlush() || !change.Commit()) return false;
  agent->SetId(id);
  return true;
}

long GSession::DoesAgentExist(const char* number) {
  if (!number) return -1;
  DFlatfileRecSet* agents = m_pAgents.get();
  if (!agents->Lookup(1018)) return -1;
  // The first match in table order wins, and the set is left standing on it.
  for (bool more = agents->GoTop(); more && agents->Valid(); more = agents->Skip(1))
    if (SameText(agents->PeekString(1018), number)) return agents->GetId();
  return -1;
}

// ---- Clients

long GSession::DoesClientExist(const char* lastName, const char* firstName, int sex, long birthDate) {
  DFlatfileRecSet* clients = m_pClients.get();
  if (!lastName || !firstName || !clients->Lookup(29002)) return -1;
  for (bool more = clients->GoTop(); more && clients->Valid(); more = clients->Skip(1)) {
    // Sex and birth date are compared first, as numbers, so names are trimmed and folded only for
    // the few clients that agree on both.
    if (clients->PeekInt(29003) != sex || static_cast<long>(clients->PeekJulian(29006)) != birthDate) continue;
    if (SameText(clients->PeekString(29002), lastName) && SameText(clients->PeekString(29001), firstName))
      return clients->GetId();
  }
  return -1;
}

std::vector<long> GSession::GetClientGroup(long client) {
  std::vector<long> members;
  DFlatfileRecSet* groups = m_pGroups.get();
  long group = -1;
  // The scan does not stop at a match, so the last row of the client decides. The result includes
  // the client itself and is empty for a client in no group.
  for (bool more = groups->GoTop(); more && groups->Valid(); more = groups->Skip(1))
    if (groups->PeekLong(29011) == client) group = groups->PeekLong(29010);
  if (group < 0) return members;
  for (bool more = groups->GoTop(); more && groups->Valid(); more = groups->Skip(1))
    if (groups->PeekLong(29010) == group) members.push_back(groups->PeekLong(29011));
  return members;
}

bool GSession::AddClientsToGroup(long client, long other) {
  if (client < 0 || !m_pClients->RecordExists(client)) return false;
  if (other >= 0 && !m_pClients->RecordExists(other)) return false;
  DFlatfileRecSet* groups = m_pGroups.get();
  if (!groups->Lookup(29010) || !groups->Lookup(29011)) return false;
  // A group is named by its first member's client id.
  auto groupOf = [&](long member) {
    for (bool more = groups->GoTop(); more && groups->Valid(); more = groups->Skip(1))
      if (groups->PeekLong(29011) == member) return groups->PeekLong(29010);
    return -1L;
  };
  auto add = [&](long group, long member) {
    if (!groups->Append()) return false;
    groups->PokeLong(29010, group);
    groups->PokeLong(29011, member);
    return groups->Flush();
  };
  long group = groupOf(client);
  bool ok = true;
  if (group < 0) {
    // With clients 7 and 9 both ungrouped, the rows added are (7,7) and (7,9). If 9 is already in
    // group 3, client 7 joins it as (3,7) and nothing is added for 9. Two clients that both have
    // groups stay where they are. A negative other means none, and 7 then forms a group alone.
    group = other >= 0 && groupOf(other) >= 0 ? groupOf(other) : client;
    ok = add(group, client);
  }
  if (ok && other >= 0 && groupOf(other) < 0) ok = add(group, other);
  // FileFlush stands first so that it runs even when an append failed; a row added before the
  // failure is still written.
  return groups->FileFlush() && ok;
}

bool GSession::SetupClientList(DContext& combo, DRecSet* clients) {
  if (!clients) return false;
  DBinaryClipBuffer image;
  if (!m_pClients->PutAllInClipBuffer(image)) return false;
  // The image has just been written, so reading must begin again at its start.
  image.Reset();
  if (!clients->GetAllFromClipBuffer(image)) return false;
  (void)combo;  // a dialog's combo box is filled by the overload below
  return true;
}

// ---- Investor profiles

bool GSession::LoadInvestorProfile(DRec* profile, DDataManager* client) {
  if (!profile || !client) return false;
  for (int id = kAnswerFirst; id <= kAnswerLast; ++id)
    profile->PokeInt(id, client->PeekInt(kClientAnswerFirst + id - kAnswerFirst));
  return true;
}

bool GSession::LoadInvestorProfileFromClient(DRec* profile, DRecSet* clients) {
  if (!clients || !clients->Valid()) return false;
  return LoadInvestorProfile(profile, clients);
}

bool GSession::LoadInvestorProfileFromClient(DRec* profile, long client) {
  // Moves the session's client set to this client, and it stays there after the call.
  if (client < 0 || !m_pClients->Goto(client) || !m_pClients->Valid()) return false;
  return LoadInvestorProfile(profile, m_pClients.get());
}

bool GSession::LoadInvestorProfileFromParticipant(DRec* profile, DRecSet* participants) {
  if (!profile || !participants || !participants->Valid()) return false;
  for (int id = kAnswerFirst; id <= kAnswerLast; ++id) profile->PokeInt(id, participants->PeekInt(id));
  return true;
}

bool GSession::SaveInvestorProfileWithParticipant(DRec* profile, DRecSet* participants) {
  if (!profile || !participants || !participants->Valid()) return false;
  // Participants hold the answers under the profile's own numbers, so no shift is needed. The
  // values are only poked into the current record; flushing the set is left to the caller.
  for (int id = kAnswerFirst; id <= kAnswerLast; ++id) participants->PokeInt(id, profile->PeekInt(id));
  return true;
}

bool GSession::SaveInvestorProfileWithClient(DRec* profile, DRecSet* clients) {
  if (!profile || !clients || !clients->Valid()) return false;
  for (int id = kAnswerFirst; id <= kAnswerLast; ++id)
    clients->PokeInt(kClientAnswerFirst + id - kAnswerFirst, profile->PeekInt(id));
  return true;
}

bool GSession::IsHeadOffice() const {
  // A profile, when there is one, decides alone: its "no" is not overruled by the flag in the
  // session info.
  if (m_pProfile) return m_pProfile->IsHeadOffice();
  return m_pInfo && m_pInfo->m_bHeadOffice;
}

bool GSession::IsHOPreview() const { return IsHeadOffice() || (m_pInfo && m_pInfo->m_bHOPreview); }

std::string GSession::GetAppVersion() const {
  return CAppConfig::version_num ? CAppConfig::version_num : "";
}

std::string GSession::GetProductVersion() const {
  return m_pInfo && !m_pInfo->m_sVersion.empty() ? m_pInfo->m_sVersion : GetAppVersion();
}

std::vector<std::string> GSession::GetRateChangeInformation() {
  std::vector<std::string> lines;
  DDataManager* control = m_pInfo ? m_pInfo->m_pControlDocument : nullptr;
  if (!control) return lines;
  const LONG date = control->PeekJulian(1393);
  const std::string stamp = control->PeekString(1395);
  DFlatfileRecSet* list = m_pProposals.get();
  DFlatfileRecSet* family = FamilySet("ANPROP");
  if (!family->Lookup(13767)) return lines;
  for (bool more = list->GoTop(); more && list->Valid(); more = list->Skip(1)) {
    const int type = list->PeekInt(symType);
    // Types 8 to 11 are the ones FamilyTable maps to ANPROP, which is why a single family set
    // serves the loop. Entries whose family record is missing are passed over.
    if (type < 8 || type > 11 || !family->Goto(list->PeekLong(symFamilyRecId)) || !family->Valid()) continue;
    const TJulian held = family->PeekJulian(13767);
    // Date and stamp must both agree with the control document for a proposal to be left out; the
    // same date with another stamp still lists it. A proposal without a date shows "none" in its
    // place.
    if (static_cast<LONG>(held) == date && family->PeekString(13768) == stamp) continue;
    char when[32] = "none";
    if (held != TJulian::NoDate)
      std::snprintf(when, sizeof when, "%04d-%02d-%02d", held.Year(), held.Month(), held.Day());
    lines.push_back(list->PeekString(symName) + " (rates of " + when + " " + family->PeekString(13768) + ")");
  }
  return lines;
}

void GSession::ListRateChangeInformation() {
  const std::vector<std::string> lines = GetRateChangeInformation();
  const bool french = m_pInfo && m_pInfo->IsFrench();
  std::string text = lines.empty() ? (french ? "Aucune soumission n'attend les nouveaux taux."
                                             : "No proposal is waiting for the new rates.")
                                   : (french ? "Soumissions dont les taux ont chang\xE9 :" : "Proposals whose rates changed:");
  for (const std::string& line : lines) text += "\n" + line;
  MessageBoxA(nullptr, text.c_str(), "", MB_OK | MB_ICONINFORMATION);
}
