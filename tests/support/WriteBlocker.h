#pragma once
// WriteBlocker: makes real writes into one folder fail the way a child's computer can (the disk
// full, a folder that may not be written, something else in the way), for the save-failure tests
// of every editor; Lift puts the folder back as it was. SaveBannerOnTop checks that the banner of
// a failed save is drawn over everything at its centre.
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/storage/Storage.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "support/ScreenGeometry.h"

namespace testsupport {

class WriteBlocker {
public:
  // NoRoom: no file of the process may grow past 64 bytes. NotAllowed: the folder is read-only
  // (as root, which writes anywhere, a read-only file system of its own, when one can be mounted).
  // Other: a plain file stands where the folder is.
  WriteBlocker(engine::WriteFailure how, std::string folder) : how_(how), folder_(std::move(folder)) {
    namespace fs = std::filesystem;
    while (!folder_.empty() && folder_.back() == '/') folder_.pop_back();
    fs::create_directories(folder_);
    switch (how_) {
      case engine::WriteFailure::NoRoom: {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old_;
        small.rlim_cur = 64;
        active_ = ::setrlimit(RLIMIT_FSIZE, &small) == 0;
        break;
      }
      case engine::WriteFailure::NotAllowed:
        if (::geteuid() == 0) {
          mounted_ = ::mount("robokit-test", folder_.c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0;
          active_ = mounted_;
        } else {
          fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
          active_ = true;
        }
        break;
      default:
        fs::rename(folder_, folder_ + ".aside");
        { std::ofstream(folder_) << "in the way"; }
        active_ = true;
    }
  }
  ~WriteBlocker() { Lift(); }
  WriteBlocker(const WriteBlocker&) = delete;
  WriteBlocker& operator=(const WriteBlocker&) = delete;

  // False when this machine cannot make the failure (the test then skips that case).
  bool active() const { return active_; }

  void Lift() {
    namespace fs = std::filesystem;
    if (!active_) return;
    active_ = false;
    switch (how_) {
      case engine::WriteFailure::NoRoom:
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, previous_);
        break;
      case engine::WriteFailure::NotAllowed:
        if (mounted_) ::umount(folder_.c_str());
        else fs::permissions(folder_, fs::perms::owner_all);
        break;
      default:
        fs::remove(folder_);
        fs::rename(folder_ + ".aside", folder_);
    }
  }

private:
  engine::WriteFailure how_;
  std::string folder_;
  bool active_ = false, mounted_ = false;
  rlimit old_{};
  void (*previous_)(int) = SIG_DFL;
};

inline const char* WriteFailureName(engine::WriteFailure how) {
  switch (how) {
    case engine::WriteFailure::NoRoom: return "no room";
    case engine::WriteFailure::NotAllowed: return "not allowed";
    default: return "something else";
  }
}
inline constexpr engine::WriteFailure kWriteFailures[] = {engine::WriteFailure::NoRoom, engine::WriteFailure::NotAllowed,
                                                          engine::WriteFailure::Other};

// A pointer at the centre of `banner` reaches the banner first: nothing covers it there.
inline bool SaveBannerOnTop(const engine::GameObject& banner) {
  auto rect = VisibleScreenRect(banner);
  if (!rect) return false;
  engine::PointerEventData e;
  e.position = rect->center();
  std::vector<engine::RaycastResult> hits;
  engine::EventSystem::current().RaycastAll(e, hits);
  return !hits.empty() && hits.front().object() && (hits.front().object() == &banner || hits.front().object()->IsChildOf(&banner));
}

}  // namespace testsupport
