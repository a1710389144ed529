/*
 * Loads and saves the Charmilles location page and the DPC component, electrode and location
 * pages. It mixes PageBinding tables with hand-written steps for the check box, the editable
 * combos and the FlexGridDPC tables. Part and tool lists are stored as one '#'-separated string of
 * cells: FillDpcGrid splits it into rows under a header row, and GetDpcGridList joins the rows
 * back. A disabled grid marks a list too long to show and keeps the stored list as it is. Each
 * Save helper writes the same controls in the same order as its Init function, into Value or
 * DefaultVal, and the remaining functions handle box validation, the pass count, the cavity Z sum
 * and the grid cell editor and row menu.
 */
#include "pages/CharmillesDpcPages.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "output/Output.h"
#include "pages/FieldRules.h"
#include "pages/PageBinding.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::ui {
namespace {

using enum Load;
using enum Save;
using enum Machines;

// Columns as in the other page tables. Every field is stored as typed; the number boxes' own
// rule has trimmed them already.
// clang-format off
constexpr PageBinding kCharmillesLocPage[] = {
    {"txtCharm", 0, "SPV::CHRM_GoToSetPnt", AsText, Text, Text, All, All},
    // chkCharm and "SPV::CHRM_Manual": the Manual hook.
    {"txtCharm", 1, "SPV::CHRM_Variable",   AsText, Text, Text, All, All},
    // cmbCharm(0) and "SPV::CHRM_ProgName": an editable combo.
};

// The part grid is loaded and saved around this table by LoadGridList and SaveGridList.
constexpr PageBinding kDpcCompPage[] = {
    // FlexGridDPC(1) and "SPV::DPC_PART_LIST": the grid list.
    {"txtComp", 3, "SPV::DPC_JOB_TYPE",    AsText, Text, Text, All, All},
    {"txtComp", 4, "SPV::DPC_JOB_COMMENT", AsText, Text, Text, All, All},
};

// txtCharm 6 to 10 hold undersizes 1 to 5; ApplyDpcPassCount enables only as many of them as the
// pass count in txtCharm 11.
constexpr PageBinding kDpcUndersizes[] = {
    {"txtCharm", 6,  "SPV::DPC_U_1", AsText, Text, Text, All, All},
    {"txtCharm", 7,  "SPV::DPC_U_2", AsText, Text, Text, All, All},
    {"txtCharm", 8,  "SPV::DPC_U_3", AsText, Text, Text, All, All},
    {"txtCharm", 9,  "SPV::DPC_U_4", AsText, Text, Text, All, All},
    {"txtCharm", 10, "SPV::DPC_U_5", AsText, Text, Text, All, All},
    // FlexGridDPC(2) and "SPV::DPC_TOOL_LIST": the grid list; cmbCharm(1) to (3): editable combos.
};

constexpr PageBinding kDpcShapeFields[] = {
    {"txtCharm", 2,  "SPV::DPC_SURFACE_FIN",   AsText, Text,     Text,     All, All},
    // The derived depth is shown, never stored.
    {"txtCharm", 3,  "SPV::DPC_DEPTH",         AsText, NotSaved, NotSaved, All, All},
    {"txtCharm", 4,  "SPV::DPC_ELEC_LEN",      AsText, Text,     Text,     All, All},
    {"txtCharm", 5,  "SPV::DPC_TOOL_DIA",      AsText, Text,     Text,     All, All},
    {"txtCharm", 11, "SPV::DPC_MACH_PASS",     AsText, Text,     Text,     All, All},
    {"txtCharm", 12, "SPV::DPC_SHAPE_COMMENT", AsText, Text,     Text,     All, All},
};

// Start Z is shown for the cavity Z sum but is NotSaved, while the clearance S box is stored;
// SprLocChange recomputes the sum from both boxes.
constexpr PageBinding kDpcCavityBoxes[] = {
    {"txtSprLoc", 7, "SPARVO::StartZ", AsText, NotSaved, NotSaved, All, All},
    {"txtSprLoc", 6, "SPV::DPC_S",     AsText, Text,     Text,     All, All},
};
// clang-format on

constexpr ControlRef kManual{"chkCharm"};
constexpr ControlRef kProgramName{"cmbCharm", 0};
constexpr std::string_view kProgramNameAttribute = "SPV::CHRM_ProgName";
constexpr std::string_view kManualAttribute = "SPV::CHRM_Manual";
constexpr std::string_view kPartList = "SPV::DPC_PART_LIST";
constexpr std::string_view kToolList = "SPV::DPC_TOOL_LIST";
// Attributes of cmbCharm 1 to 3, in that order.
constexpr std::string_view kShapeCombos[] = {"SPV::DPC_MATERIAL", "SPV::DPC_APPLICATION",
                                             "SPV::DPC_CYCLE"};

// The cavity row's cells shown from the location, by column; column 2 is the Z sum.
constexpr std::string_view kCavityShown[] = {"SPARVO::EndX", "SPARVO::EndY", "", "SPARVO::EndCAng",
                                             "SPARVO::EndZ"};
// Cavity row columns: 0 and 1 are end X and Y, 2 is the Z sum, 3 is end C angle, 4 is end Z, and 5
// and 6 are the A and B angles, for 7 columns. Only 5 and 6 are editable and saved.
constexpr int kCavityZ = 2, kAngleA = 5, kAngleB = 6, kCavityColumns = 7;
constexpr std::string_view kAngleAttributes[] = {"SPV::DPC_A_DEG", "SPV::DPC_B_DEG"};

// The txtCharm indexes of the Variable box, the pass count box and the first undersize box, and
// the largest pass count allowed.
constexpr int kVariable = 1, kPasses = 11, kFirstUndersize = 6, kMostPasses = 5;
constexpr ControlRef kStartZBox{"txtSprLoc", 7};
constexpr ControlRef kClearanceBox{"txtSprLoc", 6};

std::string Stored(const Variant& value) {
  return DisplayText(value, DisplayFormat::AsStored);
}

ControlRef Grid(int grid) {
  return {"FlexGridDPC", grid};
}

// Passes the parameter's raw pointer to the shared editable-combo loader; it is null when the item
// lacks the attribute.
void LoadEditableCombo(PageControls& controls, ControlRef combo, const SPVItem& item,
                       std::string_view attribute) {
  ui::LoadEditableCombo(controls, combo, item.Params->Find(attribute).get());
}

// When the item lacks the attribute, nothing is written; Target picks the Value or DefaultVal
// field.
void SaveText(const PageControls& controls, ControlRef control, SPVItem& item,
              std::string_view attribute, SaveInto target) {
  if (const auto parameter = item.Params->Find(attribute)) {
    Target(*parameter, target) = controls.Text(control);
  }
}

void SaveGridList(const PageControls& controls, int grid, SPVItem& item, std::string_view attribute,
                  SaveInto target) {
  // A list too long for its table was never shown: what is stored stays.
  if (!controls.Enabled(Grid(grid))) return;
  // Stores the grid's data rows as GetDpcGridList rejoins them.
  if (const auto parameter = item.Params->Find(attribute)) {
    Target(*parameter, target) = GetDpcGridList(controls, grid);
  }
}

void LoadGridList(PageControls& controls, int grid, const SPVItem& item,
                  std::string_view attribute) {
  const auto parameter = item.Params->Find(attribute);
  // A missing attribute fills the grid from an empty list.
  FillDpcGrid(controls, grid, parameter ? Stored(parameter->Value) : std::string());
}

void SaveCharmillesLoc(const PageControls& controls, SPVItem& location, SaveInto target) {
  const PageContext context = ContextOf(controls);
  // Order mirrors InitCharmillesLocFrame: txtCharm(0), then the Manual check state as a 16-bit
  // integer, then txtCharm(1), then the program name typed into cmbCharm(0).
  SavePage(std::span(kCharmillesLocPage).first(1), controls, location, context, target);
  if (const auto parameter = location.Params->Find(kManualAttribute)) {
    Target(*parameter, target) = static_cast<std::int16_t>(controls.CheckState(kManual));
  }
  SavePage(std::span(kCharmillesLocPage).subspan(1), controls, location, context, target);
  SaveText(controls, kProgramName, location, kProgramNameAttribute, target);
}

void SaveDpcComp(const PageControls& controls, SPVItem& component, SaveInto target) {
  SaveGridList(controls, kPartGrid, component, kPartList, target);
  SavePage(kDpcCompPage, controls, component, ContextOf(controls), target);
}

void SaveDpcElec(const PageControls& controls, SPVItem& electrode, SaveInto target) {
  const PageContext context = ContextOf(controls);
  // Same order as InitDpcElecFrame; cmbCharm 1 to 3 map to material, application and cycle.
  SavePage(kDpcUndersizes, controls, electrode, context, target);
  SaveGridList(controls, kToolGrid, electrode, kToolList, target);
  for (int i = 0; i < 3; ++i) {
    SaveText(controls, {"cmbCharm", i + 1}, electrode, kShapeCombos[i], target);
  }
  SavePage(kDpcShapeFields, controls, electrode, context, target);
}

void SaveDpcLoc(const PageControls& controls, SPVItem& location, SaveInto target) {
  for (int i = 0; i < 2; ++i) {
    if (const auto parameter = location.Params->Find(kAngleAttributes[i])) {
      // Only the A and B angle cells of cavity row 1 are saved; the other cells are shown from the
      // location and never written back.
      Target(*parameter, target) = controls.CellText(Grid(kCavityGrid), 1, kAngleA + i);
    }
  }
  SavePage(kDpcCavityBoxes, controls, location, ContextOf(controls), target);
}

// The number as the DPControl writer reads a value: empty counts 0.
std::optional<double> WriterNumber(std::string_view text) {
  // Text that is not a locale number gives no value, which CavityZText turns into an empty Z cell.
  if (text.empty()) return 0.0;
  if (!IsLocaleNumber(text)) return std::nullopt;
  return Vb::CDbl(Variant(std::string(text)));
}

// The data rows of a list's cells: whole rows only, a short last row padded with empty cells.
std::vector<std::vector<std::string>> RowsOfCells(const std::vector<std::string>& cells,
                                                  int columns, bool numbered) {
  // With 3 columns, 8 cells give 3 rows, the last padded with one empty cell, while 7 cells give 2
  // rows and the seventh cell is left out.
  const std::int64_t rows = DpcGridRowCount(cells.size(), columns);
  std::vector<std::vector<std::string>> result;
  for (std::int64_t r = 0; r < rows; ++r) {
    std::vector<std::string> row(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
      const auto cell = static_cast<std::size_t>(r * columns + c);
      if (cell < cells.size()) row[static_cast<std::size_t>(c)] = cells[cell];
    }
    // The part grid's first column is rewritten as 1, 2, 3 and so on, whatever the stored list
    // held there.
    if (numbered) row[0] = std::to_string(r + 1);
    result.push_back(std::move(row));
  }
  return result;
}

}  // namespace

std::span<const PageBinding> CharmillesLocRows() {
  return kCharmillesLocPage;
}
std::span<const PageBinding> DpcCompRows() {
  return kDpcCompPage;
}
std::span<const PageBinding> DpcElecUndersizeRows() {
  return kDpcUndersizes;
}
std::span<const PageBinding> DpcElecShapeRows() {
  return kDpcShapeFields;
}
std::span<const PageBinding> DpcLocRows() {
  return kDpcCavityBoxes;
}

// With 6 columns: 3 cells give 3/6 + 1 = 1.5, which rounds to 2, so 1 row; 9 cells give 2.5, which
// rounds to 2, also 1 row; 10 cells give about 2.67, which rounds to 3, so 2 rows.
std::int64_t DpcGridRowCount(std::size_t cells, int columns) {
  // Zero or negative columns give no rows, which also keeps the division below from dividing by
  // zero.
  if (columns < 1) return 0;
  // The row count of the list, header included, to the nearest whole number (halves to even).
  return static_cast<std::int64_t>(std::nearbyint(static_cast<double>(cells) / columns + 1.0)) - 1;
}

std::vector<std::vector<std::string>> DpcGridRows(std::string_view list, int columns,
                                                  bool numbered) {
  return RowsOfCells(Output::ListCells(list), columns, numbered);
}

// Every cell of every row is joined by one '#', with no separate row mark, so only the column
// count recovers the rows. {{"1","a"},{"2","b"}} gives "1#a#2#b", and no rows give an empty
// string.
std::string DpcGridListText(const std::vector<std::vector<std::string>>& rows) {
  std::string list;
  bool first = true;
  for (const auto& row : rows) {
    for (const std::string& cell : row) {
      if (!first) list += '#';
      list += cell;
      first = false;
    }
  }
  return list;
}

bool FillDpcGrid(PageControls& controls, int grid, std::string_view list) {
  const ControlRef table = Grid(grid);
  const int columns = controls.GridColumns(table);
  const std::vector<std::string> cells = Output::ListCells(list);
  const std::int64_t count = DpcGridRowCount(cells.size(), columns);
  // The grid is cut to its header row first, so in either branch no rows from a previous item
  // remain.
  controls.SetGridRows(table, 1);
  if (count > kMostDpcGridRows) {
    // The table stays empty and is not saved, so the stored list is kept whole.
    controls.SetEnabled(table, false);
    controls.Message(std::string(grid == kPartGrid ? "The part list" : "The tool list") + " has " +
                     std::to_string(count) + " rows, more than the table can show (" +
                     std::to_string(kMostDpcGridRows) +
                     "). The list is kept as it is stored and cannot be edited here.");
    return false;
  }
  controls.SetEnabled(table, true);
  const auto rows = RowsOfCells(cells, columns, grid == kPartGrid);
  // One row more than the data, for the header at row 0; data fills rows 1 onward.
  controls.SetGridRows(table, static_cast<int>(rows.size()) + 1);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < columns; ++c) {
      controls.SetCellText(table, static_cast<int>(r) + 1, c, rows[r][static_cast<std::size_t>(c)]);
    }
  }
  return true;
}

std::string GetDpcGridList(const PageControls& controls, int grid) {
  const ControlRef table = Grid(grid);
  const int columns = controls.GridColumns(table);
  std::vector<std::vector<std::string>> rows;
  // Row 0 is the header and is skipped; every cell of every data row is read, including the part
  // grid's number column.
  for (int r = 1; r < controls.GridRows(table); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < columns; ++c) row.push_back(controls.CellText(table, r, c));
    rows.push_back(std::move(row));
  }
  return DpcGridListText(rows);
}

// Empty or null gives 0, and so does text that is not a locale number. Otherwise the value is
// floored and only 1 or 2 survive, so 2.7 gives 2 while 3 or -0.5 give 0.
int ManualState(const Variant& value) {
  if (value.isEmpty() || value.isNull()) return 0;
  const std::string text = Stored(value);
  if (!IsLocaleNumber(text)) return 0;
  const double state = std::floor(Vb::CDbl(value));
  return state == 1 || state == 2 ? static_cast<int>(state) : 0;
}

bool InitCharmillesLocFrame(PageControls& controls, SPVItem& location) {
  const PageContext context = ContextOf(controls);
  LoadPage(std::span(kCharmillesLocPage).first(1), controls, location, context);
  const auto manual = location.Params->Find(kManualAttribute);
  // A missing Manual attribute leaves the box unticked.
  controls.SetCheckState(kManual, manual ? ManualState(manual->Value) : 0);
  LoadPage(std::span(kCharmillesLocPage).subspan(1), controls, location, context);
  LoadEditableCombo(controls, kProgramName, location, kProgramNameAttribute);
  return true;
}

bool SaveCharmillesLocData(const PageControls& controls, SPVItem& location) {
  SaveCharmillesLoc(controls, location, SaveInto::Value);
  return true;
}

bool SaveCharmillesLocDefaults(const PageControls& controls, SPVItem& location) {
  SaveCharmillesLoc(controls, location, SaveInto::DefaultVal);
  return true;
}

bool InitDpcCompFrame(PageControls& controls, SPVItem& component) {
  LoadGridList(controls, kPartGrid, component, kPartList);
  LoadPage(kDpcCompPage, controls, component, ContextOf(controls));
  return true;
}

bool SaveDpcCompData(const PageControls& controls, SPVItem& component) {
  SaveDpcComp(controls, component, SaveInto::Value);
  return true;
}

bool SaveDpcCompDefaults(const PageControls& controls, SPVItem& component) {
  SaveDpcComp(controls, component, SaveInto::DefaultVal);
  return true;
}

bool InitDpcElecFrame(PageControls& controls, SPVItem& electrode) {
  const PageContext context = ContextOf(controls);
  LoadPage(kDpcUndersizes, controls, electrode, context);
  LoadGridList(controls, kToolGrid, electrode, kToolList);
  for (int i = 0; i < 3; ++i) {
    LoadEditableCombo(controls, {"cmbCharm", i + 1}, electrode, kShapeCombos[i]);
  }
  LoadPage(kDpcShapeFields, controls, electrode, context);
  return true;
}

bool SaveDpcElecData(const PageControls& controls, SPVItem& electrode) {
  SaveDpcElec(controls, electrode, SaveInto::Value);
  return true;
}

bool SaveDpcElecDefaults(const PageControls& controls, SPVItem& electrode) {
  SaveDpcElec(controls, electrode, SaveInto::DefaultVal);
  return true;
}

bool InitDpcLocFrame(PageControls& controls, SPVItem& location) {
  const ControlRef table = Grid(kCavityGrid);
  const auto text = [&location](std::string_view attribute) {
    const auto parameter = location.Params->Find(attribute);
    return parameter ? Stored(parameter->Value) : std::string();
  };
  for (int column = 0; column < kCavityColumns; ++column) {
    std::string cell;
    if (column == kCavityZ) {
      // Column 2 is computed, not stored: start Z "10" with an empty S gives the sum of 10 and 0,
      // and a non-number in either gives an empty cell.
      cell = CavityZText(text("SPARVO::StartZ"), text("SPV::DPC_S")).value_or("");
    } else if (column >= kAngleA) {
      cell = text(kAngleAttributes[column - kAngleA]);
    } else {
      cell = text(kCavityShown[column]);
    }
    controls.SetCellText(table, 1, column, cell);
  }
  // The Start Z and S boxes load after the row, from the same attributes the Z cell was summed
  // from.
  LoadPage(kDpcCavityBoxes, controls, location, ContextOf(controls));
  return true;
}

bool SaveDpcLocData(const PageControls& controls, SPVItem& location) {
  SaveDpcLoc(controls, location, SaveInto::Value);
  return true;
}

bool SaveDpcLocDefaults(const PageControls& controls, SPVItem& location) {
  SaveDpcLoc(controls, location, SaveInto::DefaultVal);
  return true;
}

// Indexes 0 to 11 are validated as numbers: valid text is rewritten with SetStrToInt's result when
// that differs, and invalid text becomes "1". Index 12, the shape comment, and any other index
// only mark the change.
std::optional<int> CharmChange(PageControls& controls, int index) {
  std::optional<int> scroll;
  if (index >= 0 && index <= kPasses) {
    const ControlRef box{"txtCharm", index};
    if (ValidateNumericBox(controls, box, true)) {
      const std::string text = controls.Text(box);
      const std::string clamped = SetStrToInt(text);
      if (clamped != text) controls.SetText(box, clamped);
    } else {
      controls.SetText(box, "1");
    }
    // The Variable box must also be at least 1, and its value, rounded by CInt, is returned. "0"
    // becomes "1" and returns 1, and "4" returns 4; every other index returns nothing.
    if (index == kVariable) {
      const auto number = TextBoxToDouble(controls.Text(box));
      if (controls.Text(box).empty() || !number || *number < 1) controls.SetText(box, "1");
      scroll = Vb::CInt(Variant(TextBoxToDouble(controls.Text(box)).value_or(1)));
    }
  }
  // The change is marked for every index, valid or not.
  MarkChanged(controls);
  return scroll;
}

// Empty, non-numeric or below-1 text becomes "1", and above 5 becomes "5". Undersize k is then
// enabled and unlocked only while passes is at least k, so 3 passes leave txtCharm 6 to 8 open and
// 9 and 10 disabled and locked, while 2.5 opens two.
void ApplyDpcPassCount(PageControls& controls) {
  const ControlRef box{"txtCharm", kPasses};
  const auto number = TextBoxToDouble(controls.Text(box));
  if (controls.Text(box).empty() || !number || *number < 1) {
    controls.SetText(box, "1");
  } else if (*number > kMostPasses) {
    controls.SetText(box, std::to_string(kMostPasses));
  }
  const double passes = TextBoxToDouble(controls.Text(box)).value_or(1);
  for (int k = 1; k <= kMostPasses; ++k) {
    const ControlRef undersize{"txtCharm", kFirstUndersize + k - 1};
    controls.SetEnabled(undersize, passes >= k);
    controls.SetLocked(undersize, passes < k, TabOrder::Keep);
  }
}

// Gives nothing when either text is not a number.
std::optional<std::string> CavityZText(std::string_view startZ, std::string_view clearance) {
  const auto start = WriterNumber(startZ);
  const auto s = WriterNumber(clearance);
  if (!start || !s) return std::nullopt;
  return Vb::GeneralNumber(*start + *s);
}

// A change in any txtSprLoc index recomputes the cavity Z cell from the live boxes rather than
// from the stored values.
void SprLocChange(PageControls& controls, int /*index*/) {
  MarkChanged(controls);
  controls.SetCellText(
      Grid(kCavityGrid), 1, kCavityZ,
      CavityZText(controls.Text(kStartZBox), controls.Text(kClearanceBox)).value_or(""));
}

// The cell editor opens on data rows only. In the part grid it opens from column 1, in the cavity
// grid only on the A and B angle columns, and in any other grid index from 0 to kCavityGrid on
// every column.
bool DpcEditorOpens(const PageControls& controls, int grid) {
  if (grid < 0 || grid > kCavityGrid) return false;
  const ControlRef table = Grid(grid);
  const int row = controls.GridRow(table);
  if (row < 1) return false;
  // The part table's row numbers are a fixed column.
  if (grid == kPartGrid) return controls.GridColumn(table) >= 1;
  return grid != kCavityGrid || controls.GridColumn(table) >= kAngleA;
}

// Columns outside these ranges take any text; grids other than these three have no number columns.
bool DpcNumberColumn(int grid, int column) {
  switch (grid) {
    case kPartGrid:
      return column >= 2 && column < kPartCells;
    case kToolGrid:
      return column >= 1 && column < kToolCells;
    case kCavityGrid:
      return column == kAngleA || column == kAngleB;
    default:
      return false;
  }
}

// Non-number columns are accepted without checks. Valid editor text is copied into the cell, and
// invalid text returns both the editor and the cell to before and gives false.
bool CheckDpcEditor(PageControls& controls, int grid, int row, int column,
                    std::string_view before) {
  if (!DpcNumberColumn(grid, column)) return true;
  const ControlRef table = Grid(grid);
  if (ValidateNumericBox(controls, kDpcEditor, true)) {
    controls.SetCellText(table, row, column, controls.Text(kDpcEditor));
    return true;
  }
  // The cell followed the editor key by key: it gets back what it held.
  controls.SetText(kDpcEditor, std::string(before));
  controls.SetCellText(table, row, column, std::string(before));
  return false;
}

// Returns true only when the clearance box failed validation and was refilled from the location's
// stored S; valid text gives false and is left as typed.
bool ValidateClearance(PageControls& controls, const SPVItem& location) {
  if (ValidateNumericBox(controls, kClearanceBox, true)) return false;
  controls.SetText(kClearanceBox, RestoreText(location, "SPV::DPC_S", DisplayFormat::AsStored));
  return true;
}

// '#' separates cells in stored lists, so every one is removed: "a#b" becomes "ab".
std::string DpcEditorText(std::string_view text) {
  std::string kept(text);
  std::erase(kept, '#');
  return kept;
}

void DpcHashRefused(PageControls& controls) {
  controls.Message(LoadLocalization::Text(kTextHashInTable));
}

// Keeps a menu row within the grid: with 3 grid rows, row 5 becomes 2.
int DpcMenuRow(const PageControls& controls, int grid, int row) {
  return std::min(row, controls.GridRows(Grid(grid)) - 1);
}

// At least 3 rows means the header plus two data rows, so removing one still leaves one.
bool DpcRemoveRowEnabled(const PageControls& controls, int grid) {
  return controls.GridRows(Grid(grid)) >= 3;
}

// The new row's index is the old row count, and the part grid writes that number in column 0; 3
// rows before gives row 3 labelled "3".
void DpcAddRow(PageControls& controls, int grid) {
  const ControlRef table = Grid(grid);
  const int rows = controls.GridRows(table);
  controls.SetGridRows(table, rows + 1);
  if (grid == kPartGrid) controls.SetCellText(table, rows, 0, std::to_string(rows));
  MarkChanged(controls);
}

// Removes only a data row (row above 0), and only under the same three-row rule as
// DpcRemoveRowEnabled.
void DpcRemoveRow(PageControls& controls, int grid) {
  const ControlRef table = Grid(grid);
  const int row = controls.GridRow(table);
  if (controls.GridRows(table) >= 3 && row > 0) {
    controls.RemoveGridRow(table, row);
    MarkChanged(controls);
  }
}

}  // namespace sparvo::ui
