// The back office's answers: the script's users, refusals and replies, and the reply each request gets.
#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Quotations.h"
#include "Wire.h"

namespace pln::backoffice {

// What the settings file says of a message type.
struct TypeSettings {
  std::string msgType, queue, replyQueue, sync, authInd;
};

// What becomes of one request.
struct Outcome {
  bool refused = false;     // it does not read: kept on the refused queue
  std::string why;          // for a refusal
  bool reply = false;       // a reply is put
  std::string replyType;    // its type
  std::string replyQueue;   // where it goes
  bool correlIsMsgId = false;  // its CorrelId: the request's MsgId (Sync S), else the request's CorrelId
  std::string replyBytes;
  std::string logLine;  // never a password or a token
  int delayMs = 0;      // held this long before the reply
};

class BackOffice {
 public:
  // Reads the script's lines; false with the line's number and why for one that does not read.
  bool LoadScript(const std::string& path, std::string& why);
  bool ScriptLine(const std::string& line, const std::string& folder, std::string& why);
  void SetTypes(std::map<std::string, TypeSettings> types) { types_ = std::move(types); }
  const std::map<std::string, TypeSettings>& Types() const { return types_; }

  // The folder the quotations are kept in; the script's quotations are put there once it is open.
  bool OpenStore(const std::string& folder, std::string& why);
  const QuotationStore& Store() const { return store_; }

  // The outcome of a request (its bytes as got). stamp: the reply header's date and time.
  Outcome Handle(const std::string& bytes, const std::string& stamp);

 private:
  struct User {
    std::string password, token;
  };
  struct Refusal {
    int status;
    std::string text;
  };
  Outcome Logon(const WireMessage& request, Outcome out, const std::string& stamp);
  Outcome Logoff(const WireMessage& request, Outcome out, const std::string& stamp);
  // The reply blocks of a quotation request (Q001, Q002, Q003); the log line's tail.
  std::vector<Block> Quotation(const WireMessage& request, std::string& tail);
  std::string NewToken();
  static std::string LogonReply(int status, const std::string& text, const std::string& token);

  std::mutex mutex_;
  std::map<std::string, TypeSettings> types_;
  std::map<std::string, User> users_;
  std::map<std::string, std::deque<Refusal>> refusals_;
  std::map<std::string, std::deque<std::vector<Block>>> replies_;
  std::map<std::string, int> silent_;
  std::map<std::string, std::deque<std::string>> broken_;
  std::map<std::string, std::deque<int>> delays_;
  std::map<std::string, std::string> issued_;  // token -> user
  unsigned tokenCount_ = 0;
  QuotationStore store_;
  bool storeOpen_ = false;
  std::map<std::string, std::string> pending_;  // the script's quotations until the store is open
  std::map<std::string, std::deque<std::string>> codes_;  // request type -> the next replies' codes
};

// The reply type of a request type: Q001 -> Q101, S001 -> S101.
std::string ReplyTypeOf(const std::string& type);

}  // namespace pln::backoffice
