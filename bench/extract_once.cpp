/*
 * Runs the extraction once without a window; a failed file operation gives status 1.
 */
#include <cstdio>

#include "extraction/key_change_extraction.h"
#include "textfile/in_out_error.h"

int main() {
  try {
    ExtractKeyChanges();
    return 0;
  } catch (const EInOutError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
