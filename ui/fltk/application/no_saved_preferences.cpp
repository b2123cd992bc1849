// This program keeps no state, but FLTK's option lookup reads its
// preference files and writes them back, creating ~/.fltk/fltk.org and,
// as root, /etc/fltk/fltk.org on the way. FLTK 1.3 has no switch for that.
//
// So the link routes FLTK's own file helpers here (ld's --wrap, set in
// ui/CMakeLists.txt): reading goes on as before, and nothing is created,
// written or changed. This does not depend on the user's home folder or
// privileges, and FLTK's other uses of these helpers in this program only
// read.

#include <FL/fl_utf8.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

bool OnlyReads(const char* mode) { return std::strpbrk(mode, "wa+") == nullptr; }

}  // namespace

// The names are the linker's: --wrap=NAME sends calls of NAME to
// __wrap_NAME, and __real_NAME reaches the original.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {

FILE* __real_fl_fopen(const char* name, const char* mode);

FILE* __wrap_fl_fopen(const char* name, const char* mode) {
  if (OnlyReads(mode)) return __real_fl_fopen(name, mode);
  errno = EROFS;
  return nullptr;
}

// Reports the path as not made; FLTK then writes nothing there.
char __wrap_fl_make_path(const char* /*path*/) { return 0; }

void __wrap_fl_make_path_for_file(const char* /*path*/) {}

int __wrap_fl_chmod(const char* /*name*/, int /*mode*/) {
  errno = EROFS;
  return -1;
}

}  // extern "C"
// NOLINTEND(bugprone-reserved-identifier)
