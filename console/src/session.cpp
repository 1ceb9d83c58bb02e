#include "session.hpp"

namespace console::detail {

void report_fatal_error(error_code, std::string_view, const char*) {}

}  // namespace console::detail
