#include "ui/fltk/x11/window_properties.h"

#include <FL/x.H>
#include <X11/Xatom.h>

#include <memory>

#include "ui/fltk/x11/x_errors.h"

namespace ui::fltk {

namespace {

struct XFreeDeleter {
  void operator()(unsigned char* data) const { XFree(data); }
};

// What a property holds, as Xlib gives it: a byte an item in format 8, a
// long in format 32.
struct PropertyValue {
  std::unique_ptr<unsigned char, XFreeDeleter> data;
  unsigned long items = 0;
};

// The property, when it has TYPE and FORMAT and at most MOST_ITEMS items.
std::optional<PropertyValue> ReadProperty(Window window, Atom property, Atom type, int format,
                                          long most_items) {
  const long most_words = format == 32 ? most_items : (most_items + 3) / 4;
  Atom actual_type = None;
  int actual_format = 0;
  unsigned long items = 0, left_over = 0;
  unsigned char* data = nullptr;
  int status;
  {
    ExpectErrors window_may_be_gone;
    status = XGetWindowProperty(fl_display, window, property, 0, most_words, False, type,
                                &actual_type, &actual_format, &items, &left_over, &data);
  }
  PropertyValue value{std::unique_ptr<unsigned char, XFreeDeleter>(data), items};
  if (status != Success || !data || actual_type != type || actual_format != format ||
      left_over != 0 || items > static_cast<unsigned long>(most_items))
    return std::nullopt;
  return value;
}

}  // namespace

std::optional<std::string> ReadTextProperty(Window window, Atom property, long most_bytes) {
  auto value = ReadProperty(window, property, XA_STRING, 8, most_bytes);
  if (!value || value->items == 0) return std::nullopt;
  return std::string(reinterpret_cast<const char*>(value->data.get()), value->items);
}

}  // namespace ui::fltk
