// Views that are windows (TWindowView), the document templates and TDocManager that makes documents and their
// views from them. The documents and views themselves are in owl/document.h.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "owl/document.h"
#include "owl/window.h"

// A view that is a window.
class PLN_EXPORT TWindowView : public TWindow, public TView {
 public:
  TWindowView(TDocument& doc, TWindow* parent = nullptr);
  LPCSTR GetViewName() override { return "Window View"; }
  TWindow* GetWindow() override { return this; }
  bool Notify(int event, LPARAM item) override;
  void DestroyViewWindow() override;
};

class PLN_EXPORT TDocTemplate {
 public:
  TDocTemplate(LPCSTR description, LPCSTR filter, LPCSTR dir, LPCSTR ext, long flags);
  virtual ~TDocTemplate();
  virtual TDocument* ConstructDoc(TDocument* parent = nullptr) = 0;
  virtual TView* ConstructView(TDocument& doc) = 0;
  LPCSTR GetDescription() const { return Description.c_str(); }
  LPCSTR GetFileFilter() const { return Filter.c_str(); }
  LPCSTR GetDefaultExt() const { return Ext.c_str(); }
  long GetFlags() const { return Flags; }
  bool IsVisible() const { return !(Flags & dtHidden); }

 protected:
  std::string Description, Filter, Dir, Ext;
  long Flags;
};

template <class D, class V>
class TDocTemplateT : public TDocTemplate {
 public:
  TDocTemplateT(LPCSTR description, LPCSTR filter, LPCSTR dir, LPCSTR ext, long flags = 0)
      : TDocTemplate(description, filter, dir, ext, flags) {}
  TDocument* ConstructDoc(TDocument* parent = nullptr) override { return new D(parent); }
  TView* ConstructView(TDocument& doc) override { return new V(static_cast<D&>(doc)); }
};

class PLN_EXPORT TDocManager {
 public:
  explicit TDocManager(int mode = dmMDI, TApplication* app = nullptr);
  virtual ~TDocManager();
  int GetMode() const { return Mode; }
  void AttachTemplate(TDocTemplate& tpl);
  void DeleteTemplate(TDocTemplate& tpl);
  const std::vector<TDocTemplate*>& GetTemplateList() const { return Templates; }
  // A new document of the template with its first view (unless dtNoAutoView); null when it fails.
  virtual TDocument* CreateDoc(TDocTemplate* tpl, LPCSTR path = nullptr, TDocument* parent = nullptr, long flags = 0);
  virtual TView* CreateView(TDocument& doc);
  virtual bool CloseDoc(TDocument* doc);  // false when the document refuses to close
  const std::vector<TDocument*>& GetDocList() const { return Docs; }
  TDocument* FindDocument(LPCSTR path) const;

 protected:
  int Mode;
  std::vector<TDocTemplate*> Templates;
  std::vector<TDocument*> Docs;
};
