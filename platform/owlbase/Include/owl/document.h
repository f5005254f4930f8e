// Documents and their views: TDocument with its views and notifications, and TView, the view as the document
// knows it. No window here: a view that is a window (TWindowView) and the document manager are the window
// layer's (owl/docview.h).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "win32.h"

class TDocManager;
class TDocTemplate;
class TModule;
class TView;
class TWindow;

// View notifications: the document's own events start above vnCustomBase.
enum {
  vnViewOpened = 1, vnViewClosed = 2, vnDocOpened = 3, vnDocClosed = 4, vnCommit = 5, vnRevert = 6,
  vnIsDirty = 7, vnIsWindow = 8, vnCustomBase = 100
};
enum { dtAutoDelete = 0x0004, dtNoAutoView = 0x0008, dtHidden = 0x0010 };
enum { dmSDI = 1, dmMDI = 2, dmMenu = 4, dmSaveEnable = 8, dmNoRevert = 16 };
enum { ofParent = -1, ofRead = 0x0001, ofWrite = 0x0002 };

class PLN_EXPORT TDocument {
 public:
  explicit TDocument(TDocument* parent = nullptr);
  virtual ~TDocument();
  // Virtual operations in the class library's order.
  virtual std::istream* InStream(int mode, LPCSTR strmId = nullptr);
  virtual std::ostream* OutStream(int mode, LPCSTR strmId = nullptr);
  virtual bool Open(int mode, LPCSTR path = nullptr);
  virtual bool Close();
  virtual bool Commit(bool force = false);
  virtual bool Revert(bool clear = false);
  virtual TDocument& RootDocument();
  virtual bool SetDocPath(LPCSTR path);
  virtual void SetTitle(LPCSTR title);
  virtual bool IsDirty();
  virtual bool IsOpen();
  virtual bool CanClose();
  virtual bool HasFocus(HWND hwnd);
  virtual TDocument* DocWithFocus(HWND hwnd);
  // A message box with the string sid of the string module (none: an empty text) and the document's title.
  virtual int PostError(UINT sid, UINT choice = MB_OK);
  // The module PostError takes its strings from; the window layer names its application.
  static void SetStringModule(TModule* (*module)());
  virtual int PropertyCount();
  virtual int FindProperty(LPCSTR name);
  virtual int PropertyFlags(int index);
  virtual LPCSTR PropertyName(int index);
  virtual int GetProperty(int index, void* dest, int textlen = 0);
  virtual bool SetProperty(int index, const void* src);
  virtual bool InitDoc();
  virtual bool AttachStream(std::ios& stream);
  virtual bool DetachStream(std::ios& stream);

  // Sends a notification to every view; true when none refuses it (a view answers false).
  bool NotifyViews(int event, LPARAM item = 0, TView* exclude = nullptr);
  TView* QueryViews(int event, LPARAM item = 0, TView* exclude = nullptr);
  TView* GetViewList() const { return Views.empty() ? nullptr : Views.front(); }
  const std::vector<TView*>& GetViews() const { return Views; }
  TView* NextView(const TView* view) const;
  void SetTemplate(TDocTemplate* tpl) { Template = tpl; }
  TDocTemplate* GetTemplate() const { return Template; }
  TDocManager& GetDocManager() const { return *DocManager; }
  void SetDocManager(TDocManager& dm) { DocManager = &dm; }
  TDocument* GetParentDoc() const { return ParentDoc; }
  LPCSTR GetDocPath() const { return DocPath.c_str(); }
  LPCSTR GetTitle() const { return Title.c_str(); }
  void SetDirty(bool dirty = true) { DirtyFlag = dirty; }

 protected:
  friend class TView;
  void AttachView(TView& view);
  void DetachView(TView& view);
  std::vector<TView*> Views;
  TDocTemplate* Template = nullptr;
  TDocManager* DocManager = nullptr;
  TDocument* ParentDoc;
  std::string DocPath, Title;
  bool DirtyFlag = false;
  int OpenMode = 0;
};

class PLN_EXPORT TView {
 public:
  explicit TView(TDocument& doc);
  virtual ~TView();
  TDocument& GetDocument() const { return *Doc; }
  virtual LPCSTR GetViewName() { return "View"; }
  virtual TWindow* GetWindow() { return nullptr; }
  virtual bool SetDocTitle(LPCSTR, int) { return false; }
  // A notification from the document: true when handled (vnIsWindow asks whether the window is the view's).
  virtual bool Notify(int event, LPARAM item);
  unsigned GetViewId() const { return ViewId; }
  // The view's window, if it has one, is destroyed when its document dies (before the view is deleted).
  virtual void DestroyViewWindow() {}

 protected:
  friend class TDocument;
  TDocument* Doc;
  unsigned ViewId;
};

