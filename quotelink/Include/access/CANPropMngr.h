// The single door of the quotation exchange to one annuity proposal: values by symbol id, wherever they live (the
// document, one of its record sets, or the session's table of stored proposals), the sets walked record by record,
// and the sets kept in step with the blob fields that hold them (the proposal record holds the lives, premiums and
// results; each life holds its payments and lump sums).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "DDataManager.h"
#include "DRec.h"
#include "DRecSet.h"
#include "TJulian.h"
#include "VoskModel.h"

class GANDocument;
class GANRec;
class GSession;

// A field reference: the symbol and the one data manager that holds it (the other two null).
struct FieldRefStruct {
  int symbol = 0;
  DDataManager* recordSet = nullptr;
  DDataManager* document = nullptr;
  DDataManager* record = nullptr;
};

class PLN_EXPORT CANPropMngr : public CVoskModel {
 public:
  // Record kinds: 0 the document itself, then the sets; -1 names the current kind.
  enum Kind {
    kCurrent = -1,
    kDocument = 0,
    kPremiums = 1,
    kLives = 2,
    kPayments = 3,
    kLumpSums = 4,
    kStored = 5,
    kResults = 6,
    kUnbound7 = 7,
    kNone = 8,
    kUnbound9 = 9,
  };

  // Bound to an annuity document (a GANDocument seen as its data manager): the lives, premiums and results reread
  // from the proposal record's blobs; the current kind 0.
  explicit CANPropMngr(DDataManager* document);
  // Bound to the session's table of stored proposals, rewound; the current kind 5.
  explicit CANPropMngr(GSession* session);
  ~CANPropMngr() override = default;
  CANPropMngr(const CANPropMngr&) = delete;
  CANPropMngr& operator=(const CANPropMngr&) = delete;

  DRecSet* getRecordSet(int kind);
  DRec* getRecord(int kind);
  bool firstRecord(int kind);
  bool nextRecord(int kind);
  bool addRecord(int kind);
  bool saveRecord(int kind);
  bool resetRecord(int kind);
  bool findProposal(const std::string& reference);

  // The reference for reading: the document at kind 0, else the current kind's set (its current record).
  FieldRefStruct getFieldRef(int symbol);
  // One value written where the mode says (the mode table in the README); a reference naming no data manager
  // writes nothing (logged).
  FieldRefStruct pokeInt(int symbol, int mode, int value);
  FieldRefStruct pokeLong(int symbol, int mode, long value);
  FieldRefStruct pokeDouble(int symbol, int mode, double value);
  FieldRefStruct pokeJulian(int symbol, int mode, TJulian value);
  FieldRefStruct pokeString(int symbol, int mode, std::string value);
  FieldRefStruct pokeVector(int symbol, int mode, HVector value);

  // The kind's set without selecting it.
  DRecSet* setOf(int kind) { return setSlot(kind); }
  int getCurrentKind() const { return m_iKind; }
  void setCurrentKind(int kind) { m_iKind = kind; }
  DDataManager* getDocument() const { return m_pDocument; }
  GSession* getSession() const { return m_pSession; }

 private:
  // kind -1 keeps the current kind; any other becomes it. The kind in force.
  int select(int kind);
  DRecSet* setSlot(int kind);
  DRec* recordSlot(int kind) const;
  FieldRefStruct target(int symbol, int mode);
  // Moving to a life makes its lump sums and payments due; each is read from the life's blob, rewound, when it is
  // next used. A life's rows once read are kept with the blob bytes they came from and used again while the blob
  // holds the same bytes.
  void reloadLifeRows();
  DRecSet* lifeRows(int which);
  struct LifeRows {
    std::string bytes;
    std::unique_ptr<DRecSet> rows;
  };
  bool m_bDue[2] = {false, false};
  std::map<long, LifeRows> m_Cache[2];

  int m_iKind = 0;
  FieldRefStruct m_Ref;
  DDataManager* m_pDocument = nullptr;
  GSession* m_pSession = nullptr;
  GANRec* m_pRec = nullptr;
  DRecSet* m_pPremiums = nullptr;
  DRecSet* m_pLives = nullptr;
  DRecSet* m_pPayments = nullptr;
  DRecSet* m_pLumpSums = nullptr;
  DRecSet* m_pStored = nullptr;
  DRecSet* m_pResults = nullptr;
  DRecSet* m_pSet7 = nullptr;
  DRecSet* m_pSet9 = nullptr;
  DRec* m_pLife = nullptr;
  DRec* m_pPremium = nullptr;
  DRec* m_pPayment = nullptr;
  DRec* m_pLumpSum = nullptr;
  DRec* m_pResult = nullptr;
  DRec* m_pRec7 = nullptr;
  DRec* m_pRec9 = nullptr;
};
