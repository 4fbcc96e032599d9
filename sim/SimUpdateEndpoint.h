#pragma once
// SimUpdateEndpoint: the HTTP endpoint a second- or third-generation main block opens on its
// access point for a firmware image: one PUT, no path. Listens on a set address (loopback in tests).
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace sim {

class SimUpdateEndpoint {
public:
  // Called on the endpoint's thread with the uploaded image; returns the HTTP status to answer.
  using Upload = std::function<int(const std::string& body)>;

  SimUpdateEndpoint();
  ~SimUpdateEndpoint();
  // Starts listening on host:port (port 0: a free one); false when it cannot. Idempotent.
  bool Start(const std::string& host, int port, Upload upload);
  void Stop();
  int Port() const { return port_; }
  bool Running() const { return thread_.joinable(); }

private:
  struct Server;
  std::unique_ptr<Server> server_;
  std::thread thread_;
  int port_ = 0;
};

}  // namespace sim
