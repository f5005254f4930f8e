// The life document: construction, the proposal's life cycle in the session's store, the children of the
// critical-illness riders as one set, and the engine product of a plan.
#include <map>
#include <string>

#include "AppConfig.h"
#include "ClipBuffer.h"
#include "DSymTable.h"
#include "Dates.h"
#include "LFDOCUM.h"
#include "allsym.h"
#include "lfsym.h"
#include "LFPrefs.h"
#include "Log.h"
#include "liferates/LFData.h"
#include "sharedforms/GSession.h"

GLFDocument::GLFDocument(TDocument* parent, GSession* session)
    : GDocument("LFICALC", session, parent),
      m_Static(LoadSymTable("LFSTATIC"), this, 0),
      m_Control(LoadSymTable("LFCONTRL"), this, 0),
      m_Gui(LoadSymTable("LFGUI"), this, 0),
      m_pPrefs(new Preferences) {
  m_iLineSymbol = GSession::LineLF;
  CAppConfig* config = CAppConfig::GetInstance();
  // The document owns the rate data and the preferences and deletes both in its destructor. The
  // joint-age methods hand the rate data to the calculator.
  m_pRates = new NLF::CLFData(config ? config->GetAppPath(CAppConfig::RATES) : "");
}

GLFDocument::~GLFDocument() {
  delete m_pRates;
  delete m_pPrefs;
  // The proposal record is registered with the working records' owner: drop it while they all live.
  UnloadEngine();
  ClearProposalRec();
}

// Null while the document holds no proposal record.
DRecSet* GLFDocument::Indivs() const {
  GLFRec* rec = GetLF();
  return rec ? rec->GetIndivs() : nullptr;
}

void GLFDocument::RememberChoices() {
  savedCoverageKind = PeekInt(lfsym::CoverageKind);
  savedProductLine = PeekInt(lfsym::ProductLine);
  savedPlan = PeekInt(lfsym::Plan);
}

// A value set here comes before the producer's and the control document's in PrefDouble and
// ControlDouble.
void GLFDocument::SetPreference(int id, double value) { m_pPrefs->values[id] = value; }

// ---- Blocks of records kept in one field

namespace {

// The field's block read whole into the set (an empty block empties it); false, the set empty, when the
// block does not read.
bool ReadBlock(DRec* holder, int symbol, DMemRecSet& set) {
  DBlobClipBuffer block(1, 1);
  if (!holder->Request(symbol, block)) {
    set.Zap();
    return true;  // a record without the field holds no rows
  }
  block.Reset();
  // An empty block is a valid state, such as a participant without ratings, and is not reported as
  // a failed read.
  if (block.GetBytesUsed() == 0) return set.Zap();
  if (set.GetAllFromClipBuffer(block)) return true;
  set.Zap();
  return false;
}

// When the rows cannot be gathered into the block, the field is not written and keeps its earlier
// content.
bool WriteBlock(DRec* holder, int symbol, DRecSet& set) {
  DBlobClipBuffer block(1, 1);
  return set.PutAllInClipBuffer(block) && holder->Poke(symbol, block);
}

// Every rating takes the id its rated coverage code keeps.
void AssignRatingIds(DMemRecSet& ratings) {
  // Lookups such as Goto(101) for the base coverage rely on id and coverage code being equal. Rows
  // that already agree are left alone.
  for (bool more = ratings.GoTop(); more && ratings.Valid(); more = ratings.Skip(1)) {
    const long code = ratings.PeekLong(lfsym::RatedCoverageCode);
    if (code != ratings.GetIndex()) ratings.AssignId(code);
  }
}

// Whether every participant's ratings (with each rating's variable extra) and children read whole.
bool NestedBlocksRead(DRecSet* indivs) {
  // A trial read: the rows land in local sets and are dropped, and only success or failure is
  // kept. It moves the participants' current row, so LoadLF rewinds the set afterwards.
  DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
  DMemRecSet children(LoadSymTable("LFMULTIPLECHILD"), nullptr);
  DMemRecSet rows(LoadSymTable("LFPERMVARIABLERATING"), nullptr);
  indivs->Rewind();
  while (indivs->Skip(1)) {
    if (!ReadBlock(indivs, lfsym::Ratings, ratings) || !ReadBlock(indivs, lfsym::Children, children)) return false;
    ratings.Rewind();
    while (ratings.Skip(1))
      if (!ReadBlock(&ratings, lfsym::PermanentVariableExtraRows, rows)) return false;
  }
  return true;
}

}  // namespace

bool GLFDocument::ReadRatings(DRec* participant, DMemRecSet& ratings) {
  if (!participant || !ReadBlock(participant, lfsym::Ratings, ratings)) return false;
  AssignRatingIds(ratings);
  return true;
}

bool GLFDocument::ReadRatings(DRecSet* participants, DMemRecSet& ratings) {
  // The cast selects the DRec overload, which works on the set's current row; without it this
  // method would call itself.
  return ReadRatings(static_cast<DRec*>(participants), ratings);
}

// This changes the participant's field only; callers such as SetupProposalRec flush the
// participant's row afterwards.
bool GLFDocument::WriteRatings(DRec* participant, DMemRecSet& ratings) {
  return participant && WriteBlock(participant, lfsym::Ratings, ratings);
}

bool GLFDocument::ReadChildren(DRec* participant, DMemRecSet& children) {
  return participant && ReadBlock(participant, lfsym::Children, children);
}

bool GLFDocument::WriteChildren(DRec* participant, DMemRecSet& children) {
  return participant && WriteBlock(participant, lfsym::Children, children);
}

// ---- Store

GLFRec* GLFDocument::CreateLF(DDataManager* parent) {
  auto* rec = new GLFRec(parent);
  // Without a session the record is still made, but it is not announced to the proposals store.
  if (m_pSession) {
    rec->SetSession(m_pSession);
    m_pSession->NewProposal(rec, m_pSession->GetProposals());
  }
  return rec;
}

// Gives null without a session, when the store does not read the proposal, or when a block is
// refused; the new record is deleted on the failing paths. On success the caller receives it, with
// the participants rewound.
GLFRec* GLFDocument::LoadLF(long id, DDataManager* parent) {
  if (!m_pSession) return nullptr;
  auto* rec = new GLFRec(parent);
  rec->SetSession(m_pSession);
  if (!m_pSession->ReadProposal(id, rec, m_pSession->GetProposals(), lfsym::LineRecord)) {
    delete rec;
    return nullptr;
  }
  // The sets read whole or the proposal is refused: a block that does not read is never half taken.
  DRec* line = rec->GetLineRec();
  auto* indivs = static_cast<DMemRecSet*>(rec->GetIndivs());
  auto* coverages = static_cast<DMemRecSet*>(rec->GetCoverages());
  // The order matters: the participants must be in their set before NestedBlocksRead can walk
  // them, and the first failure stops the rest.
  const bool ok = ReadBlock(line, lfsym::Participants, *indivs) && ReadBlock(line, lfsym::Coverages, *coverages) &&
                  NestedBlocksRead(indivs);
  if (!ok) {
    CLog::Printf("lifeforms: proposal %ld refused: its participants, coverages, ratings or children do not read whole\n",
                 id);
    delete rec;
    return nullptr;
  }
  indivs->Rewind();
  return rec;
}

// Participants and coverages live in sets beside the line record, so they are packed into its
// fields before the write; otherwise the store would get the rows of an earlier save. The combined
// children set is not written, since SetupCIChildren rebuilds it from the participants.
bool GLFDocument::StoreLF(GLFRec* rec) {
  if (!rec || !m_pSession) return false;
  DRec* line = rec->GetLineRec();
  if (!WriteBlock(line, lfsym::Participants, *rec->GetIndivs())) return false;
  if (!WriteBlock(line, lfsym::Coverages, *rec->GetCoverages())) return false;
  return m_pSession->WriteProposal(rec, m_pSession->GetProposals(), lfsym::LineRecord) != 0;
}

// The old proposal is dropped before the new one is read, so a failed load leaves the document
// without a proposal.
bool GLFDocument::LoadProposalRec(long id) {
  ClearProposalRec();
  GLFRec* rec = LoadLF(id, this);
  SetProposalRec(rec);
  RememberChoices();
  if (!rec) return false;
  rec->LoadAgent();
  if (m_pSession) PokeText(lfsym::ApplicationVersion, m_pSession->GetAppVersion());
  SetupQueries();
  return SetupProposalRec();
}

bool GLFDocument::Save() {
  GLFRec* rec = GetLF();
  if (!rec) return false;
  PokeJulian(lfsym::LastSavedOn, TJulian(GetSystemJulian()));
  // The client's and producer's names are copied into the proposal's own fields before StoreLF, so
  // that what is stored carries the current ones.
  PokeText(lfsym::ClientName, PeekString(lfsym::ClientsFirstName) + " " + PeekString(lfsym::ClientsLastName_16006));
  PokeText(lfsym::ClientsLastName, PeekString(lfsym::ClientsLastName_16006));
  const DDataManager* agent = rec->GetAgentRec();
  PokeText(lfsym::ProducersLastName, agent->PeekString(allsym::LastName));
  return StoreLF(rec);
}

bool GLFDocument::CreateProposalRec() { return CreateProposalRec(-1); }

bool GLFDocument::SetupQueries() {
  if (!GDocument::SetupQueries()) return false;
  GLFRec* rec = GetLF();
  if (!rec) return false;
  PokeDataManager(lfsym::ParticipantList, rec->GetIndivs());
  SetupCIChildren();
  return true;
}

// Gathers the children of all participants into one set. Emptying it first keeps repeated calls
// from doubling the rows, and a participant whose block does not read adds none.
void GLFDocument::SetupCIChildren() {
  GLFRec* rec = GetLF();
  if (!rec) return;
  DRecSet* p = rec->GetIndivs();
  DRecSet* c = rec->GetCIChildren();
  DMemRecSet kids(LoadSymTable("LFMULTIPLECHILD"), nullptr);
  c->Zap();
  p->Rewind();
  while (p->Skip(1)) {
    if (!ReadChildren(p, kids)) continue;
    for (bool more = kids.GoTop(); more && kids.Valid(); more = kids.Skip(1)) {
      DBinaryClipBuffer one(1, 1);
      kids.PutInClipBuffer(one);
      one.Reset();
      c->Append();
      c->AssignId(c->GetIndex());
      c->GetFromClipBuffer(one);
      // Set after the row is copied in, so the copy cannot overwrite the link back to the
      // participant.
      c->PokeLong(lfsym::ParticipantOfTheChild, p->GetIndex());
      c->Flush();
    }
  }
  PokeDataManager(lfsym::ChildrenOfTheCriticalIllnessRiders, c);
}

// Prepares a loaded proposal. The second percentage rating's duration and value are zeroed in each
// participant's ratings, which are then written back, so a later save stores the zeros.
bool GLFDocument::SetupProposalRec() {
  PokeInt(lfsym::ChildRiderOptionKept, PeekInt(lfsym::ChildRiderOption));
  const bool ok = SetupQueries();
  if (DRecSet* p = Indivs()) {
    const long keep = p->GetIndex();
    DMemRecSet ratings(LoadSymTable("LFSUBSTD"), nullptr);
    p->Rewind();
    while (p->Skip(1)) {
      if (!ReadRatings(p, ratings)) continue;
      ratings.Rewind();
      while (ratings.Skip(1)) {
        ratings.PokeInt(lfsym::PercentageRating2Duration, 0);
        ratings.PokeDouble(lfsym::PercentageRating2Value, 0.0);
        ratings.Flush();
      }
      WriteRatings(p, ratings);
      p->Flush();
    }
    p->Goto(keep);
  }
  const int plan = PeekInt(lfsym::Plan);
  // Plans 106 and 107 start without deposit choices, whatever the stored proposal held.
  if (plan == 106 || plan == 107) DeleteCAFInfo();
  return ok;
}

// ---- Engine

int GLFDocument::EngineProduct(int plan) {
  // Plan numbers map to engine products by range: 105 gives 5, 114 gives 14, 124 gives 17 and 132
  // gives 25. Plans between the ranges, such as 113, give -1.
  if (plan >= 105 && plan <= 112) return plan - 100;
  if (plan == 114 || plan == 115) return plan - 100;
  if (plan >= 124 && plan <= 132) return plan - 107;
  return -1;
}

bool GLFDocument::LoadEngine() {
  // The earlier engine goes first, so a plan without a product does not leave the previous plan's
  // engine in place.
  UnloadEngine();
  const int plan = PeekInt(lfsym::Plan);
  const int product = EngineProduct(plan);
  if (product < 0) {
    CLog::Printf("lifeforms: plan %d has no engine product; nothing is calculated\n", plan);
    return false;
  }
  SetupQueries();
  // The adaptor over lifecalc is made by the adaptor area; until it is there the document has none.
  return m_pEngineAdaptor != nullptr;
}
