// The product documents' engine adaptor: the keyword store and engine of the product, the calculation stamp
// written into the symbols it was given.
#pragma once

#include <memory>
#include <string>

#include "IDiduEngineAdaptor.h"

class DDiduRecordView;
class DRec;
class GDocument;

class PLN_EXPORT GEngineAdaptor : public IDiduEngineAdaptor {
 public:
  // The five symbols: the calculation's hour, minute, second, date, and a spare one (its time text).
  GEngineAdaptor(const char* dllName, GDocument* document, int productCode, const char* resultTable,
                 const char* secondResultTable, int hourSym, int minuteSym, int secondSym, int dateSym, int spareSym);
  ~GEngineAdaptor() override;

  // Empties the store but keeps instance 1 of subclass 256 (the policy instance the products fill first).
  bool DoPreCalcProcessing() override;
  // The calculation's date and time into the document's symbols; the result tables opened.
  bool DoPostCalcProcessing() override;

  // The engines' income-tax residence code of a province (6 and 7 swap; 1-5, 8, 9, 11-13 stay; else 10).
  static int ConvertProvinceToITRes(int province);
  // A person's name in at most 25 characters (`out` holds 26): the first name and the last name, the first name
  // cut to leave room, or the initial and the last name's first 22 characters. Answers the length.
  static int AbbreviatePersonName(char* out, const char* first, const char* last);

  // The head-office report of the input dump: serfscan from the run folder (else the program's), each argument
  // whole, "-c" the proposal name, "-i" the dump in the data folder, "-o" the proposal name made a plain file
  // name with ".txt" there, "-d" the description file of the run folder, "-tOff"; the run folder current. Waits
  // for it (20 seconds unless a test says otherwise) and says so on a time-out.
  // On a time-out the program is ended and reaped, and timeoutText (the English text when empty) is shown.
  static void RunSerfscan(const std::string& proposalName, const std::string& dataPath, const char* input,
                          const char* description, const std::string& timeoutText = std::string());
  static void SetSerfscanWait(unsigned milliseconds);
  // The proposal name as a plain file name of at most 64 characters.
  static std::string SerfscanOutputName(const std::string& proposalName);

  GDocument* GetDocument() const { return m_pDocument; }
  DRecSet* GetResultSet() const { return m_pResults; }
  DRecSet* GetSecondResultSet() const { return m_pSecondResults; }
  const std::string& GetResultTable() const { return m_resultTable; }
  // The calculated store as the report reads it: a child of the document, whose names the document's own
  // symbols do not answer (the store's subclasses, as PERSON or PLAN, and the first result table) reach it. Null
  // before a calculation and while one runs.
  DRec* GetReportRecord() const;

 protected:
  // The report record over the store as it stands, the first result table bound under its name.
  void BuildReportRecord();
  void ClearReportRecord();

 private:
  void CloseResults();

  GDocument* m_pDocument;
  std::string m_resultTable, m_secondResultTable;
  int m_symbols[5];
  DRecSet* m_pResults = nullptr;
  DRecSet* m_pSecondResults = nullptr;
  std::unique_ptr<DDiduRecordView> m_reportView;
};
