/*
 * Fills parameters into a terminfo string by two routes. A short parser tries first; when it meets
 * a form it doesn't know, its partial result is dropped and tiparm starts again from the untouched
 * capability. A null from tiparm becomes an empty string.
 */
#include "terminal/terminfo_parameters.h"

// terminfo's macros (lines, columns, bell, ...) stay in this file, after every other header.
#include <ncursesw/term.h>

namespace docwrap {

bool made_simply(const std::string& capability, int first, int second, std::string& out) {
  int values[2] = {first, second};
  const char* at = capability.c_str();  // ends in 00h, which no test below matches
  while (*at != '\0') {
    if (at[0] != '%') {
      out += *at++;
    } else if (at[1] == '%') {
      out += '%';
      at += 2;
    } else if (at[1] == 'i') {
      // Raises both values for the %p that follow: with 4 and 9, "%i%p1%d;%p2%d" gives "5;10".
      ++values[0];
      ++values[1];
      at += 2;
    } else if (at[1] == 'p' && (at[2] == '1' || at[2] == '2') && at[3] == '%' && at[4] == 'd') {
      out += std::to_string(values[at[2] - '1']);
      at += 5;
    } else {
      return false;
    }
  }
  return true;
}

std::string without_padding(const char* text) {
  std::string out;
  for (const char* at = text; *at != '\0'; ++at) {
    if (at[0] == '$' && at[1] == '<') {
      const char* end = at + 2;
      while (*end != '\0' && *end != '>') ++end;
      if (*end == '>') {
        // Stays on the '>', which the loop's own step then passes; a "$<" never closed is kept as
        // text.
        at = end;
        continue;
      }
    }
    out += *at;
  }
  return out;
}

std::string with_parameters(const std::string& capability, int first, int second) {
  if (capability.empty()) return capability;
  std::string made;
  if (made_simply(capability, first, second, made)) return made;
  const char* out = tiparm(capability.c_str(), first, second);
  return out != nullptr ? without_padding(out) : std::string();
}

}  // namespace docwrap
