#include "sim/SimUpdateEndpoint.h"

#include <atomic>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/plugin/TcpSocket.h"
#include "sim/UpdateRequest.h"

namespace sim {

namespace {

// A head longer than this is refused; an image larger than this too (firmware images are a few
// hundred kilobytes).
constexpr std::size_t kMaxHead = 8192;
constexpr std::size_t kMaxImage = std::size_t{64} << 20;
// A peer silent for this long mid-request is dropped.
constexpr double kIdleSeconds = 5.0;
constexpr double kPoll = 0.05;

const char* Reason(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

bool Send(const engine::TcpSocket& connection, std::string_view text) {
  return connection.SendAll(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

void Answer(engine::TcpSocket& connection, int status) {
  Send(connection, "HTTP/1.1 " + std::to_string(status) + " " + Reason(status) + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  connection.CloseGracefully();
}

}  // namespace

struct SimUpdateEndpoint::Server {
  engine::TcpSocket listener;
  std::atomic<bool> stop{false};

  // More bytes into `bytes`; false when the peer closed, went silent or the endpoint stops.
  bool Read(const engine::TcpSocket& connection, std::string& bytes) const {
    const double silentUntil = engine::RealTime::SinceStartup() + kIdleSeconds;
    while (!stop) {
      auto got = connection.Receive(kPoll);
      if (!got) return false;
      if (!got->empty()) {
        bytes.append(reinterpret_cast<const char*>(got->data()), got->size());
        return true;
      }
      if (engine::RealTime::SinceStartup() > silentUntil) return false;
    }
    return false;
  }

  // One request per connection: its head, its body, one answer, then the connection closes.
  void Serve(engine::TcpSocket& connection, const Upload& upload) const {
    std::string bytes;
    std::optional<std::size_t> headEnd;
    while (!(headEnd = UpdateRequestHeadEnd(bytes))) {
      if (bytes.size() > kMaxHead) return Answer(connection, 400);
      if (!Read(connection, bytes)) return;
    }
    if (*headEnd > kMaxHead + 4) return Answer(connection, 400);
    auto head = ParseUpdateRequestHead(std::string_view(bytes).substr(0, *headEnd - 2));  // without its empty line
    if (!head) return Answer(connection, 400);
    if (head->target != "/") return Answer(connection, 404);
    if (head->method != "PUT") return Answer(connection, 405);
    if (head->transferEncoding) return Answer(connection, 501);
    if (!head->contentLength) return Answer(connection, 411);
    if (*head->contentLength > kMaxImage) return Answer(connection, 413);
    if (head->expectContinue && !Send(connection, "HTTP/1.1 100 Continue\r\n\r\n")) return;
    std::string body = bytes.substr(*headEnd);
    while (body.size() < *head->contentLength)
      if (!Read(connection, body)) return;  // the image never came whole: nothing to install
    body.resize(*head->contentLength);  // bytes past the body (a second request) are not read
    Answer(connection, upload(body));
  }
};

SimUpdateEndpoint::SimUpdateEndpoint() : server_(std::make_unique<Server>()) {}
SimUpdateEndpoint::~SimUpdateEndpoint() { Stop(); }

bool SimUpdateEndpoint::Start(const std::string& host, int port, Upload upload) {
  if (Running()) return true;
  server_->listener = engine::TcpSocket::Listen(host, port);
  port_ = server_->listener.Valid() ? server_->listener.LocalPort() : -1;
  if (port_ <= 0) {
    server_->listener.Close();
    engine::Log::Error("Simulated robot: cannot open the update endpoint on " + host + ":" + std::to_string(port));
    return false;
  }
  server_->stop = false;
  thread_ = std::thread([server = server_.get(), upload = std::move(upload)] {
    while (!server->stop) {
      engine::TcpSocket connection = server->listener.Accept(kPoll);
      if (connection.Valid()) server->Serve(connection, upload);
    }
  });
  return true;
}

void SimUpdateEndpoint::Stop() {
  if (!Running()) return;
  server_->stop = true;
  thread_.join();
  server_->listener.Close();
}

}  // namespace sim
