// The universal-life family's `call view.OP` lines for the view's editors and the express dialog: each names
// the handler it runs; a window the handler opens takes the lines that follow.
#include "ULScreenCalls.h"

#include <string>

#include "GULView.h"

namespace {

// The view's editor handlers by the name of their `call` line. The lines that follow a line that opens a window
// drive that window themselves.
struct EditorCall {
  const char* op;
  void (GULView::*handler)();
};

const EditorCall kEditors[] = {
    {"view.CMEditAge", &GULView::CMEditAge},       {"view.CMEditULHClt", &GULView::CMEditULHClt},
    {"view.CMEditULHCltJt", &GULView::CMEditULHCltJt}, {"view.CMEditULHCvg", &GULView::CMEditULHCvg},
    {"view.CMEditULHFreq", &GULView::CMEditULHFreq}, {"view.CMEditULHInc", &GULView::CMEditULHInc},
    {"view.CMEditULHGoal", &GULView::CMEditULHGoal}, {"view.CMEditULHPrem", &GULView::CMEditULHPrem},
    {"view.CMEditULHAcct", &GULView::CMEditULHAcct}, {"view.CMEditULHTax", &GULView::CMEditULHTax},
    {"view.CMEditFamily", &GULView::CMEditFamily},
};

const bool kAdded = [] {
  ULCallTable calls;
  calls.emplace("view.ExecExpressDialog",
                [](ULCall& call) { ULCall::Answer(std::to_string(call.view.ExecExpressDialog())); });
  for (const EditorCall& e : kEditors)
    calls.emplace(e.op, [handler = e.handler](ULCall& call) {
      (call.view.*handler)();
      ULCall::Answer("done");
    });
  return ULAddCalls(calls);
}();

}  // namespace
