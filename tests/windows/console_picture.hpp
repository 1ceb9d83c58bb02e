// A picture of what a console shows: its cells read back, drawn by the suite's own SVG dump.
#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace suite_windows_test {

// The SVG document of 25 rows of 80 cells and the cursor (1-based), titled with the name.
std::string picture_of(const std::vector<std::vector<CHAR_INFO>>& cells, std::pair<int, int> cursor,
                       const std::string& name);

}  // namespace suite_windows_test
