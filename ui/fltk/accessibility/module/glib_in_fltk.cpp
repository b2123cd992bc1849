#include "ui/fltk/accessibility/module/glib_in_fltk.h"

#include <FL/Fl.H>
#include <glib.h>

#include <vector>

namespace ui::fltk {

namespace {

// One cycle of GLib's loop is spread over one turn of FLTK's: prepared and
// queried before FLTK waits, polled by FLTK's own wait, then checked and
// dispatched at the start of the next turn. FLTK runs its check functions
// before it waits, outside every descriptor and timeout callback, so that
// is the one place where FLTK's tables are changed.
struct GlibCycle {
  bool open = false;
  gint priority = 0;
  std::vector<GPollFD> fds;   // as the last query gave them
  bool polled_ready = false;  // FLTK saw one of them ready since
};
GlibCycle cycle;
// The descriptors FLTK watches for GLib, as last handed to it.
std::vector<GPollFD> watched;

// FLTK's wait found a descriptor ready; what it is ready for is read when
// the cycle is checked.
void OnReady(int /*fd*/, void*) { cycle.polled_ready = true; }
// Only wakes FLTK's loop: the check that follows does GLib's work.
void OnTimeout(void*) {}

int FltkEventsOf(gushort glib_events) {
  int events = 0;
  if (glib_events & (G_IO_IN | G_IO_HUP | G_IO_ERR)) events |= FL_READ;
  if (glib_events & G_IO_OUT) events |= FL_WRITE;
  if (glib_events & G_IO_PRI) events |= FL_EXCEPT;
  return events;
}

bool SameWatch(const std::vector<GPollFD>& a, const std::vector<GPollFD>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].fd != b[i].fd || a[i].events != b[i].events) return false;
  return true;
}

void Watch(const std::vector<GPollFD>& wanted) {
  if (SameWatch(wanted, watched)) return;
  for (const GPollFD& fd : watched) Fl::remove_fd(fd.fd);
  for (const GPollFD& fd : wanted)
    if (const int events = FltkEventsOf(fd.events)) Fl::add_fd(fd.fd, events, OnReady);
  watched = wanted;
}

// What GLib waits on next, and how long until its next timeout (-1: none,
// 0: something is ready now, such as an idle source).
void Begin(GMainContext* context) {
  g_main_context_prepare(context, &cycle.priority);
  gint timeout_ms = -1;
  cycle.fds.resize(8);
  for (;;) {
    const gint count = g_main_context_query(context, cycle.priority, &timeout_ms, cycle.fds.data(),
                                            static_cast<gint>(cycle.fds.size()));
    const bool fitted = static_cast<std::size_t>(count) <= cycle.fds.size();
    cycle.fds.resize(static_cast<std::size_t>(count));
    if (fitted) break;
  }
  cycle.polled_ready = false;
  cycle.open = true;
  Watch(cycle.fds);
  Fl::remove_timeout(OnTimeout);
  if (timeout_ms >= 0) Fl::add_timeout(timeout_ms / 1000.0, OnTimeout);
}

// What FLTK's wait saw ready is asked again of the system, for GLib wants
// to know what each descriptor is ready for: one call, and only in a turn
// that something woke.
void ReadReadiness() {
  for (GPollFD& fd : cycle.fds) fd.revents = 0;
  if (cycle.polled_ready) g_poll(cycle.fds.data(), static_cast<guint>(cycle.fds.size()), 0);
}

void Finish(GMainContext* context) {
  ReadReadiness();
  cycle.open = false;
  if (g_main_context_check(context, cycle.priority, cycle.fds.data(),
                           static_cast<gint>(cycle.fds.size())))
    g_main_context_dispatch(context);
}

// Once a turn of FLTK's loop, before it waits: the cycle begun in the last
// turn is finished, and the next one begun. A source that is ready again at
// once (an idle) waits for the next turn, so neither loop starves the other.
//
// No source runs a loop of FLTK's: a click asked for over the bus, which may
// open the box and its loop, is made from an FLTK timeout (see
// accessible_objects.cpp), so no cycle begins inside the one dispatched.
void OnFltkTurn(void*) {
  GMainContext* context = g_main_context_default();
  if (cycle.open) Finish(context);
  Begin(context);
}

}  // namespace

bool RunGlibInsideFltk() {
  if (Fl::has_check(OnFltkTurn)) return true;
  // The context is this loop's for the program's life: GLib's own loop
  // would acquire it for each cycle, on this same thread.
  if (!g_main_context_acquire(g_main_context_default())) return false;
  Fl::add_check(OnFltkTurn);
  OnFltkTurn(nullptr);
  return true;
}

}  // namespace ui::fltk
