/*
 * Joins the account layer to the parts of the app that report usage or need the signed-in user.
 * Project reports arrive at a sink that looks the recorder up afresh on each call, and the
 * firmware update's three hooks do the same, so none of them holds on to a recorder that may be
 * gone. The account services start first; the sink, the hooks and the workshops' view of the user
 * are installed after them.
 */
#include "app/AccountLinks.h"

#include "account/ProfileScreen.h"
#include "account/ZukiAnalytics.h"
#include "account/User.h"
#include "app/firmware/FirmwareSettings.h"
#include "projects/AnalyticsSink.h"
#include "app/workshops/WorkshopServices.h"

namespace hub {
namespace {

// Project reports (the state-machine editor's runs and exits among them) go to the recorder while
// it runs; without it they are skipped.
class RecorderSink : public Zukiworks::Orrery::AnalyticsSink {
public:
  void ProjectCreate(const engine::Guid& id) override {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->ProjectCreate(id);
  }
  void ProjectEnter(const engine::Guid& id) override {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->ProjectEnter(id);
  }
  void ProjectDelete(const engine::Guid& id) override {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->ProjectDelete(id);
  }
  // The recorder takes the name and records nothing, so a screen change adds no event to the
  // queue.
  void ScreenChanged(const std::string& name) override {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->ScreenChanged(name);
  }
  void ModulesInProject(const engine::Guid& id, const std::vector<std::uint8_t>& config) override {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->ModulesInProject(id, config);
  }
  void ProjectPlay(const engine::Guid& id) override {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->ProjectPlay(id);
  }
  void ProjectStop(const engine::Guid& id) override {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->ProjectStop(id);
  }
  void ProjectExit(const engine::Guid& id) override {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->ProjectExit(id);
  }
};

}  // namespace

void StartAccountLinks() {
  static RecorderSink sink;  // lives for the process, as the recorder does
  Zukiworks::User::StartAccountServices();
  Zukiworks::Orrery::AnalyticsSink::SetInstance(&sink);
  // The main block's update reports its begin, success and failure.
  auto& updates = firmware::FirmwareSettings::Current().analytics;
  updates.updateBegin = [] {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->SystemFirmwareUpdateBegin();
  };
  updates.updateCompleted = [] {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->SystemFirmwareUpdateCompleted();
  };
  updates.updateFailed = [] {
    if (auto* r = Zukiworks::User::ZukiAnalytics::Instance()) r->SystemFirmwareUpdateFailed();
  };
  // Members-only builds follow the signed-in user.
  workshops::WorkshopUser::Install({.token = [] { return Zukiworks::User::User::Instance().token; },
                                    .showProfile = [] { Zukiworks::User::OpenProfile(); }});
  // Static, because a subscription ends with its object and a local one would be gone when this
  // function returns. The raised event carries no user: listeners learn only that something
  // changed and read the token again through the getter installed above.
  static engine::Subscription userChanged =
      Zukiworks::User::User::Instance().userChanged.Subscribe([] { workshops::WorkshopUser::userChanged.Raise(); });
}

}  // namespace hub
