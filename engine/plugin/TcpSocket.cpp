/*
 * Wraps one socket descriptor for either end of a TCP link, where an fd_ of -1 means there is no
 * socket and is what the factories return on failure. The client side runs ConnectStart, a wait
 * until the socket is writable, then ConnectError, which puts the socket back into blocking mode;
 * Connect does all three in one call. The server side runs Listen, then Accept for each peer.
 * SendAll and Receive belong after that, on a connected, blocking socket.
 */
#include "engine/plugin/TcpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

// A numeric IPv4 or IPv6 address; false for anything else (no name lookups).
bool MakeAddress(const std::string& host, int port, sockaddr_storage& out, socklen_t& length) {
  // inet_pton fills in the address bytes alone, so the remaining fields, such as the IPv6 scope
  // and flow label, have to be zero beforehand.
  std::memset(&out, 0, sizeof(out));
  auto* v4 = reinterpret_cast<sockaddr_in*>(&out);
  if (inet_pton(AF_INET, host.c_str(), &v4->sin_addr) == 1) {
    v4->sin_family = AF_INET;
    v4->sin_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof(sockaddr_in);
    return true;
  }
  auto* v6 = reinterpret_cast<sockaddr_in6*>(&out);
  if (inet_pton(AF_INET6, host.c_str(), &v6->sin6_addr) == 1) {
    v6->sin6_family = AF_INET6;
    v6->sin6_port = htons(static_cast<std::uint16_t>(port));
    length = sizeof(sockaddr_in6);
    return true;
  }
  return false;
}

// True means poll reported something, which includes an error or hang-up that was not asked for,
// so callers still check the socket itself. The timeout is cut to whole milliseconds: 0.25 s waits
// 250, and less than 0.001 s only looks.
bool WaitFor(int fd, short events, double timeoutSeconds) {
  pollfd p{fd, events, 0};
  int r;
  do {
    r = ::poll(&p, 1, static_cast<int>(timeoutSeconds * 1000));
  } while (r < 0 && errno == EINTR);
  return r > 0;
}

}  // namespace

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
  // Without this test, moving a socket onto itself would close the descriptor it is meant to keep.
  if (this != &other) {
    Close();
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

TcpSocket TcpSocket::ConnectStart(const std::string& host, int port) {
  sockaddr_storage address;
  socklen_t length;
  // Port 0 is refused here, unlike in Listen, since it names no port to connect to.
  if (port <= 0 || port > 65535 || !MakeAddress(host, port, address, length)) return TcpSocket();
  TcpSocket s(::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!s.Valid()) return s;
  // EINPROGRESS is the normal answer of a non-blocking connect. On any other error the descriptor
  // is closed as s goes out of scope.
  if (::connect(s.fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 && errno != EINPROGRESS) return TcpSocket();
  const int on = 1;
  ::setsockopt(s.fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));  // frames are small and latency matters
  return s;
}

int TcpSocket::ConnectError() const {
  if (!Valid()) return EBADF;
  int error = 0;
  socklen_t length = sizeof(error);
  // Reading SO_ERROR also clears it, so the reason for a failure can be had only once.
  if (::getsockopt(fd_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
  if (error == 0) {
    // Connected only once the peer's end is known: a socket still under way reads as not connected.
    sockaddr_storage peer;
    socklen_t peerLength = sizeof(peer);
    if (::getpeername(fd_, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) return ENOTCONN;
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  }
  return error;
}

TcpSocket TcpSocket::Connect(const std::string& host, int port, double timeoutSeconds) {
  TcpSocket s = ConnectStart(host, port);
  // A failed connection turns writable too, so ConnectError has to decide after the wait.
  if (!s.Valid() || !WaitFor(s.fd_, POLLOUT, timeoutSeconds) || s.ConnectError() != 0) return TcpSocket();
  return s;
}

TcpSocket TcpSocket::Listen(const std::string& host, int port) {
  sockaddr_storage address;
  socklen_t length;
  if (port < 0 || port > 65535 || !MakeAddress(host, port, address, length)) return TcpSocket();
  TcpSocket s(::socket(address.ss_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!s.Valid()) return s;
  // Has to be set before bind: it lets a restarted listener take a port whose old connections are
  // still in TIME_WAIT.
  const int on = 1;
  ::setsockopt(s.fd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
  if (::bind(s.fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(s.fd_, 1) != 0)
    return TcpSocket();
  return s;
}

int TcpSocket::LocalPort() const {
  sockaddr_storage address;
  socklen_t length = sizeof(address);
  // Asks the kernel, so after Listen with port 0 this gives the port it picked; 0 means failure.
  if (!Valid() || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
  if (address.ss_family == AF_INET) return ntohs(reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  return ntohs(reinterpret_cast<sockaddr_in6*>(&address)->sin6_port);
}

TcpSocket TcpSocket::Accept(double timeoutSeconds) const {
  if (!Valid() || !WaitFor(fd_, POLLIN, timeoutSeconds)) return TcpSocket();
  // A failed accept4 gives -1, which is already an invalid TcpSocket.
  TcpSocket s(::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC));
  if (s.Valid()) {
    const int on = 1;
    ::setsockopt(s.fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
  }
  return s;
}

bool TcpSocket::SendAll(const std::uint8_t* data, std::size_t size) const {
  while (size > 0) {
    // MSG_NOSIGNAL turns a send to a closed peer into an error instead of a SIGPIPE that would end
    // the process. send may take only part: with 4 of 10 bytes taken, the loop goes on with the
    // other 6.
    const ssize_t n = ::send(fd_, data, size, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::optional<std::vector<std::uint8_t>> TcpSocket::Receive(double timeoutSeconds) const {
  if (!Valid()) return std::nullopt;
  if (!WaitFor(fd_, POLLIN, timeoutSeconds)) return std::vector<std::uint8_t>();
  std::vector<std::uint8_t> buffer(4096);
  ssize_t n;
  do {
    n = ::recv(fd_, buffer.data(), buffer.size(), 0);
  } while (n < 0 && errno == EINTR);
  // recv gives 0 when the peer has ended its stream; that must not come back as an empty vector,
  // which means time-out.
  if (n <= 0) return std::nullopt;
  buffer.resize(static_cast<std::size_t>(n));
  return buffer;
}

void TcpSocket::ShutdownBoth() const {
  if (Valid()) ::shutdown(fd_, SHUT_RDWR);
}

void TcpSocket::CloseGracefully() {
  if (!Valid()) return;
  ::shutdown(fd_, SHUT_WR);
  std::uint8_t discard[4096];
  // MSG_DONTWAIT ends the loop once nothing is waiting, so closing does not block on a peer that
  // stays silent.
  while (::recv(fd_, discard, sizeof(discard), MSG_DONTWAIT) > 0) {
  }
  Close();
}

void TcpSocket::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
