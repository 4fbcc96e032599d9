#include "sim/SimUpdateEndpoint.h"

#include <httplib.h>

#include "engine/core/Log.h"

namespace sim {

struct SimUpdateEndpoint::Server {
  httplib::Server http;
};

SimUpdateEndpoint::SimUpdateEndpoint() : server_(std::make_unique<Server>()) {}
SimUpdateEndpoint::~SimUpdateEndpoint() { Stop(); }

bool SimUpdateEndpoint::Start(const std::string& host, int port, Upload upload) {
  if (Running()) return true;
  server_->http.Put("/", [upload](const httplib::Request& request, httplib::Response& response) {
    response.status = upload(request.body);
  });
  port_ = port == 0 ? server_->http.bind_to_any_port(host) : (server_->http.bind_to_port(host, port) ? port : -1);
  if (port_ <= 0) {
    engine::Log::Error("Simulated robot: cannot open the update endpoint on " + host + ":" + std::to_string(port));
    return false;
  }
  thread_ = std::thread([this] { server_->http.listen_after_bind(); });
  return true;
}

void SimUpdateEndpoint::Stop() {
  if (!Running()) return;
  server_->http.stop();
  thread_.join();
}

}  // namespace sim
