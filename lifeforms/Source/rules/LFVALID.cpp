// The life validator's frame: construction and registration on the document, contexts by symbol, whole-proposal
// validation and the rating availability of a class.
#include <string>

#include "DDllLoader.h"
#include "DSymTable.h"
#include "LFValid.h"
#include "sharedforms/GSession.h"

using namespace lfvalid;

// Writes straight to the document, and answers false when there is none.
bool GLFViewSite::PokeField(int symbol, int value) {
  GLFDocument* doc = GetLFDocument();
  return doc && doc->PokeInt(symbol, value);
}

GLFValidator::GLFValidator(GLFViewSite* view) : m_pView(view) {
  if (GLFDocument* doc = GetDocument()) RegisterDataManager(doc);
}

// The document is looked up again through the view, so the view must outlive the validator.
GLFValidator::~GLFValidator() {
  if (GLFDocument* doc = GetDocument()) UnRegisterDataManager(doc);
}

GLFDocument* GLFValidator::GetDocument() const { return m_pView ? m_pView->GetLFDocument() : nullptr; }

// With a view the change goes through its PokeField; without one the validator pokes the value
// itself.
void GLFValidator::Set(int symbol, int value) {
  if (m_pView)
    m_pView->PokeField(symbol, value);
  else
    PokeInt(symbol, value);
}

// Tries the validator's own lookup first, then the tables in the order listed, where the first one
// that knows the symbol wins. An unknown symbol gives an empty context.
DContext GLFValidator::GetContext(int symbol) {
  DContext deep(this, symbol);
  if (deep.Valid()) return deep;
  static const char* const kTables[] = {"LFGUI", "LFPROP", "LFPERSON", "LFINDIV", "LFSUBSTD", "LFSTATIC",
                                        "LFCONTRL", "LFMULTIPLECHILD", "LFPERMVARIABLERATING"};
  for (const char* name : kTables)
    if (DSymTable* table = LoadSymTable(name))
      if (DSym* sym = table->Lookup(symbol)) return DContext(this, sym);
  return DContext();
}

bool GLFValidator::IsRatingAvailable(int riskClass, int productLine) {
  return !(In(riskClass, {3, 4, 6}) && productLine == 7);
}

bool GLFValidator::IsRatingDisabled() const { return !IsRatingAvailable(P(*this, lfsym::Class), P(*this, lfsym::ProductLine)); }

// A field with a non-zero availability answer passes without its value being tested. The
// availability rules may rewrite stored values, so they have to run before FieldTest reads them.
int GLFValidator::ValidationTest(DContext& context) {
  if (AvailabilityTest(context) != 0) return 0;
  return FieldTest(context);
}


namespace {
// Shared by all validators, and used only when the session offers no resource module of its own.
HINSTANCE g_messageModule = nullptr;
}  // namespace

void GLFValidator::SetMessageModule(HINSTANCE module) { g_messageModule = module; }

// Gives an empty string when there is no module or no such message; text beyond 255 characters is
// cut by the buffer.
std::string GLFValidator::MessageText(int id) const {
  HINSTANCE module = g_messageModule;
  GLFDocument* doc = GetDocument();
  GSession* session = doc ? doc->GetSession() : nullptr;
  if (session && session->GetSessionInfo() && session->GetSessionInfo()->m_pResourceModule &&
      session->GetSessionInfo()->m_pResourceModule->GetHandle())
    module = session->GetSessionInfo()->m_pResourceModule->GetHandle();
  char text[256] = "";
  if (!module || LoadStringA(module, static_cast<UINT>(id), text, sizeof text) <= 0) return std::string();
  return text;
}

// No document or no proposal record counts as valid.
bool GLFValidator::ValidateDocument() {
  GLFDocument* doc = GetDocument();
  GLFRec* rec = doc ? doc->GetLF() : nullptr;
  if (!rec) return true;
  return ValidateRec(*rec, m_pView ? m_pView->GetLFWindow() : nullptr);
}
