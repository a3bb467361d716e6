#pragma once
// Shared by the fuzz targets: a quiet log and a private scratch folder per process.
#include <string>

namespace fuzz {

// Lowers the console log to nothing (the parsers log every bad input) once per process.
void QuietLog();
// A fresh folder (in memory where possible), removed when the process ends.
const std::string& ScratchFolder();

}  // namespace fuzz
