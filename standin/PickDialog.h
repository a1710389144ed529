#pragma once

// The stand-in host's pick on a display: a small dialog listing what the pick offers.

#include "standin/HostObjects.h"

namespace sparvo::standin {

// Asks with a modal list dialog; needs the process's QApplication.
PickChooser PickDialog();

}  // namespace sparvo::standin
