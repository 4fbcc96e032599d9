/*
 * Carries block programs into and out of the project library. On saving, Save wraps the program in
 * a record, whose WriteContent copies the program's own XML under the library's root; on reading,
 * ReadContent turns that root back into text for ScratchProjectXml::Read. Bytes from elsewhere
 * enter through Parse, which LoadShipped also uses. Name, version and path are held by both record
 * and program, so each route copies them across to keep the two in step.
 */
#include "blocks/editor/ScratchStoreSeam.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/Storage.h"
#include "projects/Project.h"
#include "projects/ProjectFileName.h"

using Zukiworks::Orrery::Project;

namespace {
// 1 << 20 is 1,048,576 bytes; a program of exactly that size still passes, because Parse refuses
// only what is larger.
constexpr std::size_t kMaxProgramBytes = 1u << 20;
}

const Zukiworks::Orrery::ProjectFormat& ScratchProjectRecord::Format() {
  static const Zukiworks::Orrery::ProjectFormat format{.folder = "Scratch/", .root = "ScratchProjectXml", .hasId = false,
                                                      .preview = {.afterExtension = true, .suffix = ".jpg"}};
  return format;
}

void ScratchProjectRecord::WriteContent(pugi::xml_node root) const {
  // The program's own writer decides the content; the library writes the root and its name.
  pugi::xml_document doc;
  const std::string text = program.Write();
  if (!doc.load_buffer(text.data(), text.size())) return;
  pugi::xml_node from = doc.document_element();
  for (pugi::xml_attribute a : from.attributes()) {
    const std::string n = a.name();
    // append_attribute does not look for an existing attribute of that name, so copying these two
    // could leave the root with duplicates.
    if (n != "name" && n != "version") root.append_attribute(a.name()) = a.value();
  }
  // append_copy copies whole subtrees, which is needed because doc and its nodes end with this
  // function.
  for (pugi::xml_node child : from.children()) root.append_copy(child);
}

bool ScratchProjectRecord::ReadContent(const pugi::xml_node& root) {
  std::ostringstream text;
  root.print(text, "", pugi::format_raw);
  auto read = ScratchProjectXml::Read(text.str());
  // Returns before program is assigned, so a failed read leaves the record's program as it was.
  if (!read) return false;
  program = std::move(*read);
  program.name = name;
  program.version = version;
  return true;
}

namespace scratchstore {

std::string Folder() { return Project::Folder<ScratchProjectRecord>(); }

std::string PathForName(std::string_view name) { return Project::Path<ScratchProjectRecord>(name); }

std::optional<ScratchProjectRecord> Save(const std::string& name, std::optional<std::string> path, ScratchProjectXml program) {
  ScratchProjectRecord record;
  record.program = std::move(program);
  auto written = Project::Save<ScratchProjectRecord>(name, std::move(path), std::move(record));
  if (written) {
    // The library may have picked the path itself, so the program takes all three from the written
    // record, not from the arguments.
    written->program.name = written->name;
    written->program.version = written->version;
    written->program.path = written->path;
  }
  return written;
}

std::vector<ScratchProjectRecord> Load() {
  auto records = Project::Load<ScratchProjectRecord>(Folder());
  // ReadContent sets the program's name and version but not its path, so the path is filled in
  // here.
  for (auto& r : records) r.program.path = r.path;
  return records;
}

std::optional<ScratchProjectXml> Parse(std::string_view bytes) {
  if (bytes.size() > kMaxProgramBytes) {
    engine::Log::Warning("Block program refused: " + std::to_string(bytes.size()) + " bytes is over the 1 MB limit");
    return std::nullopt;
  }
  return ScratchProjectXml::Read(bytes);  // refuses a document type and text that is no program
}

std::optional<ScratchProjectXml> LoadShipped(std::string_view name) {
  const std::string path = engine::Storage::ShippedFile("Scratch/" + Zukiworks::Orrery::SafeFileStem(name) + ".xml");
  auto text = engine::Storage::ReadText(path);
  // A missing file and a refused text both end as an empty program, and so share the one log line
  // below.
  std::optional<ScratchProjectXml> program = text ? Parse(*text) : std::nullopt;
  if (!program) engine::Log::Error("Exception: the workshop program " + path + " is missing or not a block program");
  return program;
}

}  // namespace scratchstore
