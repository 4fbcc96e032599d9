#pragma once
// ProjectCode: the store of the saved state programs in "/Projects/Code/" of the data folder, and
// the reader of the built-in ones in "Code/" of the shipped files. Built on the project library:
// file names come from the name through its sanitizer, every write replaces its file atomically.
// Main thread.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "projects/Project.h"
#include "handover/Handover.h"
#include "statemachine/editor/ProjectCodeXml.h"

class MotorSetup;
class State;
class StateContainer;
class Transition;

class ProjectCode {
public:
  static constexpr std::string_view Folder = "/Projects/Code/";
  static constexpr std::string_view BuiltInFolder = "Code/";


  // A free path for a new program called `name` (Car.xml, Car0.xml, ...); creates the folder.
  static std::string PathForName(std::string_view name);
  // Writes `content` (states, arrows, start, motor setup) as program `name` at `path`, or at a free
  // path when none is given, with `id`. The record written, or nothing when the write failed (the
  // old file is then intact and the failure logged).
  static std::optional<ProjectCodeXml> Save(const std::string& name, std::optional<std::string> path,
                                            const ProjectCodeXml& content);
  // Every saved program, newest first; files that are not readable programs are skipped.
  static std::vector<ProjectCodeXml> Load();
  // Renames the program and writes it again at its path; false (name unchanged) on failure.
  static bool Rename(ProjectCodeXml& xml, const std::string& name);

  // A program from the text of its file; nothing for a file that is not one or that declares a
  // document type (files never have one; refusing it keeps entity tricks out of the reader).
  static std::optional<ProjectCodeXml> Read(std::string_view text);
  // Reads a program file, with `path` set; nothing when it cannot be read.
  static std::optional<ProjectCodeXml> ReadFile(const std::string& path);
  // The shipped program called `name` ("Code/<name>.xml"); nothing, logged, when it is missing.
  static std::optional<ProjectCodeXml> LoadBuiltIn(std::string_view name);
  // The program on the screen as a record: the active states of `workspace` in child order, every
  // arrow whose two ends are saved, the start at `startTile` (a loop member keeps its own id) and
  // the six motor slots of `setup`. Written by ProjectCodeBuild.cpp.
  static ProjectCodeXml BuildProgram(const StateContainer& workspace, const State* startTile, const MotorSetup& setup);
  static StateXml BuildStateXml(const State& state);
  static TransitionXml BuildTransitionXml(const Transition& transition);

  // The preview picture's path for a program file ("<file>.xml.png").
  static std::string PreviewPath(const std::string& path);
};
