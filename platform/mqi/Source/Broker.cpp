// RabbitMQ through librabbitmq.
#include "Backend.h"

namespace pln::mqi {

std::unique_ptr<Connection> ConnectBroker(const std::string& url, const std::string&, MQLONG& reason) {
  Log("", "MQSERVER " + url.substr(0, url.find('@')) + "...: the broker back end is not built yet");
  reason = MQRC_Q_MGR_NOT_AVAILABLE;
  return nullptr;
}

}  // namespace pln::mqi
