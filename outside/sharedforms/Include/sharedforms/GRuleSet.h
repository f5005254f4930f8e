// The rule engine of the product lines: rules bound to rule ids (which are also their message ids), the
// fields that trigger them, the fields that show their result, the parameter groups they run over, and the
// tables (record sets) whose records carry the worst result of their rules in a status field.
#pragma once

#include <cstdarg>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DDataManager.h"
#include "plnexport.h"

class DContext;
class DDocument;
class DRec;
class DRecSet;
class DValidator;
class TWindow;

// -1 the rule does not apply, 0 satisfied, 1 warning (yellow), 2 error (red).
enum EnRuleStatus { RuleNotApplicable = -1, RuleOk = 0, RuleWarning = 1, RuleError = 2 };

// A growable array read with its index operator.
template <class T>
class GArray {
 public:
  GArray() = default;
  explicit GArray(std::vector<T> items) : m_items(std::move(items)) {}
  int GetSize() const { return static_cast<int>(m_items.size()); }
  int Add(const T& item) {
    m_items.push_back(item);
    return GetSize() - 1;
  }
  void RemoveAll() { m_items.clear(); }
  void RemoveLast() {
    if (!m_items.empty()) m_items.pop_back();
  }
  bool IsEmpty() const { return m_items.empty(); }
  T& operator[](int i) { return m_items.at(static_cast<size_t>(i)); }
  const T& operator[](int i) const { return m_items.at(static_cast<size_t>(i)); }
  const std::vector<T>& Items() const { return m_items; }

 private:
  std::vector<T> m_items;
};

// A table that rules watch: a record set, the working record the pages edit for it, and the field of its
// records that carries their worst result.
class PLN_EXPORT GTableEntry {
 public:
  GTableEntry(int id, DRecSet* set, DRec* record, const char* name, int nested, int ownerField, int statusField);
  int GetId() const { return m_id; }
  DRecSet* GetRecSet() const { return m_pSet; }
  DRec* GetRecord() const { return m_pRecord; }
  const std::string& GetName() const { return m_name; }
  int IsNested() const { return m_nested; }
  int GetOwnerField() const { return m_ownerField; }
  int GetStatusField() const { return m_statusField; }
  // The table holds the field (its working record's table has the symbol).
  bool HasField(int id) const;

 private:
  int m_id;
  DRecSet* m_pSet;
  DRec* m_pRecord;
  std::string m_name;
  int m_nested, m_ownerField, m_statusField;
};

class PLN_EXPORT GTableEntries {
 public:
  GTableEntries() = default;
  GTableEntries(const GTableEntries&) = delete;
  GTableEntries& operator=(const GTableEntries&) = delete;
  // Takes the entry.
  void Add(GTableEntry* entry);
  GTableEntry* Find(int id) const;
  // The first table holding the field, or null.
  GTableEntry* FindByField(int field) const;
  int GetCount() const { return static_cast<int>(m_entries.size()); }
  GTableEntry* GetAt(int i) const { return m_entries.at(static_cast<size_t>(i)).get(); }

 private:
  std::vector<std::unique_ptr<GTableEntry>> m_entries;
};

class PLN_EXPORT GRuleBase {
 public:
  GRuleBase(int id, GTableEntries* tables, DValidator* validator);
  virtual ~GRuleBase();
  virtual EnRuleStatus Evaluate(std::string& message) = 0;

  int GetId() const { return m_id; }
  // The parameter array of the evaluation under way.
  GArray<unsigned long>* GetParameters() { return &m_Params; }
  void SetParameters(const GArray<unsigned long>& params) { m_Params = params; }

  std::vector<int> m_Fields;                      // a change of these re-evaluates the rule
  std::vector<int> m_Shown;                       // these show its result
  std::vector<GArray<unsigned long>> m_Groups;    // evaluated once per group
  std::vector<int> m_Singles;                     // evaluated once per field, with that field alone
  int m_iTable = 0;                               // the table whose records it checks, 0 for none

 protected:
  int m_id;
  GTableEntries* m_pTables;
  DValidator* m_pValidator;
  GArray<unsigned long> m_Params;
};

// A rule bound to a member function of its holder.
template <class T>
class GRule : public GRuleBase {
 public:
  typedef EnRuleStatus (T::*Function)(std::string& message, GArray<unsigned long>* parameters);
  GRule(int id, GTableEntries* tables, DValidator* validator, Function function, T* holder)
      : GRuleBase(id, tables, validator), m_pFunction(function), m_pHolder(holder) {}
  EnRuleStatus Evaluate(std::string& message) override {
    return m_pHolder && m_pFunction ? (m_pHolder->*m_pFunction)(message, &m_Params) : RuleNotApplicable;
  }

 private:
  Function m_pFunction;
  T* m_pHolder;
};

// The holder of the rule functions: answers every symbol of the document, and a message id with its text.
class PLN_EXPORT GRuleFcts : public DDataManager {
 public:
  explicit GRuleFcts(DDocument* document);
  ~GRuleFcts() override;
  DDocument* GetDocument() const { return m_pDocument; }
  DDataManager* GetDataManager() const;
  // The message text of the id from the resource module set for the rules (empty when none).
  std::string GetMessageText(int id) const;
  static void SetMessageModule(HINSTANCE module);

 protected:
  DDocument* m_pDocument;
};

// The results of the rules: one entry per rule, parameter group and record.
class PLN_EXPORT GRuleResults {
 public:
  struct Result {
    int rule;
    int index;   // the parameter group (or single parameter) it came from
    int table;   // 0 for none
    long record; // the table's record, -1 for none
    EnRuleStatus status;
    std::string message;
    std::vector<int> shown;
  };

  void Clear() { m_results.clear(); }
  void Add(Result result) { m_results.push_back(std::move(result)); }
  // Removes the results of the rule for that table record (every record with -2).
  void Remove(int rule, int table, long record);
  void RemoveTable(int table);
  void RemoveRecord(int table, long record);
  // The worst status shown on the field by the results of the context (the table record being evaluated
  // and the rules of no table); 0 when none.
  int GetFieldStatus(int field) const;
  // A result of the rule at that index (0x7FFFFFFF any) that is a warning or an error.
  bool IsRulePresent(int rule, int index) const;
  // The worst status of the table record's results.
  int GetRecordStatus(int table, long record) const;
  int GetWorst() const;
  const std::vector<Result>& GetAll() const { return m_results; }
  void SetContext(int table, long record) {
    m_contextTable = table;
    m_contextRecord = record;
  }

 private:
  std::vector<Result> m_results;
  int m_contextTable = 0;
  long m_contextRecord = -1;
};

class PLN_EXPORT GRuleSet {
 public:
  static constexpr int kNotFound = 0x7FFFFFFF;
  // The results of a nested table's row are kept under its owner record's id times this, plus the row's id.
  static constexpr long kNestedKey = 100000;

  GRuleSet();
  GRuleSet(DDocument* document, DValidator* validator);
  GRuleSet(const GRuleSet&) = delete;
  GRuleSet& operator=(const GRuleSet&) = delete;
  virtual ~GRuleSet();

  // The position of the rule, or 0x7FFFFFFF.
  int Find(int id) const;
  GRuleBase* GetRule(int id) const;
  int GetRuleCount() const { return static_cast<int>(m_Rules.size()); }

  // Registration: lists of field ids ended by 0.
  void SetRuleFields(int id, ...);
  void AddShownFields(int id, ...);
  void AddRuleParameterGroup(int id, ...);
  void SetRuleParameters(int id, ...);

  // 1 normal; 0 while a whole page is re-evaluated.
  void SetEvaluationMode(int mode) { m_iMode = mode; }
  int GetEvaluationMode() const { return m_iMode; }

  // Evaluation. A field change re-evaluates the rules that watch the field (as trigger or parameter); a
  // table change every rule of the table over every record of its set; the system every rule.
  static void CallFieldChange(TWindow* control, void* ruleSet);
  void FieldChange(int field);
  void ControlChange(DContext& context);
  void EvaluateForFields(int first, ...);
  void EvaluateSystem();
  void TableChange(int table);
  // While a table is locked its rules check the table's working record (the record being edited).
  void LockOnTable(int table);
  void UnlockTable();
  int GetLockedTable() const { return m_Locks.empty() ? 0 : m_Locks.back(); }
  void PushResults();
  void PopResults();
  void DelResults(int table);
  void RecordDelete(int table, int record);
  // Re-evaluates the rules of every control of the current page (mode 0), then the normal mode again, the
  // page refresh (when one is set) and a repaint of the page.
  virtual void ValidateScreen();
  // How a rule set reaches its page's controls: the screens library sets it (every control's field changed,
  // then the page repainted); without it a page is not walked.
  struct PageAccess {
    void (*changeEachField)(TWindow* page, GRuleSet& ruleSet) = nullptr;
    void (*repaint)(TWindow* page) = nullptr;
  };
  static void SetPageAccess(const PageAccess& access);
  // What shows a page's values in its controls again after a whole-page evaluation; the window side sets it.
  void SetPageRefresh(std::function<void(TWindow&)> refresh) { m_PageRefresh = std::move(refresh); }

  GRuleResults& GetResults() { return m_Results; }
  const GRuleResults& GetResults() const { return m_Results; }
  // The messages of the failing rules (errors, then warnings when asked), one a line.
  std::string GetErrorText(bool warnings = false) const;
  bool HasInvalidRules() const { return m_Results.GetWorst() >= RuleError; }

  void SetPage(TWindow* page) { m_pPage = page; }
  TWindow* GetPage() const { return m_pPage; }
  GTableEntries& GetTableEntries() { return m_Tables; }
  DDocument* GetDocument() const { return m_pDocument; }
  DValidator* GetValidator() const { return m_pValidator; }

  // The tables of the dialogs open over the set, innermost last.
  std::vector<int> m_OpenTables;

 protected:
  virtual bool ShouldSetTablesState(int field);
  // Whether the rule judges the proposal as it stands (every rule here); a rule not in use is evaluated to no
  // result, its earlier results dropped.
  virtual bool IsRuleInUse(const GRuleBase& rule);
  // 1 when the table stands for its single working record rather than for its list.
  virtual int TableUsageTest(int table);
  virtual void BuildRuleContainer();
  virtual void BuildTableContainer();
  // The index from field to rules and each rule's table, once the rules are known.
  virtual void BuildFieldContainer();

  // The lists of a bound rule at once: the fields that re-evaluate it, its parameter groups, its single
  // parameters and the fields that show its result (as SetRuleFields, AddRuleParameterGroup, SetRuleParameters
  // and AddShownFields would register them).
  void RegisterLists(int id, const std::vector<int>& watched, const std::vector<std::vector<int>>& groups,
                     const std::vector<int>& singles, const std::vector<int>& shown);
  // Adds the rule (the set takes it) unless its id is bound already; false then.
  bool AddRuleObject(GRuleBase* rule);
  void SetTablesState();

  DDocument* m_pDocument = nullptr;
  DValidator* m_pValidator = nullptr;
  GTableEntries m_Tables;
  std::vector<GRuleBase*> m_Rules;  // owned, registration order
  std::map<int, int> m_RuleIndex;   // rule id -> position

 private:
  static std::vector<int> Fields(int first, va_list args);
  void Evaluate(GRuleBase& rule);
  // The rule over every record of its table's set (or its working record when locked or single).
  void EvaluateOverTable(GRuleBase& rule);
  void ResetContext();
  // The owner of a nested table while the owner lists its records, else null.
  GTableEntry* ListingOwner(GTableEntry& table);
  void EvaluateRows(const std::vector<GRuleBase*>& rules, GTableEntry& table, long base);
  void EvaluateNested(const std::vector<GRuleBase*>& rules, GTableEntry& table, GTableEntry& owner);
  void EvaluateInContext(GRuleBase& rule, int table, long record);
  void WriteStatus(GTableEntry& table, long record);

  std::map<int, std::vector<int>> m_FieldRules;  // field -> positions of the rules it triggers
  std::map<int, int> m_TableUsage;
  GRuleResults m_Results;
  std::vector<GRuleResults> m_Stack;
  std::vector<int> m_Locks;
  int m_iMode = 1;
  TWindow* m_pPage = nullptr;
  std::function<void(TWindow&)> m_PageRefresh;
};
