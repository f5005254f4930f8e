// An engine's export table: its own entry points by ordinal, each checked against the contract's entry type and
// registered under the contract's export name, and the entry points every engine of the system answers alike:
// no report sections, bands, buttons or string fields (8 to 11, 45, 48 to 54, 58), the help forwarded to the
// engine's help context (29 to 44) and the moves of the kit's result cursor (62 to 75). An engine's own entry
// for one of those ordinals replaces the kit's.
//
// Header only: the table is registered in the library that includes it (each library has its own table).
#pragma once

#include <initializer_list>

#include "ModChain.h"
#include "ModCursor.h"
#include "ScrubForwards.h"
#include "plnexport.h"

namespace pln {

struct EngineExport {
  int ordinal;
  void* function;
};

// One entry of the table, its function checked against the ordinal's entry type.
template <int Ordinal, class F> inline EngineExport Export(F* f) { return {Ordinal, ModExport<Ordinal>(f)}; }

// The contract's export name of an ordinal; null outside the contract.
constexpr const char* EngineExportName(int ordinal) {
  constexpr const char* kNames[] = {
      "CALCENG_INITIALIZE", "CALCENG_DEINITIALIZE", "CALCENG_GETDETAILBAND", "CALCENG_LOBANDGETDETAIL",  // 3 to 6
      "CALCENG_HIBANDGETDETAIL", "CALCENG_NUMSECTIONS", "CALCENG_LOBANDSECTIONTITLE",                     // 7 to 9
      "CALCENG_LOBANDSECTION", "CALCENG_HIBANDSECTION", nullptr, nullptr, nullptr, nullptr,               // 10 to 15
      nullptr, nullptr, "CALCENG_PMRENDERBOOLEAN", "CALCENG_GOALINPUT", "CALCENG_PERFORMGOALCALCS",       // 16 to 20
      "CALCENG_DISPOSEGOALCALCS", "CALCENG_CALCULATEVALUES", "CALCENG_INITTRIALS", "CALCENG_CALCTRIAL",   // 21 to 24
      "CALCENG_DESTROYRESULTS", "CALCENG_ENDTRIALS", "CALCENG_CALCAGE", "CALCENG_GETERRORTEXT",           // 25 to 28
      "CALCENG_HELPBOOLEAN", "CALCENG_HELPDATE", "CALCENG_HELPINTEGER", "CALCENG_HELPREAL",               // 29 to 32
      "CALCENG_HELPSTRING", "CALCENG_HELPVECTOR", "CALCENG_ENUMINFO", "CALCENG_ENUMREALS",                // 33 to 36
      "CALCENG_SERFHELPBOOLEAN", "CALCENG_SERFHELPDATE", "CALCENG_SERFHELPINTEGER",                       // 37 to 39
      "CALCENG_SERFHELPREAL", "CALCENG_SERFHELPSTRING", "CALCENG_SERFHELPVECTOR",                         // 40 to 42
      "CALCENG_SERFENUMINFO", "CALCENG_SERFENUMREALS", "CALCENG_GETSECTIONBAND", "CALCENG_PARENTNAME",    // 43 to 46
      "CALCENG_PARENTLOCALCODE", "CALCENG_INDEXDOCOVERRIDE", "CALCENG_LOBANDNUMBUTTONS",                  // 47 to 49
      "CALCENG_LOBANDBUTTONTEXT", "CALCENG_LOBANDBUTTONCOMMAND", "CALCENG_LOBANDBUTTONPRESSED",           // 50 to 52
      "CALCENG_HIBANDBUILDBBAR", "CALCENG_HIBANDCLEARBBAR", "CALCENG_PMRENDERINT", "CALCENG_PMRENDERDATE",  // 53 to 56
      "CALCENG_PMRENDERREAL", "CALCENG_PMRENDERSTRING", "CALCENG_PMRENDERVECTOR",                         // 57 to 59
      "CALCENG_AMCALCINITIALIZE", "CALCENG_PMOPEN", "CALCENG_PMCLOSE", "CALCENG_PMGETRECORDCOUNT",        // 60 to 63
      "CALCENG_PMGETFIRSTRECORDID", "CALCENG_PMGETLASTRECORDID", "CALCENG_PMREWIND", "CALCENG_PMUNWIND",  // 64 to 67
      "CALCENG_PMGOTO", "CALCENG_PMSKIP", "CALCENG_PMVALID", "CALCENG_PMEOF", "CALCENG_PMBOF",            // 68 to 72
      "CALCENG_PMGETCURRENTRECORD", "CALCENG_PMGETPREVRECID", "CALCENG_PMGETNEXTRECID",                   // 73 to 75
  };
  static_assert(sizeof kNames / sizeof *kNames == 73, "one name for each of ordinals 3 to 75");
  return ordinal >= 3 && ordinal <= 75 ? kNames[ordinal - 3] : nullptr;
}

// The answers of an engine without report sections, bands, buttons or string fields.
struct NoReportBands {
  static INT NumSections(MODHANDLE, INT) { return 0; }                        // 8
  static LPCSTR SectionTitle(MODHANDLE, LPARAM) { return nullptr; }           // 9
  static INT Section(MODHANDLE, LPARAM, LPARAM, LPARAM) { return 0; }         // 10
  static INT NoAnswer(MODHANDLE, LPARAM) { return 0; }                        // 11, 48, 52
  static INT SectionBand(MODHANDLE, LPARAM) { return 2; }                     // 45
  static LPCSTR ParentName(MODHANDLE) { return nullptr; }                     // 46
  static INT ParentLocalCode(MODHANDLE) { return MOD_NO_PARENT_CODE; }        // 47
  static INT NumButtons(MODHANDLE, LPARAM, INT) { return 0; }                 // 49
  static LPCSTR ButtonText(MODHANDLE, LPARAM, LPARAM) { return nullptr; }     // 50
  static INT ButtonCommand(MODHANDLE, LPARAM, LPARAM) { return 0; }           // 51
  static void ButtonBar(MODHANDLE, LPARAM, LPARAM) {}                         // 53, 54
  static LPCSTR StringField(MODHANDLE, PMCURSOR, INT) { return nullptr; }     // 58
};

// The cursor entry points over the kit's result cursor; Store gives the engine's store for the record count
// without a cursor.
template <HDIDU (*Store)(void*)> struct CursorEntries {
  static ResultCursor* Of(PMCURSOR c) { return static_cast<ResultCursor*>(c); }
  static INT Close(MODHANDLE, PMCURSOR c) { return CloseResultCursor(Of(c)); }
  static LONG RecordCount(MODHANDLE h, PMCURSOR c) { return CursorRecordCount(h ? Store(h) : nullptr, Of(c)); }
  static LONG FirstId(MODHANDLE, PMCURSOR c) { return CursorFirstId(Of(c)); }
  static LONG LastId(MODHANDLE, PMCURSOR c) { return CursorLastId(Of(c)); }
  static INT Rewind(MODHANDLE, PMCURSOR c) { return CursorRewind(Of(c)); }
  static INT Goto(MODHANDLE, PMCURSOR c, LONG id) { return CursorGoto(Of(c), id); }
  static INT Skip(MODHANDLE, PMCURSOR c, LONG n) { return CursorSkip(Of(c), n); }
  static INT Valid(MODHANDLE, PMCURSOR c) { return CursorValid(Of(c)); }
  static INT End(MODHANDLE, PMCURSOR c) { return CursorValid(Of(c)) ? 0 : 1; }
  static LONG CurrentId(MODHANDLE, PMCURSOR c) { return CursorCurrentId(Of(c)); }
  static LONG PrevId(MODHANDLE, PMCURSOR c) { return CursorPrevId(Of(c)); }
  static LONG NextId(MODHANDLE, PMCURSOR c) { return CursorNextId(Of(c)); }
};

// The entry points every engine gives itself: its life, its calculations and trials, ages and error texts, and
// opening and rendering its result cursor.
struct EngineEntries {
  ModInitializeEntry initialize;            // 3
  ModDeinitializeEntry deinitialize;        // 4
  ModCalculateValuesEntry calculateValues;  // 22
  ModCalcTrialEntry calcTrial;              // 24
  ModDestroyResultsEntry destroyResults;    // 25
  ModCalcAgeEntry calcAge;                  // 27
  ModGetErrorTextEntry errorText;           // 28
  ModPMOpenEntry openCursor;                // 61
  ModPMRenderBooleanEntry renderBoolean;    // 18
  ModPMRenderIntEntry renderInt;            // 55
  ModPMRenderDateEntry renderDate;          // 56
  ModPMRenderRealEntry renderReal;          // 57
  ModPMRenderVectorEntry renderVector;      // 59
};

// Registers the engine's entries, its own answers for kit ordinals (more) and the kit's for the rest. Help gives the engine's help
// context, Store its calculation's store (both from the engine's module handle).
template <HSCRUB (*Help)(void*), HDIDU (*Store)(void*)> class EngineExportTable {
 public:
  EngineExportTable(const EngineEntries& e, std::initializer_list<EngineExport> more = {}) {
    const EngineExport own[] = {
        Export<3>(e.initialize),  Export<4>(e.deinitialize), Export<22>(e.calculateValues),
        Export<24>(e.calcTrial),  Export<25>(e.destroyResults), Export<27>(e.calcAge),
        Export<28>(e.errorText),  Export<61>(e.openCursor),  Export<18>(e.renderBoolean),
        Export<55>(e.renderInt),  Export<56>(e.renderDate),  Export<57>(e.renderReal),
        Export<59>(e.renderVector),
    };
    using B = NoReportBands;
    using H = ScrubForwards<Help>;
    using C = CursorEntries<Store>;
    const EngineExport kit[] = {
        Export<8>(&B::NumSections), Export<9>(&B::SectionTitle), Export<10>(&B::Section),
        Export<11>(&B::NoAnswer), Export<29>(&H::HelpBoolean), Export<30>(&H::HelpDate),
        Export<31>(&H::HelpInteger), Export<32>(&H::HelpReal), Export<33>(&H::HelpString),
        Export<34>(&H::HelpVector), Export<35>(&H::EnumInfo), Export<36>(&H::EnumReals),
        Export<37>(&H::DIDUHelpBoolean), Export<38>(&H::DIDUHelpDate), Export<39>(&H::DIDUHelpInteger),
        Export<40>(&H::DIDUHelpReal), Export<41>(&H::DIDUHelpString), Export<42>(&H::DIDUHelpVector),
        Export<43>(&H::DIDUEnumInfo), Export<44>(&H::DIDUEnumReals), Export<45>(&B::SectionBand),
        Export<46>(&B::ParentName), Export<47>(&B::ParentLocalCode), Export<48>(&B::NoAnswer),
        Export<49>(&B::NumButtons), Export<50>(&B::ButtonText), Export<51>(&B::ButtonCommand),
        Export<52>(&B::NoAnswer), Export<53>(&B::ButtonBar), Export<54>(&B::ButtonBar),
        Export<58>(&B::StringField), Export<62>(&C::Close), Export<63>(&C::RecordCount),
        Export<64>(&C::FirstId), Export<65>(&C::LastId), Export<66>(&C::Rewind), Export<67>(&C::Rewind),
        Export<68>(&C::Goto), Export<69>(&C::Skip), Export<70>(&C::Valid), Export<71>(&C::End),
        Export<72>(&C::End), Export<73>(&C::CurrentId), Export<74>(&C::PrevId), Export<75>(&C::NextId),
    };
    for (const EngineExport& x : own) Register(x);
    for (const EngineExport& x : more) Register(x);
    for (const EngineExport& x : kit) {
      bool given = false;
      for (const EngineExport& o : more) given = given || o.ordinal == x.ordinal;
      if (!given) Register(x);
    }
  }

 private:
  static void Register(const EngineExport& e) {
    OrdinalRegistrar(static_cast<uint32_t>(e.ordinal), EngineExportName(e.ordinal), e.function);
  }
};

}  // namespace pln
