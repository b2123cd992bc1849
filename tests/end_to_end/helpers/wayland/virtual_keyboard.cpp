// A keyboard plugged in to a Wayland compositor, as the compositor's
// virtual keyboard: it carries the standard keymap (evdev, pc105, us),
// which Xwayland's X clients already have, so that its keys mean to them
// what they say. It types each line of its standard input, a key name
// with its modifiers before it ("Return", "ctrl+c"), and says "typed
// LINE" once the compositor has taken it; it stays plugged in until its
// input ends.
// Usage: virtual_keyboard   (WAYLAND_DISPLAY names the compositor)

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "virtual-keyboard-unstable-v1-client-protocol.h"

namespace {

struct Globals {
  wl_seat* seat = nullptr;
  zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t /*version*/) {
  auto& globals = *static_cast<Globals*>(data);
  if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals.seat)
    globals.seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0)
    globals.keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
        wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
}
void OnGlobalRemoved(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemoved};

// The keymap in a file of its own, as the protocol passes it.
bool SendKeymap(zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap) {
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  if (!text) return false;
  const std::size_t size = std::strlen(text) + 1;
  const int file = memfd_create("keymap", MFD_CLOEXEC);
  const bool written = file >= 0 && write(file, text, size) == static_cast<ssize_t>(size);
  std::free(text);
  if (written)
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, file, size);
  if (file >= 0) close(file);
  return written;
}

// The key of the keymap that gives SYMBOL at its first level, or 0.
xkb_keycode_t KeyOf(xkb_keymap* keymap, xkb_keysym_t symbol) {
  for (xkb_keycode_t key = xkb_keymap_min_keycode(keymap); key <= xkb_keymap_max_keycode(keymap);
       ++key) {
    const xkb_keysym_t* symbols = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, key, 0, 0, &symbols);
    for (int i = 0; i < count; ++i)
      if (symbols[i] == symbol) return key;
  }
  return 0;
}

class Typist {
 public:
  Typist(wl_display* display, zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap)
      : display_(display), keyboard_(keyboard), keymap_(keymap) {}

  // Presses the modifiers of LINE, then its key, and lets go of them in turn.
  bool Type(const std::string& line) {
    std::vector<xkb_keycode_t> modifiers;
    xkb_mod_mask_t mask = 0;
    std::string rest = line;
    for (std::size_t plus; (plus = rest.find('+')) != std::string::npos; rest.erase(0, plus + 1)) {
      const std::string name = rest.substr(0, plus);
      const char* symbol = name == "ctrl" ? "Control_L" : name == "shift" ? "Shift_L" : "Alt_L";
      const char* modifier = name == "ctrl"    ? XKB_MOD_NAME_CTRL
                             : name == "shift" ? XKB_MOD_NAME_SHIFT
                                               : XKB_MOD_NAME_ALT;
      const xkb_keycode_t key = KeyOf(keymap_, xkb_keysym_from_name(symbol, XKB_KEYSYM_NO_FLAGS));
      if (!key) return false;
      modifiers.push_back(key);
      mask |= 1U << xkb_keymap_mod_get_index(keymap_, modifier);
    }
    const xkb_keycode_t key =
        KeyOf(keymap_, xkb_keysym_from_name(rest.c_str(), XKB_KEYSYM_CASE_INSENSITIVE));
    if (!key) return false;
    for (xkb_keycode_t modifier : modifiers) Send(modifier, WL_KEYBOARD_KEY_STATE_PRESSED);
    if (mask) zwp_virtual_keyboard_v1_modifiers(keyboard_, mask, 0, 0, 0);
    Send(key, WL_KEYBOARD_KEY_STATE_PRESSED);
    Send(key, WL_KEYBOARD_KEY_STATE_RELEASED);
    for (xkb_keycode_t modifier : modifiers) Send(modifier, WL_KEYBOARD_KEY_STATE_RELEASED);
    if (mask) zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, 0, 0);
    return wl_display_roundtrip(display_) >= 0;
  }

 private:
  // The protocol numbers keys as evdev does: the X key number less 8.
  void Send(xkb_keycode_t key, wl_keyboard_key_state state) {
    zwp_virtual_keyboard_v1_key(keyboard_, time_++, key - 8, state);
  }

  wl_display* display_;
  zwp_virtual_keyboard_v1* keyboard_;
  xkb_keymap* keymap_;
  uint32_t time_ = 1;
};

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) {
    std::fprintf(stderr, "virtual_keyboard: no Wayland compositor\n");
    return 1;
  }
  Globals globals;
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistryListener, &globals);
  wl_display_roundtrip(display);
  if (!globals.seat || !globals.keyboards) {
    std::fprintf(stderr, "virtual_keyboard: the compositor offers no seat or virtual keyboard\n");
    return 1;
  }
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  const xkb_rule_names names{"evdev", "pc105", "us", "", ""};
  xkb_keymap* keymap =
      context ? xkb_keymap_new_from_names(context, &names, XKB_KEYMAP_COMPILE_NO_FLAGS) : nullptr;
  zwp_virtual_keyboard_v1* keyboard =
      zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);
  if (!keymap || !SendKeymap(keyboard, keymap) || wl_display_roundtrip(display) < 0) {
    std::fprintf(stderr, "virtual_keyboard: the keymap could not be sent\n");
    return 1;
  }
  // Each line is read as it comes: flushed at once.
  std::cout << "plugged in\n" << std::flush;
  Typist typist(display, keyboard, keymap);
  for (std::string line; std::getline(std::cin, line);) {
    if (!typist.Type(line)) {
      std::fprintf(stderr, "virtual_keyboard: could not type '%s'\n", line.c_str());
      return 1;
    }
    std::cout << "typed " << line << '\n' << std::flush;
  }
  zwp_virtual_keyboard_v1_destroy(keyboard);
  wl_display_roundtrip(display);
  xkb_keymap_unref(keymap);
  xkb_context_unref(context);
  wl_display_disconnect(display);
  return 0;
}
