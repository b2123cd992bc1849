#include <algorithm>
#include <cstdlib>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/win32/display.h"

// After our own headers: <windows.h> defines DEFAULT_CHARSET as a macro of
// the same value.
#include <windows.h>

namespace {

using ui::win32::Scaled;

constexpr char kWindowClass[] = "TForm";
constexpr int kFirstControlId = 100;

COLORREF ColorOf(TColor color) {
  if (IsSystemColor(color)) return ::GetSysColor(SystemColorIndex(color));
  return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

// A system colour's brush belongs to the system and follows its scheme; a
// colour given as RGB gets a brush of its own.
HBRUSH BrushOf(TColor color) {
  if (IsSystemColor(color)) return ::GetSysColorBrush(SystemColorIndex(color));
  return ::CreateSolidBrush(ColorOf(color));
}

}  // namespace

// The form's window, its background brush, its font and its controls.
class TForm::Window {
 public:
  Window(const TFormLayout& layout, std::vector<TButton*> controls)
      : controls_(std::move(controls)),
        own_brush_(!IsSystemColor(layout.Color)),
        brush_(BrushOf(layout.Color)),
        font_(::CreateFontA(-Scaled(std::abs(layout.Font.Height)), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                            FALSE, layout.Font.Charset, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, layout.Font.Name.c_str())) {
    RegisterClassOnce();
    // A fixed frame with a caption, a system menu and no sizing: the outer
    // size is the stored one.
    hwnd_ = ::CreateWindowExA(0, kWindowClass, layout.Caption.c_str(),
                              WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX,
                              Scaled(layout.Left), Scaled(layout.Top), Scaled(layout.Width),
                              Scaled(layout.Height), nullptr, nullptr, ::GetModuleHandleA(nullptr),
                              this);
    AddControls();
  }

  ~Window() {
    if (::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
    ::DeleteObject(font_);
    if (own_brush_) ::DeleteObject(brush_);
  }

  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  void Show() {
    ::ShowWindow(hwnd_, SW_SHOWNORMAL);
    ::UpdateWindow(hwnd_);
    if (first_control_) ::SetFocus(first_control_);
  }

  bool Visible() const { return ::IsWindow(hwnd_) && ::IsWindowVisible(hwnd_); }

 private:
  static void RegisterClassOnce() {
    static const ATOM registered = [] {
      WNDCLASSA window_class{};
      window_class.lpfnWndProc = Procedure;
      window_class.hInstance = ::GetModuleHandleA(nullptr);
      window_class.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
      window_class.lpszClassName = kWindowClass;
      return ::RegisterClassA(&window_class);
    }();
    (void)registered;
  }

  // Controls are created in tab order, which is the order keyboard focus
  // moves in; a control's id is its place in controls_.
  void AddControls() {
    std::stable_sort(controls_.begin(), controls_.end(), [](const TButton* a, const TButton* b) {
      return a->Layout.TabOrder < b->Layout.TabOrder;
    });
    for (std::size_t i = 0; i < controls_.size(); ++i) {
      const TButtonLayout& layout = controls_[i]->Layout;
      const HWND button = ::CreateWindowExA(
          0, "BUTTON", layout.Caption.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
          Scaled(layout.Left), Scaled(layout.Top), Scaled(layout.Width), Scaled(layout.Height),
          hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFirstControlId + i)),
          ::GetModuleHandleA(nullptr), nullptr);
      ::SendMessageA(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
      if (i == 0) first_control_ = button;
    }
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

  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lparam);
      ::SetWindowLongPtrA(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    }
    auto* window = reinterpret_cast<Window*>(::GetWindowLongPtrA(hwnd, GWLP_USERDATA));
    if (!window) return ::DefWindowProcA(hwnd, message, wparam, lparam);
    switch (message) {
      case WM_COMMAND:
        if (HIWORD(wparam) == BN_CLICKED) {
          if (TButton* control = window->ControlWithId(window->ClickedId(LOWORD(wparam))))
            Application->Dispatch([control] { control->Click(); });
        }
        return 0;
      // The keyboard focus goes back to the control that had it when the
      // window is active again, as in a dialog.
      case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) {
          const HWND focus = ::GetFocus();
          if (focus && ::IsChild(hwnd, focus)) window->last_focus_ = focus;
        } else {
          ::SetFocus(window->last_focus_ ? window->last_focus_ : window->first_control_);
        }
        return 0;
      case WM_ERASEBKGND: {
        RECT area;
        ::GetClientRect(hwnd, &area);
        ::FillRect(reinterpret_cast<HDC>(wparam), &area, window->brush_);
        return 1;
      }
      case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(window->brush_);
      default:
        return ::DefWindowProcA(hwnd, message, wparam, lparam);
    }
  }

  std::vector<TButton*> controls_;
  bool own_brush_;
  HBRUSH brush_;
  HFONT font_;
  HWND hwnd_ = nullptr;
  HWND first_control_ = nullptr;
  HWND last_focus_ = nullptr;
};

TForm::TForm(const TFormLayout& layout) : Layout(layout) {}

TForm::~TForm() = default;

void TForm::Show() {
  if (!window_) window_ = std::make_unique<Window>(Layout, controls_);
  window_->Show();
}

bool TForm::Visible() const { return window_ && window_->Visible(); }
