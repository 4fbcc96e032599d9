// The robot access point's address and port as deployment settings read from the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "app/firmware/FirmwareSettings.h"
#include "engine/core/Log.h"

namespace {

// One row of the table: a null and an empty string are separate cases, yet both must yield the
// default without a warning.
struct EnvironmentCase {
  const char* host;  // null: unset
  const char* port;
  std::string expectedHost;
  int expectedPort;
  bool warned;
};

// A null must remove the variable, or the value set by the previous row would still be read.
void SetOrUnset(const char* name, const char* value) {
  if (value) setenv(name, value, 1);
  else unsetenv(name);
}

}  // namespace

TEST(FirmwareSettings, TheAccessPointComesFromTheEnvironmentWhenUsable) {
  // Unusable values fall back to the default with a warning: 65536 is one past the highest port,
  // and "80x" must not pass as 80.
  const EnvironmentCase cases[] = {
      {nullptr, nullptr, "192.168.4.1", 8032, false},
      {"127.0.0.1", "18032", "127.0.0.1", 18032, false},
      {"::1", nullptr, "::1", 8032, false},
      {"", "", "192.168.4.1", 8032, false},
      {"robot.local", nullptr, "192.168.4.1", 8032, true},      // no names: nothing to look up
      {"127.0.0.1/evil", nullptr, "192.168.4.1", 8032, true},   // no paths
      {nullptr, "0", "192.168.4.1", 8032, true},
      {nullptr, "65536", "192.168.4.1", 8032, true},
      {nullptr, "80x", "192.168.4.1", 8032, true},
  };
  for (const EnvironmentCase& c : cases) {
    SCOPED_TRACE(std::string(c.host ? c.host : "(unset)") + " " + (c.port ? c.port : "(unset)"));
    SetOrUnset("ROBOKIT_ROBOT_AP_HOST", c.host);
    SetOrUnset("ROBOKIT_ROBOT_AP_PORT", c.port);
    // Made before the read so that it catches the warning, and anew for each row.
    engine::LogCapture log;
    const firmware::AccessPointSettings s = firmware::AccessPointFromEnvironment();
    EXPECT_EQ(s.host, c.expectedHost);
    EXPECT_EQ(s.port, c.expectedPort);
    EXPECT_EQ(log.ContainsPrefix("ROBOKIT_ROBOT_AP_"), c.warned);
  }
  // The environment belongs to the whole process, so the last row's "80x" would reach later tests.
  unsetenv("ROBOKIT_ROBOT_AP_HOST");
  unsetenv("ROBOKIT_ROBOT_AP_PORT");
  EXPECT_EQ(firmware::EndpointUrl("127.0.0.1", 8032), "http://127.0.0.1:8032");
  // An IPv6 address needs brackets, or its colons would run into the port's.
  EXPECT_EQ(firmware::EndpointUrl("::1", 18032), "http://[::1]:18032");
}
