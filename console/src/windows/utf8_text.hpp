// Text between the suite's UTF-8 and the system's UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace console::detail {

std::wstring wide_from_utf8(std::string_view text);
std::string utf8_from_wide(std::wstring_view text);

}  // namespace console::detail
