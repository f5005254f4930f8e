// The annuity transactions of another program: a run of requests, each applied to one proposal, checked,
// calculated and printed as a PDF, answered in the response; or an edit of the first request.
#include "VuvedezaviduRun.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ANDOCUM.h"
#include "AppConfig.h"
#include "DReportFrame.h"
#include "DReportWindow.h"
#include "FileNames.h"
#include "GANRateCalc.h"
#include "GANView.h"
#include "GApplication.h"
#include "Log.h"
#include "ProductTypes.h"
#include "VuvedezaviduTx.h"
#include "allsym.h"
#include "ansym.h"
#include "antc.h"
#include "owl/mdi.h"
#include "owl/printer.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GRuleSet.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GValidator.h"
#include "uitextres.h"
#include "win32/files.h"

namespace {

// Reads an XML request document, carries it out on an annuity proposal and writes the answer into
// the same document, which is saved as the response. ExecuteTx chooses between a run and an edit.
// A run makes one proposal, applies the client once and then takes the requests in turn through
// ApplyRequest, CheckRequest, the calculation and SaveReportPDF, so each request works on the
// document the previous one left. An edit applies the first request only and leaves the proposal
// open for the user.
constexpr int kAnnuity = 8;  // the transactions make proposals of this product type
constexpr int kAdvancedMode = 3;

int SexCode(bool flag) { return flag ? antc::ANSEXES::Male : antc::ANSEXES::Female; }

}  // namespace

// The list holds record positions in the catalogue, not report numbers. Without a catalogue an
// empty list is written, which clears the earlier choice.
void SelectTransactionReports(GANDocument& document, GSession& session, bool include171) {
  std::vector<long> chosen;
  if (DRecSet* catalogue = session.GetReports()) {
    // The catalogue belongs to the session, so its current record is put back after the search.
    const long keep = catalogue->GetIndex();
    for (bool more = catalogue->GoTop(); more && catalogue->Valid(); more = catalogue->Skip(1)) {
      const int report = catalogue->PeekInt(allsym::ReportNumber);
      if (report == 279 || (include171 && report == 171)) chosen.push_back(catalogue->GetIndex());
    }
    catalogue->Goto(keep);
  }
  GTool::WriteIdList(document, allsym::ChosenReports, chosen);
}

void ApplyClientData(GANDocument& document, const CVuvedezaviduData& data) {
  document.PokeString(ansym::PrimeFirstName, data.prime.firstName.c_str());
  document.PokeString(ansym::PrimeLastName, data.prime.lastName.c_str());
  document.PokeInt(ansym::PrimeSex, SexCode(data.prime.sexFlag));
  document.PokeJulian(ansym::PrimeBirthDate, TJulian(data.prime.birth.Julian()));
  document.UpdateOwner();
  // A first name is what marks a joint annuitant; ApplyRequest uses the same test for the joint
  // age, and the two must agree.
  if (!data.joint.firstName.empty()) {
    document.PokeInt(ansym::Joint, 1);
    document.PokeString(ansym::JointFirstName, data.joint.firstName.c_str());
    document.PokeString(ansym::JointLastName, data.joint.lastName.c_str());
    document.PokeInt(ansym::JointSex, SexCode(data.joint.sexFlag));
    document.PokeJulian(ansym::JointBirthDate, TJulian(data.joint.birth.Julian()));
  }
  document.PokeInt(ansym::Source, data.sourceOfFunds);
  document.PokeInt(ansym::Province, data.provinceOfRegistration);
  document.PokeInt(ansym::Plan, antc::ANPLANS::Group);
  document.PokeLong(ansym::PolicyNumber, data.policyNumber);
  // Chooses report 279 alone. EditVuvedezavidu calls the selection again afterwards to add report
  // 171.
  if (GSession* session = document.GetSession()) SelectTransactionReports(document, *session, false);
  if (GANRec* rec = document.GetAN()) rec->SaveStructures(kAnnuity);
}

// The document may still hold the previous request of the run, so a value that does not apply has
// to be reset here and not just skipped. ApplyClientData must have run before, since the ages are
// stored beside the client's fields.
void ApplyRequest(GANDocument& document, const CVuvedezaviduData& data, const CVuvedezaviduRequest& request) {
  document.PokeString(allsym::ProposalName, pln::PlainFileName(request.Name).c_str());
  document.PokeInt(ansym::AnnuityType, request.AnnuityType);
  // One of the two amounts is entered and the other solved for. SolveType 2 enters the annuity and
  // solves for the premium; every other value does the reverse.
  const bool premiumSolve = request.SolveType == 2;
  document.PokeInt(ansym::PremiumAmtType, premiumSolve ? antc::ANAMOUNTKINDS::SolveFor : antc::ANAMOUNTKINDS::Entered);
  document.PokeInt(ansym::AnnuityAmtKind, premiumSolve ? antc::ANAMOUNTKINDS::Entered : antc::ANAMOUNTKINDS::SolveFor);
  document.PokeDouble(ansym::AnnuityAmt, request.AnnuityAmount);
  document.PokeDouble(ansym::PremiumAmt, request.PremiumAmount);
  document.PokeDouble(ansym::UnisexPortionAmt, request.PremiumAmountUnisex);
  document.PokeJulian(ansym::AnnuityCommDate, TJulian(request.AnnuityCommencementDate.Julian()));
  document.PokeJulian(ansym::PremiumDate, TJulian(request.PremiumPaymentDate.Julian()));
  int years = 0, months = 0;
  // Ages are taken at the premium payment date, not at today's date, so the same request gives the
  // same ages whenever it is run.
  GANDocument::CalcAge(data.prime.birth.Julian(), request.PremiumPaymentDate.Julian(), &years, &months);
  document.PokeInt(ansym::PrimeAgeYears, years);
  document.PokeInt(ansym::PrimeAgeMonths, months);
  if (!data.joint.firstName.empty()) {
    years = months = 0;
    GANDocument::CalcAge(data.joint.birth.Julian(), request.PremiumPaymentDate.Julian(), &years, &months);
    document.PokeInt(ansym::JointAgeYears, years);
    document.PokeInt(ansym::JointAgeMonths, months);
  }
  document.PokeInt(ansym::IntegrationType, request.integration);
  document.IntegratedAgeAmountDefault(true);
  document.UpdateIntegrationAge();
  // Per guarantee slot: its summary in years, in use, years, months; then its kind and age.
  static const int slots[4][6] = {
      {ansym::Guarantee1, ansym::GuarInUse1, ansym::GuarPeriodYears1, ansym::GuarPeriodMonths1, ansym::GuarKind1, ansym::GuarAge1},
      {ansym::Guarantee2, ansym::GuarInUse2, ansym::GuarPeriodYears2, ansym::GuarPeriodMonths2, ansym::GuarKind2, ansym::GuarAge2},
      {ansym::Guarantee3, ansym::GuarInUse3, ansym::GuarPeriodYears3, ansym::GuarPeriodMonths3, ansym::GuarKind3, ansym::GuarAge3},
      {ansym::Guarantee4, ansym::GuarInUse4, ansym::GuarPeriodYears4, ansym::GuarPeriodMonths4, ansym::GuarKind4, ansym::GuarAge4}};
  for (int k = 0; k < 4; ++k) {
    // Periods come in months, and -1 marks an unused slot. 125 months give 10 years and 5 months,
    // with 10 in the summary field; 0 months is still a slot in use. An unused slot gets zeros,
    // which removes what an earlier request put there.
    const int m = request.GuarPer[k];
    const bool used = m != -1;
    document.PokeInt(slots[k][0], used ? m / 12 : 0);
    document.PokeInt(slots[k][1], used ? 1 : 0);
    document.PokeInt(slots[k][2], used ? m / 12 : 0);
    document.PokeInt(slots[k][3], used ? m % 12 : 0);
    document.PokeInt(slots[k][4], antc::ANGUARKINDS::Prime);
    document.PokeInt(slots[k][5], 0);
  }
  document.PokeInt(ansym::NewInc, request.IncreaseType);
  // The range test relies on the percentage kinds having consecutive codes between these two. A
  // new kind numbered in between would be taken as a percentage.
  const bool percent = request.IncreaseType >= antc::ANINCREASES::PercentFromJanuary1 &&
                       request.IncreaseType <= antc::ANINCREASES::PercentFromADate;
  document.PokeDouble(percent ? ansym::IncreasingRate : ansym::IncreasingAmt, request.IncreaseBy);
  document.PokeJulian(ansym::FirstIncreaseDate, TJulian(request.IncreaseFirst.Julian()));
  document.UpdateGroupedIncreasingVariables();
  document.UpdateAllIncreasingVariables();
  // A reduction of 0 means none. Anything else is a percentage that applies to the prime annuitant
  // after the guarantee; the request has no way to ask for a reduction by amount.
  document.PokeInt(ansym::NewRed, request.JointReduction == 0 ? antc::ANREDUCTIONS::None
                                                              : antc::ANREDUCTIONS::PrimeAnnuitantAfterTheGuarantee);
  document.PokeDouble(ansym::ReductionPct, request.JointReduction);
  document.PokeDouble(ansym::ReductionAmt, 0.0);
  document.PokeInt(ansym::Reduction, antc::ANREDUCTIONFORMS::Percentage);
  document.PokeInt(ansym::ReductionAsPercent, 1);
  document.PokeInt(ansym::ReductionAsAmount, 0);
  document.UpdateIncreasingAmtAfterRed();
  document.UpdateGroupedReductionVariables();
  document.PokeInt(ansym::Frequency, request.Frequency);
  document.PokeInt(ansym::NoFees, request.NoFees ? 1 : 0);
  // Fees, commissions, charges and rates are brought back to their defaults for each request,
  // after its type, dates and amounts are in the document, so that one request's values do not
  // carry over to the next.
  document.ResetHOFields(kAnnuity);
  if (GANRateCalc* rates = document.GetRateRoutines()) rates->LoadNewPolicyFees(kAnnuity, &document);
  document.RateUpAgeDefault(nullptr);
  document.CommissionRatesDefault();
  document.PolicyFeeDefault(nullptr);
  document.AnnuityChargeDefault(nullptr);
  document.ResetRates(kAnnuity);
  document.PokeInt(ansym::CommutedValue, request.PlanMTV ? 1 : 0);
  if (request.PlanMTV) {
    document.SetCommutedValue();
    // The table number is derived from the first rate. That rate has a step of its own, and the
    // ultimate rate fills the second, third and fourth rates alike.
    document.PokeInt(ansym::InterestTableNumber, GANRateCalc::CalcContractTableNumber(request.MTVRate1));
    document.PokeDouble(ansym::InterestRate1, request.MTVRate1);
    document.PokeInt(ansym::InterestStep1, request.MTVRate1Step);
    for (int id : {ansym::InterestRate2, ansym::InterestRate3, ansym::InterestRate4})
      document.PokeDouble(id, request.MTVRateUltimate);
  }
  if (GANRec* rec = document.GetAN()) rec->SaveStructures(kAnnuity);
}

// False refuses the request; warnings alone are logged and let it through. Without a rule set
// nothing is checked and both texts stay empty.
bool CheckRequest(CVuvedezaviduResponse& response, GANView& view) {
  GANValidator& validator = view.GetANValidator();
  GRuleSet* rules = validator.GetRuleSet();
  if (!rules) return true;
  rules->EvaluateSystem();
  response.Errors = rules->GetErrorText(false);
  const std::string all = rules->GetErrorText(true);
  // The full text is expected to begin with the errors, so cutting them off leaves the warnings:
  // errors "A" and full text "AB" give "B". If it begins otherwise it is kept whole, so no message
  // is lost.
  response.Warnings = all.compare(0, response.Errors.size(), response.Errors) == 0 ? all.substr(response.Errors.size()) : all;
  if (validator.HasInvalidRules()) {
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("%s%s", response.Errors.c_str(), response.Warnings.c_str());
    return false;
  }
  if (!response.Warnings.empty()) {
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("%s", response.Warnings.c_str());
  }
  return true;
}

// Null when the annuity line is not registered, the main window is not a decorated MDI frame or
// the proposal record cannot be made. The callers check for it before they touch the document.
GANView* GApplication::NewTransactionProposal() {
  controlDocument->PokeInt(allsym::ProductTypeOfANewProposal, kAnnuity);
  const GProductLineEntry* line = FindProductLine(kAnnuity);
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  if (!line || !frame) return nullptr;
  GDocument* document = line->makeDocument(session);
  document->SetTemplate(line->documentTemplate);
  if (!document->CreateProposalRec()) {
    // No view exists yet that could take the document along when it closes, so it is deleted here.
    delete document;
    return nullptr;
  }
  document->PokeInt(allsym::ProductType, kAnnuity);
  document->PokeLong(ansym::ProducerOfTheProposal, 0);
  document->PokeInt(ansym::GuaranteeBasis, kAdvancedMode);
  DReportFrame* frameView = line->makeView(*frame, *document, ++viewCounter, false);
  auto* view = dynamic_cast<GANView*>(frameView);
  frameView->SetDeleteOnClose(true);
  frameView->Create();
  document->CreateReportView(frameView);
  if (DReportWindow* report = frameView->GetReportWindow()) report->SetPercentScale(100);
  return view;
}

// Returns the path of the written file in the form of the given folder, or an empty string when
// there is none. The printer's device and the folder entry of the profile are changed only for the
// length of the job.
std::string SaveReportPDF(DReportFrame& view, TPrinter* printer, std::string folder, const std::string& name) {
  // A folder in the host's form keeps it (the configuration may have put a backslash at its end).
  const char separator = folder.find('/') != std::string::npos ? '/' : '\\';
  while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.pop_back();
  const std::string host = pln::HostPath(folder.c_str());
  std::error_code ignored;
  std::filesystem::create_directories(host, ignored);
  const std::string file = pln::PlainFileName(name);
  // An old file of the same name has to go first; otherwise the existence test after printing
  // would take it for the new one.
  std::filesystem::remove(host + "/" + file + ".pdf", ignored);
  if (!printer) return std::string();
  // The PDF printer writes into the folder under the job's name.
  char previous[1 << 10] = "";
  // An entry that is missing or empty counts as not there. Writing a null value afterwards removes
  // the entry again instead of leaving the job's folder in it.
  const bool had = GetProfileStringA("Plenora PDF", "Folder", "", previous, sizeof previous) > 0;
  const std::string device = printer->GetDevice();
  WriteProfileStringA("Plenora PDF", "Folder", host.c_str());
  printer->SetDevice("Plenora PDF");
  std::string job = file;
  const bool aborted = view.SavePDF(job);
  WriteProfileStringA("Plenora PDF", "Folder", had ? previous : nullptr);
  if (!device.empty()) printer->SetDevice(device);
  if (aborted || !std::filesystem::exists(host + "/" + file + ".pdf")) return std::string();
  return folder + separator + file + ".pdf";
}

namespace {

// The data folder's export folder, where a transaction's reports go.
std::string TransactionFolder() {
  CAppConfig* config = CAppConfig::GetInstance();
  std::string data = config && config->GetAppPath(CAppConfig::DATAPATH) ? config->GetAppPath(CAppConfig::DATAPATH) : "";
  while (data.size() > 1 && (data.back() == '/' || data.back() == '\\')) data.pop_back();
  // The separator follows the data path's own style: /srv/data/ becomes /srv/data/export, and a
  // path without a slash gets a backslash.
  return data + (data.find('/') != std::string::npos ? "/" : "\\") + "export";
}

}  // namespace

void GApplication::RunVuvedezavidus(CVuvedezaviduData& data) {
  GANView* view = NewTransactionProposal();
  if (!view) {
    // The failure is kept in the data, and ExecuteTx still goes on to write the response.
    data.SetFailure("the annuity line is not installed");
    return;
  }
  GANDocument& document = *view->GetANDocument();
  ApplyClientData(document, data);
  for (const auto& request : data.requests) {
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("RunVuvedezavidus: %s\n", request->Name.c_str());
    // Added before anything can refuse the request, so the responses stand in the order of the
    // requests, one for each, refused ones included.
    data.responses.push_back(std::make_unique<CVuvedezaviduResponse>());
    CVuvedezaviduResponse& response = *data.responses.back();
    response.Name = request->Name;
    // A request already found invalid leaves the proposal untouched, and the run goes on with the
    // next.
    if (!request->invalid.empty()) {
      response.Errors = request->invalid;
      data.errors = true;
      continue;
    }
    ApplyRequest(document, data, *request);
    if (!CheckRequest(response, *view)) {
      data.errors = true;
      continue;
    }
    // Nobody is asked anything while the transaction calculates.
    view->m_bCalcPrompt = false;
    view->m_bBuilding = true;
    // The command is only queued here; pumping the messages carries it out, so the result can be
    // tested right after. Without the pump IsCalculated would be asked too early.
    view->PostMessage(WM_COMMAND, CM_CALCULATE, 0);
    PumpWaitingMessages();
    view->m_bBuilding = false;
    if (!view->IsCalculated()) {
      response.Errors = document.GetCalcFailure().empty() ? "The proposal was not calculated." : document.GetCalcFailure();
      data.errors = true;
      continue;
    }
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("Done calculating and printing\n");
    static const int solved[] = {ansym::SolveFor1, ansym::SolveFor2, ansym::SolveFor3, ansym::SolveFor4};
    for (int k = 0; k < 4; ++k) response.SolveAmount[k] = document.PeekDouble(solved[k]);
    response.IntegrationOASAmount = document.PeekDouble(ansym::OasAmt);
    response.IntegrationCQPPAmount = document.PeekDouble(ansym::CqppAmt);
    view->SetCaption(request->Name.c_str());
    response.ReportPDFFileName = SaveReportPDF(*view, GetPrinterA(), TransactionFolder(), request->Name);
    // The solved amounts are already in the response and stay there when only the PDF fails.
    if (response.ReportPDFFileName.empty()) {
      response.Errors = "The report could not be written as a PDF file.";
      data.errors = true;
    }
  }
  // The proposal is the transaction's: it goes without being stored.
  view->m_bBuilding = true;
  document.SetModifiedFlag(false);
  view->PostMessage(WM_CLOSE);
}

// Only the first request is used. The view is not closed here, and no response is filled in.
void GApplication::EditVuvedezavidu(CVuvedezaviduData& data) {
  GANView* view = NewTransactionProposal();
  if (!view) return;
  GANDocument& document = *view->GetANDocument();
  ApplyClientData(document, data);
  SelectTransactionReports(document, *session, true);
  if (!data.requests.empty()) {
    const CVuvedezaviduRequest& first = *data.requests.front();
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("EditVuvedezavidu: %s\n", first.Name.c_str());
    if (first.invalid.empty()) ApplyRequest(document, data, first);
    // Must follow ApplyRequest, which stores the request's name; clearing it earlier would have no
    // effect.
    document.PokeString(allsym::ProposalName, "");
    view->PostMessage(WM_COMMAND, CM_CALCULATE, 0);
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("Done calculating\n");
  }
  // Posted messages are handled in order, so a calculation posted above comes before the edit
  // command.
  view->PostMessage(WM_COMMAND, CM_EDITPROPOSAL, 0);
}

// True means that the response was saved or, for an edit, that no failure was recorded. A refused
// request still gives true, since the refusal is in the response.
bool GApplication::ExecuteTx(const std::string& input, const std::string& output) {
  CLog::PrintHeader("VuvedezaviduTx", __LINE__);
  CLog::Printf("ExecuteTx: %s -> %s\n", input.c_str(), output.c_str());
  IXMLDOMDocument2Ptr document;
  HRESULT hr = document.CreateInstance("Msxml2.DOMDocument.3.0");
  if (FAILED(hr)) _com_issue_error(hr);
  // Makes load return only when the document has been parsed; otherwise its result could not be
  // relied on below.
  document->put_async(VARIANT_FALSE);
  VARIANT_BOOL loaded = VARIANT_FALSE;
  document->load(input.c_str(), &loaded);
  CVuvedezaviduData data;
  if (loaded != VARIANT_TRUE) {
    // The caller still gets an answer: a response document of its own that says why.
    std::string reason = "it cannot be read";
    IXMLDOMParseErrorPtr error;
    if (document->get_parseError(&error) == S_OK && error) {
      std::string why;
      if (error->get_reason(&why) == S_OK && !why.empty()) reason = why;
    }
    data.SetFailure("The request file " + input + " does not read: " + reason);
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("%s\n", data.failure().c_str());
    if (output.empty()) return false;
    // Replaces the unreadable document with a minimal one, because WriteResponse needs a
    // TransactionData element to write into.
    document->loadXML("<TransactionData><Errors>true</Errors></TransactionData>", &loaded);
  } else {
    data.load(*document);
    // An edit ends here without writing a response, even when an output name was given.
    if (data.edit) {
      EditVuvedezavidu(data);
      return data.failure().empty();
    }
    // A transaction refused without a response file to say so (one of no known type given to an edit).
    if (!data.failure().empty() && output.empty()) return false;
  }
  if (!data.requests.empty()) RunVuvedezavidus(data);
  if (!WriteResponse(*document, data)) {
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("ExecuteTx: the request document has no TransactionData: no response written to %s\n", output.c_str());
    return false;
  }
  if (document->save(output.c_str()) != S_OK) {
    CLog::PrintHeader("VuvedezaviduTx", __LINE__);
    CLog::Printf("ExecuteTx: the response cannot be written to %s\n", output.c_str());
    return false;
  }
  // The caller reads the response: what was refused is said there (Errors "true"), not by the exit status.
  return true;
}

void GApplication::RunTransactionAtStartup() {
  const bool ok = ExecuteTx(options.illusFile, options.runIllus ? options.illusOutput : std::string());
  if (!ok) SetIllusdeskExitStatus(1);
  // Posted, so the close is handled by the message loop after this returns, behind the view's own
  // close queued by the run. An edit keeps the window open.
  if (options.runIllus && MainWindow) MainWindow->PostMessage(WM_CLOSE);
}
