#pragma once
// UTF-8 checks for text that is written to JSON files (stored settings).
#include <string>
#include <string_view>

namespace plat {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view text);
// The text with every ill-formed sequence replaced by U+FFFD.
std::string ReplaceInvalidUtf8(std::string_view text);

}  // namespace plat
