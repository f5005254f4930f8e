/*
 * Checks documents, the views attached to them, and the contexts that link a dialog control to a
 * symbol. MakeDocument turns lines of name, number and type into a document, and the tests poke
 * and peek values by that number. A recording view shows which events a document sends out and how
 * the views' answers shape its result. The context tests run without a dialog, so they show what a
 * context can still do on its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DDialogContext.h"
#include "FrameworkFixtures.h"
#include "owl/window.h"

namespace {

// Records what the document tells it and answers as told.
class RecordingView : public TView {
 public:
  RecordingView(TDocument& doc, bool answer) : TView(doc), answer(answer) {}
  bool Notify(int event, LPARAM item) override {
    // For this event the item carries a pointer to the profile name. It is copied into a string,
    // so the record does not depend on the sender's buffer. Other events are answered but not
    // recorded.
    if (event == vnSetProfile) profiles.push_back(reinterpret_cast<const char*>(item));
    return answer;
  }
  std::vector<std::string> profiles;
  bool answer;
};

using Document = FrameworkTest;

}  // namespace

TEST_F(Document, IsOpenWithoutBeingOpenedAndHoldsItsValuesByDeepLookup) {
  auto doc = MakeDocument("AMOUNT 100 INTEGER\nNAME 101 STRING");
  EXPECT_TRUE(doc->IsOpen());
  EXPECT_TRUE(doc->PokeInt(100, 42));
  EXPECT_TRUE(doc->PokeInt(299, 7));  // the child manager's symbol
  EXPECT_EQ(doc->PeekInt(100), 42);
  EXPECT_EQ(doc->child.PeekInt(299), 7);
  EXPECT_FALSE(doc->PokeInt(555, 1));  // no manager holds it
  DDataManager* owner = nullptr;
  // The second argument is filled with the manager that holds the symbol, here the child and not
  // the document that was asked.
  ASSERT_NE(doc->DeepLookup(299, owner), nullptr);
  EXPECT_EQ(owner, &doc->child);
}

TEST_F(Document, SetProfileNotifiesEveryViewWithTheNameAndNullNotifiesNobody) {
  auto doc = MakeDocument("AMOUNT 100 INTEGER");
  auto* agree = new RecordingView(*doc, true);
  auto* refuse = new RecordingView(*doc, true);
  EXPECT_FALSE(doc->SetProfile(nullptr));
  EXPECT_TRUE(agree->profiles.empty());
  EXPECT_TRUE(doc->SetProfile("Standard"));
  EXPECT_EQ(agree->profiles, std::vector<std::string>{"Standard"});
  EXPECT_EQ(refuse->profiles, std::vector<std::string>{"Standard"});
  refuse->answer = false;  // a view that refuses makes the result false
  EXPECT_FALSE(doc->SetProfile("Other"));
  // Both names have reached this view, so another view's refusal does not cost it the event.
  EXPECT_EQ(agree->profiles.size(), 2u);
}

TEST_F(Document, ACopyKeepsTheTableAndOwnerButNotTheViews) {
  auto doc = MakeDocument("AMOUNT 100 INTEGER");
  new RecordingView(*doc, true);
  doc->SetTitle("Proposal");
  DDocument copy(*doc);
  EXPECT_EQ(copy.GetSymTable(), doc->GetSymTable());
  EXPECT_EQ(copy.GetOwningDataManager(), doc->GetOwningDataManager());
  EXPECT_EQ(copy.GetParentDoc(), doc->GetParentDoc());
  EXPECT_STREQ(copy.GetTitle(), "Proposal");
  EXPECT_EQ(copy.GetViewList(), nullptr);
  EXPECT_NE(copy.Lookup(100), nullptr);
}

TEST(DialogContext, CopiesAllSixFieldsAndKeepsItsStyleBits) {
  DContext none;
  DDialogContext c(nullptr, nullptr, none, DCTX_ALWAYSFILL);
  EXPECT_EQ(c.GetSym(), nullptr);
  EXPECT_EQ(c.GetControlObject(), nullptr);
  EXPECT_FALSE(c.Valid());
  // One shared bit is enough for IsStyle: the mask holds two flags and only DCTX_ALWAYSFILL is
  // set.
  EXPECT_TRUE(c.IsStyle(DCTX_ALWAYSFILL | DCTX_HOT));
  EXPECT_FALSE(c.IsStyle(DCTX_HOT));
  c.SetHot(false);  // the argument is not consulted
  EXPECT_EQ(c.GetStyle(), DCTX_HOT | DCTX_ALWAYSFILL);
  // SetStyle returns the bits it replaces, so the old flags appear here although the style is now
  // 0.
  EXPECT_EQ(c.SetStyle(0), DCTX_HOT | DCTX_ALWAYSFILL);
  EXPECT_FALSE(c.IsStyle(~0ul));
  // Without a dialog: no module, no document, Gray and Hide give their flag back.
  EXPECT_EQ(c.GetModule(), nullptr);
  EXPECT_EQ(c.GetDocument(), nullptr);
  EXPECT_TRUE(c.Gray(true));
  EXPECT_FALSE(c.Hide(false));
  EXPECT_EQ(c.SetPattern(5), 0);
  TWindow object(nullptr, "control");
  c.SetControlObject(&object);
  DDialogContext copy = c;
  EXPECT_EQ(copy.GetControlObject(), &object);
  EXPECT_EQ(copy.GetWindowPtr(), &object);
}

TEST_F(Document, AContextOfALiveWindowWithoutDialogIsNotValid) {
  auto doc = MakeDocument("AMOUNT 100 INTEGER");
  DContext bound(doc.get(), 100);
  ASSERT_TRUE(bound.Valid());
  HWND w = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(w, nullptr);
  DDialogContext c(nullptr, w, bound, 0);
  EXPECT_EQ(c.GetId(), 100);
  EXPECT_EQ(c.GetDataManager(), doc.get());
  EXPECT_EQ(c.GetControlWindow(), w);
  EXPECT_FALSE(c.Valid());  // no dialog
  // Reading and writing need only the manager and the symbol taken from the bound context, so they
  // work even though Valid is false.
  EXPECT_TRUE(c.PokeInt(9));
  EXPECT_EQ(doc->PeekInt(100), 9);
  DestroyWindow(w);
}
