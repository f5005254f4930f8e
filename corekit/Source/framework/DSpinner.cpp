// The spinner: steps its buddy's value.
#include "DSpinner.h"

#include <cctype>
#include <string>

#include "ClipBuffer.h"
#include "DDocument.h"
#include "DHashTable.h"

// No WMU_GETCONTEXT and no focus messages: the dialog neither finds it by context nor makes it current.
DEFINE_RESPONSE_TABLE1(DSpinner, TCKSpinner)
  EV_WM_VSCROLL,
  EV_WM_HSCROLL,
  EV_MESSAGE(WMU_MANIPULATE, WMUManipulate),
  EV_MESSAGE(WMU_TRANSFERTO, WMUTransferTo),
  EV_MESSAGE(WMU_TRANSFERFROM, WMUTransferFrom),
  EV_MESSAGE(WMU_SETPATTERN, WMUSetPattern),
  EV_MESSAGE(WMU_SAVEDATA, WMUSaveData),
  EV_MESSAGE(WMU_RESTOREDATA, WMURestoreData),
  EV_MESSAGE(WMU_INCREMENT, WMUIncrement),
  EV_MESSAGE(WMU_DECREMENT, WMUDecrement),
END_RESPONSE_TABLE;

// The first word of the description names the buddy, looked up in the document by its hash;
// surrounding spaces and later words are ignored. Each missing piece ends the setup without
// assigning a buddy.
DSpinner::DSpinner(DDialogContext& c) : JControl<TCKSpinner>(c, 0) {
  const char* text = context.GetDescription(1);
  DDocument* doc = context.GetDocument();
  if (!text || !doc) return;
  const char* p = text;
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  const char* start = p;
  while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  std::string word(start, p);
  if (word.empty()) return;
  DContext found(doc, ::Hash(word.c_str()));
  if (!found.Valid()) return;
  buddy = found.GetId();
  if (found.GetCode() == 20) step = 0.01f;
  if (buddy) current = doc->PeekDouble(buddy);
}

// Posted rather than sent, so the step runs after the scroll message has been handled.
void DSpinner::SBLineUp() { PostMessage(WMU_INCREMENT); }
void DSpinner::SBLineDown() { PostMessage(WMU_DECREMENT); }

void DSpinner::EvVScroll(UINT code, UINT thumbPos, HWND ctl) {
  TCKSpinner::EvVScroll(code, thumbPos, ctl);
  if (code == SB_LINEUP) SBLineUp();
  else if (code == SB_LINEDOWN) SBLineDown();
}

void DSpinner::EvHScroll(UINT code, UINT thumbPos, HWND ctl) {
  TCKSpinner::EvHScroll(code, thumbPos, ctl);
  // The horizontal codes share these values: SB_LINELEFT equals SB_LINEUP and SB_LINERIGHT equals
  // SB_LINEDOWN, so left increments and right decrements.
  if (code == SB_LINEUP) SBLineUp();
  else if (code == SB_LINEDOWN) SBLineDown();
}

// The low 16 bits are the lower limit and the next 16 the upper one, both unsigned: 0x00640001
// gives 1 to 100.
int DSpinner::SetPattern(long p) {
  SetSpinRange(static_cast<long>(p & 0xFFFF), static_cast<long>((p >> 16) & 0xFFFF));
  return 1;
}

// The casts select the double overload; without them this would call itself.
void DSpinner::SetSpinRange(long lo, long hi) { SetSpinRange(static_cast<double>(lo), static_cast<double>(hi)); }

void DSpinner::SetSpinRange(double lo, double hi) {
  lower = lo;
  upper = hi;
}

void DSpinner::SetRange(int lo, int hi) {
  // The control's own range needs a window, but the limits that Step checks are stored either way.
  if (HWindow) TCKSpinner::SetRange(lo, hi);
  SetSpinRange(static_cast<long>(lo), static_cast<long>(hi));
}

LRESULT DSpinner::WMUSetPattern(WPARAM, LPARAM p) { return SetPattern(static_cast<long>(p)); }

LRESULT DSpinner::WMUSaveData(WPARAM, LPARAM buffer) {
  return reinterpret_cast<DClipboardBuffer*>(buffer)->Put(context.PeekInt()) ? 1 : 0;
}

LRESULT DSpinner::WMURestoreData(WPARAM, LPARAM buffer) {
  int value = 0;
  // A failed read returns before the context is written, so its value stays.
  if (!reinterpret_cast<DClipboardBuffer*>(buffer)->Get(value)) return 0;
  return context.PokeInt(value) ? 1 : 0;
}

LRESULT DSpinner::WMUIncrement(WPARAM, LPARAM) { return Step(step); }
LRESULT DSpinner::WMUDecrement(WPARAM, LPARAM) { return Step(-static_cast<double>(step)); }

// Returns 1 when the step would leave the limits, and 0 after a step or when there is no buddy or
// document.
LRESULT DSpinner::Step(double delta) {
  if (!buddy) return 0;
  DDialog* d = GetDialog();
  DDocument* doc = d ? d->GetDocument() : context.GetDocument();
  if (!doc) return 0;
  // A value just typed into the buddy is stored before stepping.
  DDialogContext* buddyContext = nullptr;
  if (d && d->HWindow) {
    HWND item = ::GetDlgItem(d->HWindow, buddy);
    if (item && ::IsWindow(item))
      buddyContext = reinterpret_cast<DDialogContext*>(::SendMessageA(item, WMU_GETCONTEXT, 0, 0));
    if (buddyContext) d->TransferFromControl(*buddyContext);
  }
  // Read again after the transfer, so the step starts from what was just typed and not from an
  // older value.
  current = doc->PeekDouble(buddy);
  double v = current + delta;
  // A step past the limit is refused, not shortened: 9.5 plus 1 with an upper limit of 10 stays
  // 9.5. The negated comparisons also refuse NaN.
  if (delta > 0 ? !(v <= upper) : !(v >= lower)) return 1;
  current = v;
  context.PokeDouble(v);
  if (d) {
    // With a dialog the value goes through it and both contexts are reported as changed; without
    // one it is written straight to the document.
    d->PokeDouble(buddy, v);
    d->ControlChange(context);
    if (buddyContext) d->ControlChange(*buddyContext);
  } else {
    doc->PokeDouble(buddy, v);
  }
  return 0;
}
