#pragma once
// The inspector: the object tree as JSON — names, active flags, tags, layers, world positions,
// component type names with their enabled flag, and the declared fields of every component
// (references by the name of their target, or null). Templates are listed apart.
#include <string>

namespace plat {

class Engine;

std::string DumpSceneJson(const Engine& engine, int indent = 1);
// Writes the dump to a file (atomically replaced); logs and returns false on failure.
bool WriteSceneDump(const Engine& engine, const std::string& path);

}  // namespace plat
