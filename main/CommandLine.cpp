/*
 * Handles both ends of reading the command line: the request for help before any option is taken,
 * and the complaint about whatever is left afterwards. The help text is printed for the user and
 * also searched as the list of known options, so its wording affects which error UnknownOption
 * gives.
 */
#include "main/CommandLine.h"

#include <algorithm>
#include <sstream>

#include "sim/SimOptions.h"

bool AsksForHelp(const std::vector<std::string>& args) {
  // Compares whole arguments at any position, so even "--data -h" asks for help instead of naming
  // a folder.
  return std::any_of(args.begin(), args.end(), [](const std::string& a) { return a == "--help" || a == "-h"; });
}

std::string HelpText() {
  return "usage: robokit [OPTION...]\n"
         "The robot kit's app, on the simulated robot unless --robot names another.\n"
         "\n"
         "  --help, -h                   this text\n"
         "  --data DIR                   the data folder (default $XDG_DATA_HOME/robokit or ~/.local/share/robokit)\n"
         "  --headless                   no window (also when there is no display)\n"
         "  --seconds N                  how long a headless run lasts (default 3)\n"
         "  --screen tablet|phone|WxH    the device's screen in pixels (tablet 1920x1200, phone 2340x1080)\n"
         "  --dpi N                      its density (tablet 320, phone 400), which picks the layout style\n"
         "  --window-scale S             window pixels per device pixel (default: fit the desktop)\n"
         "  --tilt gyro|accel|none       the motion sensors the desktop's tilt keys stand in for\n"
         "  --screenshot FILE            a .png or .jpg of the screen, written at --screenshot-frame\n"
         "  --screenshot-frame N         the frame of the screenshot (default 1)\n"
         "  --factory                    the factory test and service windows instead of the child's screens\n"
         "  --robot sim|tcp:HOST:PORT[,name=NAME]\n"
         "                               the simulated robot in this process (default), or a robot program\n"
         "                               on a TCP port, listed as TCP or NAME (1 to 16 characters)\n"
         "  --wifi-listen HOST:PORT      the app's Wi-Fi datagram host (default 0.0.0.0:32123; port 0: a free one)\n"
         "  --wifi-robot HOST:PORT       a Wi-Fi robot listed before it announces itself\n"
         "  --sim-wifi HOST:PORT|off     where the simulated robot's Wi-Fi side listens (default 127.0.0.1:0)\n"
         "The simulated robot in this process:\n" +
         sim::OptionsHelp() +
         "\n"
         "Environment:\n"
         "  ROBOKIT_LOG=debug            log the robot's commands and other details too\n"
         "  ROBOKIT_ASSETS=DIR           the shipped files (default: assets/ beside the program)\n"
         "  ROBOKIT_ACCOUNT_URL          the account and analytics service's origin\n"
         "  ROBOKIT_SHARE_URL            the sharing server's origin\n"
         "  ROBOKIT_MAILING_LIST_URL, ROBOKIT_MAILING_LIST_AUDIENCE, ROBOKIT_MAILING_LIST_KEY\n"
         "                               the competition's mailing list\n"
         "  ROBOKIT_ROBOT_AP_HOST, ROBOKIT_ROBOT_AP_PORT\n"
         "                               the robot's own access point (default 192.168.4.1 and 8032)\n"
         "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
         "                               the language until one is chosen in the app (German for de, else English)\n";
}

std::optional<std::string> UnknownOption(const std::vector<std::string>& rest) {
  if (rest.empty()) return std::nullopt;
  const std::string& first = rest.front();
  // A prefix test, since the search may match only at position 0. Words such as "foo" and
  // single-dash arguments such as "-x" end here.
  if (first.rfind("--", 0) != 0) return "unexpected argument " + first;
  // An option of the help that is still here was given without its value (or with one it reads
  // as the next option).
  std::istringstream help(HelpText());
  for (std::string word; help >> word;) {
    // Turns the "--help," of the help line into "--help" before comparing.
    if (!word.empty() && word.back() == ',') word.pop_back();
    // A lone "--seconds" is left over by main and found in the help, so it is said to need a
    // value. "--seconds=5" matches no word and becomes an unknown option.
    if (word == first) return "option " + first + " needs a value";
  }
  return "unknown option " + first;
}
