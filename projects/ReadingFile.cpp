/*
 * Keeps a per-thread chain of the project files being read, linked through outer_, so that static
 * calls deep inside a reader can name the innermost file or leave it a refusal reason.
 */
#include "projects/ReadingFile.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"

namespace Zukiworks::Orrery {
namespace {
thread_local ReadingFile* current = nullptr;
}  // namespace

ReadingFile::ReadingFile(std::string path) : path_(std::move(path)), outer_(current) { current = this; }

// Hands the thread back to the outer file, which works only when objects end in the reverse order
// of their start, as scoped locals do.
ReadingFile::~ReadingFile() { current = outer_; }

std::string ReadingFile::Where() { return current ? " " + engine::EscapeForLog(current->path_) : std::string(); }

void ReadingFile::Warn(const std::string& what, const std::string& message) { engine::Log::Warning(what + Where() + ": " + message); }

void ReadingFile::Refuse(const std::string& what, const std::string& reason) {
  if (current) {
    if (current->reason_.empty()) current->reason_ = reason;  // the first reason is the cause
    return;
  }
  engine::Log::Warning(what + ": " + reason);
}

}  // namespace Zukiworks::Orrery
