/*
 * Plays the back office for a message link from a line-based script. Script lines fill users and
 * per-type queues of refusals, replies, silences, breakages, delays and codes; Handle then takes
 * one request as bytes, uses up the matching entries in order and returns an Outcome with the
 * reply bytes and a log line. Quotations go to a store, and those scripted before it opens wait in
 * memory for OpenStore. One mutex covers this shared state: ScriptLine, OpenStore and Handle take
 * it, while Quotation and NewToken run with it already held by Handle.
 */
#include "BackOffice.h"

#include <sys/random.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace pln::backoffice {

namespace {

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Wire fields are filled with blanks or NULs, so both go at the end, but at the front only blanks.
std::string trimmed(std::string s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.pop_back();
  size_t start = 0;
  while (start < s.size() && s[start] == ' ') ++start;
  return s.substr(start);
}

// Cuts as well as fills: the result has exactly the given size, which keeps the fields after it at
// their offsets.
std::string padded(const std::string& text, size_t size) {
  std::string out = text.substr(0, size);
  out.resize(size, ' ');
  return out;
}

// A line's words: blanks split them, double quotes keep blanks inside one.
std::vector<std::string> words(const std::string& line, std::vector<bool>& quoted) {
  std::vector<std::string> out;
  std::string word;
  // The flag any tells an empty quoted word from no word: "" gives an empty word, while two blanks
  // in a row give nothing. One quoted part marks the whole word as quoted, and a quote left open
  // runs to the end of the line.
  bool inQuotes = false, any = false, wasQuoted = false;
  for (char c : line) {
    if (c == '"') {
      inQuotes = !inQuotes;
      any = wasQuoted = true;
    } else if ((c == ' ' || c == '\t') && !inQuotes) {
      if (any) out.push_back(word), quoted.push_back(wasQuoted);
      word.clear();
      any = wasQuoted = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) out.push_back(word), quoted.push_back(wasQuoted);
  return out;
}

bool isType(const std::string& t) {
  return t.size() == 4 && std::all_of(t.begin(), t.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

// Q001 gives Q101. A type whose second character is not 0, such as S103, comes back unchanged.
std::string ReplyTypeOf(const std::string& type) {
  std::string r = type;
  if (r.size() == 4 && r[1] == '0') r[1] = '1';
  return r;
}

bool BackOffice::LoadScript(const std::string& path, std::string& why) {
  std::ifstream in(path);
  if (!in) return why = "the script " + path + " cannot be read", false;
  // Files named by the script are looked up beside it: for scripts/day.txt the folder is scripts,
  // and for a bare name the current one.
  const std::string folder = path.find('/') == std::string::npos ? "." : path.substr(0, path.rfind('/'));
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Loading stops at the first bad line, but the lines before it have already taken effect.
    if (!ScriptLine(line, folder, why)) return why = path + " line " + std::to_string(number) + ": " + why, false;
  }
  return true;
}

// The lock is taken for each line, not for the whole script, so a request may be handled between
// two lines. Every verb checks its words before it changes any state.
bool BackOffice::ScriptLine(const std::string& line, const std::string& folder, std::string& why) {
  std::vector<bool> quoted;
  const auto w = words(line, quoted);
  if (w.empty() || w[0][0] == '#') return true;
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string& verb = w[0];
  if (verb == "user") {
    if (w.size() < 3 || w.size() > 4 || w[1].size() > 8 || w[2].size() > 7 || (w.size() == 4 && w[3].size() != 8))
      return why = "user ID PASSWORD [TOKEN] (an id of at most 8, a password of at most 7, a token of 8)", false;
    // Ids are kept in lower case because Handle lowers the request's user before it searches. An
    // empty token means that each logon makes a new one.
    users_[lower(w[1])] = {w[2], w.size() == 4 ? w[3] : ""};
    return true;
  }
  if (verb == "refuse") {
    char* end = nullptr;
    if (w.size() < 4 || (std::strtol(w[2].c_str(), &end, 10), *end != '\0') || w[2].size() > 10)
      return why = "refuse ID STATUS TEXT", false;
    std::string text;
    for (size_t i = 3; i < w.size(); ++i) text += (i > 3 ? " " : "") + w[i];
    // Refusals queue up per user, one for each logon attempt; once they are used up the normal
    // password check applies again.
    refusals_[lower(w[1])].push_back({std::atoi(w[2].c_str()), text});
    return true;
  }
  if (verb == "reply") {
    if (w.size() < 3 || !isType(w[1])) return why = "reply TYPE BLOCK...", false;
    std::vector<Block> blocks;
    for (size_t i = 2; i < w.size(); ++i) {
      Block b;
      // An unquoted @name stands for the file's bytes, while a quoted "@name" is sent as text.
      // Unquoted words are never empty, so their first character can be read.
      if (!quoted[i] && w[i][0] == '@') {
        const std::string file = w[i][1] == '/' ? w[i].substr(1) : folder + "/" + w[i].substr(1);
        std::ifstream in(file, std::ios::binary);
        if (!in) return why = "no file " + file, false;
        std::ostringstream all;
        all << in.rdbuf();
        b.data = all.str();
      } else {
        b.data = w[i];
      }
      blocks.push_back(std::move(b));
    }
    replies_[w[1]].push_back(std::move(blocks));
    return true;
  }
  if (verb == "silent") {
    if (w.size() != 2 || !isType(w[1])) return why = "silent TYPE", false;
    ++silent_[w[1]];
    return true;
  }
  if (verb == "broken") {
    if (w.size() != 3 || !isType(w[1]) ||
        (w[2] != "short" && w[2] != "count" && w[2] != "length" && w[2] != "token"))
      return why = "broken TYPE short|count|length|token", false;
    broken_[w[1]].push_back(w[2]);
    return true;
  }
  if (verb == "delay") {
    char* end = nullptr;
    if (w.size() != 3 || !isType(w[1]) || (std::strtol(w[2].c_str(), &end, 10), *end != '\0'))
      return why = "delay TYPE MS", false;
    delays_[w[1]].push_back(std::atoi(w[2].c_str()));
    return true;
  }
  if (verb == "quotation") {
    if (w.size() != 3 || quoted[2] || w[2].size() < 2 || w[2][0] != '@') return why = "quotation NUMBER @FILE", false;
    const std::string file = w[2][1] == '/' ? w[2].substr(1) : folder + "/" + w[2].substr(1);
    std::ifstream in(file, std::ios::binary);
    if (!in) return why = "no file " + file, false;
    std::ostringstream all;
    all << in.rdbuf();
    // Before OpenStore a second line for the same number replaces the first in memory.
    if (storeOpen_) {
      if (!store_.Put(w[1], all.str())) return why = "the quotation " + w[1] + " cannot be kept", false;
    } else {
      pending_[w[1]] = all.str();
    }
    return true;
  }
  if (verb == "code") {
    if (w.size() != 3 || !isType(w[1]) || w[2].empty() || w[2].size() > 6) return why = "code TYPE CODE", false;
    // The request's type, or its reply's.
    std::string type = w[1];
    // Quotation searches by the request's type, so a code given for Q102 is filed under Q002.
    if (type[1] == '1') type[1] = '0';
    codes_[type].push_back(w[2]);
    return true;
  }
  return why = "unknown line " + verb, false;
}

bool BackOffice::OpenStore(const std::string& folder, std::string& why) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!store_.Open(folder, why)) return false;
  storeOpen_ = true;
  for (const auto& [number, record] : pending_)
    if (!store_.Put(number, record)) return why = "the quotation " + number + " cannot be kept", false;
  // Reached only when every waiting record was put in the store; after a failure they all stay in
  // memory.
  pending_.clear();
  return true;
}

// Answers a Q001, Q002 or Q003 and leaves the details for the log in tail. The caller must hold
// the mutex, which cannot be taken twice by one thread.
std::vector<Block> BackOffice::Quotation(const WireMessage& request, std::string& tail) {
  const std::string type = request.Type();
  std::string code = kCodeAccepted, text;
  bool scripted = false;
  // The scripted code is used up here, even if the request then fails for another reason. A
  // scripted kCodeAccepted skips none of the checks.
  if (auto c = codes_.find(type); c != codes_.end() && !c->second.empty()) {
    code = c->second.front();
    c->second.pop_front();
    scripted = true;
  }
  const std::string first = request.blocks.empty() ? std::string() : request.blocks[0].data;
  QuotationRecord read;
  std::string why, number, record;
  // Captures by reference, so the tail shows number and why as they stand at the call. That is why
  // the returns below set why first, left of the comma.
  auto answer = [&](const std::string& c, const std::string& t) {
    tail = " code=" + c + (number.empty() ? "" : " quotation=" + number) + (why.empty() ? "" : " why=" + why);
    return std::vector<Block>{{'B', "", ReplyBlock(read, number, c, t)}};
  };
  if (!storeOpen_) return why = "no store", answer(kCodeBadRecord, "No quotation store");
  if (type == "Q002") {
    // The select block: the quotation number, the line of business and the product.
    number = trimmed(first.substr(0, 15));
    if (scripted && code != kCodeAccepted) return answer(code, "Quotation not given");
    if (const std::string kept = store_.Find(number); !kept.empty()) number = kept;
    // A stored record that no longer reads is answered like a missing one.
    if (!store_.Get(number, record) || !ReadQuotationRecord(record, read, why))
      return answer(kCodeNotFound, "Quotation not found");
    std::vector<Block> blocks = answer(kCodeAccepted, "Quotation found");
    blocks.push_back({'B', "", record});
    return blocks;
  }
  // A Q001 or a Q003: the quotation record, read whole and under its MAC.
  if (request.blocks.size() != 1 || !ReadQuotationRecord(first, read, why))
    return answer(kCodeBadRecord, "Quotation record refused");
  const std::string reference = request.Reference();
  // The MAC is checked before the scripted refusal, so a record with a bad MAC gets kCodeBadMac
  // whatever the script says.
  if (read.macItems.empty() || MessageMac(first, read, reference) != read.macCode)
    return why = read.macItems.empty() ? "no MAC item" : "MAC", answer(kCodeBadMac, "Quotation MAC refused");
  if (scripted && code != kCodeAccepted) return answer(code, "Quotation refused");
  // A Q003 is kept as the next version of the quotation it names (by its number or its nine-digit base).
  number = type == "Q001" ? store_.NextNumber() : store_.NextVersion(read.quotenum);
  if (number.empty()) return answer(kCodeNotFound, "Quotation not found");
  // The record a Q002 gives back carries its number.
  std::string kept = first.substr(0, first.size() - (first.size() > 145 && first.back() == '\0' ? 1 : 0));
  // The number is padded to 15 characters and replaces as many, so nothing after it moves and
  // read's offsets still hold for kept.
  kept.replace(0, 15, (number + std::string(15, ' ')).substr(0, 15));
  // The AQI segment's quotation number field (its characters 14 to 25) carries it too, unless the MAC covers it.
  constexpr size_t kAqiNumberAt = 13, kAqiNumberWidth = 12;
  // A segment shorter than 25 characters has no full number field and counts as covered, so the
  // replace below stays inside the segment.
  bool covered = read.aqiLength < kAqiNumberAt + kAqiNumberWidth;
  for (auto [position, width] : read.macItems)
    covered = covered || (position < kAqiNumberAt + kAqiNumberWidth && kAqiNumberAt < position + width);
  if (!covered) kept.replace(read.aqiAt + kAqiNumberAt, kAqiNumberWidth, (number + std::string(12, ' ')).substr(0, 12));
  if (!store_.Put(number, kept)) return why = "store", answer(kCodeBadRecord, "Quotation not kept");
  return answer(kCodeAccepted, type == "Q001" ? "Quotation accepted" : "Quotation updated");
}

std::string BackOffice::NewToken() {
  static const char letters[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  unsigned char random[8] = {0};
  if (::getrandom(random, sizeof random, 0) != sizeof random)
    for (int i = 0; i < 8; ++i) random[i] = static_cast<unsigned char>(tokenCount_ * 31 + i * 7);
  ++tokenCount_;
  std::string token(8, 'A');
  // There are 32 letters, without I, O, 0 and 1, which are easily confused. As 256 is a multiple
  // of 32, the remainder favours none of them: byte 200 gives index 8, the letter J.
  for (int i = 0; i < 8; ++i) token[i] = letters[random[i] % 32];
  return token;
}

std::string BackOffice::LogonReply(int status, const std::string& text, const std::string& token) {
  char number[16];
  std::snprintf(number, sizeof number, "%-10d", status);
  // The block is always 640 characters: status 10, text 100, token 8 and 522 blanks. Status 2 is
  // sent as the digit and nine blanks.
  return std::string(number, 10) + padded(text, 100) + padded(token, 8) + std::string(10 + 4 + 508, ' ');
}

Outcome BackOffice::Handle(const std::string& bytes, const std::string& stamp) {
  Outcome out;
  WireMessage request;
  // Unreadable bytes are refused before the lock, so they use up nothing from the script.
  if (!ReadWire(bytes.data(), bytes.size(), request, out.why)) {
    out.refused = true;
    out.logLine = "refused bytes=" + std::to_string(bytes.size()) + " why=" + out.why;
    return out;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  const std::string type = request.Type();
  const std::string user = lower(trimmed(request.User()));
  out.replyType = ReplyTypeOf(type);
  auto settings = types_.find(type);
  auto replySettings = types_.find(out.replyType);
  out.correlIsMsgId = replySettings != types_.end() && replySettings->second.sync == "S";
  out.replyQueue = replySettings != types_.end() ? replySettings->second.queue : "";
  // The delay is taken before the silent check, so a request that gets no reply uses one up too.
  if (auto d = delays_.find(type); d != delays_.end() && !d->second.empty()) {
    out.delayMs = d->second.front();
    d->second.pop_front();
  }
  std::string head = type + " user=" + user + " ref=" + trimmed(request.Reference()) +
                     " blocks=" + std::to_string(request.blocks.size()) + " bytes=" + std::to_string(bytes.size());
  // Reads head when it is called, so the tail that a quotation adds further down reaches the log
  // line.
  auto finish = [&](Outcome o) {
    o.logLine = head + " reply=" + (o.reply ? o.replyType : "none");
    return o;
  };
  // Comes before the broken queue: a silenced request leaves the next breakage for the one after
  // it.
  if (auto s = silent_.find(type); s != silent_.end() && s->second > 0) {
    --s->second;
    return finish(out);
  }
  std::string mode;
  if (auto b = broken_.find(type); b != broken_.end() && !b->second.empty()) {
    mode = b->second.front();
    b->second.pop_front();
  }
  const bool needsToken = settings != types_.end() && settings->second.authInd == "Y";
  auto it = issued_.find(request.Token());
  // The token must have been issued to this same user. The mode "token" forces the refusal even
  // when it was. The reply becomes an S103, but its queue and correlation stay those of the usual
  // reply type.
  if (mode == "token" || (needsToken && (it == issued_.end() || it->second != user))) {
    WireMessage reply;
    reply.token = request.token;
    reply.header = ReplyHeader(request, "S103", stamp);
    reply.blocks.push_back({'B', "", "Invalid token"});
    out.reply = true;
    out.replyType = "S103";
    out.replyBytes = WriteWire(reply);
    return finish(out);
  }
  WireMessage reply;
  reply.token = request.token;
  reply.header = ReplyHeader(request, out.replyType, stamp);
  if (type == "S001" || type == "S002") {
    // The last field read below starts at 57 and is 8 long, so 65 bytes are needed.
    if (request.blocks.size() != 1 || request.blocks[0].data.size() < 65) {
      out.refused = true;
      out.why = "a logon or logoff is one block of 66 bytes";
      out.logLine = head + " refused why=" + out.why;
      return out;
    }
    const std::string& b = request.blocks[0].data;
    int status = 0;
    std::string text, token;
    if (type == "S002") {
      // Logging off drops the token in the request; other tokens of the same user stay valid.
      issued_.erase(request.Token());
      text = "Logged off";
    } else if (auto r = refusals_.find(user); r != refusals_.end() && !r->second.empty()) {
      status = r->second.front().status;
      text = r->second.front().text;
      r->second.pop_front();
    } else if (auto u = users_.find(user); u == users_.end()) {
      status = 2;
      text = "Unknown user";
    } else if (trimmed(b.substr(41, 8)) != u->second.password) {
      status = 1;
      text = "Invalid password";
    } else {
      const std::string next = trimmed(b.substr(49, 8)), again = trimmed(b.substr(57, 8));
      if (!next.empty() && next != again) {
        status = 3;
        text = "New passwords differ";
      } else {
        // The new password holds for later logons, until a user line for the same id replaces it.
        if (!next.empty()) u->second.password = next;
        token = u->second.token.empty() ? NewToken() : u->second.token;
        issued_[token] = user;
        text = "Logon accepted";
      }
    }
    reply.blocks.push_back({'B', "", LogonReply(status, text, token)});
  } else if (auto r = replies_.find(type); r != replies_.end() && !r->second.empty()) {
    reply.blocks = r->second.front();
    r->second.pop_front();
  } else if (type == "Q001" || type == "Q002" || type == "Q003") {
    std::string tail;
    reply.blocks = Quotation(request, tail);
    head += tail;
  } else {
    reply.blocks.push_back({'B', "", "001"});
  }
  out.reply = true;
  out.replyBytes = WriteWire(reply);
  // The breakages alter the finished bytes, so the request has had its full effect by now, such as
  // a token issued or a quotation kept.
  if (mode == "short") {
    out.replyBytes.resize(kTokenSize + 40);
  } else if (mode == "count") {
    char count[8];
    // Claims one block too many: a reply of two blocks says 003. The remainder keeps the number at
    // three digits, so the replace moves nothing.
    std::snprintf(count, sizeof count, "%03zu", (reply.blocks.size() + 1) % 1000);
    out.replyBytes.replace(kTokenSize + kHeaderSize, 3, count);
  } else if (mode == "length" && !reply.blocks.empty()) {
    char length[16];
    // The first block's length follows the three-digit count. It is given 10 too high: 5 bytes are
    // announced as 0000015.
    std::snprintf(length, sizeof length, "%07zu", (reply.blocks[0].data.size() + 10) % 10000000);
    out.replyBytes.replace(kTokenSize + kHeaderSize + 3, 7, length);
  }
  return finish(out);
}

}  // namespace pln::backoffice
