#pragma once

// The field events of the "INGERSOLL" pages as plain functions over the page controls: the
// numeric checks, Flushing Details following Flushing, the machine codes with their slot rule,
// and the position grid's cell editor and row menu. The window wires them to its widgets.

#include <string>
#include <string_view>
#include <vector>

#include "model/ItemModel.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

// Machine codes: those on offer, the location's chosen ones (at most three, in order).
inline constexpr ControlRef kOfferedCodes{"lstIngrMCodData"};
inline constexpr ControlRef kChosenCodes{"lstIngrMCodVals"};
inline constexpr int kMachineCodeSlots = 3;

// A code whose first word (the text before its first blank) holds "/" takes two of the machine's
// three slots; any other code one.
int MachineCodeSlots(std::string_view code);
// Whether the code may be appended to the chosen ones: fewer than three are chosen, none equals
// it without regard to letter case, and its slots fit into those left.
bool IngrLstMCodAddVal(const std::vector<std::string>& chosen, std::string_view code);

// cmdIngrMCMove(i): 0 appends the offered code chosen (the empty text when none is), 1 removes
// the chosen code, 2 and 3 move it up and down. What changes the list marks the set-up changed;
// an action whose condition fails does nothing.
void IngrMCMoveClick(PageControls& controls, int index);

// cmbxIngrElec(i) Click: marks the set-up changed; Flushing (5) enables Flushing Details (6)
// exactly when it shows "Yes" in any letter case.
void IngrElecClick(PageControls& controls, int index);
void ApplyFlushingDetails(PageControls& controls);

// The Validate of the numeric Ingersoll boxes (electrode lengths and angles, undersizes and
// sequence numbers, the location's rotation C): a number or nothing, shown in "0.0000" (a
// sequence number as a whole number, halves to the even neighbour). A refusal shows text 4501
// with the text and restores the box from the item's stored value; gives the event's Cancel.
// A sequence number beyond -32768 to 32767 has no whole-number form and is refused.
bool ValidateIngrField(PageControls& controls, ControlRef box, const SPVItem& item);
// Whether the control is one of those boxes.
bool IsIngrNumericField(std::string_view control);

// ---------------------------------------------------------------------------------------------
// The position grid MSFG_Ing and its cell editor txtIngr_Edit.

inline constexpr ControlRef kPositionEditor{"txtIngr_Edit"};

// A double click opens the editor over the current data cell, except on the empty name of a
// row that continues the location above (its X is set).
bool PosGridEditorOpens(const PageControls& controls);

enum class EditorCheck {
  Accepted,  // the editor holds the text to put into the cell
  Restored,  // no number in a coordinate: text 4501 shown, the editor shows the cell's text
  Refused,   // "#" in the text: the message shown, the focus back in the editor, the cell stays
};
// The editor's check for the current column: names as typed, coordinates a number or nothing,
// in "0.0000". No cell takes "#", which separates the cells of the stored list.
EditorCheck CheckPosEditor(PageControls& controls);
// The editor's text into the current cell; a changed cell marks the set-up changed.
void CommitPosEditor(PageControls& controls);

struct PosListMenuState {
  bool addPosition = true;
  bool addLocation = true;
  bool remove = true;
};
// With one data row Add Location needs its name and Delete its X; otherwise all are offered.
PosListMenuState PosListMenuStates(const PageControls& controls);
// The menu's items; each marks the set-up changed when it changes the grid.
void AddPosition(PageControls& controls);  // an empty row at the end
// An empty row below the current one with 0 in X, Y, Z and C: a position of the same location.
void AddLocation(PageControls& controls);
// One data row left: it is emptied under a rewritten header; else the current data row goes.
void DeletePosition(PageControls& controls);

}  // namespace sparvo::ui
