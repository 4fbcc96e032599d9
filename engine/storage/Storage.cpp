#include "engine/storage/Storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

struct Paths {
  std::mutex mutex;
  std::string data;
  std::string shipped;
};
Paths& P() {
  static Paths p;
  return p;
}

std::string StripSlash(std::string p) {
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

std::string DefaultDataPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return StripSlash(xdg) + "/robokit";
  const char* home = std::getenv("HOME");
  if (home && *home) return StripSlash(home) + "/.local/share/robokit";
  return (fs::current_path() / "robokit-data").string();
}

std::string DefaultShippedPath() {
  const char* env = std::getenv("ROBOKIT_ASSETS");
  if (env && *env) return StripSlash(env);
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path dir = exe.parent_path();
    for (int up = 0; up < 4 && !dir.empty(); ++up, dir = dir.parent_path()) {
      if (fs::is_directory(dir / "assets", ec)) return (dir / "assets").string();
      if (dir == dir.root_path()) break;
    }
  }
  return (fs::current_path(ec) / "assets").string();
}

std::string Join(const std::string& base, std::string_view relative) {
  while (!relative.empty() && relative.front() == '/') relative.remove_prefix(1);
  return relative.empty() ? base : base + "/" + std::string(relative);
}

std::string Errno() { return std::strerror(errno); }

thread_local WriteFailure lastWriteFailure = WriteFailure::None;

// Records the cause of a failed write from an errno value; the first failure since the clear wins.
void NoteWriteFailure(int error) {
  if (lastWriteFailure != WriteFailure::None) return;
  switch (error) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      lastWriteFailure = WriteFailure::NoRoom;
      break;
    case EACCES:
    case EPERM:
    case EROFS:
      lastWriteFailure = WriteFailure::NotAllowed;
      break;
    default:
      lastWriteFailure = WriteFailure::Other;
  }
}

// Writes all bytes to an open descriptor, retrying short writes.
bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

std::vector<std::string> List(const std::string& dir, bool directories, std::string_view extension) {
  std::vector<std::string> out;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    bool isDir = it->is_directory(ec);
    if (directories ? !isDir : !it->is_regular_file(ec)) continue;
    std::string path = it->path().string();
    if (!directories && !extension.empty() &&
        (path.size() < extension.size() || path.compare(path.size() - extension.size(), extension.size(), extension) != 0))
      continue;
    out.push_back(std::move(path));
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

std::string Storage::DataPath() {
  std::lock_guard lock(P().mutex);
  if (P().data.empty()) P().data = DefaultDataPath();
  return P().data;
}
void Storage::SetDataPath(std::string path) {
  std::lock_guard lock(P().mutex);
  P().data = StripSlash(std::move(path));
}
std::string Storage::ShippedPath() {
  std::lock_guard lock(P().mutex);
  if (P().shipped.empty()) P().shipped = DefaultShippedPath();
  return P().shipped;
}
void Storage::SetShippedPath(std::string path) {
  std::lock_guard lock(P().mutex);
  P().shipped = StripSlash(std::move(path));
}
std::string Storage::DataFile(std::string_view relative) { return Join(DataPath(), relative); }
std::string Storage::ShippedFile(std::string_view relative) { return Join(ShippedPath(), relative); }

namespace {

bool WriteNow(const std::string& path, std::string_view bytes);

// The writer thread's queue: one pending write a path (the newest bytes), written oldest path
// first. Started by the first deferred write; finished and joined when the process ends.
class Writer {
public:
  static Writer& Get() {
    static Writer* writer = [] {
      auto* w = new Writer;  // never destroyed: a static's destructor may still save
      std::atexit([] { Get().Stop(); });
      return w;
    }();
    return *writer;
  }
  void Start() {
    std::lock_guard lock(mutex_);
    StartLocked();
  }
  // False when no writer runs any more (the process is ending): the caller writes itself.
  bool Queue(const std::string& path, std::string bytes) {
    std::lock_guard lock(mutex_);
    if (stopped_) return false;
    StartLocked();
    auto [it, added] = pending_.try_emplace(path);
    it->second.bytes = std::move(bytes);
    if (added) it->second.order = ++order_;
    used.store(true, std::memory_order_release);
    wake_.notify_all();
    return true;
  }
  // Waits until `path` (every path when empty) has no write pending or under way.
  void Settle(const std::string& path) {
    std::unique_lock lock(mutex_);
    if (thread_.joinable() && std::this_thread::get_id() == thread_.get_id()) return;
    done_.wait(lock, [&] { return path.empty() ? pending_.empty() && writing_.empty() : !pending_.count(path) && writing_ != path; });
  }
  void Stop() {
    std::thread thread;
    {
      std::lock_guard lock(mutex_);
      stopped_ = true;
      wake_.notify_all();
      thread.swap(thread_);
    }
    if (thread.joinable()) thread.join();  // what is pending is written first
  }
  // Set by the first deferred write, so that the usual case does not lock.
  static inline std::atomic<bool> used{false};

private:
  void StartLocked() {
    if (!stopped_ && !thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  struct Pending {
    std::string bytes;
    std::uint64_t order = 0;
  };
  void Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopped_ || !pending_.empty(); });
      if (pending_.empty()) return;  // stopped, nothing left
      auto next = std::min_element(pending_.begin(), pending_.end(), [](const auto& a, const auto& b) { return a.second.order < b.second.order; });
      writing_ = next->first;
      std::string bytes = std::move(next->second.bytes);
      pending_.erase(next);
      lock.unlock();
      WriteNow(writing_, bytes);  // logs its own failure
      lock.lock();
      writing_.clear();
      done_.notify_all();
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::map<std::string, Pending> pending_;
  std::string writing_;
  std::uint64_t order_ = 0;
  std::thread thread_;
  bool stopped_ = false;
};

std::atomic<bool> deferring{false};

// Waits for a deferred write of `path` (of every path when empty), if any was ever asked for.
void Settle(const std::string& path) {
  if (Writer::used.load(std::memory_order_acquire)) Writer::Get().Settle(path);
}

}  // namespace

namespace {
// The whole file, read straight into what the caller gets (a regular file in one read of its size).
template <class Bytes>
std::optional<Bytes> ReadWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (Storage::Exists(path)) Log::Error("Cannot read " + path + ": " + Errno());
    return std::nullopt;
  }
  struct stat st {};
  // One byte more than the file's size, so the read that finds the end needs no growing.
  std::size_t capacity = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) + 1 : 4096;
  Bytes out(capacity, {});
  std::size_t size = 0;
  bool failed = false;
  for (;;) {
    if (size == out.size()) out.resize(out.size() * 2);
    const ssize_t n = ::read(fd, out.data() + size, out.size() - size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) failed = true;
    if (n <= 0) break;
    size += static_cast<std::size_t>(n);
  }
  ::close(fd);
  if (failed) {
    Log::Error("Cannot read " + path + ": read failed");
    return std::nullopt;
  }
  out.resize(size);
  return out;
}
}  // namespace

std::optional<std::string> Storage::ReadText(const std::string& path) {
  Settle(path);
  return ReadWhole<std::string>(path);
}

std::optional<std::vector<std::uint8_t>> Storage::ReadBytes(const std::string& path) {
  Settle(path);
  return ReadWhole<std::vector<std::uint8_t>>(path);
}


bool Storage::WriteFileSoon(const std::string& path, std::string bytes) {
  if (deferring.load(std::memory_order_acquire) && Writer::Get().Queue(path, std::move(bytes))) return true;
  return WriteFileAtomic(path, bytes);
}

void Storage::DeferWrites(bool on) {
  // The writer starts now rather than at the first save: a thread started while a library is
  // being opened waits for it.
  if (on) Writer::Get().Start();
  deferring.store(on, std::memory_order_release);
  if (!on) FinishWrites();
}

void Storage::FinishWrites() { Settle({}); }

bool Storage::WriteFileAtomic(const std::string& path, std::string_view bytes) {
  Settle(path);  // a deferred write of the path is older: it must not land after this one
  return WriteNow(path, bytes);
}

namespace {
bool WriteNow(const std::string& path, std::string_view bytes) {
  fs::path target(path);
  if (target.has_parent_path() && !Storage::MakeDirs(target.parent_path().string())) return false;
  std::string temp = path + ".tmp-XXXXXX";
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    NoteWriteFailure(errno);
    Log::Error("Cannot write " + path + ": " + Errno());
    return false;
  }
  // mkstemp makes the file private (0600); saved files get the usual 0644.
  bool ok = WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0 && ::fchmod(fd, 0644) == 0;
  int error = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    NoteWriteFailure(error);
    Log::Error("Cannot write " + path + ": " + std::strerror(error));
  }
  return ok;
}
}  // namespace

bool Storage::WriteFileAtomic(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  return WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

WriteFailure Storage::LastWriteFailure() { return lastWriteFailure; }
void Storage::ClearWriteFailure() { lastWriteFailure = WriteFailure::None; }

bool Storage::KeepAside(const std::string& path) {
  const std::string aside = path + ".bad";
  auto bytes = ReadBytes(path);
  if (!bytes || !WriteFileAtomic(aside, *bytes)) {
    Log::Error("Cannot keep " + path + " aside as " + aside);
    return false;
  }
  Log::Warning("Kept the unreadable " + path + " aside as " + aside + " (" + std::to_string(bytes->size()) + " bytes)");
  return true;
}

std::vector<std::string> Storage::ListFiles(const std::string& dir, std::string_view extension) { return List(dir, false, extension); }
std::vector<std::string> Storage::ListDirectories(const std::string& dir) { return List(dir, true, {}); }

bool Storage::Exists(const std::string& path) {
  Settle(path);
  std::error_code ec;
  return fs::exists(path, ec);
}
bool Storage::IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

bool Storage::Remove(const std::string& path) {
  Settle(path);
  std::error_code ec;
  fs::remove(path, ec);
  if (ec) Log::Error("Cannot remove " + path + ": " + ec.message());
  return !Exists(path);
}

bool Storage::MakeDirs(const std::string& path) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return true;
  fs::create_directories(path, ec);
  if (ec) {
    NoteWriteFailure(ec.value());
    Log::Error("Cannot create folder " + path + ": " + ec.message());
    return false;
  }
  return true;
}

bool Storage::Rename(const std::string& from, const std::string& to) {
  Settle(from);
  Settle(to);
  std::error_code ec;
  fs::rename(from, to, ec);
  if (ec) Log::Error("Cannot move " + from + " to " + to + ": " + ec.message());
  return !ec;
}

std::string Storage::FileName(std::string_view path) {
  std::size_t slash = path.find_last_of('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string Storage::FileNameWithoutExtension(std::string_view path) {
  std::string name = FileName(path);
  std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace engine
