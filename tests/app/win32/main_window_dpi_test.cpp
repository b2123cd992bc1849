// The main window on Windows is laid out for its monitor's DPI: at the
// system's DPI when created, and anew when WM_DPICHANGED tells it of
// another, in the rectangle Windows suggests.

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>

#include "app/main_window.h"

#include <windows.h>

namespace {

using Box = std::array<long, 4>;  // left, top, width, height

// A RECT holds edges, not sizes: {235, 179, 1105, 819} becomes {235, 179, 870, 640}.
Box BoxOf(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

int SystemDpi() {
  const HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

class MainWindowDpi : public testing::Test {
 protected:
  // The window is found by class and caption and the button as its child. A failed search leaves a
  // null handle.
  MainWindowDpi() {
    form_.Show();
    window_ = ::FindWindowW(L"TForm", L"Form1");
    button_ = ::FindWindowExW(window_, nullptr, L"BUTTON", nullptr);
  }

  Box WindowBox() const {
    RECT r{};
    ::GetWindowRect(window_, &r);
    return BoxOf(r);
  }

  // The button's place in the window's client area.
  Box ButtonBox() const {
    // GetWindowRect answers in screen coordinates; mapping the two corners as 2 points brings them
    // into the window's client area.
    RECT r{};
    ::GetWindowRect(button_, &r);
    ::MapWindowPoints(HWND_DESKTOP, window_, reinterpret_cast<POINT*>(&r), 2);
    return BoxOf(r);
  }

  // Asks the button for the font it really uses. A negative lfHeight is a character height,
  // without the internal leading.
  long FontHeight() const {
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(button_, WM_GETFONT, 0, 0)), sizeof font,
                 &font);
    return font.lfHeight;
  }

  TForm1 form_;
  HWND window_ = nullptr;
  HWND button_ = nullptr;
};

// MulDiv rounds to the nearest whole number: 75 at 120 dpi is 93.75 and gives 94, and 11 at 144
// dpi is 16.5 and gives 17.
long At(long length, int dpi) { return ::MulDiv(length, dpi, 96); }

TEST_F(MainWindowDpi, IsLaidOutForTheSystemDpiWhenCreated) {
  ASSERT_NE(window_, nullptr);
  ASSERT_NE(button_, nullptr);
  const int dpi = SystemDpi();
  EXPECT_EQ(WindowBox(), (Box{At(235, dpi), At(179, dpi), At(870, dpi), At(640, dpi)}));
  EXPECT_EQ(ButtonBox(), (Box{At(224, dpi), At(160, dpi), At(75, dpi), At(25, dpi)}));
  EXPECT_EQ(FontHeight(), -At(11, dpi));
}

// The expected button and font are written out as numbers, so these cases do not lean on At for
// them.
struct DpiCase {
  int dpi;
  Box button;
  long font_height;
};

void PrintTo(const DpiCase& c, std::ostream* out) { *out << c.dpi << " dpi"; }

class MainWindowDpiChange : public MainWindowDpi, public testing::WithParamInterface<DpiCase> {};

TEST_P(MainWindowDpiChange, LaysItselfOutAnewInTheSuggestedRectangle) {
  const DpiCase& c = GetParam();
  // At 120 dpi this is {300, 200, 1388, 1000}. The origin differs from the stored 235, 179, so the
  // check also shows that the window moved. SendMessageW returns after the message is handled, so
  // the new layout can be read at once.
  RECT suggested{300, 200, 300 + At(870, c.dpi), 200 + At(640, c.dpi)};
  ::SendMessageW(window_, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(c.dpi, c.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
  EXPECT_EQ(WindowBox(), BoxOf(suggested));
  EXPECT_EQ(ButtonBox(), c.button);
  EXPECT_EQ(FontHeight(), c.font_height);
}

INSTANTIATE_TEST_SUITE_P(Densities, MainWindowDpiChange,
                         testing::Values(DpiCase{96, {224, 160, 75, 25}, -11},
                                         DpiCase{120, {280, 200, 94, 31}, -14},
                                         DpiCase{144, {336, 240, 113, 38}, -17}),
                         [](const testing::TestParamInfo<DpiCase>& row) {
                           // Test names may hold only letters, digits and underscores, hence
                           // dpi120 and not the text PrintTo gives.
                           return "dpi" + std::to_string(row.param.dpi);
                         });

}  // namespace
