#pragma once

// What the area guide needs of the main window, which implements it; tests fake it.

#include <memory>
#include <string>

#include "pages/PageControls.h"

namespace sparvo {

class GetArea;

class AreaWindow {
 public:
  virtual ~AreaWindow() = default;
  // The text of the electrode name box (txtElName), as it stands.
  virtual std::string ElectrodeName() = 0;
  // The page controls the area is written into.
  virtual ui::PageControls& AreaPages() = 0;
  // Hidden, the window stays loaded; a modal show of it ends once the running handler returns.
  virtual void HideWindow() = 0;
  // Shows the window modally; returns when it is hidden again or closed.
  virtual void ShowWindowModal() = 0;
  // The same, with the host's error shown over the window once it is up.
  virtual void ShowWindowModalReporting(const std::string& hostError) = 0;
  // The instructions for a Get Area (frmGetAreaMsg), modally.
  virtual void ShowAreaMessage() = 0;
  // A new GetArea, kept by the window in place of the one it kept before.
  virtual std::shared_ptr<GetArea> NewGetArea() = 0;
};

}  // namespace sparvo
