#pragma once
// Device: what the app asks of the machine it runs on: the system language, the device model and
// operating system, the app's product name and version, opening web addresses and mail drafts,
// and the clipboard. The values are read once from the system and can be set (tests, the command
// line). Actions go through a backend: SDL's in the app (engine/sdl), a headless one otherwise,
// which logs what it would do and keeps the clipboard in memory.
#include <memory>
#include <optional>
#include <string>

namespace engine {

enum class SystemLanguage { Unknown, English, German, Russian, French, Spanish, Italian, Dutch, Polish, Turkish, Chinese, Japanese };

// The machine's side of the actions; the screen's keep-awake and full-screen switches too.
class DeviceBackend {
public:
  virtual ~DeviceBackend() = default;
  virtual bool OpenURL(const std::string& url) = 0;
  virtual bool SetClipboard(const std::string& text) = 0;
  virtual std::optional<std::string> Clipboard() = 0;
  virtual void SetKeepAwake(bool awake) = 0;
  virtual void SetFullScreen(bool on) = 0;
};

// Logs each action; keeps the clipboard for the process.
class HeadlessDeviceBackend : public DeviceBackend {
public:
  bool OpenURL(const std::string& url) override;
  bool SetClipboard(const std::string& text) override;
  std::optional<std::string> Clipboard() override { return clipboard_; }
  void SetKeepAwake(bool awake) override;
  void SetFullScreen(bool on) override;

private:
  std::string clipboard_;
};

class Device {
public:
  // From the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG); Unknown for "C" or an unlisted language.
  static SystemLanguage systemLanguage();
  // The ISO 639-1 code of the locale ("de"), empty when unknown.
  static std::string systemLanguageCode();
  // Maker and model ("LENOVO 20QD"), from the firmware tables; "PC" when they are unreadable.
  static std::string deviceModel();
  // Name and version ("Debian GNU/Linux 12 (bookworm), Linux 6.1.0").
  static std::string operatingSystem();
  static std::string productName();
  static std::string version();

  // Set by the app at start (and tests).
  static void SetProduct(std::string name, std::string version);
  static void SetSystemLanguageCode(std::string code);
  static void SetDeviceModel(std::string model);
  static void SetOperatingSystem(std::string name);

  // Hands an address to the system. Only http, https and mailto addresses are opened: links come
  // from content, and any other scheme could start a program. The app does not learn the outcome.
  static void OpenURL(const std::string& url);
  // Opens "mailto:" + mailbox + "?subject=" + subject + "&body=" + body, both percent-encoded
  // with spaces as "%20".
  static void OpenMailDraft(const std::string& mailbox, const std::string& subject, const std::string& body);

  static void SetClipboard(const std::string& text);
  static std::string Clipboard();

  // The backend in use (headless until the app sets SDL's); null restores a headless one.
  static DeviceBackend& Backend();
  static void SetBackend(std::unique_ptr<DeviceBackend> backend);
};

}  // namespace engine
