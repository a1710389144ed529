#pragma once

// The events of the location page's position table (Start, End, Ini and Delta rows; index 0-3 is
// X, Y, Z, C), the burn depth boxes and the Calculate Z buttons. The Z column keeps Start Z not
// below End Z and Ini Z not below Start Z: a warning with the focus moved back, or on the
// "MITSUBISHI" page a red mark. gPosEditing keeps a warning's own focus move from warning again.
// The Validate handlers give the event's Cancel.

#include <string_view>

#include "model/ItemModel.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

// Start row: a number or empty, shown "0.0000"; another text shows text 4501 and is replaced by
// the stored value of the location item: for Start Z, of the attribute the box shows.
bool ValidateStartPos(PageControls& controls, int index, const SPVItem& location,
                      std::string_view zAttribute = "SPARVO::StartZ");
// End row: a number or empty; another text stays, with the focus.
bool ValidateEndPos(PageControls& controls, int index);
// Ini row: as the Start row, but a restored box keeps the focus.
bool ValidateIniPos(PageControls& controls, int index, const SPVItem& location);
// Burn depth txtDelta(0) and "Delta Start Z" txtDelta(1): a number or empty.
bool ValidateBurnDepth(PageControls& controls, int index);

// GotFocus of any Start, End or Ini box.
void PositionGotFocus();

// LostFocus: the Z box's order rule, then the text shown "0.0000".
void StartPosLostFocus(PageControls& controls, int index);
void EndPosLostFocus(PageControls& controls, int index);
void IniPosLostFocus(PageControls& controls, int index);

// Change of a Start box: marks the set-up changed and shows |Start - End| in the Delta row when
// both are numbers.
void StartPosChange(PageControls& controls, int index);

// The whole Delta row from the Start and End boxes shown, each axis where both are numbers (the
// others keep their text), without marking the set-up changed: a layout shows it once the Start
// and End boxes are filled, so the row never keeps the distance of the last tree load.
void ShowDeltaRow(PageControls& controls);

// cmdCalcZ: 0 "Start Z" (End Z plus the burn depth, then Start Z's order rule); any other index
// "End Z" (the stored End Z back, the focus to Start Z).
void CalcZClick(PageControls& controls, int index, const SPVItem& location);

}  // namespace sparvo::ui
