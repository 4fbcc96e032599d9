#pragma once
// Material: the look of one submesh, as colours set by property name. "_Color" (white unless
// set) multiplies the surface, alpha included; "_EmissionColor" (black unless set) is added as
// light of its own. Other names are kept for the code that sets them.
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
  void SetColor(const std::string& property, Color color) { colors_[property] = color; }
  bool HasProperty(const std::string& property) const { return colors_.count(property) != 0; }

  Color color() const { return GetColor("_Color"); }
  void SetColor(Color color) { SetColor("_Color", color); }

private:
  std::string name_;
  std::map<std::string, Color> colors_;
};

// Renderers share materials by pointer, as model files do; change one and every user shows it.
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
