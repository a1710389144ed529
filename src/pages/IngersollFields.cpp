/*
 * Implements the Ingersoll field events over PageControls. A table of the numeric boxes drives
 * each check and the restore from the item's attributes. The machine-code list applies the
 * three-slot rule before every append, and the position grid keeps row 0 as its header through
 * edits and deletions. Every action that changes what the host will receive calls MarkChanged,
 * which only enables the Apply button. CommitPosEditor repeats the "#" test itself, so it refuses
 * such text even when CheckPosEditor was not run first.
 */
#include "pages/IngersollFields.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <utility>

#include "pages/FieldRules.h"
#include "pages/PositionList.h"
#include "util/FormUtils.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

// IngrElecClick compares its index with kFlushing.index, so only the Flushing combo re-derives the
// state of Flushing Details.
constexpr ControlRef kFlushing{"cmbxIngrElec", 5};
constexpr ControlRef kFlushingDetails{"cmbxIngrElec", 6};

enum class Shown { Fixed4, WholeNumber };

// The numeric boxes, each with the attribute it is restored from; an array's element i is
// restored from the attribute numbered i + 1.
struct NumericField {
  std::string_view control;
  std::string_view attribute;  // for an array: the attribute without its number
  Shown shown;
};
// Lookup is by control name alone, so each element of an array box shares one entry. txtIngr_SeqNo
// is the only whole-number field.
constexpr NumericField kNumericFields[] = {
    {"txtIngr_ElcLen", "SPV::INGE_ELEC_LENGTH", Shown::Fixed4},
    {"txtIngr_TipAngl", "SPV::INGE_TIP_ANGLE", Shown::Fixed4},
    {"txtIngr_TprAngt", "SPV::INGE_TAPER_ANGLE", Shown::Fixed4},
    {"txtIngrUnderSz", "SPV::INGR_UNDERSZ", Shown::Fixed4},
    {"txtIngr_SeqNo", "SPV::INGR_SEQNO", Shown::WholeNumber},
    {"txtIngr_Rot_C", "SPV::INGR_ROTAT_C", Shown::Fixed4},
};

// Returns nullptr for a box missing from the table; IsIngrNumericField and ValidateIngrField both
// rely on that.
const NumericField* FindNumericField(std::string_view control) {
  for (const NumericField& field : kNumericFields) {
    if (field.control == control) return &field;
  }
  return nullptr;
}

std::string Fixed4(std::string_view text) {
  return DisplayText(Variant(text), DisplayFormat::Fixed4);
}

// The whole-number form of a number text; "" stays ""; nothing beyond a 16-bit integer.
std::optional<std::string> WholeNumber(std::string_view text) {
  // An empty text is handled before TextBoxToDouble, which would read it as 0.
  if (text.empty()) return std::string();
  const auto value = TextBoxToDouble(text);
  if (!value) return std::nullopt;
  // Under the default rounding mode, halves go to the even neighbour: "2.5" gives "2" and "3.5"
  // gives "4". "40000" lies above 32767 and gives nothing.
  const double rounded = std::nearbyint(*value);
  if (rounded < std::numeric_limits<std::int16_t>::min() ||
      rounded > std::numeric_limits<std::int16_t>::max()) {
    return std::nullopt;
  }
  return Vb::Format(rounded, "0");
}

// The callers pass neighbouring indices that both lie inside the list. The selection follows the
// moved code.
void MoveChosenCode(PageControls& controls, int from, int to) {
  std::vector<std::string> codes = controls.Entries(kChosenCodes);
  std::swap(codes[static_cast<std::size_t>(from)], codes[static_cast<std::size_t>(to)]);
  controls.SetEntries(kChosenCodes, codes);
  controls.SelectEntry(kChosenCodes, to);
  MarkChanged(controls);
}

void WriteHeaders(PageControls& controls) {
  for (int column = 0; column < kPositionCells; ++column) {
    controls.SetCellText(kPositionGrid, 0, column,
                         std::string(kPositionHeaders[static_cast<std::size_t>(column)]));
  }
}

}  // namespace

int MachineCodeSlots(std::string_view code) {
  // Example: "M3/M4 spindle" has the first word "M3/M4", which holds "/", so it takes 2 slots.
  return Utils::GetFirstWord(code).find('/') != std::string::npos ? 2 : 1;
}

bool IngrLstMCodAddVal(const std::vector<std::string>& chosen, std::string_view code) {
  // Three entries fill every slot whatever their sizes, so further checks are skipped.
  if (chosen.size() >= kMachineCodeSlots) return false;
  int used = 0;
  for (const std::string& entry : chosen) {
    used += MachineCodeSlots(entry);
    // Duplicates are compared as whole entries, ignoring case.
    if (Vb::UCase(entry) == Vb::UCase(code)) return false;
  }
  if (used >= kMachineCodeSlots) return false;
  // Example: with {"A/B"} chosen, 2 slots are used. "D" fits (3), but "E/F" would need 4 and is
  // refused.
  return used + MachineCodeSlots(code) <= kMachineCodeSlots;
}

void IngrMCMoveClick(PageControls& controls, int index) {
  const int chosen = controls.SelectedEntry(kChosenCodes);
  const int count = static_cast<int>(controls.Entries(kChosenCodes).size());
  switch (index) {
    case 0: {
      const int offered = controls.SelectedEntry(kOfferedCodes);
      const std::string code =
          offered >= 0 ? controls.Entries(kOfferedCodes)[static_cast<std::size_t>(offered)]
                       : std::string();
      std::vector<std::string> codes = controls.Entries(kChosenCodes);
      if (!IngrLstMCodAddVal(codes, code)) return;
      codes.push_back(code);
      controls.SetEntries(kChosenCodes, codes);
      // The previous selection is restored after the list is replaced, since the append goes to
      // the end.
      if (chosen >= 0) controls.SelectEntry(kChosenCodes, chosen);
      MarkChanged(controls);
      return;
    }
    case 1: {
      if (chosen < 0) return;
      std::vector<std::string> codes = controls.Entries(kChosenCodes);
      codes.erase(codes.begin() + chosen);
      controls.SetEntries(kChosenCodes, codes);
      MarkChanged(controls);
      return;
    }
    case 2:
      // Moving up needs an entry above the chosen one, and moving down (368) needs one below it.
      if (chosen > 0) MoveChosenCode(controls, chosen, chosen - 1);
      return;
    case 3:
      if (chosen >= 0 && chosen < count - 1) MoveChosenCode(controls, chosen, chosen + 1);
      return;
    default:
      return;
  }
}

void IngrElecClick(PageControls& controls, int index) {
  MarkChanged(controls);
  if (index == kFlushing.index) ApplyFlushingDetails(controls);
}

void ApplyFlushingDetails(PageControls& controls) {
  // The text is upper-cased first, so "Yes", "yes" and "YES" all enable the details.
  controls.SetEnabled(kFlushingDetails, Vb::UCase(controls.Text(kFlushing)) == "YES");
}

bool IsIngrNumericField(std::string_view control) {
  return FindNumericField(control) != nullptr;
}

bool ValidateIngrField(PageControls& controls, ControlRef box, const SPVItem& item) {
  const NumericField* field = FindNumericField(box.name);
  if (!field) return false;
  std::string attribute(field->attribute);
  // An array box's index i selects the attribute numbered i + 1; txtIngrUnderSz(0) restores from
  // "SPV::INGR_UNDERSZ1".
  if (box.index != kNoIndex) attribute += std::to_string(box.index + 1);

  std::optional<std::string> shown;
  // A text that passes the general check can still be refused by WholeNumber when it is out of
  // range. That second refusal shows the same message itself.
  if (ValidateNumericBox(controls, box, true)) {
    const std::string text = controls.Text(box);
    shown = field->shown == Shown::Fixed4 ? std::optional(Fixed4(text)) : WholeNumber(text);
    if (!shown) {
      controls.Message(LoadLocalization::Text(kTextInvalidValue) + text);
      if (controls.Visible(box)) controls.SetFocus(box);
    }
  }
  // An accepted text is replaced by its display form, and false is returned so the event is not
  // cancelled.
  if (shown) {
    controls.SetText(box, *shown);
    return false;
  }
  // A refusal restores the stored Value in the field's form; a stored sequence number with no
  // whole-number form is shown as stored. True cancels the event.
  const std::string stored = RestoreText(item, attribute, DisplayFormat::AsStored);
  controls.SetText(
      box, field->shown == Shown::Fixed4 ? Fixed4(stored) : WholeNumber(stored).value_or(stored));
  return true;
}

bool PosGridEditorOpens(const PageControls& controls) {
  const int row = controls.GridRow(kPositionGrid);
  const int column = controls.GridColumn(kPositionGrid);
  // The header row is no data: it never becomes the current cell by the pointer.
  if (row < 1 || column < 0) return false;
  // A row whose X is set and whose name is empty continues the location above, so its name cell
  // stays closed.
  return !(column == 0 && !controls.CellText(kPositionGrid, row, 1).empty() &&
           controls.CellText(kPositionGrid, row, 0).empty());
}

EditorCheck CheckPosEditor(PageControls& controls) {
  const std::string text = controls.Text(kPositionEditor);
  // "#" is refused in every column, names included.
  if (text.find('#') != std::string::npos) {
    controls.Message(LoadLocalization::Text(kTextHashInCell));
    controls.SetFocus(kPositionEditor);
    return EditorCheck::Refused;
  }
  // Names in column 0 are accepted as typed.
  if (controls.GridColumn(kPositionGrid) == 0) return EditorCheck::Accepted;
  if (ValidateNumericBox(controls, kPositionEditor, true)) {
    controls.SetText(kPositionEditor, Fixed4(controls.Text(kPositionEditor)));
    return EditorCheck::Accepted;
  }
  // The message was already shown by ValidateNumericBox; the editor reverts to the cell's text in
  // "0.0000".
  const std::string cell = controls.CellText(kPositionGrid, controls.GridRow(kPositionGrid),
                                             controls.GridColumn(kPositionGrid));
  controls.SetText(kPositionEditor, Fixed4(cell));
  return EditorCheck::Restored;
}

void CommitPosEditor(PageControls& controls) {
  const std::string text = controls.Text(kPositionEditor);
  // The stored list could not tell such a cell from two.
  if (text.find('#') != std::string::npos) return;
  const int row = controls.GridRow(kPositionGrid);
  const int column = controls.GridColumn(kPositionGrid);
  // Without a current cell, or when the text is unchanged, nothing is written and nothing is
  // marked changed.
  if (row < 0 || column < 0 || controls.CellText(kPositionGrid, row, column) == text) return;
  controls.SetCellText(kPositionGrid, row, column, text);
  MarkChanged(controls);
}

PosListMenuState PosListMenuStates(const PageControls& controls) {
  PosListMenuState state;
  // Two grid rows means the header plus one data row. With more rows, every item keeps its default
  // of true.
  if (controls.GridRows(kPositionGrid) == 2) {
    state.addLocation = !controls.CellText(kPositionGrid, 1, 0).empty();
    state.remove = !controls.CellText(kPositionGrid, 1, 1).empty();
  }
  return state;
}

void AddPosition(PageControls& controls) {
  // Inserting at the row count appends after the last row.
  controls.InsertGridRow(kPositionGrid, controls.GridRows(kPositionGrid));
  MarkChanged(controls);
}

void AddLocation(PageControls& controls) {
  // The new row goes just below the current one. Its name stays empty while X is "0", which makes
  // PosGridEditorOpens treat it as a continuation row.
  const int row = controls.GridRow(kPositionGrid) + 1;
  controls.InsertGridRow(kPositionGrid, row);
  for (int column = 1; column < kPositionCells; ++column) {
    controls.SetCellText(kPositionGrid, row, column, "0");
  }
  MarkChanged(controls);
}

void DeletePosition(PageControls& controls) {
  // The last data row is never removed. Both rows are cleared across all columns, which also
  // empties the header, so the header is written again.
  if (controls.GridRows(kPositionGrid) == 2) {
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < controls.GridColumns(kPositionGrid); ++column) {
        controls.SetCellText(kPositionGrid, row, column, "");
      }
    }
    WriteHeaders(controls);
    MarkChanged(controls);
    return;
  }
  const int row = controls.GridRow(kPositionGrid);
  // The header row is never removed, and nothing is removed when there is no current row.
  if (row <= 0) return;
  controls.RemoveGridRow(kPositionGrid, row);
  MarkChanged(controls);
}

}  // namespace sparvo::ui
