#include "ui/fltk/accessibility/module/tree.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <memory>
#include <optional>
#include <vector>

#include "ui/fltk/accessibility/module/accessible_objects.h"

namespace ui::fltk {

namespace {

// A shown window and the objects of its widgets; the first is the
// window's own.
struct ShownWindow {
  std::vector<std::unique_ptr<AccessibleNode>> nodes;
  AccessibleNode& node() const { return *nodes.front(); }
};

AccessibleNode root;
std::vector<ShownWindow> windows;
AccessibleNode* focused = nullptr;
// The top-level window that has the keyboard, as the server said last.
::Window keyboard_window = None;

// A modal window is the box; every other is a frame.
AccessibleRole RoleOfWindow(const Fl_Window& window) {
  return window.modal() ? AccessibleRole::kAlert : AccessibleRole::kFrame;
}

std::optional<AccessibleRole> RoleOf(Fl_Widget& widget) {
  if (const Fl_Window* window = widget.as_window()) return RoleOfWindow(*window);
  if (dynamic_cast<const Fl_Button*>(&widget)) return AccessibleRole::kPushButton;
  // A box with words is a label; one with only a picture, such as the
  // stop sign, is decoration and left out.
  if (widget.label() && *widget.label()) return AccessibleRole::kLabel;
  return std::nullopt;
}

AccessibleNode& AddNode(ShownWindow& shown, Fl_Widget& widget, AccessibleRole role,
                        AccessibleNode& parent) {
  auto node = std::make_unique<AccessibleNode>();
  node->role = role;
  node->widget = &widget;
  node->parent = &parent;
  CreateAccessibleObject(*node);
  parent.children.push_back(node.get());
  shown.nodes.push_back(std::move(node));
  return *shown.nodes.back();
}

void EmitChildrenChanged(const char* change, std::size_t index, const AccessibleNode& child) {
  g_signal_emit_by_name(root.object, change, static_cast<guint>(index), child.object);
}

// Whether the windows' creation has been told to the bus: once a client
// listens. Until then the tree is built in silence, and a client that only
// reads it finds it whole.
bool creation_announced = false;

void AnnounceCreation(std::size_t index, const AccessibleNode& node) {
  EmitChildrenChanged("children-changed::add", index, node);
  g_signal_emit_by_name(node.object, "create");
}

void AddWindow(Fl_Window& window) {
  ShownWindow& shown = windows.emplace_back();
  AccessibleNode& node = AddNode(shown, window, RoleOfWindow(window), root);
  for (int i = 0; i < window.children(); ++i)
    if (const auto role = RoleOf(*window.child(i))) AddNode(shown, *window.child(i), *role, node);
  if (creation_announced) AnnounceCreation(windows.size() - 1, node);
}

void SetActive(AccessibleNode& node, bool active) {
  if (node.active == active) return;
  node.active = active;
  atk_object_notify_state_change(node.object, ATK_STATE_ACTIVE, active);
  g_signal_emit_by_name(node.object, active ? "activate" : "deactivate");
}

void RemoveWindow(std::size_t index) {
  ShownWindow& shown = windows[index];
  AccessibleNode& node = shown.node();
  SetActive(node, false);
  g_signal_emit_by_name(node.object, "destroy");
  std::erase(root.children, &node);
  EmitChildrenChanged("children-changed::remove", index, node);
  for (auto& each : shown.nodes) {
    if (each.get() == focused) focused = nullptr;
    DestroyAccessibleObject(*each);
  }
  windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(index));
}

bool Gone(const ShownWindow& shown) {
  Fl_Widget* widget = shown.node().widget;
  return !widget || !widget->as_window()->shown();
}

AccessibleNode* NodeOf(const Fl_Widget* widget) {
  if (!widget) return nullptr;
  for (const ShownWindow& shown : windows)
    for (const auto& node : shown.nodes)
      if (node->widget == widget) return node.get();
  return nullptr;
}

void SyncWindows() {
  for (std::size_t i = windows.size(); i-- > 0;)
    if (Gone(windows[i])) RemoveWindow(i);
  for (Fl_Window* window = Fl::first_window(); window; window = Fl::next_window(window))
    if (!NodeOf(window)) AddWindow(*window);
}

void SyncActive() {
  const Fl_Window* active = keyboard_window ? fl_find(keyboard_window) : nullptr;
  // Deactivations first, as a screen reader expects them.
  for (const ShownWindow& shown : windows)
    if (shown.node().widget != active) SetActive(shown.node(), false);
  for (const ShownWindow& shown : windows)
    if (shown.node().widget == active) SetActive(shown.node(), true);
}

void SyncFocus() {
  Fl_Widget* widget = Fl::focus();
  AccessibleNode* node = NodeOf(widget);
  if (node && (node->role != AccessibleRole::kPushButton || !node->parent->active)) node = nullptr;
  if (node == focused) return;
  if (focused) {
    focused->focused = false;
    atk_object_notify_state_change(focused->object, ATK_STATE_FOCUSED, FALSE);
  }
  focused = node;
  if (focused) {
    focused->focused = true;
    atk_object_notify_state_change(focused->object, ATK_STATE_FOCUSED, TRUE);
    // Older clients follow the focus tracker rather than the state.
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    atk_focus_tracker_notify(focused->object);
    G_GNUC_END_IGNORE_DEPRECATIONS
  }
}

// Before FLTK waits: what changed since the last turn of its loop becomes
// ATK's signals, which the bridge sends on the bus.
void Sync(void*) {
  SyncWindows();
  SyncActive();
  SyncFocus();
}

// Which top-level window has the keyboard, from the server's focus events.
int TrackKeyboard(void* native, void*) {
  const XEvent& event = *static_cast<const XEvent*>(native);
  if (event.type != FocusIn && event.type != FocusOut) return 0;
  const XFocusChangeEvent& change = event.xfocus;
  if (change.detail == NotifyPointer || change.detail == NotifyInferior) return 0;
  if (event.type == FocusIn)
    keyboard_window = change.window;
  else if (change.window == keyboard_window)
    keyboard_window = None;
  return 0;
}

// The bridge sends an event only to the listeners registered at the time:
// a screen reader that starts after the program, or whose registration
// the bridge learns of late, would never hear which window is active and
// what has the focus. Once a listener for them arrives, they are said
// again.
bool announce_pending = false;

gboolean AnnounceAgain(gpointer) {
  announce_pending = false;
  if (!creation_announced) {
    creation_announced = true;
    for (std::size_t i = 0; i < windows.size(); ++i) AnnounceCreation(i, windows[i].node());
  }
  for (const ShownWindow& shown : windows)
    if (shown.node().active) g_signal_emit_by_name(shown.node().object, "activate");
  if (focused) atk_object_notify_state_change(focused->object, ATK_STATE_FOCUSED, TRUE);
  return G_SOURCE_REMOVE;
}

// The bridge listens to the tree's signals only while some client listens
// to the bus. The first client hears the windows' creation, and every
// later one hears again what holds now.
void OnBridgeListening() { AnnounceAgainSoon(); }

}  // namespace

// From GLib's loop, once whatever is being dispatched now, the bridge's
// own handling of a new listener among it, is done.
void AnnounceAgainSoon() {
  if (announce_pending) return;
  announce_pending = true;
  g_idle_add(AnnounceAgain, nullptr);
}

void StartTree(const char* title) {
  root.application_name = title;
  CreateAccessibleObject(root);
  InstallAtkUtil(root, OnBridgeListening);
  int revert_to = 0;
  XGetInputFocus(fl_display, &keyboard_window, &revert_to);
  Fl::add_system_handler(TrackKeyboard, nullptr);
  // The tree is there from the start, for a client that only reads it.
  Fl::add_check(Sync);
  Sync(nullptr);
}

}  // namespace ui::fltk
