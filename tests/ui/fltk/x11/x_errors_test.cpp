// The program's X error handlers against a real X server of the test's
// own: an error the program does not expect is said in one line, one that
// it expects passes in silence, however late it comes back.

// GoogleTest first: Xlib's headers define None and Bool as macros.
#include <gtest/gtest.h>

#include "ui/fltk/x11/x_errors.h"

#include <FL/x.H>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>

namespace {

// A window id that no client has made.
constexpr Window kNoSuchWindow = 0x1fffff;

// A private Xvfb for the suite, and the display connected to it as FLTK's.
class XErrorHandlers : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A display number of its own, far above those that Xvfb picks for
    // the other tests beside it.
    const std::string name = ":" + std::to_string(2000 + ::getpid() % 20000);
    server_ = ::fork();
    ASSERT_NE(server_, -1);
    if (server_ == 0) {
      ::execlp("Xvfb", "Xvfb", name.c_str(), "-nolisten", "tcp", "-screen", "0", "64x64x24",
               static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ui::fltk::InstallXErrorHandlers("keychanges-test");
    // Until the server answers, or has ended.
    constexpr int kTries = 1200;  // a minute
    for (int i = 0; i < kTries && !fl_display; ++i) {
      fl_display = XOpenDisplay(name.c_str());
      if (fl_display || ::waitpid(server_, nullptr, WNOHANG) == server_) break;
      ::usleep(50'000);
    }
    ASSERT_NE(fl_display, nullptr) << "Xvfb " << name << " did not start";
  }

  static void TearDownTestSuite() {
    if (fl_display) XCloseDisplay(fl_display);
    fl_display = nullptr;
    ::kill(server_, SIGTERM);
    ::waitpid(server_, nullptr, 0);
  }

  // What stderr got while `work` ran and its errors came back.
  static std::string SaidWhile(const std::function<void()>& work) {
    testing::internal::CaptureStderr();
    work();
    XSync(fl_display, False);
    return testing::internal::GetCapturedStderr();
  }

  static inline pid_t server_ = -1;
};

TEST_F(XErrorHandlers, SayAnUnexpectedErrorInOneLine) {
  const std::string said = SaidWhile([] { XMapWindow(fl_display, kNoSuchWindow); });
  EXPECT_EQ(said.rfind("keychanges-test: X error: ", 0), 0u) << said;
  EXPECT_NE(said.find("BadWindow"), std::string::npos) << said;
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "not one line: " << said;
}

TEST_F(XErrorHandlers, PassAnExpectedErrorInSilence) {
  EXPECT_EQ(SaidWhile([] {
              const ui::fltk::ExpectErrors window_is_gone;
              XMapWindow(fl_display, kNoSuchWindow);
            }),
            "");
}

// The request is sent while the ExpectErrors lives; its error comes back
// after it has gone.
TEST_F(XErrorHandlers, PassAnExpectedErrorThatComesLateInSilence) {
  EXPECT_EQ(SaidWhile([] {
              {
                const ui::fltk::ExpectErrors window_is_gone;
                XMapWindow(fl_display, kNoSuchWindow);
              }
              XFlush(fl_display);
            }),
            "");
}

TEST_F(XErrorHandlers, SayAnErrorSentAfterAnExpectedOne) {
  const std::string said = SaidWhile([] {
    {
      const ui::fltk::ExpectErrors window_is_gone;
      XMapWindow(fl_display, kNoSuchWindow);
    }
    XUnmapWindow(fl_display, kNoSuchWindow);
  });
  EXPECT_EQ(said.find('\n'), said.size() - 1) << "not one line: " << said;
  EXPECT_NE(said.find("X_UnmapWindow"), std::string::npos) << said;
}

}  // namespace
