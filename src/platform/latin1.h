// The game's strings are Latin-1, one byte per character; SDL speaks UTF-8. The
// two conversions at that boundary.
#pragma once
#include <string>
#include <vector>

namespace platform::detail {

std::string Latin1ToUtf8(const std::string& latin1);
// The code points of a UTF-8 text; a malformed sequence gives 0xFFFD (no Latin-1
// character), so whoever keeps only Latin-1 drops it.
std::vector<unsigned> Utf8CodePoints(const char* utf8);

}  // namespace platform::detail
