// The workshop list: parsed, then every kept part checked for what the gallery relies on (a slot
// within its kind, finite and bounded numbers) and its model made.
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "FuzzSupport.h"
#include "app/workshops/WorkshopList.h"
#include "app/workshops/WorkshopModel.h"
#include "link/Module.h"

namespace {

bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (fuzzsupport::Quiet(), true);
  (void)quiet;
  const auto list = workshops::ParseWorkshopList(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  for (const auto& build : list.builds) {
    if (build.id.empty() || !(build.nativeScale > 0)) std::abort();
    for (const auto& part : build.parts) {
      if (part.type != ModuleType::None && !Module::ValidIndex(part.type, part.index)) std::abort();
      if (part.type3 != ModuleType::None && !Module::ValidIndex(part.type3, part.index3)) std::abort();
      if (!Finite(part.size) || !Finite(part.offset) || !Finite(part.assembly) || !Finite(part.rotation)) std::abort();
      if (part.size.x <= 0 || part.size.y <= 0 || part.size.z <= 0) std::abort();
      engine::MeshRenderer renderer;
      workshops::MakePartModel(renderer, part);
      if (!renderer.mesh || renderer.materials.empty()) std::abort();
    }
  }
  return 0;
}
