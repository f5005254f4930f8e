// The control document: the global settings of the installation, kept in the data folder's SHCONFIG.PS3
// (table "SHCONFIG"), the rates of the day and the texts of the resource module.
#pragma once

#include <memory>
#include <string>

#include "DDataManager.h"
#include "DRec.h"
#include "TJulian.h"

class DDllLoader;
class GProfileInfo;
class GRatesTableList;
class GSession;
class TModule;
class TWindow;

class PLN_EXPORT GControlDocument : public DDataManager {
 public:
  enum {
    symRateDate = 1393, symRateStamp = 1395, symRatesValid = 1396, symErfValid = 1734, symRateExpiry = 1394,
    symRateReceived = 1392
  };

  // Reads the settings (a damaged file is kept aside as SHCONFIG.PS3.bad and the defaults used, with a
  // message); the rates of the day are read by LoadGlobalRates.
  GControlDocument(const char* dataPath, DDllLoader* resources, GProfileInfo* profile, const char* ratesPath);
  GControlDocument(const GControlDocument&) = delete;
  GControlDocument& operator=(const GControlDocument&) = delete;
  // Writes the settings back.
  ~GControlDocument() override;

  // A setting of that id, else the resource module's text of that id (empty when neither has it).
  std::string PeekString(int id) const;
  using DDataManager::PeekString;
  // Writes the settings now; false when the file cannot be written (it then keeps its old content whole).
  bool Save();

  // Reads the rates of the day (section "RATESOFDAY" of the rates folder's ratedist.df) into the settings.
  // With force 0 only when the file's stamp is newer than the one held. Non-zero when rates are held after it.
  int LoadGlobalRates(int force, GSession* session);
  // 'T' the date of the rates of the day, 'R' the date they expire; 0x80000000 when there is none.
  TJulian GetTypedRateDate(char kind) const;
  // Rates are held and today is not past their expiry.
  int IsRateValid() const;
  // The file holds rates with a newer stamp than those held.
  int IsRateNewer();
  // The rate file is read again on the next request.
  void GoTopOfRateFile();
  // The module holding the messages' templates and the window they are shown over; without a module (or
  // when a template is missing) the messages are plain message boxes.
  void SetDialogModule(TModule* module, TWindow* parent = nullptr) {
    m_pDialogModule = module;
    m_pDialogParent = parent;
  }
  // What shows a message template and answers its button's id: the screens library sets it; without it the
  // messages are plain message boxes.
  using TemplateRunner = int (*)(TWindow* parent, TModule* module, const char* name);
  static void SetTemplateRunner(TemplateRunner runner);
  // Messages on their templates ("Desktop_Rate_Exp", "Expired_Erf_Msg", "RateChangeNotification",
  // "Rate_Update_Confirm"); the rate message answers 1 when the user keeps the proposal's rates.
  int DisplayRateExpiredMsg();
  int DisplayErfFilesExpiredMsg();
  int DisplayRateUpdateMsg(TJulian date);
  // A proposal calculated on older rates: 1 when the user takes the rates of the day for it.
  int DisplayPorposalRateUpdateMsg(TJulian proposalRates);

  GProfileInfo* GetProfileInfo() const { return m_pProfile; }
  GRatesTableList* GetRatesTableList() const { return m_pRates.get(); }
  DRec* GetSettings() { return m_pConfig.get(); }
  const std::string& GetRatesPath() const { return m_ratesPath; }
  bool WasRefused() const { return m_bRefused; }

 private:
  struct Stamp {
    TJulian date;
    std::string text;
    TJulian expiry;
    bool ok = false;
  };
  Stamp ReadFileStamp() const;
  std::string Text(int id, const char* fallback) const;

  std::string m_dataPath;
  std::string m_ratesPath;
  DDllLoader* m_pResources;
  TModule* m_pDialogModule = nullptr;
  TWindow* m_pDialogParent = nullptr;
  // The template's answer (its button's id), or -1 when it cannot be shown.
  int RunTemplate(const char* name) const;
  GProfileInfo* m_pProfile;
  std::unique_ptr<DPersistantRec> m_pConfig;
  std::unique_ptr<GRatesTableList> m_pRates;
  bool m_bRefused = false;
};
