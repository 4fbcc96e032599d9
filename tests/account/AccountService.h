#pragma once
// The account, analytics and mailing-list services as one cpp-httplib server on loopback: every
// request is kept as it arrived, and each path answers what the test set (by default 200 "{}").
// ServiceSettings point at it, with short time-outs.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "account/ServiceSettings.h"
#include "engine/core/Time.h"
#include "engine/net/Http.h"
#include "engine/net/LoopbackHttpServer.h"
#include "support/FrameClock.h"

namespace accounttest {

struct Seen {
  std::string method, path, contentType, cookie, authorization, body;
  bool hasCookie = false;
};

struct Reply {
  int status = 200;
  std::string body = "{}";
  std::string location = {};  // a redirect's target
  bool stall = false;         // answers only when the test ends
  bool cutShort = false;      // promises more of the body than it sends, then hangs up
};

class AccountService {
public:
  // `current`: ServiceSettings point at this one.
  explicit AccountService(bool current = true) {
    auto handle = [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(mutex_);
        seen_.push_back({req.method, req.path, req.get_header_value("Content-Type"), req.get_header_value("Cookie"),
                         req.get_header_value("Authorization"), req.body, req.has_header("Cookie")});
        if (auto it = replies_.find(req.path); it != replies_.end()) reply = it->second;
      }
      if (reply.stall) gate_.Wait();
      res.status = reply.status;
      if (!reply.location.empty()) res.set_header("Location", reply.location);
      if (reply.cutShort) {
        res.set_content_provider(reply.body.size() + 100, "application/json", [body = reply.body](size_t, size_t, httplib::DataSink& sink) {
          sink.write(body.data(), body.size());
          return false;
        });
        return;
      }
      res.set_content(reply.body, "application/json");
    };
    server_.server().Post(".*", handle);
    server_.server().Get(".*", handle);
    server_.Start();
    if (!current) return;
    Zukiworks::User::ServiceSettings settings;
    settings.accountUrl = Origin();
    settings.mailingListUrl = Origin();
    settings.mailingListAudience = "a1b2c3";
    settings.mailingListKey = "0123456789abcdef0123456789abcdef";
    settings.connectTimeoutSeconds = 2;
    settings.totalTimeoutSeconds = 1;
    Zukiworks::User::ServiceSettings::Set(settings);
  }
  ~AccountService() {
    gate_.Open();
    server_.Stop();
  }

  std::string Origin() const { return "http://127.0.0.1:" + std::to_string(server_.port()); }
  void Answer(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  std::vector<Seen> Requests() const {
    std::lock_guard lock(mutex_);
    return seen_;
  }
  std::vector<Seen> RequestsTo(const std::string& path) const {
    std::vector<Seen> out;
    for (auto& s : Requests())
      if (s.path == path) out.push_back(s);
    return out;
  }
  void Forget() {
    std::lock_guard lock(mutex_);
    seen_.clear();
  }

private:
  mutable std::mutex mutex_;
  std::vector<Seen> seen_;
  std::map<std::string, Reply> replies_;
  testing_support::Gate gate_;
  testing_support::LoopbackHttpServer server_;
};

// Runs app frames, letting real time pass for the network, until `done` holds (10 s at most).
template <class F>
bool RunFramesUntil(testsupport::FrameClock& clock, F&& done, double realSeconds = 10) {
  const double deadline = engine::RealTime::SinceStartup() + realSeconds;
  while (!done()) {
    if (engine::RealTime::SinceStartup() > deadline) return false;
    engine::Http::WaitForActivity(2);
    clock.Frames(1);
  }
  return true;
}

}  // namespace accounttest
