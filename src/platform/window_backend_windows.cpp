// Win32 window backend: shows the framebuffer in a native window with GDI
// and turns the window's keyboard and mouse wheel messages into queued keys. The window
// opens at the size that suits the screen (window_fit.h) and may be
// resized; the framebuffer is scaled into it with its aspect ratio kept.
#include <windows.h>

#include <cstdint>
#include <string>

#include "platform/screen.h"
#include "platform/typed_key.h"
#include "platform/window_backend.h"
#include "platform/window_fit.h"
#include "platform/window_mouse.h"

namespace {

const wchar_t WINDOW_CLASS[] = L"PolyvistaGraph";

HWND window = nullptr;
// The framebuffer last shown. WM_PAINT paints it again whenever Windows
// asks, so the screen code never needs to be told about an uncovered window.
const Surface* shown = nullptr;

// The program file's name without directory and extension.
std::wstring programTitle() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring name(path, length > 0 && length < MAX_PATH ? length : 0);
  const size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const size_t dot = name.find_last_of(L'.');
  if (dot != std::wstring::npos && dot > 0) name.erase(dot);
  return name.empty() ? std::wstring(L"polyvista") : name;
}

// Paints the framebuffer into its place in the client area and the rest of
// the area black.
void paintFramebuffer(HDC dc) {
  if (shown == nullptr || shown->width < 1 || shown->height < 1) return;
  RECT client{};
  GetClientRect(window, &client);
  const FramePlacement placement =
      placeFrame({shown->width, shown->height}, {client.right, client.bottom});
  const PixelRect& r = placement.rect;
  if (r.width < 1 || r.height < 1) return;
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  const FrameMargins margins = blackMargins({client.right, client.bottom}, r);
  for (int32_t i = 0; i < margins.count; ++i) {
    const PixelRect& strip = margins.strips[i];
    const RECT area{strip.x, strip.y, strip.x + strip.width, strip.y + strip.height};
    FillRect(dc, &area, black);
  }
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = shown->width;
  info.bmiHeader.biHeight = -shown->height;  // top row first
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;  // ARGB words are B, G, R, A in memory
  info.bmiHeader.biCompression = BI_RGB;
  if (placement.filter == ScaleFilter::NEAREST) {
    SetStretchBltMode(dc, COLORONCOLOR);
  } else {
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);  // HALFTONE needs it set afterwards
  }
  StretchDIBits(dc, r.x, r.y, r.width, r.height, 0, 0, shown->width, shown->height,
                shown->pixels.data(), &info, DIB_RGB_COLORS, SRCCOPY);
}

// Keys that type no character: function keys, arrows, Insert, Delete,
// Home, End, Page Up and Down. Shift, Ctrl, Alt and the lock keys alone
// are no keys; a character key arrives as WM_CHAR instead.
bool typesNoCharacter(WPARAM virtualKey) {
  switch (virtualKey) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
    case VK_LWIN:
    case VK_RWIN:
    case VK_APPS:
      return false;
    default:
      return MapVirtualKeyW(static_cast<UINT>(virtualKey), MAPVK_VK_TO_CHAR) == 0;
  }
}

// Byte 255 and the PC scan code, which the key message carries in bits 16
// to 23.
void queueScanCode(LPARAM keyData) {
  queueExtendedKey(static_cast<char>((keyData >> 16) & 0xFF));
}

// Each notch of the wheel queues the key it stands for: away from the user
// (up) "-", which narrows the shown range and so zooms in; towards the user
// "+". A fine-grained wheel sends parts of a notch; they add up.
void queueWheelNotches(WPARAM wParam) {
  static int pending = 0;
  pending += GET_WHEEL_DELTA_WPARAM(wParam);
  for (; pending >= WHEEL_DELTA; pending -= WHEEL_DELTA)
    queueKey("-");
  for (; pending <= -WHEEL_DELTA; pending += WHEEL_DELTA)
    queueKey("+");
}

// The pointer in client coordinates, while it is over the window; Windows
// reports its leaving only to a window that asked to be told.
bool pointerInWindow = false;
int pointerX = 0;
int pointerY = 0;

void notePointer(HWND hwnd, LPARAM lParam) {
  if (!pointerInWindow) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
  }
  pointerInWindow = true;
  pointerX = static_cast<int16_t>(LOWORD(lParam));
  pointerY = static_cast<int16_t>(HIWORD(lParam));
}

LRESULT CALLBACK windowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd, &paint);
      paintFramebuffer(dc);
      EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // painting covers the whole client area
    case WM_SIZE:
      InvalidateRect(hwnd, nullptr, FALSE);
      return 0;
    case WM_CHAR:
      queueKey(std::string(1, static_cast<char>(cp437ByteFor(static_cast<uint32_t>(wParam)))));
      return 0;
    case WM_KEYDOWN:
      if (typesNoCharacter(wParam)) queueScanCode(lParam);
      return 0;
    case WM_SYSKEYDOWN:
      // F10 arrives as a system key; Alt+F4 and the other system keys keep
      // their usual meaning.
      if (wParam == VK_F10) {
        queueScanCode(lParam);
        return 0;
      }
      break;
    case WM_MOUSEWHEEL:
      queueWheelNotches(wParam);
      return 0;
    case WM_MOUSEMOVE:
      notePointer(hwnd, lParam);
      return 0;
    case WM_MOUSELEAVE:
      pointerInWindow = false;
      return 0;
    case WM_CLOSE:
      // The program decides when to end; the window stays open until then.
      queueExtendedKey(KEY_CLOSE);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool registerWindowClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = windowProcedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = WINDOW_CLASS;
  registered = RegisterClassExW(&windowClass) != 0;
  return registered;
}

}  // namespace

bool backendOpenWindow(int32_t width, int32_t height) {
  // One framebuffer pixel per screen pixel, also on a scaled display.
  SetProcessDPIAware();
  if (!registerWindowClass()) return false;
  const DWORD style = WS_OVERLAPPEDWINDOW;
  RECT frame{0, 0, 0, 0};
  if (!AdjustWindowRectEx(&frame, style, FALSE, 0)) return false;
  const WindowBorders borders{-frame.top, -frame.left, frame.bottom, frame.right};
  RECT workArea{};
  PixelRect usable;
  if (SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0)) {
    usable = {workArea.left, workArea.top, workArea.right - workArea.left,
              workArea.bottom - workArea.top};
  }
  const PixelRect inner = openingRect({width, height}, usable, borders);
  const bool placed = inner.x != FIT_POSITION_UNKNOWN;
  window = CreateWindowExW(0, WINDOW_CLASS, programTitle().c_str(), style,
                           placed ? inner.x - borders.left : CW_USEDEFAULT,
                           placed ? inner.y - borders.top : CW_USEDEFAULT,
                           inner.width + borders.left + borders.right,
                           inner.height + borders.top + borders.bottom, nullptr, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return false;
  ShowWindow(window, SW_SHOWNORMAL);
  SetForegroundWindow(window);
  return true;
}

void backendCloseWindow() {
  if (window != nullptr) DestroyWindow(window);
  window = nullptr;
  shown = nullptr;
}

void backendPresent(const Surface& framebuffer) {
  shown = &framebuffer;
  if (window == nullptr) return;
  HDC dc = GetDC(window);
  if (dc == nullptr) return;
  paintFramebuffer(dc);
  ReleaseDC(window, dc);
}

bool backendPumpEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return false;
}

// Returns early when a message arrives, so that a key typed during the
// pause is handled at once.
void backendPause(int32_t milliseconds) {
  if (milliseconds <= 0) return;
  MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(milliseconds), QS_ALLINPUT);
}

MousePosition mousePosition() {
  if (window == nullptr || shown == nullptr || !pointerInWindow) return {};
  RECT client{};
  GetClientRect(window, &client);
  return pictureSpot({shown->width, shown->height}, {client.right, client.bottom}, pointerX,
                     pointerY);
}
