// The lower case of a character by FLTK's own table of Unicode cases,
// which does not depend on the locale the program was started in.

#include <FL/fl_utf8.h>

#include "ui/title_and_failure_text.h"

char32_t LowerCaseCharacter(char32_t character) {
  return static_cast<char32_t>(fl_tolower(static_cast<unsigned int>(character)));
}
