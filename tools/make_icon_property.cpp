// A tool of the build: decodes the program icon's PNGs and writes a C++
// source that holds them as a window's _NET_WM_ICON property carries them,
// so that the program decodes nothing as it starts. For each size: its
// width and height, then each pixel as 0xAARRGGBB, not premultiplied, row
// by row from the top.
// Usage: make_icon_property OUTPUT PNG...

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

bool AppendIcon(const char* path, std::vector<std::uint32_t>& property) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_ARGB;
  std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return false;
  property.push_back(image.width);
  property.push_back(image.height);
  for (std::size_t i = 0; i + 3 < pixels.size(); i += 4)
    property.push_back(std::uint32_t{pixels[i]} << 24 | std::uint32_t{pixels[i + 1]} << 16 |
                       std::uint32_t{pixels[i + 2]} << 8 | std::uint32_t{pixels[i + 3]});
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  std::vector<std::uint32_t> property;
  for (int i = 2; i < argc; ++i) {
    if (!AppendIcon(argv[i], property)) {
      std::fprintf(stderr, "make_icon_property: cannot decode %s\n", argv[i]);
      return 1;
    }
  }
  std::ofstream out(argv[1]);
  out << "// Made at build time by make_icon_property from data/icons/hicolor; do not edit.\n"
         "#include \"ui/fltk/x11/program_icon.h\"\n\n"
         "namespace ui::fltk {\n\n"
         "const std::uint32_t kProgramIconProperty[] = {\n";
  char word[16];
  for (std::size_t i = 0; i < property.size(); ++i) {
    std::snprintf(word, sizeof word, "0x%08x,", static_cast<unsigned>(property[i]));
    out << (i % 8 == 0 ? "    " : " ") << word << (i % 8 == 7 ? "\n" : "");
  }
  out << "\n};\nconst std::size_t kProgramIconPropertyLength = " << property.size()
      << ";\n\n}  // namespace ui::fltk\n";
  return out.good() ? 0 : 1;
}
