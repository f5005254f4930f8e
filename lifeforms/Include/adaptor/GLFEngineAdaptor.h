// The life engine adaptor: before each calculation it writes the proposal of its GLFDocument into the keyword
// store that lifecalc reads (the interest scenarios, policy and deposit options, the case with its dates,
// premium and face-amount schedules, one person per participant and one coverage per rider); after it, the
// result tables are opened. Keyword numbers are the engine's (lifecalc/Include/LfInputKeywords.h).
#pragma once

#include <string>

#include "Didu.h"
#include "Vector.h"
#include "sharedforms/GDump.h"
#include "sharedforms/GEngineAdaptor.h"

class DMemRecSet;
class DRec;
class DRecSet;
class GLFDocument;
class GLFRec;
class GSession;

class PLN_EXPORT GLFEngineAdaptor : public GEngineAdaptor {
 public:
  // On lifecalc with the document's engine product, its result tables and its calculation stamp.
  GLFEngineAdaptor(GLFDocument* document, int engineProduct);
  ~GLFEngineAdaptor() override;

  // Fills the engine input; false, with a message and nothing written, when the proposal has no plan the engine
  // prices or its policy date is missing: the engine does not run then.
  bool DoPreCalcProcessing() override;

  // The engine's premium (and the premium years of premium options 3 and 4) into the proposal, the store written
  // to DATAPATH LIFE.SRX when 1017 asks, and a pending request of plans 103 and 104 settled.
  bool DoPostCalcProcessing() override;
  // The result tables by lifecalc's cursor kinds: the first table (kind 1) is the first result record (the
  // engine's 2), the second (kind 2) one record per result set (its 3).
  DRecSet* OpenPmTable(const char* table, long kind) override;
  // A name of at most 25 characters (`out` holds 26); answers its length.
  virtual int AbbreviateName(char* out, const char* first, const char* last);

  // The benefit flags (keyword 258) of a critical-illness rider: its series and cover bits by its flag field,
  // then the return-of-premium bits of its option (106 both, 105 on death, 102 on surrender).
  static int CIRiderBenefitFlags(int flagSymbol, int option);
  // The face amount of a plan whose enhanced coverage is bought with it: the amount over one plus the plan's
  // FUNDVKLF factor per 1000, in cents; false, logged, when the plan has no table or it does not read.
  bool EnhancedFace(int plan, double face, double& amount);

 private:
  GLFDocument* Doc() const;
  // A text of the session's resource library (its language); empty without one.
  static std::string SessionText(GSession* session, int id);
  // The store into the configured data folder under that name; false, nothing written, without a data folder.
  bool WriteDump(const char* name);
  // The configured data folder with its separator; empty without one.
  static std::string DataFolder();
  void WritePolicy(HSCINSTANCE policy, HSCINSTANCE deposit, HSCINSTANCE plan);
  void WriteDeposit(HSCINSTANCE deposit, HSCINSTANCE plan, HSCINSTANCE scenarios[4]);
  // False when the enhanced-coverage factor the face amount needs cannot be read.
  bool WriteFace(HSCINSTANCE plan);
  void WriteParticipants(HSCINSTANCE policy, HSCINSTANCE plan);

  // Dated vectors: base date the policy date, year i the policy date plus i years.
  HVector Dated(HSCINSTANCE instance, int keyword);
  void SetYears(HVector v, int from, int to, double value, int code);

  long m_policyDate = 0;
  int m_years = 0;         // n: the plan's maturity age less the insurance age
  int m_payingYears = 1;   // P
  bool m_deposit = false;  // the deposit-account input is on
  // Why the participants cannot be calculated (a coverage the engine's tables cannot hold, a rate that does not
  // read), said to the user; empty when they can.
  std::string m_refusal;
};

// The proposal's dump: its line record, participants, coverages and the calculation's record.
class PLN_EXPORT GLifeDump : public GDump {
 public:
  GLifeDump(const char* file, GLFDocument* document, GLFRec* rec);
  // Writes the dump into the file given at construction (kept in the text only without one); false when it
  // cannot be written.
  bool Dump();
  // The table of the records a block holds; the flag set for the coverages. False for another field.
  bool GetBlobName(int id, std::string& table, int& flag);

 protected:
  bool GetBlobName(int id, std::string& table) override;

 private:
  std::string m_file;
  GLFDocument* m_pDoc;
  GLFRec* m_pRec;
};
