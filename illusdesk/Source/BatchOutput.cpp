// Batch print, spreadsheet export and quality-assurance files: the chosen proposals one after another, each
// opened (or its open view used), calculated and printed or written.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <strings.h>
#include <unistd.h>

#include "AppConfig.h"
#include "DReportFrame.h"
#include "DTextReport.h"
#include "GApplication.h"
#include "ProductTypes.h"
#include "ReportCache.h"
#include "allsym.h"
#include "owl/mdi.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "win32/files.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GView.h"
#include "ulsym.h"
#include "vectors/Vector.h"
#include "win32/files.h"

namespace {

// Runs a list of proposal ids through open, calculate and output, one at a time, on the
// application's own views. Batch printing and quality assurance share BatchOutput, while the
// export has its own loop with the same shape: find or open the view, take its document, write,
// and close only what the loop opened. The control document carries the chosen ids and the mode
// flags between the dialogs and these loops. Messages are pumped after each proposal that runs to
// the end of its pass, so posted closes are handled before the next one.
constexpr int symYearsOtherwise = 5333;
constexpr UINT cmCalculate = 304, cmPrint = 301;

// An unset path gives an empty string, so file names built on it become relative. Callers append
// "qa" directly, so the setting has to end in a separator.
std::string DataPath() {
  const char* p = CAppConfig::GetInstance()->GetAppPath(CAppConfig::DATAPATH);
  return p ? p : "";
}

bool IsAnnuity(int type) { return type >= 8 && type <= 11; }
bool IsLife(int type) { return ProductLineOf(type) == GProductLine::Life; }

// The universal-life quality-assurance columns: heading, vector symbol, and whether the value is written as
// it is (else rounded to whole units).
struct QAColumn {
  // A heading may stand more than once: "Total Contribution" recurs with the same symbol at the
  // start of several groups.
  const char* name;
  int symbol;
  // Rounded values still print with two decimals, so 12.6 shows as 13.00 unless this is set.
  bool asIs = false;
  bool threeDecimals = false;
};
// The order here is the column order of the file: headings and yearly values both walk this table,
// so a row moved here moves both.
constexpr QAColumn kQAColumns[] = {
    {"Year", ulsym::RetirementVector}, {"Total Contribution", ulsym::Premiums}, {"Requested Net Withdrawal Before Tax", 4906},
    {"Cash Value Before Tax", 5330}, {"Fund Value", ulsym::AccountValue}, {"Total Death Benefit", ulsym::MultipleLumivestResult5510CoveredLife4},
    {"Total Contribution", ulsym::Premiums}, {"Monthly Fixed Charge + Variable Charge", 4865},
    {"Monthly Cost of Insurance + Flat Extra Cost", 4875}, {"Monthly Rider and Benefit Costs", 4894},
    {"Total Annual Cost", 4904}, {"Total Contribution", ulsym::Premiums}, {"Selected Premium", 4882},
    {"Additional Deposit", 4855}, {"Maximum Premium", 4879},
    {"Gross Insurance Premium + Gross Transit Account Premium", 4884}, {"Excess Premium", 4892},
    {"Gross Transit Account Premium", 4878}, {"Transit Account Balance", 4905}, {"Total Contribution", ulsym::Premiums},
    {"Total Annual Cost", 4904}, {"Requested Net Withdrawal Before Tax", 4906}, {"Ending Fund Value", 4861},
    {"Annual Interest Earned by Exempt Funds", 4864},
    {"Marginal Tax Rate X Annual Interest Earned on Exempt Funds", 4897},
    {"Marginal Tax Rate X Annual Interest Earned on Exempt Funds/Total Cost", 4898},
    {"Requested Net Withdrawal Before Tax", 4906}, {"Taxable Gain on Withdrawal", 4909},
    {"Tax Payable on Withdrawal", 4902}, {"Requested Net Withdrawal After Tax", 4907},
    {"Cash Value Before Tax", 4910}, {"Total Death Benefit", ulsym::MultipleLumivestResult5510CoveredLife3}, {"Tax Payable on Withdrawal", 4902},
    {"Tax Payable on Transit Account Interest", 4900}, {"Tax Payable on Forced Withdrawal", 4901},
    {"Annual Tax Payable", 4896}, {"Face Amount", 4895}, {"Rider Cost", 4893}, {"Benefit Cost", 4888},
    {"Total Contributions Summed to Date", 4858}, {"Gross Withdrawal + Net Withdrawal from Transit Account", 4908},
    {"Bonus", 4859}, {"Variable Charge", 4867}, {"Monthly Fixed Charge", 4866}, {"ACB", 4854},
    {"Tax Payable On Surrender", 4899}, {"Cash Value After Tax", 4860}, {"NCPI", 4876}, {"Exempt Line", 4862},
    {"Policy MTAR", 4877}, {"Forced Withdrawals", 4863}, {"Commission Base", 4954},
    {"Commission Riders", 4955}, {"Commission Deposit", 4956}, {"Commission Assets", 4957},
    {"Sales Bonus", 4958}, {"Total Annual Compensation", 4974}, {"Cumulative Compensation", 5009},
    {"Sum insured base", 5400}, {"Sum insured Other 1", 5401}, {"Sum insured Other 2", 5402},
    {"Sum insured Other 3", 5403}, {"Sum insured Other 4", 5404}, {"Shelter Elevra", 5332},
    {"RCA Deposit", 5691}, {"RTA Deposit", 5692}, {"Tax Payable on Transfer to Transit Account", 5713},
    {"Tax Payable on Transit Account", 5714}, {"Tax Payable due to Withdrawal", 5715}, {"RTA Refund", 5694},
    {"RTA Balance", 5693}, {"Gross RCA Income", 5695}, {"Split dollar Premium", 5690},
    {"Total Annual Deposit", 5710}, {"Effective Interest Rate", 6241, true, true}, {"TA Int paid RTA", 6520},
    {"RCA DB", 6522}, {"SO Premium", 6523}, {"UL Mortality Benefit", 6581}, {"CDA", 6561}, {"CDA ACB", 6562},
    {"IRR", 6563, true}, {"TDBinsured", 6567}, {"Cumul. Policy Loan", 6795}, {"Annual Loan Int. Payment", 6796},
    {"Potential Tax Savings", 6797}, {"After Tax Loan", 6798}, {"Cash Outlay", 6799}, {"Total Assets", 6800},
    {"Total Estate Benefit", 6900}, {"Annual Policy Loan", 6901}, {"Annual Policy Loan Taxable", 6905},
    {"Cumul. Loan Ratio", 6902, true}, {"Loan Balance", 6903}, {"Loan Account Int. Payment", 6904},
    {"IRR Estate Benefit", 6906, true},
};
// A column added or removed has to change this count too, or the build stops.
static_assert(std::size(kQAColumns) == 96);

// The view's document, whatever face the view has.
GDocument* DocumentOf(TWindow* view) {
  // The product interface is tried first and a report frame second. A null view fails both casts
  // and gives null.
  if (auto* product = dynamic_cast<IView*>(view)) return product->GetGDocument();
  if (auto* frame = dynamic_cast<DReportFrame*>(view)) return dynamic_cast<GDocument*>(frame->GetDocument());
  return nullptr;
}

}  // namespace

// A missing cache and an unknown report both come back as empty text, so a caller cannot tell them
// from an empty template.
std::string GApplication::GetReportTemplate(const std::string& name) {
  CReportCache* cache = CReportCache::GetInstance();
  const char* text = cache ? cache->GetReport(name) : nullptr;
  return text ? text : "";
}

// With inQualityFolder the name is a bare file name put under the qa folder; without it the name
// is already the whole path.
bool GApplication::WriteTextFile(const std::string& name, const std::string& text, bool inQualityFolder) {
  const std::string path = inQualityFolder ? DataPath() + "qa\\" + name : name;
  OFSTRUCT info{};
  HFILE file = OpenFile(path.c_str(), &info, OF_CREATE | OF_WRITE | OF_SHARE_DENY_WRITE);
  // The count must equal the full size, so a write cut short, as on a full disk, is reported like
  // a file that did not open.
  bool written = file != HFILE_ERROR &&
                 _lwrite(file, text.data(), static_cast<UINT>(text.size())) == static_cast<UINT>(text.size());
  if (file != HFILE_ERROR) _lclose(file);
  if (!written) MessageBoxExA(GetFocus(), "Error writing to file", "", MB_OK, 0);
  return written;
}

// Writes one heading line and then one tab-separated line per year, straight from the document's
// vectors. The document must have been calculated before, since nothing here starts a calculation.
bool GApplication::WriteUniversalLifeQAFile(GDocument& document, const std::string& name) {
  const std::string path = pln::HostPath((DataPath() + "qa\\" + name).c_str());
  std::FILE* out = pln::OpenPrivateStream(path, "w");
  if (!out) {
    MessageBoxExA(GetFocus(), "Error writing to file", "", MB_OK, 0);
    return false;
  }
  std::string line;
  for (const QAColumn& column : kQAColumns) {
    if (!line.empty()) line += '\t';
    line += column.name;
  }
  line += '\n';
  std::fputs(line.c_str(), out);
  // The first symbol gives the number of years unless it is 0, when the second one does. If that
  // is 0 as well, the file holds just the headings.
  int years = document.PeekInt(ulsym::CalculationIndicator1);
  if (years == 0) years = document.PeekInt(symYearsOtherwise);
  // The values of each column once; a year past a vector's values leaves its field empty.
  struct Values {
    const double* values;
    int count;
  };
  // These are bare pointers into the document's vectors, so nothing may replace those vectors
  // until the last row is written.
  std::vector<Values> columns;
  columns.reserve(std::size(kQAColumns));
  for (const QAColumn& column : kQAColumns) {
    HVector v = document.PeekVector(column.symbol);
    columns.push_back(v ? Values{VecVals(v), VecLen(v)} : Values{nullptr, 0});
  }
  char field[64];
  for (int year = 0; year < years; ++year) {
    line.clear();
    for (size_t c = 0; c < columns.size(); ++c) {
      if (columns[c].values && year < columns[c].count) {
        const double value = columns[c].values[year];
        // Halves round up, and the tiny excess also lifts values a hair below a half: 2.5 and
        // 2.4999999995 both give 3, while -2.5 gives -2.
        const double shown = kQAColumns[c].asIs ? value : std::floor(value + 0.500000001);
        std::snprintf(field, sizeof field, kQAColumns[c].threeDecimals ? "%.3f" : "%.2f", shown);
        line += field;
      }
      // The tab is written even for an empty field, which keeps the later columns under their
      // headings.
      line += '\t';
    }
    line += '\n';
    std::fputs(line.c_str(), out);
  }
  // The error flag is read before the stream is closed, as it is gone afterwards. fclose is
  // checked too, because buffered text may reach the disk only then.
  const bool written = std::ferror(out) == 0;
  if (std::fclose(out) != 0 || !written) {
    MessageBoxExA(GetFocus(), "Error writing to file", "", MB_OK, 0);
    return false;
  }
  return true;
}

void GApplication::CmBatchPrint() {
  if (!session || !CommandEnabled(3548)) return;
  GProposalOpenDialog dialog("BatchPrint", session, 0, MainWindow, ResourceModule());
  if (dialog.Execute() == IDOK) BatchOutput(GTool::ReadIdList(*controlDocument, allsym::ChosenProposals), false);
  // The chosen ids live in the control document, so they are emptied after a cancel as well as
  // after a run.
  GTool::WriteIdList(*controlDocument, allsym::ChosenProposals, {});
}

void GApplication::CmBatchPrintEnable(TCommandEnabler& enabler) { enabler.Enable(defaultPrinter != 0); }

// Handles the ids in order and skips one that cannot be shown or opened, without stopping the
// batch. In quality-assurance mode each proposal gives a file chosen by its product type;
// otherwise its report view prints. BatchRunning is 1 for the whole loop and 0 again after it,
// also when printing is aborted.
void GApplication::BatchOutput(const std::vector<long>& ids, bool qualityAssurance) {
  controlDocument->PokeInt(allsym::BatchRunning, 1);
  const std::string lifeTemplate = GetReportTemplate("LFQAS.RPT");
  // Neither of the file writers makes this folder, so it has to exist before the loop. The result
  // is ignored because the folder is usually there already.
  _mkdir((DataPath() + "qa").c_str());
  // A view mode other than 0 turns a plain batch print into a quality-assurance run.
  const bool qa = qualityAssurance || controlDocument->PeekInt(allsym::ViewMode) != 0;
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  // The frame tells the position while the files are written, and gets its own caption back afterwards.
  const std::string caption = frame && frame->GetHandle() ? std::string(frame->GetCaption()) : std::string();
  DRecSet* list = session->GetProposals();
  for (size_t at = 0; at < ids.size(); ++at) {
    const long id = ids[at];
    // The type from the list is needed before opening, when there is no document to ask. An id the
    // list does not find counts as type 0.
    const int listed = list && list->Goto(id) ? list->PeekInt(allsym::ProductType) : 0;
    TWindow* view = FindProposalView(id);
    bool opened = false;
    if (view) {
      if (!BringViewForward(view)) continue;
    } else {
      // Only an annuity opened for printing is marked read-only; a quality-assurance run opens it
      // in the ordinary way.
      controlDocument->PokeInt(allsym::OpenProposalsReadOnly, IsAnnuity(listed) && !qa ? 1 : 0);
      if (!OpenProposal(id, !qa, !qa, true)) continue;
      view = FindProposalView(id);
      if (!view) continue;
      // Remembers that the loop opened this view, so one that was already open stays open at the
      // end.
      opened = true;
    }
    GDocument* document = DocumentOf(view);
    auto* product = dynamic_cast<IView*>(view);
    const int type = document ? document->PeekInt(allsym::ProductType) : listed;
    const std::string name = document ? document->PeekString(allsym::ProposalName) : std::string();
    if (qa && frame) {
      char position[512];
      std::snprintf(position, sizeof position, "%d of %d (%s)", static_cast<int>(at + 1), static_cast<int>(ids.size()),
                    name.c_str());
      frame->SetCaption(position);
    }
    // The calculation: asked of the view with no question in quality-assurance mode.
    const int saved = document ? document->PeekInt(allsym::UnattendedMode) : 0;
    if (document) document->PokeInt(allsym::UnattendedMode, 1);
    if (product) product->m_bCalcPrompt = !qa;
    // SendMessage returns only after the command was handled, so the flags set above hold during
    // the calculation and the results exist before anything is written. A posted message would run
    // after the flags were put back.
    view->SendMessage(WM_COMMAND, cmCalculate, 0);
    if (document) document->PokeInt(allsym::UnattendedMode, saved ? 1 : 0);
    if (product) product->m_bCalcPrompt = true;

    if (qa) {
      const std::string file = GSession::PlainFileName(name) + ".qas";
      if (type == 13 || !document) {
        // A retirement income fund writes nothing.
      } else if (IsAnnuity(type)) {
        // A line may be registered without a results writer, and then nothing is written.
        const GProductLineEntry* line = FindProductLine(type);
        if (line && line->writeResults) line->writeResults(*document);
      } else if (IsLife(type)) {
        DTextReport report(lifeTemplate.c_str(), 0, document);
        const char* text = report.Plug();
        WriteTextFile(file, text ? text : "", true);
      } else {
        WriteUniversalLifeQAFile(*document, file);
      }
    } else if (auto* printing = dynamic_cast<DReportFrame*>(view)) {
      // This has to come before the print command, or each proposal would bring up its own print
      // dialog.
      printing->NoPrintDialogNextTime();
      view->SendMessage(WM_COMMAND, cmPrint, 0);
      // An aborted print ends the whole batch, so the remaining ids are not printed.
      if (printing->IsPrintingAborted()) break;
    }
    // The close is posted and then handled by the pump on the next line.
    if (opened) view->PostMessage(WM_CLOSE);
    PumpWaitingMessages();
  }
  if (qa && frame && frame->GetHandle()) frame->SetCaption(caption.c_str());
  controlDocument->PokeInt(allsym::BatchRunning, 0);
}

// An empty name selects every proposal. Otherwise the match ignores case, and several proposals of
// the same name are all taken. The ids are gathered first because BatchOutput moves through the
// proposals list itself.
void GApplication::RunBatchAtStartup(const GCommandLine& batch) {
  std::vector<long> ids;
  DRecSet* list = session ? session->GetProposals() : nullptr;
  for (bool more = list && list->GoTop(); more && list->Valid(); more = list->Skip(1))
    if (batch.proposalName.empty() || strcasecmp(list->PeekString(allsym::ProposalName).c_str(), batch.proposalName.c_str()) == 0)
      ids.push_back(list->GetIndex());
  // Opening wins when both flags are set, and then no batch runs.
  if (batch.openProposal) {
    for (long id : ids) OpenProposal(id, true, true, false);
  } else if (batch.runBatch) {
    BatchOutput(ids, true);
  }
}

// Takes folder and extension from the template path and the name from the proposal. For
// "C:\out\sheet.csv" and "PlanA" the result is "C:\out\PlanA.csv", or "C:\out\PlanA(1).csv" when
// that exists.
std::string GApplication::ExportPath(const std::string& templatePath, const std::string& proposalName) {
  const size_t slash = templatePath.find_last_of("\\/");
  const std::string folder = slash == std::string::npos ? std::string() : templatePath.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
  // The dot is searched in the file part alone, so a dot in a folder name is not taken for an
  // extension.
  const size_t dot = file.rfind('.');
  const std::string extension = dot == std::string::npos ? std::string() : file.substr(dot);
  // A plain file name in the template's folder (no separator, drive or ".." of the proposal name survives),
  // "(n)" behind it while that name is taken.
  const std::string base = GSession::PlainFileName(proposalName);
  std::string path = folder + base + extension;
  for (int n = 1; n < 100000 && ::access(pln::HostPath(path.c_str()).c_str(), F_OK) == 0; ++n)
    path = folder + base + "(" + std::to_string(n) + ")" + extension;
  return path;
}

// Writes one text file per exportable proposal and collects the paths that were written. Files are
// opened only after the loop, so no other program starts while views are still being opened and
// closed.
void GApplication::ExportProposals(const std::vector<long>& ids) {
  exportedFiles.clear();
  exportRunning = 1;
  DRecSet* list = session->GetProposals();
  for (long id : ids) {
    const int listed = list && list->Goto(id) ? list->PeekInt(allsym::ProductType) : 0;
    TWindow* view = FindProposalView(id);
    bool opened = false;
    if (view) {
      if (!BringViewForward(view)) continue;
    } else {
      controlDocument->PokeInt(allsym::OpenProposalsReadOnly, IsAnnuity(listed) ? 1 : 0);
      requested1270 = controlDocument->PeekLong(allsym::ChosenColumns);
      int base = 0;
      switch (listed) {
        case 4: case 15: base = 243; break;
        case 5: base = 245; break;
        case 6: case 17: base = 249; break;
        case 7: case 14: base = 247; break;
        case 16: base = 331; break;
        default: break;
      }
      // Picks one of two neighbouring reports: for type 4 it is 243 with an export template set
      // and 244 with the setting at 0. A type outside the switch leaves the earlier request as it
      // was.
      if (base) requestedReport = base + (controlDocument->PeekInt(allsym::ExportTemplate) == 0 ? 1 : 0);
      if (!OpenProposal(id, true, true, false)) continue;
      view = FindProposalView(id);
      if (!view) continue;
      opened = true;
    }
    GDocument* document = DocumentOf(view);
    const int type = document ? document->PeekInt(allsym::ProductType) : listed;
    // Other types are still opened and closed again, but give no file.
    if (document && ((type >= 4 && type <= 7) || (type >= 14 && type <= 17))) {
      // The export file as the document sees it: its own when it holds one, else the control document's.
      std::string from = document->Lookup(allsym::ExportFile) ? document->PeekString(allsym::ExportFile) : std::string();
      if (from.empty()) from = controlDocument->PeekString(allsym::ExportFile);
      const std::string path = ExportPath(from, document->PeekString(allsym::ProposalName));
      const std::string templ =
          GetReportTemplate(controlDocument->PeekInt(allsym::ExportTemplate) ? "EXPORT.RPT" : "EXPORTNH.RPT");
      // One expansion: what the proposal's data hold is written as text, never run as macros.
      DTextReport report(templ.c_str(), 0, document);
      const char* text = report.Plug();
      // A file that failed to write is left out of the list and so is not opened below.
      if (WriteTextFile(path, text ? text : "", false)) exportedFiles.push_back(path);
    }
    if (opened) view->PostMessage(WM_CLOSE);
    PumpWaitingMessages();
  }
  if (controlDocument->PeekInt(allsym::OpenExportedFiles))
    for (const std::string& file : exportedFiles) ShellExecuteA(nullptr, "Open", file.c_str(), "", nullptr, SW_SHOWNORMAL);

  exportRunning = 0;
}

void GApplication::CmExportSpreadsheetEnable(TCommandEnabler& enabler) { enabler.Enable(true); }

void GApplication::CmExportSpreadsheet() {
  if (!session) return;
  char here[1 << 12] = "";
  const bool remembered = GetCurrentDirectoryA(sizeof here, here) > 0 && here[0];
  controlDocument->PokeString(allsym::ExportFile, session->GetExportFileName().c_str());
  controlDocument->PokeString(allsym::ExportFolder, session->GetExportFileNameDirectory().c_str());
  GProposalOpenDialog dialog("BatchExport", session, 0, MainWindow, ResourceModule());
  const bool chosen = dialog.Execute() == IDOK;
  // The dialog may change the current folder, so it is put back before the export, where a
  // relative path would otherwise lead elsewhere.
  if (remembered) SetCurrentDirectoryA(here);
  if (chosen) ExportProposals(GTool::ReadIdList(*controlDocument, allsym::ChosenProposals));
  GTool::WriteIdList(*controlDocument, allsym::ChosenProposals, {});
  exportRunning = 0;
  GTool::WriteIdList(*controlDocument, allsym::ExportedProposals, {});
}
