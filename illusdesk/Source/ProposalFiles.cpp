// Proposals into and out of the desktop as files: the import of a proposal file this program version wrote,
// the export of the chosen proposals as one file each, and the partner programs' keyword-file import.
#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "DReportFrame.h"
#include "DReportWindow.h"
#include "GApplication.h"
#include "LFDOCUM.h"
#include "Log.h"
#include "ProductTypes.h"
#include "VuvedezaviduRun.h"
#include "VuvedezaviduTx.h"
#include "allsym.h"
#include "lfsym.h"
#include "msxml/msxml.h"
#include "owl/mdi.h"
#include "owl/opensave.h"
#include "sharedforms/GControlDocument.h"
#include "sharedforms/GDocument.h"
#include "sharedforms/GProfileInfo.h"
#include "sharedforms/GProposalRec.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSharedDialogs.h"
#include "sharedforms/GTool.h"
#include "sharedforms/GView.h"
#include "ulsym.h"
#include "uitextres.h"
#include "win32/files.h"

namespace {

// Texts of the control document (its resource texts).
constexpr int kTextCaption = 1250;
constexpr int kTextNotInstalled = 1833;
constexpr int kTextOtherVersion = 1834;
constexpr int kTextExported = 1835;
constexpr int kAdvancedMode = 3;

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// accented Latin-1 letters have where char is signed.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Both separators count, so a Windows path and a host path give the same name: "C:\in\UL12.SRF"
// and "/in/UL12.SRF" both yield "UL12.SRF". A path that ends in a separator yields an empty name.
std::string FileNameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The name is emptied before the dialog runs, so a cancelled dialog leaves it empty.
// IdentifyProposalFile relies on that to tell a cancel from a choice.
void GApplication::ChooseImportFile(std::string& name) {
  name.clear();
  CAppConfig* config = CAppConfig::GetInstance();
  const char* folder = config ? config->GetAppPath(CAppConfig::EXPORTPATH) : nullptr;
  TOpenSaveDialog::TData data(OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, nullptr, nullptr, folder);
  TFileOpenDialog dialog(MainWindow, data, 0, sessionInfo.m_iLanguage != 0 ? "Importer de ..." : "Import From ...");
  if (dialog.Execute() == IDOK && data.FileName) name = data.FileName;
}

// Returns 0 with both the file name and the product type set, or -1 with the product type
// untouched. A cancel or a file without the expected root ends silently, another version is told
// to the user, and a load exception or unknown family goes to the log only.
int GApplication::IdentifyProposalFile(std::string& name, int& productType) {
  ChooseImportFile(name);
  AutoHourGlass();
  if (name.empty()) return -1;
  IXMLDOMDocument2Ptr document;
  HRESULT hr = document.CreateInstance("Msxml2.DOMDocument.3.0");
  if (FAILED(hr)) _com_issue_error(hr);
  try {
    // Synchronous loading makes load return only when parsing is over; otherwise the node queries
    // below could run on a half-read document.
    document->put_async(VARIANT_FALSE);
    VARIANT_BOOL loaded = VARIANT_FALSE;
    document->load(name.c_str(), &loaded);
  } catch (const std::exception& e) {
    CLog::PrintHeader("VOSK", __LINE__);
    CLog::Printf("%s\n", e.what());
    return -1;
  }
  IXMLDOMNodePtr root;
  // selectSingleNode answers S_FALSE, a success code, when nothing matches. The test must
  // therefore be against S_OK and not for mere success.
  if (document->selectSingleNode("//Plenora", &root) != S_OK || !root) return -1;
  std::string version;
  IXMLDOMElementPtr element;
  element.QueryFrom(root.GetInterfacePtr());
  // A root without a version is no file of this version either.
  const std::string ours = CAppConfig::version_num ? CAppConfig::version_num : "";
  // The versions must be the same text; neither an older nor a newer file passes. The attribute's
  // own result is tested before the comparison because a missing attribute leaves the text empty,
  // which would equal an empty program version.
  if (!element || element->getAttribute("version", &version) != S_OK || version != ours) {
    AppMessageBox(GetFocus(), controlDocument->PeekString(kTextOtherVersion).c_str(), "", MB_OK);
    return -1;
  }
  // The first family found in this order decides, and its number is the product type used when the
  // file gives no usable one of its own.
  static const std::pair<const char*, int> families[] = {{"//ULPROP", 4}, {"//LFPROP", 5}, {"//ANPROP", 8}, {"//RFPROP", 13}};
  for (auto [path, type] : families) {
    IXMLDOMNodePtr node;
    if (document->selectSingleNode(path, &node) == S_OK && node) {
      // The proposal's own product within the family (a term life proposal is 7, not 5), when the list
      // record says one.
      std::string text;
      const int own = NodeText(*document, "//SHPROPKS/PROPTYPE", text) ? std::atoi(text.c_str()) : 0;
      // The file's own type counts only when it belongs to the family's line. Under ANPROP, 9 is
      // annuity like 8 and stays 9, while 5 is life and gives 8. A missing or non-numeric type
      // reads as 0, which has no line, and also gives 8.
      productType = ProductLineOf(own) == ProductLineOf(type) ? own : type;
      return 0;
    }
  }
  CLog::PrintHeader("VOSK", __LINE__);
  CLog::Printf("Unknown product in XML\n");
  return -1;
}

// Nothing is created until the file, the product line, the main frame and the profile have all
// passed, so the early returns have nothing to undo. After that the order is document, import,
// view, report settings, calculation.
void GApplication::CmImportProposal() {
  std::string file;
  int type = 0;
  if (IdentifyProposalFile(file, type) != 0) return;
  const GProductLineEntry* line = FindProductLine(type);
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  // Every line is asked of the profile, life too.
  if (!line || !frame || !profile || profile->GetInstallation(type) != 1) {
    AppMessageBox(GetFocus(), controlDocument->PeekString(kTextNotInstalled).c_str(), "", MB_OK);
    return;
  }
  GDocument* document = line->makeDocument(session);
  document->SetTemplate(line->documentTemplate);
  // The import comes before the view is made, so a failed one can delete the document while no
  // window refers to it.
  if (!document->ImportProposalRec(file.c_str(), type)) {
    delete document;
    return;
  }
  DReportFrame* view = line->makeView(*frame, *document, 0, false);
  view->SetDeleteOnClose(true);
  document->PokeInt(allsym::ProductType, type);
  view->Create();
  document->CreateReportView(view);
  if (DReportWindow* report = view->GetReportWindow()) report->SetPercentScale(100);
  if (auto* shown = dynamic_cast<IView*>(view)) {
    shown->m_bImported = true;
    // An annuity or income-fund proposal shows its quotation, as an opened one does.
    if (const long quotation = QuotationReportOf(type)) {
      document->PokeLong(allsym::ChosenReports, quotation);
      shown->CreateDocList();
    }
  }
  if (GProposalRec* rec = document->GetProposalRec()) rec->m_iImported = 1;
  // SendMessage returns only after the view has handled the command, so the calculation is asked
  // for last, once the report view and the import marks are in place.
  view->SendMessage(WM_COMMAND, CM_CALCULATE, 0);
}

// The chosen ids travel through the control document: the dialog's choice is read back from
// ChosenProposals, and both the cancelled and the finished path empty that list so a later command
// does not start with an old choice.
void GApplication::CmExportProposal() {
  AutoHourGlass();
  if (!session) return;
  const std::string folder = session->GetExportFileNameDirectory();
  controlDocument->PokeString(allsym::ExportFolder, folder.c_str());
  // The folder and the name are joined as they are, so the folder text has to end with a
  // separator. The same holds for the dialog's folder further down.
  controlDocument->PokeString(allsym::ExportFile,
                              (folder + (language != 0 ? "Nom de la soumission.xml" : "Proposal Name.xml")).c_str());
  GBatchExpPropValidator validator;
  GProposalOpenDialog dialog("ExportProposal", session, &validator, MainWindow, ResourceModule());
  if (dialog.Execute() != IDOK) {
    GTool::WriteIdList(*controlDocument, allsym::ChosenProposals, {});
    return;
  }
  // The file names start from the export file, in the folder the dialog chose.
  std::string templ = controlDocument->PeekString(allsym::ExportFile);
  if (!dialog.GetExportFolder().empty()) templ = dialog.GetExportFolder() + FileNameOf(templ);
  exportedFiles.clear();
  DRecSet* list = session->GetProposals();
  for (long id : GTool::ReadIdList(*controlDocument, allsym::ChosenProposals)) {
    // Goto makes the proposal the list's current record, which the name and type below are read
    // from. An id no longer listed is skipped, and without a list every id is.
    if (!list || !list->Goto(id)) continue;
    const std::string path = ExportPath(templ, list->PeekString(allsym::ProposalName));
    // Made new and empty first: a file that appeared meanwhile is never written over.
    const int fd = ::open(pln::HostPath(path.c_str()).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    // Nothing is removed on this path: the open also fails when the name already exists, and that
    // file belongs to someone else. The break leaves the remaining proposals unexported, but files
    // finished earlier in the loop stay.
    if (fd < 0) {
      AppMessageBox(GetFocus(), (path + "\n\n" + std::strerror(errno)).c_str(), "", MB_OK);
      break;
    }
    ::close(fd);
    const int type = list->PeekInt(allsym::ProductType);
    // From here on the empty file is this run's own, so each failure removes it before leaving the
    // loop. The limits are the lowest and highest product types, 4 and 17.
    if (type < 4 || type > 17) {
      std::remove(pln::HostPath(path.c_str()).c_str());
      AppMessageBox(GetFocus(), "Probl\xe8me avec le type de produit--Document", controlDocument->PeekString(kTextCaption).c_str(), MB_OK);
      break;
    }
    if (!session->ExportProposal(id, path)) {
      std::remove(pln::HostPath(path.c_str()).c_str());
      AppMessageBox(GetFocus(), (path + "\n\nThe proposal could not be written.").c_str(),
                    controlDocument->PeekString(kTextCaption).c_str(), MB_OK);
      break;
    }
    // Recorded only after a successful write, so the list holds finished files and no name whose
    // file was removed.
    exportedFiles.push_back(path);
  }
  AppMessageBox(GetFocus(), controlDocument->PeekString(kTextExported).c_str(), controlDocument->PeekString(kTextCaption).c_str(),
                MB_OK);
  GTool::WriteIdList(*controlDocument, allsym::ChosenProposals, {});
}

// Gives 0 for a name that fits no product, which the caller treats as fatal. Only the last part of
// the path is searched for "UL", in either case and at any position, so a folder name cannot turn
// a file into universal life.
int GApplication::DiduProductType(const std::string& path) {
  // The life products by the life line's own list of names, then universal life; the name only.
  if (const int life = GLFDocument::ImportProductType(path.c_str())) return life;
  return Upper(FileNameOf(path)).find("UL") != std::string::npos ? 4 : 0;
}

void GApplication::ImportDiduFile() {
  // The profile value the session information copies is cleared in every case.
  profileValue = 0;
  sessionInfo.m_bProfileValue = false;
  const std::string file = options.partnerValue;
  bool made = false;
  auto* frame = dynamic_cast<TDecoratedMDIFrame*>(MainWindow);
  // A keyword file that is not there is logged and leaves the partner mode without a proposal.
  const bool there = !file.empty() && std::filesystem::is_regular_file(pln::HostPath(file.c_str()));
  if (!file.empty() && !there) {
    CLog::PrintHeader("VOSK", __LINE__);
    CLog::Printf("ImportDiduFile: no keyword file %s\n", file.c_str());
  }
  // Without the file or the frame this whole block is passed over, but the producer list and the
  // closing of the program below still take place.
  if (there && frame) {
    const int type = DiduProductType(file);
    if (type == 0) {
      // The start-up's handler shows it and the program ends, answering the partner that it failed.
      SetIllusdeskExitStatus(1);
      throw std::runtime_error(
          "The SRF file name is not format properly.\n\nUL*.SRF :Lumivst\nTERM*.SRF :Term\nKRV-100*.SRF :KRV\n"
          "GUARDONA*.SRF :Guardona");
    }
    const GProductLineEntry* line = FindProductLine(type);
    GDocument* document = line ? line->makeDocument(session) : nullptr;
    if (document) {
      document->SetTemplate(line->documentTemplate);
      // The record has to exist before the keywords are read into it, and the short circuit keeps
      // that order. The pointer is cleared after the delete so that the next block is skipped.
      if (!document->CreateProposalRec() || !document->ImportFromDIDU(file.c_str())) {
        delete document;
        document = nullptr;
      }
    }
    if (document) {
      made = true;
      document->PokeLong(allsym::ChosenReports, 1);
      // The mode is kept under a different symbol in each line. Besides 4, the types that reach
      // this point come from the life line's names, so one test is enough.
      document->PokeInt(type == 4 ? ulsym::FormOfTheProposal : lfsym::ProposalField17100, kAdvancedMode);
      const int french = options.frenchRequested ? 1 : 0;
      // Both language fields follow the partner's request while the proposal is calculated and
      // printed. Language goes back to the start-up language at the end of the block;
      // ReportLanguage keeps the request.
      document->PokeInt(allsym::ReportLanguage, french);
      document->PokeInt(allsym::Language, french);
      DReportFrame* view = line->makeView(*frame, *document, ++viewCounter, false);
      view->SetDeleteOnClose(true);
      view->Create();
      document->CreateReportView(view);
      if (DReportWindow* report = view->GetReportWindow()) report->SetPercentScale(100);
      if (options.partnerKey == "Quorvex") controlDocument->PokeInt(allsym::PartnerModeQuorvex, 1);
      if (options.partnerKey == "Bramcor") controlDocument->PokeInt(allsym::PartnerModeBramcor, 1);
      if (options.partnerKey == "QGH") controlDocument->PokeInt(allsym::PartnerModeQGH, 1);
      document->PokeInt(allsym::DebugDumpsOfTheCalculation, 1);
      // Sent and not posted, so the calculation command has been handled before the PDF below is
      // made from the view.
      view->SendMessage(WM_COMMAND, CM_CALCULATE, 0);
      if (options.breakMode) view->SendMessage(WM_COMMAND, CM_EDITPROPOSAL, 0);
      if (options.createPDF) {
        // The PDF goes beside the keyword file (its name up to the first dot), never anywhere its folders say.
        const std::string exportFolder = session->GetExportFileNameDirectory();
        const std::string pdf = SaveReportPDF(*view, GetPrinterA(), exportFolder, FileNameOf(file));
        const std::string name = FileNameOf(file);
        // For "C:\in\UL12.v2.SRF" the name is "UL12.v2.SRF", the folder part "C:\in\" and the text
        // before the first dot "UL12", which gives "C:\in\UL12.pdf". A name without a dot is used
        // whole.
        const std::string beside = file.substr(0, file.size() - name.size()) + name.substr(0, name.find('.')) + ".pdf";
        // With an error code the copy reports a failure here instead of throwing, so a missing PDF
        // and a failed copy both end in the log line and exit status 1.
        std::error_code failed;
        if (!pdf.empty())
          std::filesystem::copy_file(pln::HostPath(pdf.c_str()), pln::HostPath(beside.c_str()),
                                     std::filesystem::copy_options::overwrite_existing, failed);
        if (pdf.empty() || failed) {
          CLog::PrintHeader("VOSK", __LINE__);
          CLog::Printf("ImportDiduFile: no PDF written for %s\n", file.c_str());
          SetIllusdeskExitStatus(1);
        }
      }
      document->PokeInt(allsym::Language, startLanguage);
    }
  }
  if (options.getAgents) WriteProducerList(options.agentsFile);
  if (made) language = startLanguage == 1 ? 1 : 0;
  // Posted, so the window closes from the message loop after this method has returned.
  if ((options.administrator || options.getAgents || options.createPDF) && MainWindow)
    MainWindow->PostMessage(WM_CLOSE);
}
