#pragma once
// TcpSocket: a small blocking TCP socket for the loopback robot link (both ends). Move-only;
// closes on destruction. All failures are results, never exceptions.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class TcpSocket {
public:
  TcpSocket() = default;
  explicit TcpSocket(int fd) : fd_(fd) {}
  TcpSocket(TcpSocket&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  TcpSocket& operator=(TcpSocket&& other) noexcept;
  TcpSocket(const TcpSocket&) = delete;
  TcpSocket& operator=(const TcpSocket&) = delete;
  ~TcpSocket() { Close(); }

  // Connects to host:port (a numeric address, such as 127.0.0.1 or ::1), waiting at most
  // `timeoutSeconds`; invalid on failure.
  static TcpSocket Connect(const std::string& host, int port, double timeoutSeconds = 5.0);
  // Starts connecting without waiting: valid while the connection is under way (the socket turns
  // writable when it is settled, see ConnectError), invalid when it failed at once.
  static TcpSocket ConnectStart(const std::string& host, int port);
  // Listens on host:port; port 0 picks a free port (see LocalPort).
  static TcpSocket Listen(const std::string& host, int port);

  bool Valid() const { return fd_ >= 0; }
  // The descriptor, for a poll over several sockets; -1 when invalid.
  int Descriptor() const { return fd_; }
  // Once a ConnectStart socket is writable: 0 when connected (the socket is blocking again from
  // then on), else the reason it failed (an errno value).
  int ConnectError() const;
  int LocalPort() const;
  // Waits up to `timeoutSeconds` for a connection; invalid when none came.
  TcpSocket Accept(double timeoutSeconds) const;
  // Writes every byte; false when the connection is gone.
  bool SendAll(const std::uint8_t* data, std::size_t size) const;
  // Waits up to `timeoutSeconds` for bytes: the bytes read, an empty vector on time-out, nullopt
  // when the peer closed or the connection failed.
  std::optional<std::vector<std::uint8_t>> Receive(double timeoutSeconds) const;
  // Ends both directions at once, waking a thread blocked in Receive; the descriptor stays open.
  void ShutdownBoth() const;
  void Close();
  // Closes so that the peer reads every byte sent, then the end of the stream: ends the sending
  // direction first and drops unread bytes (closing with unread bytes would reset the connection).
  void CloseGracefully();

private:
  int fd_ = -1;
};

}  // namespace engine
