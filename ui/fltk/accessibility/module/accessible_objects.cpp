#include "ui/fltk/accessibility/module/accessible_objects.h"

#include <FL/Enumerations.H>
#include <FL/Fl.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>
#include <FL/x.H>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/fltk/accessibility/module/text_spans.h"

// GObject's type macros define names of their own form, and cast in C's
// way: the checks of both are off for them.
// NOLINTBEGIN(readability-identifier-naming, cppcoreguidelines-pro-type-cstyle-cast)

namespace ui::fltk {
namespace {

// An accessible object: an AtkObject that answers from its node.
struct KcAccessible {
  AtkObject parent_instance;
  AccessibleNode* node;
};
struct KcAccessibleClass {
  AtkObjectClass parent_class;
};

AccessibleNode* NodeOf(gpointer object) { return reinterpret_cast<KcAccessible*>(object)->node; }

// The node's widget, while the node and its widget both live.
Fl_Widget* WidgetOf(gpointer object) {
  const AccessibleNode* node = NodeOf(object);
  return node ? node->widget : nullptr;
}

const gchar* GetName(AtkObject* object) {
  const AccessibleNode* node = NodeOf(object);
  if (!node) return nullptr;
  if (node->role == AccessibleRole::kApplication) return node->application_name;
  return node->widget ? node->widget->label() : nullptr;
}

gint GetChildCount(AtkObject* object) {
  const AccessibleNode* node = NodeOf(object);
  return node ? static_cast<gint>(node->children.size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index) {
  const AccessibleNode* node = NodeOf(object);
  if (!node || index < 0 || static_cast<std::size_t>(index) >= node->children.size())
    return nullptr;
  return ATK_OBJECT(g_object_ref(node->children[static_cast<std::size_t>(index)]->object));
}

gint GetIndexInParent(AtkObject* object) {
  const AccessibleNode* node = NodeOf(object);
  if (!node || !node->parent) return -1;
  const auto& siblings = node->parent->children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i] == node) return static_cast<gint>(i);
  return -1;
}

void AddWidgetStates(AtkStateSet* states, const AccessibleNode& node) {
  Fl_Widget& widget = *node.widget;
  if (widget.active_r()) {
    atk_state_set_add_state(states, ATK_STATE_ENABLED);
    atk_state_set_add_state(states, ATK_STATE_SENSITIVE);
  }
  if (widget.visible()) atk_state_set_add_state(states, ATK_STATE_VISIBLE);
  Fl_Window* window = widget.as_window() ? widget.as_window() : widget.window();
  if (widget.visible_r() && window && window->shown())
    atk_state_set_add_state(states, ATK_STATE_SHOWING);
  switch (node.role) {
    case AccessibleRole::kAlert:
      atk_state_set_add_state(states, ATK_STATE_MODAL);
      [[fallthrough]];
    case AccessibleRole::kFrame:
      if (node.active) atk_state_set_add_state(states, ATK_STATE_ACTIVE);
      break;
    case AccessibleRole::kPushButton:
      atk_state_set_add_state(states, ATK_STATE_FOCUSABLE);
      if (node.focused) atk_state_set_add_state(states, ATK_STATE_FOCUSED);
      break;
    case AccessibleRole::kLabel:
      atk_state_set_add_state(states, ATK_STATE_SINGLE_LINE);
      break;
    case AccessibleRole::kApplication:
      break;
  }
}

AtkStateSet* RefStateSet(AtkObject* object) {
  AtkStateSet* states = atk_state_set_new();
  const AccessibleNode* node = NodeOf(object);
  if (!node || (node->role != AccessibleRole::kApplication && !node->widget))
    atk_state_set_add_state(states, ATK_STATE_DEFUNCT);
  else if (node->widget)
    AddWidgetStates(states, *node);
  return states;
}

// Where the window's inside stands on the screen, from the server: a
// window manager's frame may stand between it and the root.
void ScreenOrigin(Fl_Window& window, int& x, int& y) {
  Window child = None;
  x = window.x();
  y = window.y();
  if (window.shown())
    XTranslateCoordinates(fl_display, fl_xid(&window), RootWindow(fl_display, fl_screen), 0, 0, &x,
                          &y, &child);
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height,
                AtkCoordType coordinates) {
  *x = *y = *width = *height = 0;
  Fl_Widget* widget = WidgetOf(component);
  if (!widget) return;
  Fl_Window* top = widget->top_window();
  // FLTK places a window's widgets relative to the window itself.
  const bool is_window = widget->as_window() != nullptr;
  int left = is_window ? 0 : widget->x(), top_edge = is_window ? 0 : widget->y();
  if (coordinates == ATK_XY_SCREEN || (coordinates == ATK_XY_PARENT && is_window)) {
    int origin_x = 0, origin_y = 0;
    if (top) ScreenOrigin(*top, origin_x, origin_y);
    left += origin_x;
    top_edge += origin_y;
  }
  *x = left;
  *y = top_edge;
  *width = widget->w();
  *height = widget->h();
}

void InitComponent(AtkComponentIface* iface) { iface->get_extents = GetExtents; }

static void kc_accessible_init(KcAccessible* self) { self->node = nullptr; }

static void kc_accessible_class_init(KcAccessibleClass* klass) {
  AtkObjectClass* object = ATK_OBJECT_CLASS(klass);
  object->get_name = GetName;
  object->get_n_children = GetChildCount;
  object->ref_child = RefChild;
  object->get_index_in_parent = GetIndexInParent;
  object->ref_state_set = RefStateSet;
}

G_DEFINE_TYPE_WITH_CODE(KcAccessible, kc_accessible, ATK_TYPE_OBJECT,
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_COMPONENT, InitComponent))

// A frame or an alert: an AtkWindow, which carries the signals of a window
// (create, activate, deactivate, destroy).
struct KcWindow {
  KcAccessible parent_instance;
};
struct KcWindowClass {
  KcAccessibleClass parent_class;
};
void InitWindow(AtkWindowIface*) {}
static void kc_window_init(KcWindow*) {}
static void kc_window_class_init(KcWindowClass*) {}
G_DEFINE_TYPE_WITH_CODE(KcWindow, kc_window, kc_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_WINDOW, InitWindow))

// A push button, with one action, "click".
struct KcButton {
  KcAccessible parent_instance;
};
struct KcButtonClass {
  KcAccessibleClass parent_class;
};

// A click asked for over the bus is made from FLTK's loop, as a real one
// is: the bus request that asked for it has been answered by then, and
// the error box that the click may open runs its own loop, in which the
// program goes on answering the bus.
void ClickLater(void* object) {
  Fl_Widget* widget = WidgetOf(object);
  // A press does nothing either on a window under an open box.
  if (widget && (!Fl::modal() || widget->window() == Fl::modal())) widget->do_callback();
  g_object_unref(object);
}

gboolean DoAction(AtkAction* action, gint index) {
  if (index != 0 || !WidgetOf(action)) return FALSE;
  Fl::add_timeout(0.0, ClickLater, g_object_ref(action));
  return TRUE;
}
gint GetActionCount(AtkAction*) { return 1; }
const gchar* GetActionName(AtkAction*, gint index) { return index == 0 ? "click" : nullptr; }
const gchar* GetActionDescription(AtkAction*, gint index) {
  return index == 0 ? "Clicks the button" : nullptr;
}

void InitAction(AtkActionIface* iface) {
  iface->do_action = DoAction;
  iface->get_n_actions = GetActionCount;
  iface->get_name = GetActionName;
  iface->get_localized_name = GetActionName;
  iface->get_description = GetActionDescription;
}
static void kc_button_init(KcButton*) {}
static void kc_button_class_init(KcButtonClass*) {}
G_DEFINE_TYPE_WITH_CODE(KcButton, kc_button, kc_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_ACTION, InitAction))

// A label, whose text a screen reader reads through AtkText: the name
// alone is not read as the body of a box.
struct KcLabel {
  KcAccessible parent_instance;
};
struct KcLabelClass {
  KcAccessibleClass parent_class;
};

const char* TextOf(gpointer object) {
  const Fl_Widget* widget = WidgetOf(object);
  return widget && widget->label() ? widget->label() : "";
}

gint CharacterCount(const char* text) { return static_cast<gint>(g_utf8_strlen(text, -1)); }

// ATK refuses a negative start before it asks; an end of -1, or past the
// text, is the text's end.
gchar* GetText(AtkText* text, gint start, gint end) {
  const char* all = TextOf(text);
  const gint count = CharacterCount(all);
  if (end < 0 || end > count) end = count;
  if (start >= end) return g_strdup("");
  return g_utf8_substring(all, start, end);
}

gint GetCharacterCount(AtkText* text) { return CharacterCount(TextOf(text)); }

gunichar GetCharacterAtOffset(AtkText* text, gint offset) {
  const char* all = TextOf(text);
  if (offset < 0 || offset >= CharacterCount(all)) return 0;
  return g_utf8_get_char(g_utf8_offset_to_pointer(all, offset));
}

TextUnit UnitOf(AtkTextGranularity granularity) {
  switch (granularity) {
    case ATK_TEXT_GRANULARITY_CHAR:
      return TextUnit::kCharacter;
    case ATK_TEXT_GRANULARITY_WORD:
      return TextUnit::kWord;
    case ATK_TEXT_GRANULARITY_SENTENCE:
      return TextUnit::kSentence;
    case ATK_TEXT_GRANULARITY_LINE:
      return TextUnit::kLine;
    default:
      return TextUnit::kParagraph;
  }
}

gchar* GetStringAtOffset(AtkText* text, gint offset, AtkTextGranularity granularity, gint* start,
                         gint* end) {
  glong count = 0;
  const std::unique_ptr<gunichar, decltype(&g_free)> characters(
      g_utf8_to_ucs4_fast(TextOf(text), -1, &count), g_free);
  const std::u32string_view all(reinterpret_cast<const char32_t*>(characters.get()),
                                static_cast<std::size_t>(count));
  const TextSpan span = SpanAt(all, offset, UnitOf(granularity));
  *start = span.start;
  *end = span.end;
  return GetText(text, span.start, span.end);
}

gint GetCaretOffset(AtkText*) { return -1; }

void InitText(AtkTextIface* iface) {
  iface->get_text = GetText;
  iface->get_character_count = GetCharacterCount;
  iface->get_character_at_offset = GetCharacterAtOffset;
  iface->get_string_at_offset = GetStringAtOffset;
  iface->get_caret_offset = GetCaretOffset;
}
static void kc_label_init(KcLabel*) {}
static void kc_label_class_init(KcLabelClass*) {}
G_DEFINE_TYPE_WITH_CODE(KcLabel, kc_label, kc_accessible_get_type(),
                        G_IMPLEMENT_INTERFACE(ATK_TYPE_TEXT, InitText))

GType TypeOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::kFrame:
    case AccessibleRole::kAlert:
      return kc_window_get_type();
    case AccessibleRole::kPushButton:
      return kc_button_get_type();
    case AccessibleRole::kLabel:
      return kc_label_get_type();
    case AccessibleRole::kApplication:
      break;
  }
  return kc_accessible_get_type();
}

AtkRole AtkRoleOf(AccessibleRole role) {
  switch (role) {
    case AccessibleRole::kApplication:
      return ATK_ROLE_APPLICATION;
    case AccessibleRole::kFrame:
      return ATK_ROLE_FRAME;
    case AccessibleRole::kAlert:
      return ATK_ROLE_ALERT;
    case AccessibleRole::kPushButton:
      return ATK_ROLE_PUSH_BUTTON;
    case AccessibleRole::kLabel:
      return ATK_ROLE_LABEL;
  }
  return ATK_ROLE_UNKNOWN;
}

// ATK's util class, pointed at this program.
AccessibleNode* root_node = nullptr;
void (*listener_added)() = nullptr;  // when the bridge starts listening

AtkObject* GetRoot() { return root_node ? root_node->object : nullptr; }
const gchar* GetToolkitName() { return "FLTK"; }
const gchar* GetToolkitVersion() {
  static const std::string version = std::to_string(FL_MAJOR_VERSION) + "." +
                                     std::to_string(FL_MINOR_VERSION) + "." +
                                     std::to_string(FL_PATCH_VERSION);
  return version.c_str();
}

// The listeners the bridge installs, by the id given back to it: the
// signal and the emission hook on it.
std::map<guint, std::pair<guint, gulong>> listeners;
guint last_listener_id = 0;

// An event type is "Toolkit:Type:signal", such as
// "Gtk:AtkObject:state-change" or "Atk:AtkWindow:activate"; the older
// form "window:activate" is refused, and the bridge then asks for the
// AtkWindow one.
guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* event_type) {
  gchar** parts = g_strsplit(event_type, ":", 3);
  guint id = 0;
  if (g_strv_length(parts) == 3) {
    const GType type = g_type_from_name(parts[1]);
    const guint signal = type ? g_signal_lookup(parts[2], type) : 0;
    if (signal) {
      const gulong hook = g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr);
      id = ++last_listener_id;
      listeners[id] = {signal, hook};
    }
  }
  g_strfreev(parts);
  // The first listener, while none was left: the bridge now listens.
  if (id && listeners.size() == 1 && listener_added) listener_added();
  return id;
}

void RemoveGlobalEventListener(guint id) {
  const auto found = listeners.find(id);
  if (found == listeners.end()) return;
  g_signal_remove_emission_hook(found->second.first, found->second.second);
  listeners.erase(found);
}

}  // namespace

void CreateAccessibleObject(AccessibleNode& node) {
  auto* self = static_cast<KcAccessible*>(g_object_new(TypeOf(node.role), nullptr));
  self->node = &node;
  node.object = ATK_OBJECT(self);
  // Watched, FLTK sets it to null when it deletes the widget.
  if (node.widget) Fl::watch_widget_pointer(node.widget);
  atk_object_set_role(node.object, AtkRoleOf(node.role));
  if (node.parent) atk_object_set_parent(node.object, node.parent->object);
}

AccessibleNode::~AccessibleNode() { Fl::release_widget_pointer(widget); }

void DestroyAccessibleObject(AccessibleNode& node) {
  if (!node.object) return;
  // FLTK knows the watch by the pointer's address, not its value: it is
  // released even once FLTK has cleared the pointer, or FLTK would go on
  // writing to a freed node at every later deletion of a widget.
  Fl::release_widget_pointer(node.widget);
  node.widget = nullptr;
  atk_object_notify_state_change(node.object, ATK_STATE_DEFUNCT, TRUE);
  reinterpret_cast<KcAccessible*>(node.object)->node = nullptr;
  g_object_unref(node.object);
  node.object = nullptr;
}

void InstallAtkUtil(AccessibleNode& root, void (*on_listening)()) {
  root_node = &root;
  listener_added = on_listening;
  auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
  util->get_root = GetRoot;
  util->get_toolkit_name = GetToolkitName;
  util->get_toolkit_version = GetToolkitVersion;
  util->add_global_event_listener = AddGlobalEventListener;
  util->remove_global_event_listener = RemoveGlobalEventListener;
}

}  // namespace ui::fltk
// NOLINTEND(readability-identifier-naming, cppcoreguidelines-pro-type-cstyle-cast)
