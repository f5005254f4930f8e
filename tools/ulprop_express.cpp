// ulprop's `call view.OP` lines for the view's editors and the express dialog: each names the handler it runs;
// an editor that opens a window hands the lines that follow to it (armed before the handler opens it).
#include "ulprop_express.h"
#include "ulprop_screen.h"

#include <cstdio>

#include "GULView.h"
#include "ULDOCUM.h"

namespace {

struct EditorCall {
  const char* op;
  void (GULView::*handler)();
  // Whether the handler opens a window for this proposal.
  bool (*opens)(GULDocument& doc);
};

bool Always(GULDocument&) { return true; }
bool Never(GULDocument&) { return false; }
bool Advanced(GULDocument& doc) { return doc.PeekInt(4336) == 3; }
bool EnoughInsureds(GULDocument& doc) { return doc.SufficientInsuredsEntered(); }

const EditorCall kEditors[] = {
    {"view.CMEditAge", &GULView::CMEditAge, Always},        {"view.CMEditULHClt", &GULView::CMEditULHClt, Always},
    {"view.CMEditULHCltJt", &GULView::CMEditULHCltJt, Always}, {"view.CMEditULHCvg", &GULView::CMEditULHCvg, EnoughInsureds},
    {"view.CMEditULHFreq", &GULView::CMEditULHFreq, Always}, {"view.CMEditULHInc", &GULView::CMEditULHInc, Always},
    {"view.CMEditULHGoal", &GULView::CMEditULHGoal, Advanced}, {"view.CMEditULHPrem", &GULView::CMEditULHPrem, Always},
    {"view.CMEditULHAcct", &GULView::CMEditULHAcct, Always}, {"view.CMEditULHTax", &GULView::CMEditULHTax, Always},
    {"view.CMEditFamily", &GULView::CMEditFamily, Never},
};

}  // namespace

bool UlpropCallEditor(GULView& view, const std::string& op, const std::function<void()>& whenModal) {
  GULDocument* doc = view.GetULDocument();
  if (!doc) return false;
  if (op == "view.ExecExpressDialog") {
    whenModal();
    std::printf("call=%d\n", view.ExecExpressDialog());
    return true;
  }
  for (const EditorCall& e : kEditors) {
    if (op != e.op) continue;
    if (e.opens(*doc)) whenModal();
    (view.*e.handler)();
    std::printf("call=done\n");
    return true;
  }
  return false;
}

namespace {

// The lines that follow an editor's opening drive its window by themselves, so nothing is armed here.
const bool kAdded = [] {
  UlpropCallTable calls;
  auto run = [](UlpropCall& call) { UlpropCallEditor(call.view, call.words[1], [] {}); };
  calls.emplace("view.ExecExpressDialog", run);
  for (const EditorCall& e : kEditors) calls.emplace(e.op, run);
  return UlpropAddCalls(calls);
}();

}  // namespace
