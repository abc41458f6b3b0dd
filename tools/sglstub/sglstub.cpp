// sglstub: shows an empty top-level window of the scanner's main-window
// class (TSGLMAIN) until it is closed, then tells the monitor the scanner
// has gone, as the scanner does: message 1792 to the window of class
// Tspwform. The monitor's tests start it to stand for a running scanner.

#include <windows.h>

namespace {

constexpr UINT kScannerClosedMessage = 1792;

LRESULT CALLBACK StubProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_DESTROY) {
    if (HWND monitor = FindWindowA("Tspwform", nullptr)) SendMessageA(monitor, kScannerClosedMessage, 0, 0);
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wparam, lparam);
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = StubProc;
  wc.hInstance = instance;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = "TSGLMAIN";
  if (!RegisterClassA(&wc)) return 1;
  HWND window = CreateWindowA("TSGLMAIN", "Spyglean (stand-in)", WS_OVERLAPPEDWINDOW, 600, 400, 300, 120, nullptr,
                              nullptr, instance, nullptr);
  if (!window) return 1;
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG msg;
  while (GetMessageA(&msg, nullptr, 0, 0) > 0) DispatchMessageA(&msg);
  return 0;
}
