#pragma once
// ProjectController<T>: the project grid for record type T (T : ProjectRecord<T>).
#include "projects/Project.h"
#include "projects/ProjectGrid.h"

namespace Zukiworks::Orrery {

template <class T>
class ProjectController : public ProjectGrid {
public:
  explicit ProjectController(ProjectGridDef def) : ProjectGrid(std::move(def), T::Format()) {}

protected:
  std::vector<std::unique_ptr<ProjectXml>> LoadRecords() const override {
    std::vector<std::unique_ptr<ProjectXml>> out;
    for (T& record : Project::Load<T>(Project::Folder<T>())) out.push_back(std::make_unique<T>(std::move(record)));
    return out;
  }
  void HandOver(handover::ProjectSlot& slot, const ProjectXml* xml) const override {
    if (const T* record = dynamic_cast<const T*>(xml)) slot.Set(*record);
    else slot.Clear();  // a new project (or, by mistake, another editor's record: opened as new)
  }
};

}  // namespace Zukiworks::Orrery
