#pragma once

// The windows an entry call shows. The window layer installs the real ones; until then, and in
// tests that only follow the calls, this default shows nothing.

namespace sparvo {

class WindowHost {
 public:
  virtual ~WindowHost() = default;
  // Shows the main window modally; returns when it is unloaded or hidden.
  virtual void ShowMainWindow() {}
  // Shows the report window modally; returns when it is unloaded.
  virtual void ShowReportWindow() {}
  // Runs the main window's unload step when the window is loaded; else does nothing.
  virtual void UnloadMainWindow() {}
};

}  // namespace sparvo
