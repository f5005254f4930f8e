#include "IDiduEngineAdaptor.h"

#include <new>

#include "AppConfig.h"

#include "DHashTable.h"
#include "DMemRecSet.h"
#include "Dates.h"
#include "EngineValues.h"
#include "IPmRenderSession.h"
#include "Log.h"
#include "win32/files.h"
#include "TJulian.h"

namespace {

const char kEngErrsName[] = "ENGERRS";

// The system's own "ENGERRS" table; one use is held for the process, so no record set ever deletes it.
DSymTable* BuiltInEngErrs() {
  static DSymTable* table = [] {
    struct Field {
      const char* name;
      int id;
      int type;
    };
    const Field fields[] = {
        {"ERRTEXT", kEngErrText, kTcString},     {"ERRPRESENT", kEngErrPresent, kTcInteger},
        {"ERRDATE", kEngErrDate, kTcDate},       {"ERRVALUE1", kEngErrValue1, kTcDouble},
        {"ERRVALUE2", kEngErrValue2, kTcDouble}, {"ERRID", kEngErrId, kTcInteger},
    };
    auto* t = new DSymTable("");
    t->NameSymTable(kEngErrsName);
    int position = 0;
    for (const Field& f : fields) t->Add(new DSym(f.name, f.id, position++, f.type));
    t->Use();
    return t;
  }();
  return table;
}

// The folder of the installation's keyword banks: the configured rates folder (a relative one is taken in the
// Windows folder, where the INI file lives); empty without one.
std::string BankFolder() {
  CAppConfig* config = CAppConfig::GetInstance();
  const char* configured = config ? config->GetAppPath(CAppConfig::RATES) : "";
  std::string rates = configured ? configured : "";
  const bool absolute = (rates.size() > 1 && rates[1] == ':') || (!rates.empty() && (rates[0] == '\\' || rates[0] == '/'));
  if (!rates.empty() && !absolute) rates = pln::WindowsFolder() + "/" + rates;
  return rates;
}

}  // namespace

DSymTable* GetEngErrsTable() {
  DSymTable* loaded = LoadSymTable(kEngErrsName);
  if (loaded && loaded->GetSymTableHash() == Hash(kEngErrsName)) return loaded;
  return BuiltInEngErrs();
}

IDiduEngineAdaptor::IDiduEngineAdaptor(const char* name, int code, HWND ownerWindow, DDataManager* owner)
    : IEngineAdaptor(LoadSymTable(""), owner), dllName(name ? name : ""), policyCode(code) {
  // The main window stands for a missing owner; the active one is it while a document loads its engine.
  if (!ownerWindow) ownerWindow = GetActiveWindow();
  // The standard bank, and the engine's banks loaded on top by their plain names, come from the rates folder.
  // Without a configured folder no bank is looked for by its plain name in the current folder: the open fails
  // as the store's own does for a bank it cannot open, and the adaptor calculates nothing.
  const std::string banks = BankFolder();
  if (banks.empty()) {
    Debug("RAREVED.KWF");
    Debug("Error: Opening File");
  } else {
    didu = DIDU_Initialize(ownerWindow, GetSystemJulian(), banks.c_str());
  }
  chain = Mod_Initialize(0, dllName.c_str(), policyCode, MOD_NO_PARENTS, 0, 0);
  results = new (std::nothrow) IPmRenderSession(this);
}

IDiduEngineAdaptor::~IDiduEngineAdaptor() {
  delete results;
  results = nullptr;
  if (chain) {
    Mod_DestroyResults(chain, nullptr);
    Mod_Deinitialize(chain);
    chain = nullptr;
  }
  if (didu) {
    DIDU_Terminate(didu);
    didu = nullptr;
  }
}

bool IDiduEngineAdaptor::Request(DSym* sym, DDataObject& target) const {
  if (!sym) return false;
  const int keyword = sym->GetId();
  const int type = sym->GetCode();
  switch (type) {
    case kTcCheckBox:
      return target.Put(static_cast<int>(Mod_HelpBoolean(chain, keyword)));
    case kTcInteger:
      return target.Put(static_cast<int>(Mod_HelpInteger(chain, keyword)));
    case kTcDouble:
    case kTcCurrency:
    case kTcPercent:
      return target.Put(Mod_HelpReal(chain, keyword));
    case kTcLong:
      return target.Put(static_cast<long>(Mod_HelpInteger(chain, keyword)));
    default:
      if (pln::IsEngineCodeType(type)) return pln::PutEngineCode(sym, Mod_HelpInteger(chain, keyword), target);
      return false;
  }
}

bool IDiduEngineAdaptor::Calculate() {
  calculated = true;
  // No engine: nothing was calculated, so nothing is read back as if it had been.
  if (!chain || !didu) return false;
  if (!DoPreCalcProcessing()) return false;
  Mod_CalculateValues(chain, didu);
  return DoPostCalcProcessing();
}

bool IDiduEngineAdaptor::DoPreCalcProcessing() {
  ClearDidu();
  return true;
}

bool IDiduEngineAdaptor::DoPostCalcProcessing() { return true; }

void IDiduEngineAdaptor::ClearDidu() {
  SERFIO_DisposeAllInstances(didu);
  // The errors of the last calculation go with its data; the engines only ever add to the list.
  DIDU_ErrorDestroyList(didu);
  DIDU_ErrorListReset(didu);
}

bool IDiduEngineAdaptor::Valid() const { return true; }

DRecSet* IDiduEngineAdaptor::OpenPmTable(const char* table, long kind) {
  return results ? results->CreateTable(table, this, kind) : nullptr;
}

bool IDiduEngineAdaptor::ClosePmTable(DRecSet* set) { return results && results->CloseTable(set); }

DRecSet* IDiduEngineAdaptor::LoadEngErrs() {
  DMemRecSet* set = new (std::nothrow) DMemRecSet(GetEngErrsTable(), this);
  if (!set) return nullptr;
  DIDU_ErrorListReset(didu);
  LONG date = TJulian::NoDate;
  double first = DIDU_NOVALUE;
  double second = DIDU_NOVALUE;
  for (;;) {
    const INT id = DIDU_ErrorListGetNext(didu, &date, &first, &second);
    if (id == 0) break;
    set->Append();
    // Into the set's own fields: symbols of the same ids elsewhere under this adaptor are not touched.
    set->PokeInt(kEngErrId, id);
    set->PokeString(kEngErrText, "");
    const int present = (date != TJulian::NoDate ? kEngErrHasDate : 0) | (first != DIDU_NOVALUE ? kEngErrHasValue1 : 0) |
                        (second != DIDU_NOVALUE ? kEngErrHasValue2 : 0);
    set->PokeInt(kEngErrPresent, present);
    set->PokeJulian(kEngErrDate, TJulian(date));
    set->PokeDouble(kEngErrValue1, first);
    set->PokeDouble(kEngErrValue2, second);
    set->Flush();
  }
  return set;
}
