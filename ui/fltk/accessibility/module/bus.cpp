#include "ui/fltk/accessibility/module/bus.h"

#include <atk-bridge.h>
#include <atk/atk.h>
#include <atspi/atspi.h>
#include <dbus/dbus.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

#include "ui/fltk/accessibility/module/tree.h"

namespace ui::fltk {

namespace {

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

constexpr const char* kRegistry = "org.a11y.atspi.Registry";

// The registry's connection on the bus, once the bus has told it: only the
// registry tells of listeners.
std::string registry_owner;

// Whether a listener signal (a sender's name, an event's, and in newer
// registries a list of properties) is one that the registry sends: names
// of a bus name's length at most, a short list. Any other is a client's
// that wants the bridge to keep what it sends.
bool WithinBounds(DBusMessage* message) {
  constexpr std::size_t kMostNameBytes = 1024;
  constexpr int kMostListItems = 64;
  DBusMessageIter field;
  if (!dbus_message_iter_init(message, &field)) return false;
  do {
    const int type = dbus_message_iter_get_arg_type(&field);
    if (type == DBUS_TYPE_STRING) {
      const char* text = nullptr;
      dbus_message_iter_get_basic(&field, static_cast<void*>(&text));
      if (std::strlen(text) > kMostNameBytes) return false;
    } else if (type == DBUS_TYPE_ARRAY) {
      if (dbus_message_iter_get_element_count(&field) > kMostListItems) return false;
    }
  } while (dbus_message_iter_next(&field));
  return true;
}

// Follows which connection is the registry: it may start after the bridge,
// or start again.
void SeeRegistryOwner(DBusMessage* message) {
  const char *name = nullptr, *old_owner = nullptr, *new_owner = nullptr;
  if (dbus_message_is_signal(message, DBUS_INTERFACE_DBUS, "NameOwnerChanged") &&
      dbus_message_has_sender(message, DBUS_SERVICE_DBUS) &&
      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &name, DBUS_TYPE_STRING, &old_owner,
                            DBUS_TYPE_STRING, &new_owner, DBUS_TYPE_INVALID) &&
      std::strcmp(name, kRegistry) == 0)
    registry_owner = new_owner;
}

void OnRegistryOwner(DBusPendingCall* call, void*) {
  DBusMessage* reply = dbus_pending_call_steal_reply(call);
  const char* owner = nullptr;
  if (reply && dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &owner, DBUS_TYPE_INVALID))
    registry_owner = owner;
  if (reply) dbus_message_unref(reply);
}

// Asks the bus once for the registry's connection, after asking to hear
// of its changes, so that no change in between is missed. Neither waits.
void FollowTheRegistry(DBusConnection* bus) {
  dbus_bus_add_match(bus,
                     "type='signal',sender='org.freedesktop.DBus',interface='org.freedesktop.DBus',"
                     "member='NameOwnerChanged',arg0='org.a11y.atspi.Registry'",
                     nullptr);
  DBusMessage* ask = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                  DBUS_INTERFACE_DBUS, "GetNameOwner");
  if (!ask) return;
  const char* registry = kRegistry;
  DBusPendingCall* call = nullptr;
  if (dbus_message_append_args(ask, DBUS_TYPE_STRING, &registry, DBUS_TYPE_INVALID) &&
      dbus_connection_send_with_reply(bus, ask, &call, DBUS_TIMEOUT_USE_DEFAULT) && call) {
    dbus_pending_call_set_notify(call, OnRegistryOwner, nullptr, nullptr);
    dbus_pending_call_unref(call);
  }
  dbus_message_unref(ask);
}

// The registry tells every application of a new listener; this filter sees
// it just before the bridge's own, which it comes before on the bus. The
// bridge keeps every listener it is told of, so a signal of the registry's
// interface from any other connection, or beyond the registry's bounds,
// goes no further.
DBusHandlerResult WatchForListeners(DBusConnection*, DBusMessage* message, void*) {
  SeeRegistryOwner(message);
  if (dbus_message_get_type(message) != DBUS_MESSAGE_TYPE_SIGNAL ||
      !dbus_message_has_interface(message, kRegistry))
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  if (registry_owner.empty() || !dbus_message_has_sender(message, registry_owner.c_str()) ||
      !WithinBounds(message))
    return DBUS_HANDLER_RESULT_HANDLED;
  const char* sender = nullptr;
  const char* event = nullptr;
  if (dbus_message_has_member(message, "EventListenerRegistered") &&
      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &sender, DBUS_TYPE_STRING, &event,
                            DBUS_TYPE_INVALID) &&
      (Hears(event, "window:activate") || Hears(event, "object:state-changed:focused")))
    AnnounceAgainSoon();
  return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

// Answers a method call with an error, so that the bridge never sees it.
DBusHandlerResult Refuse(DBusConnection* bus, DBusMessage* message, const char* error_name,
                         const char* text) {
  if (DBusMessage* error = dbus_message_new_error(message, error_name, text)) {
    dbus_connection_send(bus, error, nullptr);
    dbus_message_unref(error);
  }
  return DBUS_HANDLER_RESULT_HANDLED;
}

// The bridge ends the program at a request for the string at an offset by
// a granularity that ATK does not know (ATK gives it nothing, and its
// fallback for older toolkits asserts): such a request is refused here,
// before the bridge sees it. A client that asks it is broken or hostile.
DBusHandlerResult RefuseUnknownGranularity(DBusConnection* bus, DBusMessage* message, void*) {
  dbus_int32_t offset = 0;
  dbus_uint32_t granularity = 0;
  if (!dbus_message_is_method_call(message, "org.a11y.atspi.Text", "GetStringAtOffset") ||
      !dbus_message_get_args(message, nullptr, DBUS_TYPE_INT32, &offset, DBUS_TYPE_UINT32,
                             &granularity, DBUS_TYPE_INVALID) ||
      granularity <= ATK_TEXT_GRANULARITY_PARAGRAPH)
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  return Refuse(bus, message, DBUS_ERROR_INVALID_ARGS, "No such granularity");
}

// The application's Id is the one property a client may set; the bridge
// reads the new value as a number without looking at its type, and libdbus
// ends the program at a value that is not a basic type. A Set that is not
// an interface, a property and a value, or that gives the Id anything but
// a 32-bit number, is refused here.
DBusHandlerResult RefuseMalformedSet(DBusConnection* bus, DBusMessage* message, void*) {
  if (!dbus_message_is_method_call(message, DBUS_INTERFACE_PROPERTIES, "Set"))
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  if (!dbus_message_has_signature(message, "ssv"))
    return Refuse(bus, message, DBUS_ERROR_INVALID_ARGS,
                  "Set takes an interface, a property and a value");
  DBusMessageIter field, value;
  const char *interface = nullptr, *property = nullptr;
  dbus_message_iter_init(message, &field);
  dbus_message_iter_get_basic(&field, static_cast<void*>(&interface));
  dbus_message_iter_next(&field);
  dbus_message_iter_get_basic(&field, static_cast<void*>(&property));
  dbus_message_iter_next(&field);
  dbus_message_iter_recurse(&field, &value);
  if (std::strcmp(interface, "org.a11y.atspi.Application") == 0 &&
      std::strcmp(property, "Id") == 0 && dbus_message_iter_get_arg_type(&value) != DBUS_TYPE_INT32)
    return Refuse(bus, message, DBUS_ERROR_INVALID_ARGS, "The Id is a 32-bit number");
  return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
}

// Socket.Embedded tells an application's root that it is embedded in the
// tree of the caller, which the bridge then asks for every object's place
// on the screen: a caller that gave no usable address makes the bridge
// abort the program, and one that never answers holds it. The program's
// windows are embedded in no other application's, so every such call is
// refused.
DBusHandlerResult RefuseEmbedding(DBusConnection* bus, DBusMessage* message, void*) {
  if (!dbus_message_is_method_call(message, "org.a11y.atspi.Socket", "Embedded"))
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  return Refuse(bus, message, DBUS_ERROR_NOT_SUPPORTED, "This application is embedded in no other");
}

// A client asks the application for its locale of one kind (the AT-SPI
// locale types: messages, collation, character types, money, numbers,
// times). The bridge leaves that call unanswered from at-spi2 2.62 on, so
// a screen reader that asks waits out its time-out: it is answered here,
// before the bridge sees it, with the program's own locale of that kind.
DBusHandlerResult AnswerLocale(DBusConnection* bus, DBusMessage* message, void*) {
  if (!dbus_message_is_method_call(message, "org.a11y.atspi.Application", "GetLocale") ||
      !dbus_message_has_path(message, "/org/a11y/atspi/accessible/root"))
    return DBUS_HANDLER_RESULT_NOT_YET_HANDLED;
  static constexpr int kCategories[] = {LC_MESSAGES, LC_COLLATE, LC_CTYPE,
                                        LC_MONETARY, LC_NUMERIC, LC_TIME};
  dbus_uint32_t kind = 0;
  if (!dbus_message_get_args(message, nullptr, DBUS_TYPE_UINT32, &kind, DBUS_TYPE_INVALID))
    return Refuse(bus, message, DBUS_ERROR_INVALID_ARGS, "GetLocale takes a locale type");
  if (kind >= std::size(kCategories))
    return Refuse(bus, message, DBUS_ERROR_INVALID_ARGS, "No such locale type");
  const char* locale = std::setlocale(kCategories[kind], nullptr);
  if (!locale) locale = "C";
  if (DBusMessage* reply = dbus_message_new_method_return(message)) {
    dbus_message_append_args(reply, DBUS_TYPE_STRING, &locale, DBUS_TYPE_INVALID);
    dbus_connection_send(bus, reply, nullptr);
    dbus_message_unref(reply);
  }
  return DBUS_HANDLER_RESULT_HANDLED;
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

}  // namespace

void StartBridge(const std::string& address, const char* title) {
  ::setenv("AT_SPI_BUS_ADDRESS", address.c_str(), 1);
  // The bridge takes the connection that libatspi keeps, so a filter added
  // to it now comes before the bridge's own.
  DBusConnection* bus = atspi_get_a11y_bus();
  if (!bus) return;
  // A bus that goes away ends the screen reader's view, not the program.
  dbus_connection_set_exit_on_disconnect(bus, FALSE);
  FollowTheRegistry(bus);
  dbus_connection_add_filter(bus, WatchForListeners, nullptr, nullptr);
  dbus_connection_add_filter(bus, RefuseMalformedSet, nullptr, nullptr);
  dbus_connection_add_filter(bus, RefuseUnknownGranularity, nullptr, nullptr);
  dbus_connection_add_filter(bus, RefuseEmbedding, nullptr, nullptr);
  dbus_connection_add_filter(bus, AnswerLocale, nullptr, nullptr);
  StartTree(title);
  atk_bridge_adaptor_init(nullptr, nullptr);
}

// Asks the session bus for the accessibility bus, which it starts when
// needed, and starts the bridge once it has answered. The connection is
// set up in GLib's loop, so nothing here waits on it.
void AskSessionBus(const std::string& address, const char* title) {
  application_title = title;
  session = dbus_connection_open_private(address.c_str(), nullptr);
  if (!session) return;
  dbus_connection_set_exit_on_disconnect(session, FALSE);
  atspi_dbus_connection_setup_with_g_main(session, nullptr);
  Send(
      dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS, DBUS_INTERFACE_DBUS, "Hello"),
      nullptr);
  Send(dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"),
       OnAddress);
}

}  // namespace ui::fltk
