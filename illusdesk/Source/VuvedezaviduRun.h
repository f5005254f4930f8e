// The steps of an annuity transaction on a proposal: the client and the plan, one request, its check against
// the proposal's rules, and the reports a transaction prints.
#pragma once

#include <string>

class CVuvedezaviduData;
class DReportFrame;
class TPrinter;
struct CVuvedezaviduRequest;
struct CVuvedezaviduResponse;
class GANDocument;
class GANView;
class GSession;

void ApplyClientData(GANDocument& document, const CVuvedezaviduData& data);
// The request into the proposal; its name made a plain file name becomes the proposal's name.
void ApplyRequest(GANDocument& document, const CVuvedezaviduData& data, const CVuvedezaviduRequest& request);
// The rules over the whole proposal: their errors and warnings into the response; false when a rule fails.
bool CheckRequest(CVuvedezaviduResponse& response, GANView& view);
// The chosen reports: the catalogue's head-office quotation (279), with the annuity quotation (171) when asked.
void SelectTransactionReports(GANDocument& document, GSession& session, bool include171);

// The view's report printed as a PDF file named after the name (made a plain file name) in the folder (made
// when missing); the file's full name in the folder's own form, or empty when it was not written. The
// printer's device and the PDF printer's folder are put back after.
std::string SaveReportPDF(DReportFrame& view, TPrinter* printer, std::string folder, const std::string& name);
