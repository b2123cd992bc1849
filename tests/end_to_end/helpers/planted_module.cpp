// A module named as the accessibility module, planted in the folder a user
// works in: once loaded, it leaves the file planted-module-ran there.

#include <cstdio>

__attribute__((constructor)) static void MarkLoaded() {
  if (std::FILE* mark = std::fopen("planted-module-ran", "w")) std::fclose(mark);
}
