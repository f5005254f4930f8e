// The quotation data manager: on the bus it answers every value a quotation message carries (ids 300 to 412),
// from the connected annuity document or from defaults, and takes back what a reply brings: one-shot texts, the
// quotation number, the reply's status on the session's stored proposal, an opened quotation's USER segment.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "CANPropMngr.h"
#include "VoskModel.h"
#include "XOVMac.h"

class CSegmentAqi;
class CSegmentRbg;
class CSegmentUser;
class GSession;

// A quotation reply as the receive-replies step hands it over (message 361).
struct QuoteReplyStruct {
  char reference[16];
  char quotation[16];
  char status[7];
  char message[61];
};

class PLN_EXPORT CDataMngr : public CVoskModel {
  PLN_DECLARE_RUNTIMECLASS(CDataMngr);

 public:
  // The reference number answered while no document is connected: seven digits, a hyphen, seven digits.
  static constexpr const char* kDefaultReference = "0000000-0000000";
  static constexpr const char* kAppId = "ZIRURUVI";
  static constexpr const char* kAppVersion = kXovMacVersion;
  static constexpr const char* kAnnuityAppId = "AN";
  static constexpr const char* kAnnuityVersion = "34.00";

  CDataMngr();
  explicit CDataMngr(GSession* session);
  ~CDataMngr() override;
  CDataMngr(const CDataMngr&) = delete;
  CDataMngr& operator=(const CDataMngr&) = delete;

  EventMessage execNotification(EventMessage* message, int& continueFlag) override;

  bool ConnectDM(void* document);
  bool DisConnectDM();
  void setSession(GSession* session) { m_pSession = session; }
  bool isConnected() const { return m_bConnected; }

  // The MAC values: of a text keyed by the reference number, the rate's, the message's, the count and place of
  // the covered fields.
  const char* CalcMac(const char* data);
  const char* getMacRateCode();
  const char* getMacCode();
  int getMacCodeNumber();
  const char* getMacItem(int index);

  bool UpdateQuotation(const QuoteReplyStruct* reply);
  const char* getFullNameSession(const char* reference);
  bool setUser(const char* segment, bool flag);
  bool checkUser(const char* segment);
  bool activeRbgReplyDate();

 private:
  enum Stored { Lob, ProductCode, QuotationType, AppId, MacRateCode, Submitted, Validation, LastUpdate, RbgReply,
                Confirm, MacCode, MacCount, MacLocation, kStoredCount };

  // A value of the connected document (empty, 0 without one).
  std::string Text(int symbol);
  int Int(int symbol);
  const char* Answer(std::string text);
  // A stored one-shot text cut to the width, dropped; else the default.
  const char* OneShot(Stored which, size_t width, const std::string& otherwise);
  const char* Reference();
  // The session (asked of the desktop once), and a record access bound to it for one call.
  GSession* Session();
  bool FindStored(const char* reference, std::unique_ptr<CANPropMngr>& own);
  // The received AQI field of the symbol written over the start of the record's text.
  bool ReceivedField(void* record, int symbol);

  std::unique_ptr<CSegmentAqi> m_pAqi;
  std::unique_ptr<CSegmentRbg> m_pRbg;
  std::unique_ptr<CSegmentUser> m_pUser;
  DDataManager* m_pDocument = nullptr;
  std::unique_ptr<CANPropMngr> m_pAccess;
  GSession* m_pSession = nullptr;
  std::string m_Result;
  bool m_bConnected = false;
  std::optional<std::string> m_Stored[kStoredCount];
};
