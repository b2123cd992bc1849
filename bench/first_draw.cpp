// Starts a program on the X display and reports when its first window is
// mapped and when its picture is complete: the wall time since the start
// to the last drawing in its windows before it comes to rest, the time
// from the map to that drawing, and the CPU time the program had used by
// then. Then, once it is idle: the CPU it uses over a second (0 for a
// program that sleeps) and its resident memory.
// Usage: first_draw PROGRAM [ARGS...]
// prints: picture_ms map_to_picture_ms cpu_ms idle_cpu_ms rss_kib anon_kib
// With FIRST_DRAW_BEFORE_IDLE set, runs that command once the program is
// idle, and measures after it has ended (a screen reader walking the tree).

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds the process has spent on a CPU.
long long CpuNanoseconds(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/schedstat");
  long long on_cpu = -1;
  stat >> on_cpu;
  return on_cpu;
}

// A figure in KiB from the process's status: "VmRSS:", all of its resident
// memory, or "RssAnon:", the part that is its own and no file's, such as
// the libraries' code that other programs share.
long StatusKib(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + field.size());
  return -1;
}

// Waits until the process has used no CPU over a tenth of a second.
void WaitUntilIdle(pid_t pid) {
  for (long long before = CpuNanoseconds(pid);;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const long long now = CpuNanoseconds(pid);
    if (now == before) return;
    before = now;
  }
}

pid_t Spawn(char** argv) {
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return -1;
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  int damage_event = 0, damage_error = 0;
  if (!display || !XDamageQueryExtension(display, &damage_event, &damage_error)) return 2;
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);

  const Clock::time_point start = Clock::now();
  const pid_t pid = Spawn(argv + 1);
  if (pid < 0) return 2;
  const auto since_start = [&] {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  // Every drawing is reported; the picture is complete with the last one
  // before the program comes to rest: no drawing and no CPU for a tenth of
  // a second.
  double mapped_ms = -1, picture_ms = -1;
  long long cpu = 0, cpu_before = CpuNanoseconds(pid);
  for (;;) {
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    if (XPending(display) == 0 && poll(&connection, 1, 100) == 0) {
      if (waitpid(pid, nullptr, WNOHANG) == pid) return 1;
      const long long cpu_now = CpuNanoseconds(pid);
      if (picture_ms >= 0 && cpu_now == cpu_before) break;
      cpu_before = cpu_now;
      continue;
    }
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == CreateNotify && event.xcreatewindow.parent == root) {
      XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
    } else if (event.type == MapNotify && event.xmap.event == root && mapped_ms < 0) {
      mapped_ms = since_start();
    } else if (event.type == damage_event + XDamageNotify) {
      // Taken, so that the next drawing is reported too.
      XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent&>(event).damage, None, None);
      picture_ms = since_start();
      cpu = CpuNanoseconds(pid);
      cpu_before = cpu;
    }
  }
  WaitUntilIdle(pid);
  if (const char* before_idle = std::getenv("FIRST_DRAW_BEFORE_IDLE")) {
    if (std::system(before_idle) != 0)
      std::fprintf(stderr, "first_draw: '%s' failed\n", before_idle);
    WaitUntilIdle(pid);
  }
  const long long idle_before = CpuNanoseconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const long long idle_cpu = CpuNanoseconds(pid) - idle_before;
  std::printf("%.1f %.1f %.1f %.1f %ld %ld\n", picture_ms, picture_ms - mapped_ms,
              static_cast<double>(cpu) / 1e6, static_cast<double>(idle_cpu) / 1e6,
              StatusKib(pid, "VmRSS:"), StatusKib(pid, "RssAnon:"));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return 0;
}
