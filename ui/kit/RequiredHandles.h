#pragma once
// kit::IRequiredHandles: a component that takes a typed view lists the handles it cannot work
// without, so that a screen test can check, after the screen's first frame, that every one resolves.
#include <string>
#include <vector>

namespace kit {

struct HandleStatus {
  std::string name;       // "<Component>.<view field>", for the failure message
  bool resolved = false;  // false for a handle never set or whose target is gone
};

class IRequiredHandles {
public:
  virtual ~IRequiredHandles() = default;
  // Appends one entry per required handle of the component's view, in the view's field order.
  virtual void ListRequiredHandles(std::vector<HandleStatus>& out) const = 0;
};

}  // namespace kit
