// msgctl: msgkit's message manager, link, logon and boxes driven line by line in one process, over the
// installation PLENORA_WINDIR names (mi_xov.ini, vosk.ini). Its own bus model answers as quotelink and the
// desktop do (550-553, 600, 602) and shows the system-error box (508) on the error output.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "AppConfig.h"
#include "ErrorMngr.h"
#include "Log.h"
#include "MessageMngr.h"
#include "Mi_xov.h"
#include "XOVMac.h"
#include "owl/win/backends.h"
#include "owl/win/dlgtemplate.h"
#include "owl/win/winuser.h"
#include "win32/msgbox.h"

namespace {

// Boxes written to the error output as "msgctl: CAPTION: TEXT", answered by their default button.
class ErrorOutputBoxes : public pln::HeadlessMessageBoxes {
 public:
  // The base class decides the answer; this only adds the text, with line breaks turned into
  // blanks so that a box takes one line of the error output. A null text or caption prints as
  // empty.
  INT Show(HWND owner, LPCSTR text, LPCSTR caption, UINT style, WORD language) override {
    const INT answer = HeadlessMessageBoxes::Show(owner, text, caption, style, language);
    std::string t = text ? text : "";
    for (char& c : t)
      if (c == '\n') c = ' ';
    std::cerr << "msgctl: " << pln::Utf8From1252(caption ? caption : "") << ": " << pln::Utf8From1252(t) << std::endl;
    return answer;
  }
};

// The bus model of the tool: the base ids of the communication box, the resource library, no owner window,
// and the system-error box.
class CtlModel : public CVoskModel {
 public:
  explicit CtlModel(HINSTANCE resources) : CVoskModel(this), resources_(resources) {}
  // The reply starts with id 0, meaning not answered. answer() sets id 1, puts the value in the
  // data pointer and clears continueFlag; ids without a case leave the flag as it came.
  EventMessage execNotification(EventMessage* m, int& continueFlag) override {
    EventMessage reply(m->getMessageFrom(), this, 0, 0, nullptr);
    auto answer = [&](void* data) {
      reply.setAt(m->getMessageFrom(), this, 1, 0, data);
      continueFlag = 0;
    };
    switch (m->getMessageId()) {
      // The number itself travels in the pointer, so the receiver has to convert it back and must
      // not follow it.
      case 550: answer(reinterpret_cast<void*>(intptr_t{15367})); break;
      case 551: answer(reinterpret_cast<void*>(intptr_t{15390})); break;
      case 552: answer(reinterpret_cast<void*>(intptr_t{15400})); break;
      case 553: answer(reinterpret_cast<void*>(intptr_t{15600})); break;
      case 600: answer(resources_); break;
      case 602: answer(nullptr); break;
      case 508: {
        const auto* box = static_cast<const SysErrorBox*>(m->getData());
        if (!box) break;
        std::string text = box->message;
        if (box->detail[0]) text += std::string(text.empty() ? "" : " / ") + box->detail;
        if (box->showNumbers)
          text += " (gravity " + std::to_string(box->gravity) + ", XOV " + std::to_string(box->xovCode) + ", MQ " +
                  std::to_string(box->commCode) + ")";
        std::cerr << "msgctl: " << pln::Utf8From1252(box->title) << ": " << pln::Utf8From1252(text) << std::endl;
        answer(reinterpret_cast<void*>(intptr_t{IDOK}));
        break;
      }
      default: break;
    }
    return reply;
  }

 private:
  HINSTANCE resources_;
};

// Returns at most `most` words, the last being the rest of the line with its inner blanks: "block
// 7 a  b" with 3 gives "block", "7" and "a  b". A blank line gives none.
std::vector<std::string> Words(const std::string& line, size_t most) {
  std::vector<std::string> out;
  std::istringstream in(line);
  std::string w;
  while (out.size() + 1 < most && in >> w) out.push_back(w);
  std::string rest;
  std::getline(in, rest);
  const size_t start = rest.find_first_not_of(' ');
  if (start != std::string::npos) out.push_back(rest.substr(start));
  return out;
}

std::string ReadAll(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

int BusOf(const std::string& code) {
  static const std::pair<const char*, int> ids[] = {{"Q101", 83}, {"Q102", 84}, {"Q103", 86}, {"Q109", 87}, {"Q110", 88}};
  for (const auto& [c, id] : ids)
    if (code == c) return id;
  return 0;
}

// Sends one message and returns its reply, in which the callers take id 1 as done and, for some
// messages, the sub id as a number. data points at locals of Run, so it is valid only until Run
// returns.
EventMessage Bus(CMessageMngr* to, CVoskModel* from, int id, int sub, void* data) {
  return CVoskModel::sendNotification(EventMessage(to, from, id, sub, data));
}

// Where "logon -" reads its passwords: standard input, or the file descriptor --password-fd names.
int passwordFd = 0;

// One line of the password descriptor (without its end of line); false at its end.
bool ReadPasswordLine(std::string& line) {
  // Reads byte by byte so that nothing behind the line end is taken: a buffered read could swallow
  // the line meant for the next logon.
  line.clear();
  for (char c;;) {
    const ssize_t n = ::read(passwordFd, &c, 1);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return !line.empty();
    if (c == '\n') return true;
    line += c;
  }
}

// Queues what the next logon dialog is given: the password (and a new one twice) read from the password
// descriptor, or a cancel. A password is never taken from the command line, where every user of the machine sees
// it; false when the line gives one, or the descriptor none.
bool QueueLogon(const std::vector<std::string>& w) {
  if (w.size() == 2 && w[1] == "cancel") {
    pln::win::ScriptDialog([](HWND dialog) { SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0); });
    return true;
  }
  if (w.size() != 2 || w[1] != "-") {
    std::cerr << "msgctl: logon: the passwords are read from standard input or --password-fd (logon -), never "
                 "from the command line"
              << std::endl;
    return false;
  }
  std::string line;
  if (!ReadPasswordLine(line)) {
    std::cerr << "msgctl: logon: no passwords to read" << std::endl;
    return false;
  }
  // The words are the password, the new one and its repetition. One word leaves the new ones
  // empty, two use the second twice, and three let the repetition differ, as in "old new nwe".
  const std::vector<std::string> given = Words(line, 3);
  // explicit_bzero, because the compiler may drop a plain memset on a string that is not read
  // again. It has to follow Words, which copies from the line.
  explicit_bzero(line.data(), line.size());
  const std::string password = given.size() >= 1 ? given[0] : "";
  const std::string next = given.size() >= 2 ? given[1] : "";
  const std::string again = given.size() >= 3 ? given[2] : next;
  // Captured by value, because the function runs when a dialog opens, after the locals here are
  // gone.
  pln::win::ScriptDialog([password, next, again](HWND dialog) {
    SetDlgItemTextA(dialog, 1000, password.c_str());
    SetDlgItemTextA(dialog, 1001, next.c_str());
    SetDlgItemTextA(dialog, 1002, again.c_str());
    SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    // The dialog stays open after a box (new passwords that differ): it is cancelled then.
    if (IsWindow(dialog) && IsWindowVisible(dialog)) SendMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  return true;
}

// Returns the text main prints behind "=". The conditions test the verb together with its word
// count, so an unknown verb and a wrong count both end at "?". State stays in mngr and the library
// between calls, so the order of the lines matters.
std::string Run(const std::string& line, CMessageMngr& mngr, CtlModel& model) {
  const std::vector<std::string> w = Words(line, 16);
  if (w.empty()) return "?";
  const std::string& verb = w[0];
  auto id = [&](size_t i) { return i < w.size() ? std::atoi(w[i].c_str()) : 0; };
  auto yes = [](bool b) { return std::string(b ? "1" : "0"); };
  if (verb == "platform" && w.size() == 2) return std::to_string(setXOVPlateforme(id(1)));
  if (verb == "trace" && w.size() >= 2) {
    std::string file = w.size() >= 3 ? w[2] : "";
    setXOVTrace(id(1), w.size() >= 3 ? file.data() : nullptr);
    return "1";
  }
  if (verb == "startup" && w.size() == 2) {
    xov::SetStartupConnect(id(1) != 0);
    return "1";
  }
  if (verb == "open") return yes(OpenSessionXOV());
  if (verb == "close") return yes(CloseSessionXOV());
  if (verb == "create" && w.size() >= 2) {
    // The reply's sub id is printed as the new message's number, which header, block and send take
    // as their first word; -1 stands for a reply whose id is not 1.
    std::string code = w[1];
    EventMessage r = Bus(nullptr, &model, 75, w.size() >= 3 && w[2] == "in" ? 1 : 0, code.data());
    return std::to_string(r.getMessageId() == 1 ? r.getMessageSubId() : -1);
  }
  if (verb == "header" && w.size() == 5) {
    // Three zero-terminated fields at fixed places: 8 characters at 0, 4 at 9 and 16 at 14. The
    // record starts as zeros, so a field filled to its full width still has its closing zero.
    char record[40] = {0};
    std::strncpy(record, w[2].c_str(), 8);
    std::strncpy(record + 9, w[3].c_str(), 4);
    std::strncpy(record + 14, w[4].c_str(), 16);
    LONGVOID header{static_cast<int>(sizeof record), record};
    return yes(Bus(&mngr, &model, 79, id(1), &header).getMessageId() == 1);
  }
  if (verb == "block" && w.size() >= 3) {
    // Split again with 3, because the first split loses the spacing inside the text. The block
    // carries its length, so zero bytes from a file count as content.
    std::string text = Words(line, 3).back();
    if (!text.empty() && text[0] == '@') {
      bool ok = false;
      text = ReadAll(text.substr(1), ok);
      if (!ok) return "0";
    }
    LONGVOID block{static_cast<int>(text.size()), text.data()};
    return yes(Bus(&mngr, &model, 80, id(1), &block).getMessageId() == 1);
  }
  if (verb == "send" && w.size() == 2) return yes(Bus(&mngr, &model, 82, id(1), nullptr).getMessageId() == 1);
  if ((verb == "serialize" || verb == "unserialize" || verb == "resend") && w.size() == 3) {
    std::string file = w[2];
    const int bus = verb == "serialize" ? 103 : verb == "unserialize" ? 105 : 104;
    return yes(Bus(&mngr, &model, bus, id(1), file.data()).getMessageId() == 1);
  }
  if (verb == "receive" && w.size() == 2) {
    // Codes that BusOf knows go over the bus; for the others it gives 0 and the manager is called
    // directly.
    if (const int bus = BusOf(w[1])) {
      EventMessage r = Bus(&mngr, &model, bus, 0, nullptr);
      return std::to_string(r.getMessageId() == 1 ? r.getMessageSubId() : -1);
    }
    return std::to_string(mngr.Receive(w[1].c_str()));
  }
  if (verb == "waiting" && w.size() == 2) return yes(mngr.IsWaitingMessage(w[1].c_str()));
  if (verb == "show" && w.size() == 2) {
    LONGVOID* h = mngr.getMessageIdHeader(id(1));
    if (!h || !h->data) return "none";
    std::string out;
    const char* p = h->data;
    // Five zero-terminated texts stand one behind the other, and each step goes past a text and
    // its zero. p then stands on the two characters added after the loop.
    for (int i = 0; i < 5; ++i) {
      out += std::string(i ? " " : "") + p;
      p += std::strlen(p) + 1;
    }
    // The std::string is needed: a literal plus a char would move the pointer instead of
    // appending.
    out += std::string(" ") + p[0] + p[1];
    const int count = mngr.getMessageIdBufferCount(id(1));
    for (int i = 0; i < count; ++i)
      if (LONGVOID* b = mngr.getMessageIdBuffer(id(1), i)) out += " |" + std::string(b->data, static_cast<size_t>(b->length));
    return out;
  }
  if (verb == "detach" && w.size() == 2) return yes(Bus(&mngr, &model, 89, id(1), nullptr).getMessageId() == 1);
  if (verb == "bus" && w.size() >= 2) {
    std::string data = w.size() >= 4 ? Words(line, 4).back() : "";
    EventMessage r = Bus(nullptr, &model, id(1), id(2), w.size() >= 4 ? data.data() : nullptr);
    return std::to_string(r.getMessageId()) + " " + std::to_string(r.getMessageSubId());
  }
  if (verb == "logon" && w.size() >= 2) return QueueLogon(w) ? "queued" : "refused";
  if (verb == "mac" && w.size() == 3) {
    char out[17] = {0};
    std::string data = w[1], key = w[2];
    XOVHashMac(data.data(), static_cast<unsigned>(data.size()), key.data(), static_cast<int>(key.size()), out);
    return out;
  }
  if (verb == "key" && w.size() == 3) {
    std::string text = w[1];
    std::vector<char> out(text.size() + 2, '\0');
    const int n = id(2);
    // Tested before the call, so that no more characters are asked for than the text has: "key ABC
    // 4" gives "0 ".
    if (n < 0 || static_cast<size_t>(n) > text.size()) return "0 ";
    return std::to_string(XOVgetKeyMAC(text.data(), out.data(), n)) + " " + out.data();
  }
  if (verb == "error")
    return std::to_string(xov::Gravity()) + " " + std::to_string(xov::ErrorCode()) + " " + std::to_string(xov::Reason()) +
           " " + std::to_string(xov::CurrentStep());
  return "?";
}

// The line as echoed: a password given on a logon line (refused) never shown.
std::string Echo(const std::string& line) {
  // main echoes the lines to standard output, where a password typed on a refused logon line would
  // show. Each word behind logon becomes eight stars whatever its length; "logon -" and lines with
  // other verbs pass unchanged.
  const std::vector<std::string> w = Words(line, 16);
  if (w.size() < 2 || w[0] != "logon" || w[1] == "cancel" || (w.size() == 2 && w[1] == "-")) return line;
  std::string out = "logon";
  for (size_t i = 1; i < w.size(); ++i) out += " ********";
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int language = 0;
  bool show = false;
  std::vector<std::string> lines;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Without a value behind it this is not taken as an option: a last --language falls through to
    // the lines and is answered with "?". Options count wherever they stand, since the lines run
    // after the whole loop.
    if (a == "--language" && i + 1 < argc)
      language = std::atoi(argv[++i]);
    else if (a == "--password-fd" && i + 1 < argc)
      passwordFd = std::atoi(argv[++i]);
    else if (a == "--show")
      show = true;
    else if (a == "--help") {
      std::cout << "msgctl [--language 0|1] [--show] [--password-fd N] LINE...\n";
      return 0;
    } else
      lines.push_back(a);
  }
  // Offscreen unless a person is to see the windows and type into them.
  if (!show) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The window layer makes the application object when the first window needs it.
  static ErrorOutputBoxes boxes;
  if (show)
    pln::win::InstallQtBackends();
  else
    pln::InstallMessageBoxes(&boxes);
  if (CAppConfig::isAPPConfigValid()) {
    CAppConfig::Init("");
    CLog::Init((xov::DataFolder() + "log.txt").c_str());
  }
  // 1 loads uitextfr, other numbers uitext. The model hands this handle out as its answer to 600,
  // so it has to be loaded first.
  HINSTANCE resources = LoadLibraryA(language == 1 ? "uitextfr" : "uitext");
  CMessageMngr mngr;
  CtlModel model(resources);
  // One manager serves the lines in turn, so a message made by one line is there for the next.
  // endl flushes each answer before the next line starts.
  for (const std::string& line : lines) std::cout << Echo(line) << "=" << Run(line, mngr, model) << std::endl;
  // Runs whether or not a close line came before. The call after it drops logons that no dialog
  // has used, and the exit code is 0 whatever the answers were.
  CloseSessionXOV();
  pln::win::ClearScriptedDialogs();
  return 0;
}
