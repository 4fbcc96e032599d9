// The simulated robot's update endpoint over a real loopback socket: raw requests as a client
// might send them (cut anywhere, sized or not, well-formed or not) and the one answer each gets.
#include <gtest/gtest.h>

#include <httplib.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/plugin/TcpSocket.h"
#include "sim/SimUpdateEndpoint.h"
#include "sim/UpdateRequest.h"

namespace {

// Runs the endpoint with a handler that stands in for the robot: it stores every body it is given
// and answers 400 to an empty one and 200 to all others. The list of bodies thus shows which
// requests got as far as the handler, whatever status the client saw.
class SimUpdateEndpointTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Port 0 lets the system pick a free port, which is then read from Port(), so parallel test
    // runs do not collide.
    ASSERT_TRUE(endpoint_.Start("127.0.0.1", 0, [this](const std::string& body) {
      // The handler and the test body share the list, so both take the mutex; Bodies() hands out a
      // copy for the same reason.
      std::lock_guard lock(mutex_);
      bodies_.push_back(body);
      return body.empty() ? 400 : 200;
    }));
    ASSERT_GT(endpoint_.Port(), 0);
  }

  // Sends the pieces one after another, then reads until the endpoint closes.
  std::string Exchange(const std::vector<std::string>& pieces, bool closeEarly = false) {
    engine::TcpSocket socket = engine::TcpSocket::Connect("127.0.0.1", endpoint_.Port());
    EXPECT_TRUE(socket.Valid());
    for (const std::string& piece : pieces)
      socket.SendAll(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
    // Returning destroys the socket and so closes the connection, possibly with the request
    // incomplete.
    if (closeEarly) return {};
    std::string answer;
    // Reading ends in two ways: no value from Receive, with 5 s as the wait for each call, or an
    // empty block. What arrived until then is returned, so a missing answer shows up as an empty
    // string.
    while (auto bytes = socket.Receive(5.0)) {
      if (bytes->empty()) break;
      answer.append(bytes->begin(), bytes->end());
    }
    return answer;
  }

  std::vector<std::string> Bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }

  sim::SimUpdateEndpoint endpoint_;
  std::mutex mutex_;
  std::vector<std::string> bodies_;
};

// The extra text is placed directly before the empty line, so it has to consist of whole header
// lines, each with its own line end.
std::string Put(const std::string& body, const std::string& extra = "") {
  return "PUT / HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra + "\r\n" + body;
}

TEST_F(SimUpdateEndpointTest, AnswersEachRequestOnceWithTheStatusItsHeadCallsFor) {
  struct Case {
    const char* what;
    std::string request;
    const char* status;
    // Whether the handler is expected to see the body. This is separate from the status: the empty
    // image is uploaded and refused by the handler, while the other refusals are decided from the
    // head alone.
    bool uploaded;
  };
  const std::string image(3000, 'F');
  // The other path is made by replacing the slash at index 4, just behind the method and its
  // space. The noise case passes its length of 11 explicitly because the text contains zero bytes,
  // at which a plain C string would end.
  const Case cases[] = {
      {"an image", Put(image), "200 OK", true},
      {"an empty image (refused by the robot)", Put(""), "400 Bad Request", true},
      {"bare line feeds", "PUT / HTTP/1.0\nContent-Length: 3\n\nabc", "200 OK", true},
      {"a name in other letters", "PUT / HTTP/1.1\r\ncontent-length:  3 \r\n\r\nabc", "200 OK", true},
      {"another method", "GET / HTTP/1.1\r\n\r\n", "405 Method Not Allowed", false},
      {"another path", Put("abc").replace(4, 1, "/x"), "404 Not Found", false},
      {"no length", "PUT / HTTP/1.1\r\nHost: a\r\n\r\n", "411 Length Required", false},
      {"a chunked body", "PUT / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n", "501 Not Implemented", false},
      {"a length that is no number", "PUT / HTTP/1.1\r\nContent-Length: 3x\r\n\r\nabc", "400 Bad Request", false},
      {"two different lengths", "PUT / HTTP/1.1\r\nContent-Length: 3\r\nContent-Length: 4\r\n\r\nabcd", "400 Bad Request", false},
      {"a negative length", "PUT / HTTP/1.1\r\nContent-Length: -1\r\n\r\n", "400 Bad Request", false},
      {"a length past any image", "PUT / HTTP/1.1\r\nContent-Length: 999999999999\r\n\r\n", "413 Content Too Large", false},
      {"an unknown version", "PUT / HTTP/2.0\r\nContent-Length: 1\r\n\r\na", "400 Bad Request", false},
      {"a header without a colon", "PUT / HTTP/1.1\r\nContent-Length 1\r\n\r\na", "400 Bad Request", false},
      {"a folded header", "PUT / HTTP/1.1\r\nX: a\r\n b\r\nContent-Length: 1\r\n\r\na", "400 Bad Request", false},
      {"binary noise", std::string("\x16\x03\x01\x02\x00\x01\x00\r\n\r\n", 11), "400 Bad Request", false},
      {"a head that never ends", "PUT / HTTP/1.1\r\nX: " + std::string(9000, 'a'), "400 Bad Request", false},
  };
  std::size_t uploads = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string answer = Exchange({c.request});
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(answer.rfind(std::string("HTTP/1.1 ") + c.status + "\r\n", 0), 0u) << answer;
    EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos);
    if (c.uploaded) ++uploads;
    // Checked after every case against a running total, so a refused request that still reached
    // the handler is caught at the case that caused it.
    EXPECT_EQ(Bodies().size(), uploads);
  }
  EXPECT_EQ(Bodies().front(), image);
}

TEST_F(SimUpdateEndpointTest, TakesARequestCutAnywhereAndAsksForTheBodyWhenTold) {
  const std::string request = Put("0123456789", "Expect: 100-continue\r\n");
  std::vector<std::string> bytes;
  // Every byte becomes a piece of its own and gets its own send, so the endpoint has to cope with
  // cuts inside the request line, the header names, the line ends and the body.
  for (char c : request) bytes.emplace_back(1, c);
  const std::string answer = Exchange(bytes);
  // Both answers come over the same connection: the interim 100 that invites the body, then the
  // final status.
  EXPECT_EQ(answer.rfind("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n", 0), 0u) << answer;
  ASSERT_EQ(Bodies().size(), 1u);
  EXPECT_EQ(Bodies()[0], "0123456789");
}

TEST_F(SimUpdateEndpointTest, AnImageCutShortIsNotInstalledAndTheNextOneStillIs) {
  // Announces 100 bytes, sends 9 and closes.
  Exchange({"PUT / HTTP/1.1\r\nContent-Length: 100\r\n\r\nonly part"}, true);
  auto reply = httplib::Client("127.0.0.1", endpoint_.Port()).Put("/", std::string(70000, 'I'), "application/octet-stream");
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->status, 200);
  // The single stored body is the complete image of the second request, so the 9 bytes were
  // neither handed over nor mixed into it.
  ASSERT_EQ(Bodies().size(), 1u);
  EXPECT_EQ(Bodies()[0].size(), 70000u);
}

TEST_F(SimUpdateEndpointTest, StopsWhileAPeerHoldsAConnectionOpen) {
  engine::TcpSocket silent = engine::TcpSocket::Connect("127.0.0.1", endpoint_.Port());
  ASSERT_TRUE(silent.Valid());
  const std::string half = "PUT / HTTP/1.1\r\nContent-Len";
  // The peer stays silent in the middle of a header name, and its socket lives until the test
  // ends. Stop therefore has to return while the endpoint still waits for the rest.
  silent.SendAll(reinterpret_cast<const std::uint8_t*>(half.data()), half.size());
  endpoint_.Stop();
  EXPECT_FALSE(endpoint_.Running());
  EXPECT_TRUE(Bodies().empty());
}

TEST(UpdateRequestHeadTest, ReadsTheHeadsEndWhereverTheEmptyLineIs) {
  // The result is the offset just past the empty line, where the body begins: 14 + 2 for the
  // request line, 4 + 2 for the header and 2 for the empty line make 24. With bare line feeds it
  // is 14 + 1 + 4 + 1 + 1 = 21.
  EXPECT_EQ(sim::UpdateRequestHeadEnd("PUT / HTTP/1.1\r\nA: b\r\n\r\nbody"), 24u);
  EXPECT_EQ(sim::UpdateRequestHeadEnd("PUT / HTTP/1.1\nA: b\n\nbody"), 21u);
  // No value means that the head is not complete yet.
  EXPECT_EQ(sim::UpdateRequestHeadEnd("PUT / HTTP/1.1\r\nA: b\r\n"), std::nullopt);
  // Header names and the Expect value are matched regardless of case, leading zeros leave the
  // length decimal (0012 is 12), and the query stays part of the target.
  const auto head = sim::ParseUpdateRequestHead("PUT /x?y HTTP/1.1\r\nEXPECT: 100-Continue\r\nContent-Length: 0012\r\n");
  ASSERT_TRUE(head);
  EXPECT_EQ(head->method, "PUT");
  EXPECT_EQ(head->target, "/x?y");
  EXPECT_EQ(head->contentLength, 12u);
  EXPECT_TRUE(head->expectContinue);
  EXPECT_FALSE(head->transferEncoding);
  // The last entry has 19 digits and would still fit into 64 bits, so the parser refuses such a
  // length before it could overflow.
  for (const char* bad : {"", "PUT /  HTTP/1.1", "PUT / HTTP/1.1 x", "P(T / HTTP/1.1", "PUT / HTTP/1.1\r\n\r\nA: b", "PUT / HTTP/1.1\r\n: b",
                          "PUT / HTTP/1.1\r\nA\rB: c", "PUT / HTTP/1.1\r\nContent-Length: 1234567890123456789"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(sim::ParseUpdateRequestHead(bad));
  }
}

}  // namespace
