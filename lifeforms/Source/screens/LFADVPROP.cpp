// The comprehensive sheet of a life proposal: its pages owned, the tab it opens on, the checks before it closes
// on "Ziruruvite", and the desktop's exchange round trip (3709 asked, 3708 answered once the sheet is gone).
#include "GLFIndivDialog.h"
#include "GLFView.h"
#include "LFDOCUM.h"
#include "lfsym.h"
#include "owl/win/winuser.h"
#include "sharedforms/CProductValidation.h"
#include "sharedforms/GSession.h"
#include "sharedforms/GSessionInfo.h"

using namespace lfsym;

namespace {

enum { txtMessage = 1250, txtNoBase = 17093, txtOwnerTitle = 17111, txtNoOwner = 17112 };

}  // namespace

DEFINE_RESPONSE_TABLE1(GLFAdvancedProperty, GAdvancedProperty)
  EV_MESSAGE(GLFAdvancedProperty::kExchangeClose, EvExchangeClose),
END_RESPONSE_TABLE;

GLFAdvancedProperty::GLFAdvancedProperty(TWindow* parent, const char* resourceName, GLFDocument* document,
                                         GLFValidator* validator, int firstTab)
    : GAdvancedProperty(parent, resourceName, GAdvancedProperty::kStyle, document, validator), m_iFirstTab(firstTab) {}

// The tab lets go of the pages before the sheet deletes them; the answer goes only to a main window that still
// exists, and only once.
GLFAdvancedProperty::~GLFAdvancedProperty() {
  if (HWindow && ::IsWindow(HWindow)) {
    Modal = false;
    Destroy(IDCANCEL);
  }
  DropTabControl();
  if (!m_bExchangeClose) return;
  m_bExchangeClose = false;
  GLFDocument* doc = Doc();
  GSession* session = doc ? doc->GetSession() : nullptr;
  GSessionInfo* info = session ? session->GetSessionInfo() : nullptr;
  TWindow* main = info ? info->m_pMainWindow : nullptr;
  if (main && main->HWindow && ::IsWindow(main->HWindow)) ::PostMessage(main->HWindow, kExchangeClosed, 0, 0);
}

GLFDocument* GLFAdvancedProperty::Doc() const { return dynamic_cast<GLFDocument*>(m_pDocument); }

LRESULT GLFAdvancedProperty::EvExchangeClose(WPARAM, LPARAM) {
  m_bExchangeClose = true;
  return 1;
}

bool GLFAdvancedProperty::CanClose() {
  GLFDocument* doc = Doc();
  if (!doc) return GAdvancedProperty::CanClose();
  auto say = [&](int text, const char* fallback, int caption, const char* captionFallback) {
    ::MessageBoxA(HWindow, doc->MessageText(text, fallback).c_str(), doc->MessageText(caption, captionFallback).c_str(),
                  MB_OK);
    return false;
  };
  const char* noBase = "The minimum number of Base Insured has not been entered. Please change the Policy Type for "
                       "Single Life and review participant entries.";
  GSession* session = doc->GetSession();
  const int language = session ? session->GetLanguage() : 0;
  const int plan = doc->PeekInt(Plan), province = doc->PeekInt(ProvinceOfResidence);
  const int productType = doc->PeekInt(ProductType);
  bool answer;
  if (!doc->OwnerHasBeenEstablished()) {
    answer = say(txtNoOwner, "None of the participants entered has been designated as the owner of the policy. One "
                             "must be designated as such to continue.", txtOwnerTitle, "Owner must be specified.");
  } else if (!doc->BaseInsuredHasBeenEstablished()) {
    answer = say(txtNoBase, noBase, txtMessage, "SH0016 Message");
  } else if (productType != 6 && productType != 17) {
    if (!CProductValidation::valideCoverageTypeMsg(this, language, plan, province, doc->GetAgeBaseInsured(), false)) {
      answer = false;
    } else if (doc->PeekInt(CoverageKind) == 21) {
      // The pages are not asked for this kind, but a participant still under edit keeps the sheet open.
      answer = doc->IsEnoughInsured() ? true : say(txtNoBase, noBase, txtMessage, "SH0016 Message");
      for (int i = 0; answer && i < GetPageCount(); ++i)
        if (auto* page = dynamic_cast<GLFIndivDialog*>(GetOwnedPage(i)); page && page->IsEditing())
          answer = page->ValidateAll();
    } else {
      answer = doc->IsEnoughBaseInsured() ? GAdvancedProperty::CanClose()
                                          : say(txtNoBase, noBase, txtMessage, "SH0016 Message");
    }
  } else {
    // Whole life is judged by the product alone; a refusal always says why, whatever the coverage kind.
    answer = CProductValidation::valideCoverageTypeMsg(this, language, plan, province, doc->InsAge(), false);
  }
  if (answer) doc->DeleteAnyInvalideRiderBenefits();
  doc->ValidateMaxFAAmt();
  return answer;
}
