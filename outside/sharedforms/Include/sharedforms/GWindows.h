// The producer and client windows (report frames over a producer's or the clients' document), the client and
// subset pages of the client sheet, the printer and the splash window of the desktop.
#pragma once

#include <string>
#include <vector>

#include "DReportFrame.h"
#include "TPropertyPage.h"
#include "owl/printer.h"

class GAgentDocument;
class GClientsDocument;
class GSession;
class TApplication;

// A producer's report ("AGENT.RPT"); window message 3580 answers non-zero for its producer id; command 303
// edits the producer in the producer sheet ("AgentProperty" with the page "AgentInfo") and stores it on OK.
class PLN_EXPORT GAgentWindow : public DReportFrame {
 public:
  explicit GAgentWindow(GAgentDocument* document, GSession* session = nullptr, TFrameWindow* parent = nullptr);
  void AttachReportWindow(DReportWindow* window) override;
  std::string GetTitle() override;
  virtual void BuildReport();
  virtual void CmEdit();
  // The producer sheet; IDOK when the producer was changed.
  virtual int ExecProducerSheet();
  LRESULT EvIsProducer(WPARAM, LPARAM id);
  long GetProducerId() const;
  static constexpr const char* kReport = "AGENT.RPT";

 protected:
  GAgentDocument* m_pAgentDocument;
  GSession* m_pSession;

  DECLARE_RESPONSE_TABLE(GAgentWindow);
};

// The clients' report: one client ("CLIENT.RPT", caption "Client Information") or a subset ("SUBSET.RPT",
// "Subset Information"); command 303 reopens the client sheet.
class PLN_EXPORT GClientWindow : public DReportFrame {
 public:
  GClientWindow(GClientsDocument* document, int kind, GSession* session = nullptr, TFrameWindow* parent = nullptr);
  void AttachReportWindow(DReportWindow* window) override;
  std::string GetTitle() override;
  virtual void BuildReport();
  virtual void CmEdit();
  int GetKind() const { return m_iKind; }

 protected:
  GClientsDocument* m_pClientsDocument;
  GSession* m_pSession;
  int m_iKind;

  DECLARE_RESPONSE_TABLE(GClientWindow);
};

// The "Client" page ("clientinfo"): the session's clients (list 30040) with the chosen one's names, birth date,
// sex and province; New (1153) and Delete (1154); "Clients..." (30050) ends the sheet with 30050 for the
// chosen client.
class PLN_EXPORT ClientDialog : public TPropertyPage {
 public:
  ClientDialog(const char* name, GSession* session, TPropertyDialog* sheet, GClientsDocument* clients = nullptr,
               TModule* module = nullptr);
  void SetupWindow() override;
  void FillList();
  void SelChange();
  void CmClients();
  void CmNew();
  void CmDelete();
  bool SaveData() override;

 protected:
  void ShowClient(long id);
  bool StoreClient();
  GSession* m_pSession;
  TPropertyDialog* m_pSheet;
  GClientsDocument* m_pClients;
  long m_lShown = -1;

  DECLARE_RESPONSE_TABLE(ClientDialog);
};

// The "Subset" page ("clientSets"): the client groups (list 30046, each named by its first member);
// "Subset..." (30051) ends the sheet with 30051 for the chosen group.
class PLN_EXPORT SubSetDialog : public TPropertyPage {
 public:
  SubSetDialog(const char* name, GSession* session, TPropertyDialog* sheet = nullptr, TModule* module = nullptr);
  void SetupWindow() override;
  void CmSubset();

 protected:
  GSession* m_pSession;
  TPropertyDialog* m_pSheet;

  DECLARE_RESPONSE_TABLE(SubSetDialog);
};

// The application's printer: the window layer's printers and the PDF printer.
class PLN_EXPORT GPrinter : public TPrinter {
 public:
  GPrinter(TApplication* application, void* loader = nullptr);
  // A default printer is installed (the PDF printer counts).
  static bool DefaultPrinterExists();
  // Prints to the PDF printer into that folder (the job's title names the file).
  bool UsePdfPrinter(const std::string& folder);

 protected:
  TApplication* m_pApplication;
};

// The start-up window: a modeless box on its template, shown until destroyed.
class PLN_EXPORT GSplashWindow {
 public:
  GSplashWindow(const char* templateName, TModule* module, TWindow* parent = nullptr);
  ~GSplashWindow();
  GSplashWindow(const GSplashWindow&) = delete;
  GSplashWindow& operator=(const GSplashWindow&) = delete;
  HWND GetHandle() const;
  void SetText(int id, const char* text);

 private:
  TDialog* m_pBox = nullptr;
};
