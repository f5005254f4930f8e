// Product types (symbol 1197) and the product lines that make their documents and views. Each product library
// registers its line when it exists; a type whose line is not registered is treated as no product at all.
#pragma once

#include <optional>
#include <vector>

class DReportFrame;
class GDocument;
class GSession;
class TDocTemplate;
class TFrameWindow;

enum class GProductLine { UniversalLife, Life, Annuity, RetirementIncomeFund };

// 4, 12, 15 universal life; 5, 6, 7, 14, 16, 17 life; 8 to 11 annuity; 13 retirement income fund.
std::optional<GProductLine> ProductLineOf(int productType);

struct GProductLineEntry {
  TDocTemplate* documentTemplate = nullptr;
  // A document of the line in the session (no parent).
  GDocument* (*makeDocument)(GSession* session) = nullptr;
  // The line's view of the document in the main frame's MDI client: the view number and, for universal life and life, the
  // "new proposal" flag.
  DReportFrame* (*makeView)(TFrameWindow& frame, GDocument& document, int viewNumber, bool newProposal) = nullptr;
  // The quality-assurance results of a calculated proposal, for the lines that write their own (annuity).
  void (*writeResults)(GDocument& document) = nullptr;
};

void RegisterProductLine(GProductLine line, const GProductLineEntry& entry);
// The quotation report an annuity (8 to 11) or income-fund (13) proposal shows when it is opened; 0 for others.
long QuotationReportOf(int productType);
void UnregisterProductLine(GProductLine line);
// The registered line of a product type; null for no product or a line not registered yet.
const GProductLineEntry* FindProductLine(int productType);
// Every registered line, for the document manager's template list.
std::vector<const GProductLineEntry*> RegisteredProductLines();

// The templates of the producer and client documents: "RPL" files, automatic delete and open. The desktop's
// commands make these documents and their windows themselves, so the templates construct nothing.
TDocTemplate& ProducerTemplate();
TDocTemplate& ClientsTemplate();

// The universal-life line (types 4, 12, 15): its proposal template, a GULDocument of the session and its
// GULView in the main frame's MDI client. Registering it again changes nothing.
TDocTemplate& UniversalLifeTemplate();
void RegisterUniversalLifeLine();

// The retirement-income-fund line (type 13): its proposal template, a GRFDocument of the session and its GRFView.
TDocTemplate& RetirementIncomeFundTemplate();
void RegisterRetirementIncomeFundLine();

// The life line (types 5, 6, 7, 14, 16, 17): its proposal template, a GLFDocument of the session and its GLFView.
TDocTemplate& LifeTemplate();
void RegisterLifeLine();

// The annuity line (types 8 to 11): its proposal template, a GANDocument of the session, its GANView, and the
// quality-assurance results file of a calculated proposal.
TDocTemplate& AnnuityTemplate();
void RegisterAnnuityLine();
