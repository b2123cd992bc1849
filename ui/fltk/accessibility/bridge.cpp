#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>
#include <atk-bridge.h>
#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/fltk/accessibility/accessible_objects.h"
#include "ui/fltk/accessibility/glib_in_fltk.h"

namespace ui::fltk {

namespace {

// ---- The tree, kept in step with FLTK's windows and focus ----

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

std::optional<AccessibleRole> RoleOf(Fl_Widget& widget) {
  if (const Fl_Window* window = widget.as_window()) {
    return window->modal() ? AccessibleRole::kAlert : AccessibleRole::kFrame;
  }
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
  AccessibleNode& node = AddNode(shown, window, *RoleOf(window), root);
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

// ---- Announcing again to a listener that came late ----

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

// From GLib's loop, once whatever is being dispatched now, the bridge's
// own handling of a new listener among it, is done.
void AnnounceAgainSoon() {
  if (announce_pending) return;
  announce_pending = true;
  g_idle_add(AnnounceAgain, nullptr);
}

// The bridge listens to the tree's signals only while some client listens
// to the bus. The first client hears the windows' creation, and every
// later one hears again what holds now.
void OnBridgeListening() { AnnounceAgainSoon(); }

// Whether a listener of `registered` (such as "Object:StateChanged:" or
// "window:activate") hears `event`: field by field, case and dashes
// aside, a missing or empty field hearing everything.
bool Hears(const char* registered, const char* event) {
  gchar** wanted = g_strsplit(registered, ":", 3);
  gchar** got = g_strsplit(event, ":", 3);
  bool hears = true;
  for (int i = 0; wanted[i] && *wanted[i] && hears; ++i) {
    const auto fold = [](const char* text) {
      std::string folded;
      for (const char* c = text; *c; ++c)
        if (*c != '-') folded += static_cast<char>(g_ascii_tolower(*c));
      return folded;
    };
    hears = got[i] && fold(wanted[i]) == fold(got[i]);
  }
  g_strfreev(wanted);
  g_strfreev(got);
  return hears;
}

// The registry tells every application of a new listener; this filter sees
// it just before the bridge's own, which it comes before on the bus.
DBusHandlerResult WatchForListeners(DBusConnection*, DBusMessage* message, void*) {
  const char* sender = nullptr;
  const char* event = nullptr;
  if (dbus_message_is_signal(message, "org.a11y.atspi.Registry", "EventListenerRegistered") &&
      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &sender, DBUS_TYPE_STRING, &event,
                            DBUS_TYPE_INVALID) &&
      (Hears(event, "window:activate") || Hears(event, "object:state-changed:focused")))
    AnnounceAgainSoon();
  return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

// ---- Starting the bridge ----

void StartBridge(const std::string& address, const char* title) {
  ::setenv("AT_SPI_BUS_ADDRESS", address.c_str(), 1);
  // The bridge takes the connection that libatspi keeps, so a filter added
  // to it now comes before the bridge's own.
  DBusConnection* bus = atspi_get_a11y_bus();
  if (!bus) return;
  // A bus that goes away ends the screen reader's view, not the program.
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  dbus_connection_add_filter(bus, WatchForListeners, nullptr, nullptr);
  root.application_name = title;
  CreateAccessibleObject(root);
  InstallAtkUtil(root, OnBridgeListening);
  int revert_to = 0;
  XGetInputFocus(fl_display, &keyboard_window, &revert_to);
  Fl::add_system_handler(TrackKeyboard, nullptr);
  // The tree is there from the start, for a client that only reads it.
  Fl::add_check(Sync);
  Sync(nullptr);
  atk_bridge_adaptor_init(nullptr, nullptr);
}

// The session bus's connection while it is asked for the accessibility
// bus's address.
DBusConnection* session = nullptr;
const char* application_title = nullptr;

gboolean CloseSession(gpointer) {
  dbus_connection_close(session);
  dbus_connection_unref(session);
  session = nullptr;
  return G_SOURCE_REMOVE;
}

void OnAddress(DBusPendingCall* call, void*) {
  DBusMessage* reply = dbus_pending_call_steal_reply(call);
  const char* address = nullptr;
  if (reply &&
      dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID) &&
      *address)
    StartBridge(address, application_title);
  if (reply) dbus_message_unref(reply);
  g_idle_add(CloseSession, nullptr);
}

void Send(DBusMessage* message, DBusPendingCallNotifyFunction on_reply) {
  DBusPendingCall* call = nullptr;
  if (dbus_connection_send_with_reply(session, message, &call, DBUS_TIMEOUT_USE_DEFAULT) && call) {
    if (on_reply) dbus_pending_call_set_notify(call, on_reply, nullptr, nullptr);
    dbus_pending_call_unref(call);
  }
  dbus_message_unref(message);
}

// Asks the session bus for the accessibility bus, which it starts when
// needed, and starts the bridge once it has answered. The connection is
// set up in GLib's loop, so nothing here waits on it.
void AskSessionBus(const std::string& address, const char* title) {
  application_title = title;
  session = dbus_connection_open_private(address.c_str(), nullptr);
  if (!session) return;
  dbus_connection_set_exit_on_disconnect(session, FALSE);
  RunGlibInsideFltk();
  atspi_dbus_connection_setup_with_g_main(session, nullptr);
  Send(
      dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"),
      nullptr);
  Send(dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
       OnAddress);
}

}  // namespace

}  // namespace ui::fltk

// The module's entry, which the program finds by name once it has found a
// bus: the accessibility bus's address when it is known, or else the
// session bus's, to ask it of.
extern "C" __attribute__((visibility("default"))) void keychanges_start_accessibility(
    const char* title, const char* accessibility_bus, const char* session_bus) {
  if (accessibility_bus) {
    ui::fltk::RunGlibInsideFltk();
    ui::fltk::StartBridge(accessibility_bus, title);
  } else if (session_bus) {
    ui::fltk::AskSessionBus(session_bus, title);
  }
}
