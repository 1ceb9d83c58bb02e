/*
 * Finds a terminal's character set from the locale's name where that settles it, and otherwise
 * loads the locale from the system and asks for its codeset.
 */
#include "device/terminal/terminal_locale.hpp"

#include <langinfo.h>
#include <locale.h>

#include <string>

namespace console::detail {

terminal_charset charset_of_locale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const std::string name(character_locale(lc_all, lc_ctype, lang));
  if (const auto named = charset_named_by(name)) {
    return *named;
  }
  const locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t{});
  if (locale == locale_t{}) {
    return terminal_charset::ascii;
  }
  // Asked before freelocale, because the codeset's text belongs to the locale object.
  const auto charset = charset_of_codeset(nl_langinfo_l(CODESET, locale));
  freelocale(locale);
  return charset;
}

}  // namespace console::detail
