#pragma once

// The stand-in host's feature guide on a display: a small non-modal window with the guide's
// stages, a pick for the current stage and its OK and Cancel buttons.

#include "standin/ToolObjects.h"

namespace sparvo::standin {

// Needs the process's QApplication.
GuideViewFactory GuideWindow();

}  // namespace sparvo::standin
