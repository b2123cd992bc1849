#include "ui/fltk/accessibility/glib_in_fltk.h"

#include <FL/Fl.H>
#include <glib.h>

#include <vector>

namespace ui::fltk {

namespace {

// The descriptors FLTK watches for GLib, as GLib asked for them last.
std::vector<GPollFD> watched;
bool timeout_set = false;
bool pumping = false;

void Pump();
void OnReady(int /*fd*/, void*) { Pump(); }
void OnTimeout(void*) {
  timeout_set = false;
  Pump();
}

int FltkEventsOf(gushort glib_events) {
  int events = 0;
  if (glib_events & (G_IO_IN | G_IO_HUP | G_IO_ERR)) events |= FL_READ;
  if (glib_events & G_IO_OUT) events |= FL_WRITE;
  if (glib_events & G_IO_PRI) events |= FL_EXCEPT;
  return events;
}

void Watch(const std::vector<GPollFD>& wanted) {
  for (const GPollFD& fd : watched) Fl::remove_fd(fd.fd);
  for (const GPollFD& fd : wanted)
    if (const int events = FltkEventsOf(fd.events)) Fl::add_fd(fd.fd, events, OnReady);
  watched = wanted;
}

bool SameWatch(const std::vector<GPollFD>& a, const std::vector<GPollFD>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].fd != b[i].fd || a[i].events != b[i].events) return false;
  return true;
}

// What GLib waits on next: its descriptors, and how long until its next
// timeout (-1: none).
std::vector<GPollFD> Query(GMainContext* context, gint& timeout_ms) {
  gint priority = 0;
  g_main_context_prepare(context, &priority);
  std::vector<GPollFD> fds(8);
  for (;;) {
    const gint count = g_main_context_query(context, priority, &timeout_ms, fds.data(),
                                            static_cast<gint>(fds.size()));
    if (static_cast<std::size_t>(count) <= fds.size()) {
      fds.resize(static_cast<std::size_t>(count));
      break;
    }
    fds.resize(static_cast<std::size_t>(count));
  }
  // Ends the cycle that prepare began; nothing has been polled, so only
  // what needs no descriptor can be ready, and the next pump takes it.
  std::vector<GPollFD> unpolled = fds;
  g_main_context_check(context, priority, unpolled.data(), static_cast<gint>(unpolled.size()));
  return fds;
}

// Dispatches what is ready, then hands FLTK what GLib waits on next. A
// source that is ready again at once (an idle) is left for the next turn
// of FLTK's loop, so neither loop can starve the other.
void Pump() {
  if (pumping) return;
  pumping = true;
  GMainContext* context = g_main_context_default();
  g_main_context_iteration(context, FALSE);
  gint timeout_ms = -1;
  const std::vector<GPollFD> wanted = Query(context, timeout_ms);
  if (!SameWatch(wanted, watched)) Watch(wanted);
  if (timeout_set) Fl::remove_timeout(OnTimeout);
  timeout_set = timeout_ms >= 0;
  if (timeout_set) Fl::add_timeout(timeout_ms / 1000.0, OnTimeout);
  pumping = false;
}

void PumpBeforeWaiting(void*) { Pump(); }

}  // namespace

void RunGlibInsideFltk() {
  if (Fl::has_check(PumpBeforeWaiting)) return;
  Fl::add_check(PumpBeforeWaiting);
  Pump();
}

}  // namespace ui::fltk
