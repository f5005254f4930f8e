// What the MQI entry points ask of a back end: a connection that opens queues, puts, gets, commits and backs out.
// mqi.cpp keeps the handles and checks the arguments; each back end keeps its own state behind these calls and
// answers a reason (MQRC_NONE, a warning or a failure).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "mqi.h"

namespace pln::mqi {

// An opened queue.
class Object {
 public:
  virtual ~Object() = default;
  std::string queue;  // the name, trimmed
  MQLONG options = 0;
  std::string user;  // the alternate user id recorded with each put (no right is checked)
};

class Connection {
 public:
  virtual ~Connection() = default;
  virtual MQLONG Open(const std::string& queue, MQLONG options, const std::string& user,
                      std::unique_ptr<Object>& object) = 0;
  // Ends the object's browse and hands back what it holds unacknowledged (the broker).
  virtual MQLONG Close(Object& object) = 0;
  // md is the caller's: a zero MsgId is filled with the one assigned.
  virtual MQLONG Put(Object& object, MQMD& md, bool syncpoint, const void* data, size_t length) = 0;
  // The first message that matches md's non-zero MsgId and CorrelId, by priority then arrival; browse options
  // move the object's cursor. dataLength is the message's whole length, also when it is truncated.
  virtual MQLONG Get(Object& object, MQMD& md, const MQGMO& gmo, void* buffer, size_t length,
                     size_t& dataLength) = 0;
  virtual MQLONG Commit() = 0;
  virtual MQLONG Back() = 0;
  // Backs out the unit of work and ends the connection; the object is closed by the caller first.
  virtual MQLONG Disconnect() = 0;
  // Whether the connection was lost (the broker gone or shutting down), as far as can be told without waiting:
  // a new MQCONN then connects anew.
  virtual bool Lost() { return false; }
};

// The embedded queue manager over a spool folder.
std::unique_ptr<Connection> ConnectSpool(const std::string& folder, MQLONG& reason);
// RabbitMQ: url "amqp://USER@HOST:PORT/VHOST", the password the first line of the owner-only file passwordFile.
std::unique_ptr<Connection> ConnectBroker(const std::string& url, const std::string& passwordFile, MQLONG& reason);

// Helpers shared by the back ends.
// A blank- or NUL-padded fixed field as a text.
std::string Trimmed(const char* field, size_t size);
// Copies a text into a fixed field, padded with NUL bytes.
void SetField(char* field, size_t size, const std::string& text);
bool IsZeroId(const MQBYTE* id);
std::string Hex(const MQBYTE* bytes, size_t size);
bool FromHex(const std::string& text, MQBYTE* bytes, size_t size);
// A message id unique over time: the clock in nanoseconds, the process, a counter and a random part.
void NewMsgId(MQBYTE* id);
// Milliseconds of the system clock since 1970.
int64_t NowMs();
// A valid queue name: 1 to 48 of A-Z a-z 0-9 . _ %, not starting with a dot.
bool ValidQueueName(const std::string& name);
// One line in the layer's log: the file MQTRACE names, else fallback (the spool's mqi.log), else the error output.
// Callers never pass message data, passwords or tokens.
void Log(const std::string& fallback, const std::string& line);

}  // namespace pln::mqi
