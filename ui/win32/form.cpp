#include <algorithm>
#include <cstdlib>

#include "ui/application.h"
#include "ui/density.h"
#include "ui/form.h"
#include "ui/win32/display.h"
#include "ui/win32/layout_font.h"
#include "ui/win32/text.h"

#include <windows.h>

namespace {

using ui::ScaledLength;

constexpr wchar_t kWindowClass[] = L"TForm";
constexpr int kFirstControlId = 100;
// The resource id of the program's icon (data/windows/keychanges.rc.in).
constexpr int kProgramIcon = 1;

#ifndef WM_DPICHANGED
constexpr UINT WM_DPICHANGED = 0x02E0;
#endif

COLORREF ColorOf(TColor color) {
  if (IsSystemColor(color)) return ::GetSysColor(SystemColorIndex(color));
  const RgbBytes bytes = BytesOf(color);
  return RGB(bytes.red, bytes.green, bytes.blue);
}

// A system colour's brush belongs to the system and follows its scheme; a
// colour given as RGB gets a brush of its own.
HBRUSH BrushOf(TColor color) {
  if (IsSystemColor(color)) return ::GetSysColorBrush(SystemColorIndex(color));
  return ::CreateSolidBrush(ColorOf(color));
}

HICON ProgramIcon(int size_metric) {
  const int size = ::GetSystemMetrics(size_metric);
  return static_cast<HICON>(::LoadImageW(::GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(kProgramIcon), IMAGE_ICON, size, size,
                                         LR_DEFAULTCOLOR | LR_SHARED));
}

}  // namespace

// The form's window, its background brush, its font and its controls. It
// lays itself out for the DPI of its monitor, and again when that changes.
class TForm::Window {
 public:
  Window(const TFormLayout& layout, std::vector<TButton*> controls)
      : layout_(layout),
        controls_(std::move(controls)),
        own_brush_(!IsSystemColor(layout.Color)),
        brush_(BrushOf(layout.Color)) {
    RegisterClassOnce();
    // A fixed frame with a caption, a system menu and no sizing. Created at
    // the designed size, then laid out for the monitor it landed on.
    hwnd_ = ::CreateWindowExW(0, kWindowClass, ui::win32::Widen(layout.Caption).c_str(),
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, layout.Left,
                              layout.Top, layout.Width, layout.Height, nullptr, nullptr,
                              ::GetModuleHandleW(nullptr), this);
    AddControls();
    const int dpi = ui::win32::DpiOf(hwnd_);
    LayOut(dpi, {ScaledLength(layout.Left, dpi), ScaledLength(layout.Top, dpi),
                 ScaledLength(layout.Left + layout.Width, dpi),
                 ScaledLength(layout.Top + layout.Height, dpi)});
    ui::win32::KeepInsideWorkArea(hwnd_);
  }

  ~Window() {
    if (::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
    if (font_) ::DeleteObject(font_);
    if (own_brush_) ::DeleteObject(brush_);
  }

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Show() {
    ::ShowWindow(hwnd_, SW_SHOWNORMAL);
    ::UpdateWindow(hwnd_);
    if (!buttons_.empty()) ::SetFocus(buttons_.front());
  }

  bool Visible() const { return ::IsWindow(hwnd_) && ::IsWindowVisible(hwnd_); }

 private:
  static void RegisterClassOnce() {
    static const ATOM registered = [] {
      WNDCLASSEXW window_class{};
      window_class.cbSize = sizeof window_class;
      window_class.lpfnWndProc = Procedure;
      window_class.hInstance = ::GetModuleHandleW(nullptr);
      window_class.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
      window_class.hIcon = ProgramIcon(SM_CXICON);
      window_class.hIconSm = ProgramIcon(SM_CXSMICON);
      window_class.lpszClassName = kWindowClass;
      return ::RegisterClassExW(&window_class);
    }();
    (void)registered;
  }

  // Controls are created in tab order, which is the order keyboard focus
  // moves in; a control's id is its place in controls_. The only button is
  // the default one, drawn with the heavier frame, as in a dialog.
  void AddControls() {
    std::stable_sort(controls_.begin(), controls_.end(), [](const TButton* a, const TButton* b) {
      return a->Layout.TabOrder < b->Layout.TabOrder;
    });
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      const TButtonLayout& layout = controls_[i]->Layout;
      const DWORD kind = i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
      buttons_.push_back(::CreateWindowExW(
          0, L"BUTTON", ui::win32::Widen(layout.Caption).c_str(),
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, layout.Left, layout.Top, layout.Width,
          layout.Height, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
          ::GetModuleHandleW(nullptr), nullptr));
    }
  }

  // Places the window in `frame` and sizes its font and controls for `dpi`.
  void LayOut(int dpi, const RECT& frame) {
    const TFont& font = layout_.Font;
    const HFONT old_font = font_;
    font_ = ui::win32::CreateLayoutFont(font, dpi);
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
      const TButtonLayout& layout = controls_[i]->Layout;
      ::SetWindowPos(buttons_[i], nullptr, ScaledLength(layout.Left, dpi),
                     ScaledLength(layout.Top, dpi), ScaledLength(layout.Width, dpi),
                     ScaledLength(layout.Height, dpi), SWP_NOZORDER | SWP_NOACTIVATE);
      ::SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    }
    if (old_font) ::DeleteObject(old_font);
    ::SetWindowPos(hwnd_, nullptr, frame.left, frame.top, frame.right - frame.left,
                   frame.bottom - frame.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }

  TButton* ControlWithId(int id) const {
    const int index = id - kFirstControlId;
    if (index < 0 || index >= static_cast<int>(controls_.size())) return nullptr;
    return controls_[static_cast<std::size_t>(index)];
  }

  // Enter arrives as IDOK: it clicks the control with the keyboard focus.
  // Escape arrives as IDCANCEL, which no control has.
  int ClickedId(int id) const {
    if (id != IDOK) return id;
    const HWND focus = ::GetFocus();
    return focus && ::IsChild(hwnd_, focus) ? ::GetDlgCtrlID(focus) : id;
  }

  LRESULT Handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
      case WM_COMMAND:
        if (HIWORD(wparam) == BN_CLICKED) {
          if (TButton* control = ControlWithId(ClickedId(LOWORD(wparam))))
            Application->Dispatch([control] { control->Click(); });
        }
        return 0;
      // The keyboard focus goes back to the control that had it when the
      // window is active again, as in a dialog.
      case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) {
          const HWND focus = ::GetFocus();
          if (focus && ::IsChild(hwnd_, focus)) last_focus_ = focus;
        } else if (!buttons_.empty()) {
          ::SetFocus(last_focus_ ? last_focus_ : buttons_.front());
        }
        return 0;
      // Moved to a monitor of another density, or the user changed it:
      // Windows suggests where the window goes.
      case WM_DPICHANGED:
        LayOut(HIWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
        return 0;
      // The user changed the colour scheme: the system brushes follow it
      // by themselves; the window and its controls are drawn anew.
      case WM_SYSCOLORCHANGE:
        for (const HWND button : buttons_) ::SendMessageW(button, WM_SYSCOLORCHANGE, 0, 0);
        ::InvalidateRect(hwnd_, nullptr, TRUE);
        return 0;
      case WM_ERASEBKGND: {
        RECT area;
        ::GetClientRect(hwnd_, &area);
        ::FillRect(reinterpret_cast<HDC>(wparam), &area, brush_);
        return 1;
      }
      case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(brush_);
      default:
        return ::DefWindowProcW(hwnd_, message, wparam, lparam);
    }
  }

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      auto* window = static_cast<Window*>(create->lpCreateParams);
      window->hwnd_ = hwnd;
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
    }
    auto* window = reinterpret_cast<Window*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!window) return ::DefWindowProcW(hwnd, message, wparam, lparam);
    return window->Handle(message, wparam, lparam);
  }

  TFormLayout layout_;
  std::vector<TButton*> controls_;
  bool own_brush_;
  HBRUSH brush_;
  HFONT font_ = nullptr;
  HWND hwnd_ = nullptr;
  std::vector<HWND> buttons_;
  HWND last_focus_ = nullptr;
};

TForm::TForm(const TFormLayout& layout) : Layout(layout) {}

TForm::~TForm() = default;

void TForm::Show() {
  if (!window_) window_ = std::make_unique<Window>(Layout, controls_);
  window_->Show();
}

bool TForm::Visible() const { return window_ && window_->Visible(); }
