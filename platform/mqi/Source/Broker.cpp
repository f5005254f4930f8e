// RabbitMQ through librabbitmq: one AMQP connection and channel per MQI connection, the channel in confirm mode.
//
// Queues are durable classic queues with priorities 0 to 9, declared on first use. A put publishes to the default
// exchange and answers once the broker confirmed it; under sync point it is held until MQCMIT. A reply
// (MQMT_REPLY) put with a non-zero CorrelId goes to the broker queue "QUEUE.CORRELHEX" (the CorrelId in 48 hex
// digits), and a get that selects by CorrelId reads that queue: a queue read by CorrelId is one broker queue per
// correlation id. So only a get by its CorrelId reaches such a reply, and such a get reaches nothing else (the
// spool answers alike). A get is a basic.get; a browse keeps the message unacknowledged by the object, the destructive
// get of its MsgId acknowledges it, and MQCLOSE (browse first, MQBACK, MQDISC, or a client that dies) hands it
// back. A waiting get asks again after 0.5 ms, then twice as long each time up to 4 ms, until its interval ends. A lost broker answers 2009, one shutting
// down (connection.close 320) 2162; the connection then stays broken, and a new MQCONN (with or without MQDISC
// first) connects anew.
#include <amqp.h>
#include <amqp_framing.h>
#include <amqp_ssl_socket.h>
#include <amqp_tcp_socket.h>
#include <arpa/inet.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <list>
#include <set>
#include <vector>

#include "Backend.h"

namespace pln::mqi {

namespace {

amqp_bytes_t bytesOf(const std::string& s) {
  amqp_bytes_t b;
  b.len = s.size();
  b.bytes = const_cast<char*>(s.data());
  return b;
}
std::string textOf(const amqp_bytes_t& b) { return std::string(static_cast<const char*>(b.bytes), b.len); }

struct Held {
  uint64_t tag = 0;
  MQMD md = MQMD_DEFAULT;
  int64_t expiresAtMs = 0;
  std::string data;
};

class BrokerObject : public Object {
 public:
  std::list<Held> browsed;  // held unacknowledged, in the order got
};

struct Url {
  std::string user, host, vhost = "/";
  int port = 5672;
  bool tls = false;
};

bool parseUrl(const std::string& url, Url& u) {
  const size_t scheme = url.compare(0, 8, "amqps://") == 0 ? 8 : url.compare(0, 7, "amqp://") == 0 ? 7 : 0;
  if (!scheme) return false;
  u.tls = scheme == 8;
  if (u.tls) u.port = 5671;
  const std::string rest = url.substr(scheme);
  const size_t at = rest.find('@');
  if (at == std::string::npos || at == 0) return false;
  u.user = rest.substr(0, at);
  if (u.user.find(':') != std::string::npos) return false;  // a password in the URL is refused
  std::string hostPort = rest.substr(at + 1), vhost;
  const size_t slash = hostPort.find('/');
  if (slash != std::string::npos) {
    vhost = hostPort.substr(slash + 1);
    hostPort.resize(slash);
  }
  const size_t colon = hostPort.rfind(':');
  u.host = hostPort.substr(0, colon);
  if (colon != std::string::npos) {
    const std::string port = hostPort.substr(colon + 1);
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos) return false;
    u.port = std::stoi(port);
  }
  if (u.host.empty() || u.port <= 0 || u.port > 65535) return false;
  std::string decoded;
  for (size_t i = 0; i < vhost.size(); ++i) {
    if (vhost[i] == '%' && i + 2 < vhost.size() && std::isxdigit(static_cast<unsigned char>(vhost[i + 1])) && std::isxdigit(static_cast<unsigned char>(vhost[i + 2]))) {
      decoded += static_cast<char>(std::stoi(vhost.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += vhost[i];
    }
  }
  if (!decoded.empty()) u.vhost = decoded;
  return true;
}

// A host whose traffic never leaves this machine: "localhost", an address of 127.0.0.0/8 or ::1 (names are not
// looked up: an answer could name any host).
bool isLoopback(const std::string& host) {
  if (host == "localhost") return true;
  in_addr v4;
  if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  std::string bare = host;
  if (bare.size() > 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  in6_addr v6;
  return ::inet_pton(AF_INET6, bare.c_str(), &v6) == 1 && std::memcmp(&v6, &in6addr_loopback, sizeof v6) == 0;
}

// The words that let plain AMQP carry the password and the token to a broker on another host.
const char* const kPlainRemoteAllowed = "CLEARTEXT-TO-REMOTE-BROKER-ALLOWED";

// The password: the first line of an owner-only file of this user.
bool readPassword(const std::string& file, std::string& password) {
  struct stat st;
  if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
      (st.st_mode & 077) != 0)
    return false;
  std::ifstream in(file);
  if (!std::getline(in, password)) return false;
  while (!password.empty() && (password.back() == '\r' || password.back() == '\n')) password.pop_back();
  return true;
}

void addHeader(std::vector<amqp_table_entry_t>& entries, const char* key, const std::string& value) {
  amqp_table_entry_t e;
  e.key = amqp_cstring_bytes(key);
  e.value.kind = AMQP_FIELD_KIND_UTF8;
  e.value.value.bytes = bytesOf(value);
  entries.push_back(e);
}

std::string header(const amqp_basic_properties_t& p, const char* key) {
  if (!(p._flags & AMQP_BASIC_HEADERS_FLAG)) return "";
  for (int i = 0; i < p.headers.num_entries; ++i) {
    const amqp_table_entry_t& e = p.headers.entries[i];
    if (textOf(e.key) == key && (e.value.kind == AMQP_FIELD_KIND_UTF8 || e.value.kind == AMQP_FIELD_KIND_BYTES))
      return textOf(e.value.value.bytes);
  }
  return "";
}

class BrokerConnection : public Connection {
 public:
  ~BrokerConnection() override { Disconnect(); }

  // caFile: the PEM file of the authorities a TLS broker's certificate must be signed by.
  MQLONG Start(const Url& url, const std::string& password, const std::string& caFile) {
    conn_ = amqp_new_connection();
    const std::string where = "broker " + url.host + ":" + std::to_string(url.port);
    amqp_socket_t* socket = nullptr;
    if (url.tls) {
      socket = amqp_ssl_socket_new(conn_);
      if (!socket || amqp_ssl_socket_set_cacert(socket, caFile.c_str()) != AMQP_STATUS_OK) {
        Log("", "TLS to the " + where + ": the authorities of " + caFile + " cannot be read");
        return MQRC_SSL_INITIALIZATION_ERROR;
      }
      amqp_ssl_socket_set_verify_peer(socket, 1);
      amqp_ssl_socket_set_verify_hostname(socket, 1);
    } else {
      socket = amqp_tcp_socket_new(conn_);
    }
    timeval timeout{10, 0};
    const int opened = socket ? amqp_socket_open_noblock(socket, url.host.c_str(), url.port, &timeout) : AMQP_STATUS_NO_MEMORY;
    if (opened != AMQP_STATUS_OK) {
      if (url.tls && (opened == AMQP_STATUS_SSL_ERROR || opened == AMQP_STATUS_SSL_HOSTNAME_VERIFY_FAILED ||
                      opened == AMQP_STATUS_SSL_PEER_VERIFY_FAILED || opened == AMQP_STATUS_SSL_CONNECTION_FAILED)) {
        Log("", "TLS to the " + where + " refused: " + amqp_error_string2(opened));
        return MQRC_SSL_INITIALIZATION_ERROR;
      }
      Log("", where + " cannot be reached");
      return MQRC_Q_MGR_NOT_AVAILABLE;
    }
    amqp_rpc_reply_t r = amqp_login(conn_, url.vhost.c_str(), 0, 131072, 0, AMQP_SASL_METHOD_PLAIN,
                                    url.user.c_str(), password.c_str());
    if (r.reply_type != AMQP_RESPONSE_NORMAL) {
      Log("", "broker " + url.host + ":" + std::to_string(url.port) + " refused the logon of " + url.user);
      return MQRC_NOT_AUTHORIZED;
    }
    amqp_channel_open(conn_, 1);
    if (amqp_get_rpc_reply(conn_).reply_type != AMQP_RESPONSE_NORMAL || !amqp_confirm_select(conn_, 1) ||
        amqp_get_rpc_reply(conn_).reply_type != AMQP_RESPONSE_NORMAL)
      return MQRC_Q_MGR_NOT_AVAILABLE;
    open_ = true;
    return MQRC_NONE;
  }

  MQLONG Open(const std::string& queue, MQLONG, const std::string&, std::unique_ptr<Object>& object) override {
    if (broken_ || Lost()) return broken_;
    if (const MQLONG r = Declare(queue)) return r;
    object = std::make_unique<BrokerObject>();
    return MQRC_NONE;
  }

  MQLONG Close(Object& object) override {
    auto& o = static_cast<BrokerObject&>(object);
    MQLONG r = MQRC_NONE;
    for (const Held& h : o.browsed)
      if (!broken_ && amqp_basic_reject(conn_, 1, h.tag, 1) != AMQP_STATUS_OK) r = Broken(MQRC_CONNECTION_BROKEN);
    o.browsed.clear();
    return broken_ ? broken_ : r;
  }

  MQLONG Put(Object& object, MQMD& md, bool syncpoint, const void* data, size_t length) override {
    if (broken_) return broken_;
    if (IsZeroId(md.MsgId)) NewMsgId(md.MsgId);
    Pending p;
    p.md = md;
    p.user = object.user;
    p.queue = IsAddressed(md) ? CorrelQueue(object.queue, md.CorrelId) : object.queue;
    p.data.assign(static_cast<const char*>(data), length);
    p.putTimeMs = NowMs();
    if (syncpoint) {
      puts_.push_back(std::move(p));
      return MQRC_NONE;
    }
    return Publish(p);
  }

  MQLONG Get(Object& object, MQMD& md, const MQGMO& gmo, void* buffer, size_t length,
             size_t& dataLength) override {
    const bool wait = (gmo.Options & MQGMO_WAIT) != 0;
    const int64_t deadline = !wait ? 0 : gmo.WaitInterval == MQWI_UNLIMITED ? INT64_MAX : NowMs() + gmo.WaitInterval;
    for (useconds_t pause = 500;; pause = pause < 4000 ? pause * 2 : 4000) {
      const MQLONG r = TryGet(static_cast<BrokerObject&>(object), md, gmo, buffer, length, dataLength);
      if (r != MQRC_NO_MSG_AVAILABLE || !wait || NowMs() >= deadline) return r;
      ::usleep(pause);
    }
  }

  MQLONG Commit() override {
    if (broken_) return broken_;
    for (const Held& h : gets_)
      if (amqp_basic_ack(conn_, 1, h.tag, 0) != AMQP_STATUS_OK) return Broken(MQRC_CONNECTION_BROKEN);
    gets_.clear();
    for (const Pending& p : puts_)
      if (const MQLONG r = Publish(p)) return r;
    puts_.clear();
    return MQRC_NONE;
  }

  MQLONG Back() override {
    puts_.clear();
    for (const Held& h : gets_)
      if (!broken_ && amqp_basic_reject(conn_, 1, h.tag, 1) != AMQP_STATUS_OK) Broken(MQRC_CONNECTION_BROKEN);
    gets_.clear();
    return broken_;
  }

  // Between calls nothing is due from the broker: a frame waiting is its connection.close, and a socket that
  // reads its end is a broker gone.
  bool Lost() override {
    if (!broken_ && conn_) {
      amqp_frame_t frame;
      timeval now{0, 0};
      const int status = amqp_simple_wait_frame_noblock(conn_, &frame, &now);
      if (status == AMQP_STATUS_OK && frame.frame_type == AMQP_FRAME_METHOD &&
          frame.payload.method.id == AMQP_CONNECTION_CLOSE_METHOD) {
        const auto* close = static_cast<const amqp_connection_close_t*>(frame.payload.method.decoded);
        Broken(close && close->reply_code == AMQP_CONNECTION_FORCED ? MQRC_Q_MGR_STOPPING : MQRC_CONNECTION_BROKEN);
      } else if (status != AMQP_STATUS_OK && status != AMQP_STATUS_TIMEOUT) {
        Broken(MQRC_CONNECTION_BROKEN);
      }
    }
    return broken_ == MQRC_CONNECTION_BROKEN || broken_ == MQRC_Q_MGR_STOPPING;
  }

  MQLONG Disconnect() override {
    if (!conn_) return MQRC_NONE;
    const MQLONG r = broken_ ? broken_ : Back();
    if (open_ && !broken_) {
      amqp_channel_close(conn_, 1, AMQP_REPLY_SUCCESS);
      amqp_connection_close(conn_, AMQP_REPLY_SUCCESS);
    }
    amqp_destroy_connection(conn_);
    conn_ = nullptr;
    return r;
  }

 private:
  struct Pending {
    MQMD md;
    std::string queue, user, data;
    int64_t putTimeMs = 0;
  };

  // A reply put with a non-zero CorrelId: it goes to the queue of its correlation id.
  static bool IsAddressed(const MQMD& md) { return md.MsgType == MQMT_REPLY && !IsZeroId(md.CorrelId); }

  static std::string CorrelQueue(const std::string& queue, const MQBYTE* correl) {
    return queue + "." + Hex(correl, 24);
  }

  // Marks the connection broken from the library's last answer: 2162 when the broker said it is shutting down.
  MQLONG Broken(MQLONG reason) {
    if (!broken_) {
      broken_ = reason;
      Log("", std::string("broker connection ") + (reason == MQRC_Q_MGR_STOPPING ? "closed by the broker" : "lost"));
    }
    return broken_;
  }
  MQLONG FromReply(const amqp_rpc_reply_t& r) {
    if (r.reply_type == AMQP_RESPONSE_SERVER_EXCEPTION && r.reply.id == AMQP_CONNECTION_CLOSE_METHOD) {
      const auto* close = static_cast<const amqp_connection_close_t*>(r.reply.decoded);
      return Broken(close && close->reply_code == AMQP_CONNECTION_FORCED ? MQRC_Q_MGR_STOPPING
                                                                         : MQRC_CONNECTION_BROKEN);
    }
    if (r.reply_type == AMQP_RESPONSE_SERVER_EXCEPTION) return Broken(MQRC_RESOURCE_PROBLEM);
    return Broken(MQRC_CONNECTION_BROKEN);
  }

  // A queue of one correlation id ("QUEUE." and 48 hex digits) is deleted by the broker after a week unused.
  static bool IsCorrelQueue(const std::string& queue) {
    return queue.size() > 49 && queue[queue.size() - 49] == '.' &&
           queue.find_first_not_of("0123456789abcdef", queue.size() - 48) == std::string::npos;
  }

  // A queue of one correlation id is declared each time it is used, as the broker may have deleted it (unused for a
  // week): a reply published to a queue that is not there would be dropped. Other queues are declared once a
  // connection, the set of them bounded.
  MQLONG Declare(const std::string& queue) {
    const bool correl = IsCorrelQueue(queue);
    if (!correl && declared_.count(queue)) return MQRC_NONE;
    amqp_table_entry_t args_[2];
    args_[0].key = amqp_cstring_bytes("x-max-priority");
    args_[0].value.kind = AMQP_FIELD_KIND_I32;
    args_[0].value.value.i32 = 9;
    args_[1].key = amqp_cstring_bytes("x-expires");
    args_[1].value.kind = AMQP_FIELD_KIND_I32;
    args_[1].value.value.i32 = 7 * 24 * 3600 * 1000;
    amqp_table_t args{correl ? 2 : 1, args_};
    amqp_queue_declare(conn_, 1, bytesOf(queue), 0, 1, 0, 0, args);
    const amqp_rpc_reply_t r = amqp_get_rpc_reply(conn_);
    if (r.reply_type != AMQP_RESPONSE_NORMAL) return FromReply(r);
    if (correl) return MQRC_NONE;
    if (declared_.size() >= 256) declared_.clear();
    declared_.insert(queue);
    return MQRC_NONE;
  }

  MQLONG Publish(const Pending& p) {
    if (const MQLONG r = Declare(p.queue)) return r;
    const MQMD& md = p.md;
    amqp_basic_properties_t props;
    std::memset(&props, 0, sizeof props);
    const std::string msgId = Hex(md.MsgId, 24), correl = Hex(md.CorrelId, 24);
    const std::string replyTo = Trimmed(md.ReplyToQ, sizeof md.ReplyToQ), type = std::to_string(md.MsgType);
    const int64_t expiresAt = md.Expiry == MQEI_UNLIMITED ? 0 : p.putTimeMs + static_cast<int64_t>(md.Expiry) * 100;
    const std::string expiration = std::to_string(static_cast<int64_t>(md.Expiry) * 100);
    props._flags = AMQP_BASIC_DELIVERY_MODE_FLAG | AMQP_BASIC_PRIORITY_FLAG | AMQP_BASIC_MESSAGE_ID_FLAG |
                   AMQP_BASIC_CORRELATION_ID_FLAG | AMQP_BASIC_TYPE_FLAG | AMQP_BASIC_HEADERS_FLAG;
    props.delivery_mode = md.Persistence == MQPER_PERSISTENT ? 2 : 1;
    props.priority = static_cast<uint8_t>(md.Priority < 0 ? 0 : md.Priority);
    props.message_id = bytesOf(msgId);
    props.correlation_id = bytesOf(correl);
    props.type = bytesOf(type);
    if (!replyTo.empty()) {
      props._flags |= AMQP_BASIC_REPLY_TO_FLAG;
      props.reply_to = bytesOf(replyTo);
    }
    if (expiresAt) {
      props._flags |= AMQP_BASIC_EXPIRATION_FLAG;
      props.expiration = bytesOf(expiration);
    }
    std::vector<amqp_table_entry_t> entries;
    const std::string format(md.Format, 8), encoding = std::to_string(md.Encoding),
        ccsid = std::to_string(md.CodedCharSetId), user = p.user, expires = std::to_string(expiresAt);
    addHeader(entries, "format", format);
    addHeader(entries, "encoding", encoding);
    addHeader(entries, "ccsid", ccsid);
    addHeader(entries, "user", user);
    addHeader(entries, "expires", expires);
    props.headers.num_entries = static_cast<int>(entries.size());
    props.headers.entries = entries.data();
    if (amqp_basic_publish(conn_, 1, amqp_empty_bytes, bytesOf(p.queue), 0, 0, &props, bytesOf(p.data)) !=
        AMQP_STATUS_OK)
      return Broken(MQRC_CONNECTION_BROKEN);
    ++published_;
    // The confirm: basic.ack of this delivery tag (or one that covers it).
    for (;;) {
      amqp_frame_t frame;
      timeval timeout{30, 0};
      const int status = amqp_simple_wait_frame_noblock(conn_, &frame, &timeout);
      if (status != AMQP_STATUS_OK) return Broken(MQRC_CONNECTION_BROKEN);
      if (frame.frame_type != AMQP_FRAME_METHOD) continue;
      if (frame.payload.method.id == AMQP_BASIC_ACK_METHOD) {
        const auto* ack = static_cast<const amqp_basic_ack_t*>(frame.payload.method.decoded);
        if (ack->delivery_tag == published_ || (ack->multiple && ack->delivery_tag >= published_)) break;
        continue;
      }
      if (frame.payload.method.id == AMQP_BASIC_NACK_METHOD) {
        Log("", "broker refused a message put to " + p.queue);
        return MQRC_RESOURCE_PROBLEM;
      }
      if (frame.payload.method.id == AMQP_CONNECTION_CLOSE_METHOD) {
        const auto* close = static_cast<const amqp_connection_close_t*>(frame.payload.method.decoded);
        return Broken(close->reply_code == AMQP_CONNECTION_FORCED ? MQRC_Q_MGR_STOPPING : MQRC_CONNECTION_BROKEN);
      }
      if (frame.payload.method.id == AMQP_CHANNEL_CLOSE_METHOD) return Broken(MQRC_RESOURCE_PROBLEM);
    }
    amqp_maybe_release_buffers(conn_);
    return MQRC_NONE;
  }

  // One basic.get: 1 got (into held), 0 the queue is empty, or a reason after a failure.
  MQLONG Fetch(const std::string& queue, Held& held, bool& got) {
    got = false;
    if (const MQLONG r = Declare(queue)) return r;
    amqp_rpc_reply_t r = amqp_basic_get(conn_, 1, bytesOf(queue), 0);
    if (r.reply_type != AMQP_RESPONSE_NORMAL) return FromReply(r);
    if (r.reply.id == AMQP_BASIC_GET_EMPTY_METHOD) return MQRC_NONE;
    const auto* ok = static_cast<const amqp_basic_get_ok_t*>(r.reply.decoded);
    held.tag = ok->delivery_tag;
    amqp_message_t message;
    r = amqp_read_message(conn_, 1, &message, 0);
    if (r.reply_type != AMQP_RESPONSE_NORMAL) return FromReply(r);
    const amqp_basic_properties_t& p = message.properties;
    held.md = MQMD_DEFAULT;
    if (p._flags & AMQP_BASIC_MESSAGE_ID_FLAG) FromHex(textOf(p.message_id), held.md.MsgId, 24);
    if (p._flags & AMQP_BASIC_CORRELATION_ID_FLAG) FromHex(textOf(p.correlation_id), held.md.CorrelId, 24);
    if (p._flags & AMQP_BASIC_REPLY_TO_FLAG) SetField(held.md.ReplyToQ, sizeof held.md.ReplyToQ, textOf(p.reply_to));
    if (p._flags & AMQP_BASIC_TYPE_FLAG) held.md.MsgType = std::atoi(textOf(p.type).c_str());
    if (p._flags & AMQP_BASIC_PRIORITY_FLAG) held.md.Priority = p.priority;
    held.md.Persistence = (p._flags & AMQP_BASIC_DELIVERY_MODE_FLAG) && p.delivery_mode == 2 ? MQPER_PERSISTENT
                                                                                             : MQPER_NOT_PERSISTENT;
    const std::string format = header(p, "format");
    if (format.size() == 8) std::memcpy(held.md.Format, format.data(), 8);
    held.md.Encoding = std::atoi(header(p, "encoding").c_str());
    held.md.CodedCharSetId = std::atoi(header(p, "ccsid").c_str());
    SetField(held.md.UserIdentifier, sizeof held.md.UserIdentifier, header(p, "user"));
    held.expiresAtMs = std::atoll(header(p, "expires").c_str());
    held.data = textOf(message.body);
    amqp_destroy_message(&message);
    amqp_maybe_release_buffers(conn_);
    got = true;
    return MQRC_NONE;
  }

  MQLONG Deliver(const Held& h, MQMD& md, void* buffer, size_t length, size_t& dataLength) {
    md = h.md;
    if (h.expiresAtMs) {
      const int64_t left = (h.expiresAtMs - NowMs() + 99) / 100;
      md.Expiry = static_cast<MQLONG>(left < 1 ? 1 : left);
    }
    dataLength = h.data.size();
    const size_t n = h.data.size() < length ? h.data.size() : length;
    if (n) std::memcpy(buffer, h.data.data(), n);
    return h.data.size() > length ? MQRC_TRUNCATED_MSG_ACCEPTED : MQRC_NONE;
  }

  MQLONG TryGet(BrokerObject& o, MQMD& md, const MQGMO& gmo, void* buffer, size_t length, size_t& dataLength) {
    if (broken_) return broken_;
    const bool browseFirst = gmo.Options & MQGMO_BROWSE_FIRST, browseNext = gmo.Options & MQGMO_BROWSE_NEXT;
    const bool accept = gmo.Options & MQGMO_ACCEPT_TRUNCATED_MSG;
    const bool byMsg = !IsZeroId(md.MsgId), byCorrel = !IsZeroId(md.CorrelId);
    // A browsed message may be held from the queue or from a queue of one correlation id: an addressed reply is
    // reached only by its CorrelId, anything else only without one, as the queues themselves answer.
    auto matches = [&](const Held& h) {
      return (!byMsg || std::memcmp(h.md.MsgId, md.MsgId, 24) == 0) &&
             (!byCorrel || std::memcmp(h.md.CorrelId, md.CorrelId, 24) == 0) && IsAddressed(h.md) == byCorrel;
    };
    if (browseFirst)
      if (const MQLONG r = Close(o)) return r;
    // A destructive get takes a browsed message first: the one the browse showed.
    if (!browseFirst && !browseNext)
      for (auto it = o.browsed.begin(); it != o.browsed.end();) {
        if (it->expiresAtMs && it->expiresAtMs <= NowMs()) {
          amqp_basic_ack(conn_, 1, it->tag, 0);
          it = o.browsed.erase(it);
          continue;
        }
        if (!matches(*it)) {
          ++it;
          continue;
        }
        if (it->data.size() > length && !accept) {
          md = it->md;
          dataLength = it->data.size();
          return MQRC_TRUNCATED_MSG_FAILED;
        }
        return Take(o.browsed, it, gmo, md, buffer, length, dataLength);
      }
    const std::string queue = byCorrel ? CorrelQueue(o.queue, md.CorrelId) : o.queue;
    std::list<Held> skipped;
    MQLONG result = MQRC_NO_MSG_AVAILABLE;
    for (;;) {
      Held h;
      bool got = false;
      if (const MQLONG r = Fetch(queue, h, got)) return r;
      if (!got) break;
      if (h.expiresAtMs && h.expiresAtMs <= NowMs()) {
        amqp_basic_ack(conn_, 1, h.tag, 0);
        continue;
      }
      if (!matches(h)) {
        skipped.push_back(std::move(h));
        continue;
      }
      if (h.data.size() > length && !accept) {
        md = h.md;
        dataLength = h.data.size();
        skipped.push_back(std::move(h));
        result = MQRC_TRUNCATED_MSG_FAILED;
        break;
      }
      if (browseFirst || browseNext) {
        result = Deliver(h, md, buffer, length, dataLength);
        o.browsed.push_back(std::move(h));
      } else {
        std::list<Held> one;
        one.push_back(std::move(h));
        result = Take(one, one.begin(), gmo, md, buffer, length, dataLength);
      }
      break;
    }
    // What did not match goes back (a browse keeps what it passed over, so that next goes on after it).
    for (Held& h : skipped) {
      if ((browseFirst || browseNext) && result != MQRC_TRUNCATED_MSG_FAILED) {
        o.browsed.push_back(std::move(h));
      } else if (amqp_basic_reject(conn_, 1, h.tag, 1) != AMQP_STATUS_OK) {
        return Broken(MQRC_CONNECTION_BROKEN);
      }
    }
    return result;
  }

  MQLONG Take(std::list<Held>& from, std::list<Held>::iterator it, const MQGMO& gmo, MQMD& md, void* buffer,
              size_t length, size_t& dataLength) {
    const MQLONG r = Deliver(*it, md, buffer, length, dataLength);
    if (gmo.Options & MQGMO_SYNCPOINT) {
      gets_.push_back(std::move(*it));
    } else if (amqp_basic_ack(conn_, 1, it->tag, 0) != AMQP_STATUS_OK) {
      from.erase(it);
      return Broken(MQRC_CONNECTION_BROKEN);
    }
    from.erase(it);
    return r;
  }

  amqp_connection_state_t conn_ = nullptr;
  bool open_ = false;
  MQLONG broken_ = MQRC_NONE;
  uint64_t published_ = 0;
  std::set<std::string> declared_;
  std::vector<Pending> puts_;
  std::vector<Held> gets_;
};

}  // namespace

std::unique_ptr<Connection> ConnectBroker(const std::string& server, const std::string& passwordFile, MQLONG& reason) {
  Url url;
  if (!parseUrl(server, url)) {
    Log("", "MQSERVER does not read as amqp://USER@HOST:PORT/VHOST or amqps://USER@HOST:PORT/VHOST");
    reason = MQRC_ENVIRONMENT_ERROR;
    return nullptr;
  }
  // Plain AMQP carries the password and the token in clear: only over the loopback, unless the setting says
  // otherwise in so many words.
  const char* plain = std::getenv("MQPLAINREMOTE");
  if (!url.tls && !isLoopback(url.host) && !(plain && std::strcmp(plain, kPlainRemoteAllowed) == 0)) {
    Log("", "MQSERVER: plain amqp:// to " + url.host + ", another host, is refused (amqps:// verifies the broker "
            "and keeps the password secret)");
    reason = MQRC_SECURITY_ERROR;
    return nullptr;
  }
  // The authorities: those of MQSSLCAFILE, else the system's.
  const char* ca = std::getenv("MQSSLCAFILE");
  const std::string caFile = ca && *ca ? ca : "/etc/ssl/certs/ca-certificates.crt";
  std::string password;
  if (!readPassword(passwordFile, password)) {
    Log("", "MQCHLTAB names no owner-only password file of this user");
    reason = MQRC_SECURITY_ERROR;
    return nullptr;
  }
  auto connection = std::make_unique<BrokerConnection>();
  reason = connection->Start(url, password, caFile);
  std::fill(password.begin(), password.end(), '\0');
  if (reason != MQRC_NONE) return nullptr;
  return connection;
}

}  // namespace pln::mqi
