// ulprop's coverage page operations: the closing check, the availability and type-code answers by symbol, and
// the children dialog's years to 21 of a participant.
#include "ulprop_coverage.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <stdexcept>

#include "ClipBuffer.h"
#include "DDialogContext.h"
#include "GULCoverage.h"
#include "GULSubDialogs.h"
#include "ULDOCUM.h"

namespace {

// Arguments count from 1 after the operation's name: Arg(w, 1) is w[2] and Arg(w, 2) is w[3]. The
// words must hold at least two entries, since w[1] goes into the error text. Base 0 lets a script
// write 0x1F for 31, but also makes 010 read as 8.
long Arg(const std::vector<std::string>& w, size_t i) {
  if (w.size() <= i + 1) throw std::runtime_error(w[1] + " needs more arguments");
  char* end = nullptr;
  const long n = std::strtol(w[i + 1].c_str(), &end, 0);
  if (w[i + 1].empty() || *end) throw std::runtime_error("not a number: " + w[i + 1]);
  return n;
}

// The context of a symbol on the page, bound as the page binds its control.
DDialogContext Bound(GULCoverageDialogEx& page, int symbol) {
  DDataManager* holder = nullptr;
  DSym* sym = page.GetDocument() ? page.GetDocument()->DeepLookup(symbol, holder) : nullptr;
  if (!sym || !holder) throw std::runtime_error("no symbol " + std::to_string(symbol));
  DContext bound(holder, sym);
  return DDialogContext(&page, nullptr, bound, 0);
}

using Op = std::function<long(GULView*, GULCoverageDialogEx&, const std::vector<std::string>&)>;

const std::map<std::string, Op>& Ops() {
  // Built on the first call and kept; a new operation needs only an entry here, since its key is
  // compared with the second word of the line.
  static const std::map<std::string, Op> ops = {
      {"page.CanClose", [](GULView*, GULCoverageDialogEx& page, const std::vector<std::string>&) -> long {
         return page.CanClose() ? 1 : 0;
       }},
      {"page.AvailabilityTest", [](GULView*, GULCoverageDialogEx& page, const std::vector<std::string>& w) -> long {
         DDialogContext c = Bound(page, static_cast<int>(Arg(w, 1)));
         return page.AvailabilityTest(c);
       }},
      {"page.IsTypecodeValid", [](GULView*, GULCoverageDialogEx& page, const std::vector<std::string>& w) -> long {
         DDialogContext c = Bound(page, static_cast<int>(Arg(w, 1)));
         return page.IsTypecodeValid(c, static_cast<int>(Arg(w, 2))) ? 1 : 0;
       }},
      {"page.GetMaxYearsTo21", [](GULView* view, GULCoverageDialogEx&, const std::vector<std::string>& w) -> long {
         GULDocument* doc = view->GetULDocument();
         DRecSet* indivs = doc->GetUL()->GetIndivs();
         DRec* indiv = doc->GetUL()->GetIndiv();
         // The participant as the script numbers them, from 1.
         const long n = Arg(w, 1);
         // Rewind is followed by n skips, so participant 1 is the record the first Skip lands on.
         // Running past the end leaves found false.
         bool found = n >= 1 && indivs->Rewind();
         for (long i = 0; found && i < n; ++i) found = indivs->Skip(1) && indivs->Valid();
         if (!found) throw std::runtime_error("no participant " + std::to_string(n));
         const long id = indivs->GetIndex();
         // The row is copied into the document's own individual record, which keeps it after the
         // call. The id is read before the copy and assigned after it, and the buffer is reset
         // between writing and reading.
         DBlobClipBuffer image(1, 1);
         indivs->PutInClipBuffer(image);
         image.Reset();
         indiv->GetFromClipBuffer(image);
         indiv->AssignId(id);
         // The dialog is never executed; LoadChildren fills it so that GetMaxYearsTo21 has
         // children to look at.
         GULChildDlg dlg(doc, nullptr, indiv, indivs);
         dlg.LoadChildren();
         return GULChildDlg::GetMaxYearsTo21(dlg);
       }},
  };
  return ops;
}

}  // namespace

bool UlpropCoverageCall(GULView* view, const std::vector<std::string>& words) {
  if (words.size() < 2 || !view) return false;
  const auto it = Ops().find(words[1]);
  if (it == Ops().end()) return false;
  // Made only once the operation is known, and gone when the call returns.
  GULCoverageDialogEx page(view, "UL_DLG_COVERAGE");
  std::printf("call=%ld\n", it->second(view, page, words));
  return true;
}
