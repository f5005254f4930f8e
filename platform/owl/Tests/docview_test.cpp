// Documents and views: templates, the manager, notifications (the document's own events too), focus, closing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "owl/docview.h"

namespace {

// Exercises documents and views through a manager, checking both return values and the text that
// views log. A document sends an event with NotifyViews, each view's Notify answers it, and the
// combined answer comes back to the caller. Views append to the shared g_events, so a test clears
// it just before the step whose entries it compares. The platform variable is set by a global's
// constructor, before any test body runs.
struct Offscreen {
  // The final 0 keeps a value already in the environment, so a run can choose another Qt platform.
  Offscreen() { setenv("QT_QPA_PLATFORM", "offscreen", 0); }
} g_offscreen;

std::vector<std::string> g_events;

class TProposalDoc : public TDocument {
 public:
  explicit TProposalDoc(TDocument* parent) : TDocument(parent) {}
  // A null profile stops at the && and no view is notified, which matters because the view builds
  // a string from the pointer.
  bool SetProfile(LPCSTR profile) { return profile && NotifyViews(101, reinterpret_cast<LPARAM>(profile)); }
};

class TProposalView : public TWindowView {
 public:
  explicit TProposalView(TProposalDoc& doc) : TWindowView(doc) {}
  bool Notify(int event, LPARAM item) override {
    if (event == 101) {
      // Copies the text, so the log doesn't depend on the caller's buffer after the call.
      g_events.push_back(std::string("profile ") + reinterpret_cast<LPCSTR>(item));
      return Accept;
    }
    // Logging these two events doesn't answer them: both go on to the base class, whereas 101 and
    // vnIsDirty return here.
    if (event == vnViewOpened) g_events.push_back("another view");
    if (event == vnDocOpened) g_events.push_back("opened");
    if (event == vnIsDirty) return Dirty;
    return TWindowView::Notify(event, item);
  }
  bool Accept = true, Dirty = false;
};

TEST(DocView, TemplatesMakeDocumentsWithViewsThatHearTheirEvents) {
  TDocManager manager(dmMDI);
  EXPECT_EQ(manager.GetMode(), 2);
  TDocTemplateT<TProposalDoc, TProposalView> tpl("Proposals", "*.ipf", nullptr, "ipf");
  manager.AttachTemplate(tpl);
  ASSERT_EQ(manager.GetTemplateList().size(), 1u);
  g_events.clear();
  TDocument* doc = manager.CreateDoc(&tpl, "C:\\Data\\Smith.ipf");
  ASSERT_TRUE(doc);
  EXPECT_EQ(doc->GetTemplate(), &tpl);
  EXPECT_STREQ(doc->GetTitle(), "Smith.ipf");
  EXPECT_TRUE(doc->IsOpen());
  ASSERT_EQ(doc->GetViews().size(), 1u);
  auto* view = static_cast<TProposalView*>(doc->GetViewList());
  // A second view: the first hears of it.
  g_events.clear();
  auto* second = static_cast<TProposalView*>(manager.CreateView(*doc));
  // Exactly one entry: the new view logs nothing about its own opening.
  EXPECT_EQ(g_events, (std::vector<std::string>{"another view"}));
  EXPECT_EQ(doc->NextView(view), second);
  // The document's own event 101 reaches every view; one refusing makes the answer false.
  g_events.clear();
  EXPECT_TRUE(static_cast<TProposalDoc*>(doc)->SetProfile("Advisor A"));
  // Two equal entries, one from each view, as both still accept.
  EXPECT_EQ(g_events, (std::vector<std::string>{"profile Advisor A", "profile Advisor A"}));
  second->Accept = false;
  EXPECT_FALSE(static_cast<TProposalDoc*>(doc)->SetProfile("B"));
  EXPECT_FALSE(static_cast<TProposalDoc*>(doc)->SetProfile(nullptr));
  // vnIsWindow (8): the document has the focus when a view's window does.
  ASSERT_TRUE(view->Create());
  EXPECT_TRUE(doc->HasFocus(view->HWindow));
  EXPECT_EQ(doc->DocWithFocus(view->HWindow), doc);
  EXPECT_FALSE(doc->HasFocus(nullptr));
  // A dirty view keeps the document from closing.
  view->Dirty = true;
  // The refused close leaves the document usable, and the steps below go on with it.
  EXPECT_FALSE(manager.CloseDoc(doc));
  view->Dirty = false;
  delete second;  // a view going away leaves its document
  EXPECT_EQ(doc->GetViews().size(), 1u);
  EXPECT_TRUE(manager.CloseDoc(doc));
  EXPECT_TRUE(manager.GetDocList().empty());
}

TEST(DocView, NoAutoViewAndAFailingDocument) {
  struct TFailing : TDocument {
    explicit TFailing(TDocument* p) : TDocument(p) {}
    bool InitDoc() override { return false; }
  };
  struct TPlainView : TView {
    explicit TPlainView(TDocument& d) : TView(d) {}
  };
  TDocManager manager(dmMDI);
  TDocTemplateT<TFailing, TPlainView> bad("Bad", "*.x", nullptr, "x");
  // InitDoc returning false makes CreateDoc give null instead of a document.
  EXPECT_EQ(manager.CreateDoc(&bad), nullptr);
  TDocTemplateT<TDocument, TPlainView> plain("Plain", "*.y", nullptr, "y", dtNoAutoView);
  TDocument* doc = manager.CreateDoc(&plain);
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->GetViews().empty());
  EXPECT_EQ(manager.FindDocument(""), doc);
}

}  // namespace
