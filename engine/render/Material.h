#pragma once
// Material: the look of one submesh, as colours set by property name. "_Color" (white unless
// set) multiplies the surface, alpha included; "_EmissionColor" (black unless set) is added as
// light of its own. Other names are kept for the code that sets them.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Vector.h"

namespace engine {

class Material {
public:
  explicit Material(std::string name = {}, Color color = Color::White()) : name_(std::move(name)) { SetColor("_Color", color); }

  const std::string& name() const { return name_; }
  // The colour of a property; white for an unset "_Color", clear black for other unset names.
  Color GetColor(const std::string& property) const;
  // Setting the colour a property already has changes nothing (an effect may set it every frame).
  void SetColor(const std::string& property, Color color);
  bool HasProperty(const std::string& property) const { return colors_.count(property) != 0; }

  Color color() const { return GetColor("_Color"); }
  void SetColor(Color color) { SetColor("_Color", color); }

  // Changes with every colour set to a new value, and no two materials share one: a drawing made
  // from a material and its version is still right while both are the same.
  std::uint64_t version() const { return version_; }

private:
  static inline std::atomic<std::uint64_t> versions_{0};
  std::string name_;
  std::map<std::string, Color> colors_;
  std::uint64_t version_ = 0;
};

// Renderers share materials by pointer, as model files do; change one and every user shows it.
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
