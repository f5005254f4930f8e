// The adaptor of an engine plug-in: it owns the keyword store that carries the proposal to the engine and the
// results back, the module chain with the engine loaded in it (module 0 alone, never its parents), and the
// result session through which reports read the engine's result tables. Symbols it is asked for are answered
// by the engine's help entry points; the store's error list becomes an "ENGERRS" record set.
#pragma once

#include <string>

#include "Didu.h"
#include "IEngineAdaptor.h"
#include "ModChain.h"

class DRecSet;
class IPmRenderSession;

// The engine error table "ENGERRS": one record per entry of the store's error list. As definition lines:
//   #define ERRTEXT    101 STRING     message text (left empty: the caller finds it by the error number)
//   #define ERRPRESENT 102 INTEGER    which of the next three hold a value (kEngErrHas... bits)
//   #define ERRDATE    103 DATE
//   #define ERRVALUE1  104 DOUBLE
//   #define ERRVALUE2  105 DOUBLE
//   #define ERRID      106 INTEGER    the error number
enum EngErrField : int {
  kEngErrText = 101,
  kEngErrPresent = 102,
  kEngErrDate = 103,
  kEngErrValue1 = 104,
  kEngErrValue2 = 105,
  kEngErrId = 106,
};
enum EngErrPresence : int { kEngErrHasDate = 1, kEngErrHasValue1 = 2, kEngErrHasValue2 = 4 };

// The table "ENGERRS" of a loaded symbol database when there is one, else the system's own (above), which
// lives as long as the process.
PLN_EXPORT DSymTable* GetEngErrsTable();

class PLN_EXPORT IDiduEngineAdaptor : public IEngineAdaptor {
 public:
  // Over the default empty symbol table. A null owner window means the application's main window. The store
  // opens the standard keyword bank RAREVED.KWF of the configured rates folder (CAppConfig), so the banks an
  // engine loads by plain name come from there too; without a configured folder the store is not made (the
  // store's error for a bank it cannot open is shown) and nothing is opened from the current folder. The engine
  // is loaded by the chain from the installation's folder. A chain or store that could not be made stays null:
  // the adaptor then calculates nothing.
  IDiduEngineAdaptor(const char* dllName, int policyCode, HWND ownerWindow, DDataManager* owner);
  // An adaptor owns its store, chain and session: it is never copied.
  IDiduEngineAdaptor(const IDiduEngineAdaptor&) = delete;
  IDiduEngineAdaptor& operator=(const IDiduEngineAdaptor&) = delete;
  // The session, then the engine's results and the engine, then the store. Result tables still open are cut
  // off from the engine (their cursors closed) before it goes.
  ~IDiduEngineAdaptor() override;

  using DDataManager::Request;
  // The engine's help answer for the symbol's id, by the symbol's type code: booleans and integers as int,
  // reals as double, longs as long, codes as their description to a text target (false when the code has
  // none) and as int to any other; false for every other type.
  bool Request(DSym* sym, DDataObject& target) const override;

  // Pre-processing, the engine's calculation over the store, post-processing; false when there is no engine
  // (nothing runs then) or when pre-processing refuses (the engine is not called). The calculated flag is set
  // first in any case.
  bool Calculate() override;
  // Empties the store; true.
  bool DoPreCalcProcessing() override;
  bool DoPostCalcProcessing() override;
  // Every instance of every subclass disposed, and the error list emptied and rewound.
  virtual void ClearDidu();
  virtual bool Valid() const;
  // The result session's CreateTable and CloseTable.
  virtual DRecSet* OpenPmTable(const char* table, long kind);
  virtual bool ClosePmTable(DRecSet* set);

  std::string GetDllName() const { return dllName; }
  int GetPolicyCode() const { return policyCode; }
  bool GetCalculatedFlag() const { return calculated; }
  HDIDU GetDidu() const { return didu; }
  ModChain* GetChain() const { return chain; }
  IPmRenderSession* GetPmSession() const { return results; }

  // A new in-memory "ENGERRS" set registered with this adaptor, one record per entry of the store's error
  // list (the list's cursor is rewound first); the caller owns it. Null only when it cannot be made.
  DRecSet* LoadEngErrs();

 protected:
  HDIDU didu = nullptr;                 // owned
  ModChain* chain = nullptr;            // owned; null when the engine could not be loaded
  std::string dllName;
  int policyCode = 0;
  bool calculated = false;              // set by every Calculate, never cleared
  IPmRenderSession* results = nullptr;  // owned
};
