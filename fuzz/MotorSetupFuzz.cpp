// The saved motor setup: every "motorsetup" element is read and applied to a setup; that setup
// written and read again must give the same setup.
#include <pugixml.hpp>

#include <cstdlib>

#include "FuzzSupport.h"
#include "link/MotorSetupXml.h"

namespace {

void Load(const pugi::xml_node& node) {
  MotorSetup setup;
  MotorSetupXml::Read(node).ApplyTo(setup);
  pugi::xml_document doc;
  pugi::xml_node saved = doc.append_child("motorsetup");
  MotorSetupXml::FromSetup(setup).Write(saved);
  MotorSetup again;
  MotorSetupXml::Read(saved).ApplyTo(again);
  if (!(again == setup)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  pugi::xml_document doc;
  if (!doc.load_buffer(data, size)) return 0;
  for (const pugi::xpath_node& found : doc.select_nodes("//motorsetup")) Load(found.node());
  return 0;
}
