// The calls' behaviour, checked the same way on either back end: the caller has set MQSERVER/MQDATA (and for the
// broker MQCHLTAB) and gives a folder of its own for the child processes' files.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <thread>

#include "MqiKit.h"

namespace pln::mqtest {

// Queue names of one check: unique per process, so checks that share a broker do not meet.
inline std::string Q(const std::string& name) { return "T" + std::to_string(::getpid()) + "." + name; }

inline void CheckFields() {
  Conn c;
  ASSERT_EQ(c.reason, MQRC_NONE);
  MQHOBJ out = c.Open(Q("FIELDS"), MQOO_OUTPUT | MQOO_ALTERNATE_USER_AUTHORITY);
  MQHOBJ in = c.Open(Q("FIELDS"), MQOO_INPUT_SHARED);
  MQMD md = MQMD_DEFAULT;
  md.MsgType = MQMT_REQUEST;
  md.Persistence = MQPER_PERSISTENT;
  std::memcpy(md.Format, MQFMT_STRING, 8);
  std::strncpy(md.ReplyToQ, "XOV.REPLY", sizeof md.ReplyToQ);
  SetCorrel(md, "advisor1");
  ASSERT_EQ(c.Put(out, "hello", md), MQRC_NONE);
  EXPECT_FALSE(std::all_of(md.MsgId, md.MsgId + 24, [](MQBYTE b) { return b == 0; }));
  MQMD second = MQMD_DEFAULT;
  ASSERT_EQ(c.Put(out, "", second), MQRC_NONE);
  EXPECT_NE(std::memcmp(md.MsgId, second.MsgId, 24), 0);

  MQMD got = MQMD_DEFAULT;
  std::string text;
  ASSERT_EQ(c.Get(in, got, MQGMO_NO_WAIT, text), MQRC_NONE);
  EXPECT_EQ(text, "hello");
  EXPECT_EQ(got.MsgType, MQMT_REQUEST);
  EXPECT_EQ(got.Persistence, MQPER_PERSISTENT);
  EXPECT_EQ(got.Expiry, MQEI_UNLIMITED);
  EXPECT_EQ(got.Encoding, MQENC_NATIVE);
  EXPECT_EQ(std::string(got.Format, 8), MQFMT_STRING);
  EXPECT_EQ(std::memcmp(got.MsgId, md.MsgId, 24), 0);
  EXPECT_EQ(std::memcmp(got.CorrelId, md.CorrelId, 24), 0);
  EXPECT_STREQ(got.ReplyToQ, "XOV.REPLY");
  EXPECT_EQ(std::string(got.UserIdentifier, 8), "advisor1");
  MQMD empty = MQMD_DEFAULT;
  EXPECT_EQ(c.Get(in, empty, MQGMO_NO_WAIT, text), MQRC_NONE);
  EXPECT_EQ(text, "");
  EXPECT_EQ(c.dataLength, 0);
  EXPECT_EQ(c.GetText(in), "reason 2033");
}

inline void CheckOrder() {
  Conn c;
  MQHOBJ out = c.Open(Q("ORDER"), MQOO_OUTPUT);
  MQHOBJ in = c.Open(Q("ORDER"), MQOO_INPUT_SHARED);
  const std::vector<std::pair<std::string, int>> puts{{"a0", 0}, {"b5", 5}, {"c0", 0}, {"d9", 9}, {"e5", 5}};
  for (const auto& [text, priority] : puts) {
    MQMD md = MQMD_DEFAULT;
    md.Priority = priority;
    ASSERT_EQ(c.Put(out, text, md), MQRC_NONE);
  }
  EXPECT_EQ(c.GetTexts(in, {0, 0, 0, 0, 0, 0}), "d9,b5,e5,a0,c0,reason 2033");
}

// browseHolds: the broker's browse holds what it showed for the connection, so a second handle does not see it.
inline void CheckBrowse(bool browseHolds = false) {
  Conn c;
  MQHOBJ out = c.Open(Q("BROWSE"), MQOO_OUTPUT);
  MQHOBJ one = c.Open(Q("BROWSE"), MQOO_BROWSE | MQOO_INPUT_SHARED);
  MQHOBJ two = c.Open(Q("BROWSE"), MQOO_BROWSE);
  for (const char* t : {"m1", "m2", "m3"}) ASSERT_EQ(c.Put(out, t), MQRC_NONE);
  EXPECT_EQ(c.GetText(one, MQGMO_BROWSE_FIRST), "m1");
  EXPECT_EQ(c.GetText(one, MQGMO_BROWSE_NEXT), "m2");
  // A cursor per handle; next without one starts at the top.
  EXPECT_EQ(c.GetText(two, MQGMO_BROWSE_NEXT), browseHolds ? "m3" : "m1");
  if (browseHolds) c.Close(two);
  EXPECT_EQ(c.GetText(one, MQGMO_BROWSE_NEXT), "m3");
  EXPECT_EQ(c.GetText(one, MQGMO_BROWSE_NEXT), "reason 2033");
  EXPECT_EQ(c.GetText(one, MQGMO_BROWSE_FIRST), "m1");
  // Browsing took nothing; a destructive get of the browsed id takes that one.
  MQMD md = MQMD_DEFAULT;
  std::string text;
  ASSERT_EQ(c.Get(one, md, MQGMO_BROWSE_NEXT, text), MQRC_NONE);
  ASSERT_EQ(text, "m2");
  MQMD byId = MQMD_DEFAULT;
  std::memcpy(byId.MsgId, md.MsgId, 24);
  ASSERT_EQ(c.Get(one, byId, MQGMO_NO_WAIT, text), MQRC_NONE);
  EXPECT_EQ(text, "m2");
  EXPECT_EQ(c.GetText(one), "m1");
  EXPECT_EQ(c.GetText(one), "m3");
  EXPECT_EQ(c.GetText(one), "reason 2033");
}

// Selection by MsgId and CorrelId, alike on both back ends. A reply put with a non-zero CorrelId is addressed:
// only a get that selects that CorrelId reaches it (the broker keeps it in a queue of its own), and a get by
// CorrelId reaches nothing else; every other message is reached without a CorrelId, by its MsgId or by none.
inline void CheckSelect() {
  Conn c;
  MQHOBJ out = c.Open(Q("SELECT"), MQOO_OUTPUT);
  MQHOBJ in = c.Open(Q("SELECT"), MQOO_INPUT_SHARED | MQOO_BROWSE);
  struct Put {
    const char* text;
    MQLONG type;
    const char* correl;
  };
  const Put puts[] = {{"r0", MQMT_REPLY, "alpha"},    {"q1", MQMT_REQUEST, "alpha"}, {"r2", MQMT_REPLY, "beta"},
                      {"r3", MQMT_REPLY, "alpha"},    {"d4", MQMT_DATAGRAM, nullptr}, {"r5", MQMT_REPLY, nullptr}};
  MQMD ids[6];
  for (int i = 0; i < 6; ++i) {
    ids[i] = MQMD_DEFAULT;
    ids[i].MsgType = puts[i].type;
    if (puts[i].correl) SetCorrel(ids[i], puts[i].correl);
    ASSERT_EQ(c.Put(out, puts[i].text, ids[i]), MQRC_NONE);
  }
  struct Case {
    MQLONG options;
    int msg;  // the MsgId of that put; -1: none
    const char* correl;
    const char* expected;
  };
  const Case cases[] = {
      {MQGMO_BROWSE_FIRST, -1, nullptr, "q1"},  // the replies to alpha passed over
      {MQGMO_BROWSE_FIRST, -1, "alpha", "r0"},
      {MQGMO_BROWSE_NEXT, -1, "alpha", "r3"},  // the request of the same CorrelId passed over
      {MQGMO_NO_WAIT, 3, nullptr, "reason 2033"},
      {MQGMO_NO_WAIT, 3, "beta", "reason 2033"},
      {MQGMO_NO_WAIT, 3, "alpha", "r3"},
      {MQGMO_NO_WAIT, 1, "alpha", "reason 2033"},
      {MQGMO_NO_WAIT, -1, "alpha", "r0"},
      {MQGMO_NO_WAIT, -1, "alpha", "reason 2033"},
      {MQGMO_NO_WAIT, -1, "gamma", "reason 2033"},
      {MQGMO_NO_WAIT, -1, nullptr, "q1"},
      {MQGMO_NO_WAIT, 5, nullptr, "r5"},  // a reply without a CorrelId is reached as any message
      {MQGMO_NO_WAIT, -1, nullptr, "d4"},
      {MQGMO_NO_WAIT, -1, nullptr, "reason 2033"},
      {MQGMO_NO_WAIT, -1, "beta", "r2"},
      {MQGMO_NO_WAIT, -1, "beta", "reason 2033"},
  };
  int step = 0;
  for (const Case& k : cases) {
    ++step;
    MQMD md = MQMD_DEFAULT;
    if (k.msg >= 0) std::memcpy(md.MsgId, ids[k.msg].MsgId, 24);
    if (k.correl) SetCorrel(md, k.correl);
    std::string text;
    const MQLONG reason = c.Get(in, md, k.options, text);
    EXPECT_EQ(reason == MQRC_NONE ? text : "reason " + std::to_string(reason), k.expected)
        << "step " << ++step << ": options " << k.options << " msgid " << k.msg << " correl "
        << (k.correl ? k.correl : "-");
  }
}

inline void CheckExpiry() {
  Conn c;
  MQHOBJ out = c.Open(Q("EXPIRY"), MQOO_OUTPUT);
  MQHOBJ in = c.Open(Q("EXPIRY"), MQOO_INPUT_SHARED | MQOO_BROWSE);
  MQMD shortLived = MQMD_DEFAULT;
  shortLived.Expiry = 2;  // 0.2 s
  ASSERT_EQ(c.Put(out, "soon gone", shortLived), MQRC_NONE);
  shortLived = MQMD_DEFAULT;
  shortLived.Expiry = 2;
  ASSERT_EQ(c.Put(out, "soon gone too", shortLived), MQRC_NONE);
  MQMD kept = MQMD_DEFAULT;
  kept.Expiry = 600;
  ASSERT_EQ(c.Put(out, "kept", kept), MQRC_NONE);
  MQMD md = MQMD_DEFAULT;
  std::string text;
  ASSERT_EQ(c.Get(in, md, MQGMO_BROWSE_FIRST, text), MQRC_NONE);
  EXPECT_EQ(text, "soon gone");
  EXPECT_GE(md.Expiry, 1);
  EXPECT_LE(md.Expiry, 2);
  // Both short-lived messages browsed, then expired side by side: a get passes over each of them.
  md = MQMD_DEFAULT;
  ASSERT_EQ(c.Get(in, md, MQGMO_BROWSE_NEXT, text), MQRC_NONE);
  EXPECT_EQ(text, "soon gone too");
  ::usleep(450000);
  md = MQMD_DEFAULT;
  ASSERT_EQ(c.Get(in, md, MQGMO_NO_WAIT, text), MQRC_NONE);
  EXPECT_EQ(text, "kept");
  EXPECT_GT(md.Expiry, 500);
  EXPECT_LE(md.Expiry, 600);
  EXPECT_EQ(c.GetText(in), "reason 2033");
}

inline void CheckTruncation() {
  Conn c;
  MQHOBJ out = c.Open(Q("TRUNC"), MQOO_OUTPUT);
  MQHOBJ in = c.Open(Q("TRUNC"), MQOO_INPUT_SHARED | MQOO_BROWSE);
  ASSERT_EQ(c.Put(out, "0123456789"), MQRC_NONE);
  ASSERT_EQ(c.Put(out, "abcdefghij"), MQRC_NONE);
  MQMD md = MQMD_DEFAULT;
  std::string text;
  // Too small and not accepted: the message stays and its length is told; browsing likewise.
  EXPECT_EQ(c.Get(in, md, MQGMO_NO_WAIT, text, 4), MQRC_TRUNCATED_MSG_FAILED);
  EXPECT_EQ(c.cc, MQCC_FAILED);
  EXPECT_EQ(c.dataLength, 10);
  md = MQMD_DEFAULT;
  EXPECT_EQ(c.Get(in, md, MQGMO_BROWSE_FIRST, text, 4), MQRC_TRUNCATED_MSG_FAILED);
  md = MQMD_DEFAULT;
  EXPECT_EQ(c.Get(in, md, MQGMO_BROWSE_FIRST, text, 10), MQRC_NONE);
  EXPECT_EQ(text, "0123456789");
  // Accepted: the first four bytes, a warning, and the message is gone.
  md = MQMD_DEFAULT;
  EXPECT_EQ(c.Get(in, md, MQGMO_ACCEPT_TRUNCATED_MSG, text, 4), MQRC_TRUNCATED_MSG_ACCEPTED);
  EXPECT_EQ(c.cc, MQCC_WARNING);
  EXPECT_EQ(text, "0123");
  EXPECT_EQ(c.dataLength, 10);
  EXPECT_EQ(c.GetText(in), "abcdefghij");
}

inline void CheckSyncpoint() {
  std::string seen;
  {
    Conn c;
    MQHOBJ out = c.Open(Q("SYNC"), MQOO_OUTPUT);
    MQHOBJ in = c.Open(Q("SYNC"), MQOO_INPUT_SHARED);
    MQMD md = MQMD_DEFAULT;
    ASSERT_EQ(c.Put(out, "s1", md, MQPMO_SYNCPOINT), MQRC_NONE);
    ASSERT_EQ(c.Put(out, "plain"), MQRC_NONE);
    // Another connection sees the put outside the unit of work only.
    std::thread([&] {
      Conn other;
      MQHOBJ h = other.Open(Q("SYNC"), MQOO_BROWSE);
      seen = other.GetTexts(h, {MQGMO_BROWSE_FIRST, MQGMO_BROWSE_NEXT});
    }).join();
    EXPECT_EQ(seen, "plain,reason 2033");
    EXPECT_EQ(c.Back(), MQRC_NONE);
    EXPECT_EQ(c.GetText(in), "plain");
    EXPECT_EQ(c.GetText(in), "reason 2033");
    md = MQMD_DEFAULT;
    ASSERT_EQ(c.Put(out, "s2", md, MQPMO_SYNCPOINT), MQRC_NONE);
    EXPECT_EQ(c.Commit(), MQRC_NONE);
    // A get under sync point: backed out it is there again, committed it is gone.
    EXPECT_EQ(c.GetText(in, MQGMO_SYNCPOINT), "s2");
    EXPECT_EQ(c.GetText(in), "reason 2033");
    EXPECT_EQ(c.Back(), MQRC_NONE);
    EXPECT_EQ(c.GetText(in, MQGMO_SYNCPOINT), "s2");
    EXPECT_EQ(c.Commit(), MQRC_NONE);
    EXPECT_EQ(c.GetText(in), "reason 2033");
    // MQDISC backs out what is in hand.
    ASSERT_EQ(c.Put(out, "s3"), MQRC_NONE);
    EXPECT_EQ(c.GetText(in, MQGMO_SYNCPOINT), "s3");
  }
  Conn c;
  MQHOBJ in = c.Open(Q("SYNC"), MQOO_INPUT_SHARED);
  EXPECT_EQ(c.GetText(in), "s3");
}

inline void CheckReasons() {
  Conn c;
  ASSERT_EQ(c.cc, MQCC_OK);
  MQHCONN again = 0;
  MQLONG cc = 0, reason = 0;
  MQCONN(const_cast<char*>("QM"), &again, &cc, &reason);
  EXPECT_EQ(cc, MQCC_WARNING);
  EXPECT_EQ(reason, MQRC_ALREADY_CONNECTED);
  EXPECT_EQ(again, c.Handle());
  MQHOBJ out = c.Open(Q("REASONS"), MQOO_OUTPUT);
  ASSERT_EQ(c.reason, MQRC_NONE);
  MQHOBJ browse = c.Open(Q("REASONS"), MQOO_BROWSE);
  std::string text;
  MQMD md = MQMD_DEFAULT;
  struct Case {
    const char* what;
    MQLONG got, expected;
  };
  std::vector<Case> cases;
  cases.push_back({"get from an output handle", c.Get(out, md, MQGMO_NO_WAIT, text), MQRC_NOT_OPEN_FOR_INPUT});
  cases.push_back({"browse an output handle", c.Get(out, md, MQGMO_BROWSE_FIRST, text), MQRC_NOT_OPEN_FOR_BROWSE});
  cases.push_back({"put to a browse handle", c.Put(browse, "x"), MQRC_NOT_OPEN_FOR_OUTPUT});
  cases.push_back({"get from a handle never opened", c.Get(999, md, MQGMO_NO_WAIT, text), MQRC_HOBJ_ERROR});
  cases.push_back({"no message", c.Get(browse, md, MQGMO_BROWSE_FIRST, text), MQRC_NO_MSG_AVAILABLE});
  md.Priority = 12;
  cases.push_back({"priority out of range", c.Put(out, "x", md), MQRC_OPTIONS_ERROR});
  c.Open("bad/name", MQOO_OUTPUT);
  cases.push_back({"queue name with a slash", c.reason, MQRC_UNKNOWN_OBJECT_NAME});
  c.Open(Q("REASONS"), 0);
  cases.push_back({"open for nothing", c.reason, MQRC_OPTIONS_ERROR});
  MQCMIT(4242, &cc, &reason);
  cases.push_back({"commit on an unknown connection", reason, MQRC_HCONN_ERROR});
  for (const Case& k : cases) EXPECT_EQ(k.got, k.expected) << k.what;
  c.Close(out);
  EXPECT_EQ(c.reason, MQRC_NONE);
  EXPECT_EQ(c.Put(out, "x"), MQRC_HOBJ_ERROR);
}

// A get waiting in this process is woken by a put from another at once.
inline void CheckWaitAcrossProcesses(const std::string& folder) {
  Conn c;
  MQHOBJ in = c.Open(Q("WAIT"), MQOO_INPUT_SHARED);
  const pid_t putter = StartCtl({"conn", "sleep 300", "put1 " + Q("WAIT") + " woken", "disc"}, folder + "/putter.out");
  ASSERT_GT(putter, 0);
  const auto start = std::chrono::steady_clock::now();
  MQMD md = MQMD_DEFAULT;
  std::string text;
  EXPECT_EQ(c.Get(in, md, MQGMO_WAIT, text, 100, 20000), MQRC_NONE);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(text, "woken");
  EXPECT_GE(ms, 250);
  EXPECT_LT(ms, 5000);
  EXPECT_EQ(Wait(putter), 0);
  // Unlimited waits the same way; a limited wait on an empty queue ends after its interval.
  const pid_t second = StartCtl({"conn", "sleep 200", "put1 " + Q("WAIT") + " again"}, folder + "/putter2.out");
  EXPECT_EQ(c.Get(in, md = MQMD_DEFAULT, MQGMO_WAIT, text, 100, MQWI_UNLIMITED), MQRC_NONE);
  EXPECT_EQ(text, "again");
  EXPECT_EQ(Wait(second), 0);
  const auto before = std::chrono::steady_clock::now();
  EXPECT_EQ(c.Get(in, md = MQMD_DEFAULT, MQGMO_WAIT, text, 100, 300), MQRC_NO_MSG_AVAILABLE);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(290));
}

// Four producer and four consumer processes, 20,000 messages: each got exactly once.
inline void CheckManyProducersAndConsumers(const std::string& folder) {
  const int perProcess = 5000;
  const std::string queue = Q("MANY");
  std::vector<pid_t> pids;
  for (int p = 0; p < 4; ++p)
    pids.push_back(StartCtl({"conn", "open " + queue + " output", "repeat " + std::to_string(perProcess),
                             "put p" + std::to_string(p) + "-%n"},
                            "/dev/null"));
  for (int k = 0; k < 4; ++k)
    pids.push_back(StartCtl({"conn", "open " + queue + " input", "record " + folder + "/got" + std::to_string(k),
                             "repeat " + std::to_string(perProcess), "get wait=20000"},
                            "/dev/null"));
  for (pid_t pid : pids) EXPECT_EQ(Wait(pid), 0);
  std::multiset<std::string> got;
  for (int k = 0; k < 4; ++k)
    for (auto& line : Lines(ReadFile(folder + "/got" + std::to_string(k)))) got.insert(line);
  std::set<std::string> expected;
  for (int p = 0; p < 4; ++p)
    for (int n = 1; n <= perProcess; ++n) {
      char text[32];
      std::snprintf(text, sizeof text, "p%d-%07d", p, n);
      expected.insert(text);
    }
  EXPECT_EQ(got.size(), expected.size());
  for (const auto& e : expected) if (!got.count(e)) ADD_FAILURE() << "missing " << e;
  EXPECT_TRUE(std::equal(got.begin(), got.end(), expected.begin(), expected.end()));
  Conn c;
  MQHOBJ in = c.Open(queue, MQOO_INPUT_SHARED);
  EXPECT_EQ(c.GetText(in), "reason 2033");
}

// A producer killed in a loop of persistent puts: every message it recorded is there once, and nothing else but
// the one in flight.
inline void CheckKilledProducer(const std::string& folder) {
  const std::string queue = Q("KILLPUT"), record = folder + "/put.rec";
  const pid_t pid = StartCtl({"conn", "open " + queue + " output", "record " + record, "repeat 1000000",
                              "put k%n persistent"},
                             "/dev/null");
  ASSERT_TRUE(WaitForLines(record, 50, 20000));
  ::kill(pid, SIGKILL);
  Wait(pid);
  const auto recorded = Lines(ReadFile(record));
  auto queued = Drain(queue);
  std::sort(queued.begin(), queued.end());
  ASSERT_GE(queued.size(), recorded.size());
  ASSERT_LE(queued.size(), recorded.size() + 1);
  for (const auto& r : recorded) EXPECT_TRUE(std::binary_search(queued.begin(), queued.end(), r)) << r;
  if (queued.size() > recorded.size()) {
    char next[32];
    std::snprintf(next, sizeof next, "k%07zu", recorded.size() + 1);
    EXPECT_TRUE(std::binary_search(queued.begin(), queued.end(), std::string(next)));
  }
}

// A consumer killed in a loop of sync-point gets: every message recorded or still queued, only the one in flight
// in both.
inline void CheckKilledConsumer(const std::string& folder, int settleMs = 0) {
  const std::string queue = Q("KILLGET"), record = folder + "/get.rec";
  const int total = 400;
  {
    Conn c;
    MQHOBJ out = c.Open(queue, MQOO_OUTPUT);
    for (int i = 0; i < total; ++i) {
      MQMD md = MQMD_DEFAULT;
      md.Persistence = MQPER_PERSISTENT;
      ASSERT_EQ(c.Put(out, std::string("g").append(std::to_string(i)), md), MQRC_NONE);
    }
  }
  const pid_t pid = StartCtl({"conn", "open " + queue + " input", "record " + record, "repeat " + std::to_string(total),
                              "get syncpoint wait=5000", "sleep 2", "cmit"},
                             "/dev/null");
  ASSERT_TRUE(WaitForLines(record, 40, 20000));
  ::kill(pid, SIGKILL);
  Wait(pid);
  ::usleep(static_cast<useconds_t>(settleMs) * 1000);  // the broker hands back what the dead client held
  const auto recorded = Lines(ReadFile(record));
  const auto queued = Drain(queue);
  std::multiset<std::string> all(recorded.begin(), recorded.end());
  all.insert(queued.begin(), queued.end());
  std::set<std::string> distinct(all.begin(), all.end());
  EXPECT_EQ(distinct.size(), static_cast<size_t>(total));
  EXPECT_LE(all.size(), static_cast<size_t>(total) + 1);
  EXPECT_LT(queued.size(), static_cast<size_t>(total));
}

}  // namespace pln::mqtest
