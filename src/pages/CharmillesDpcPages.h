#pragma once

// The "CHARMILLES" location page (FrmCharm) and the "CHARMILLES - DPC" job, shape and cavity pages
// (frmDPC(0) to (2)) with the part and tool tables kept as "#"-joined grid lists, and the rules of
// their fields: the txtCharm number rule, the pass count with its undersize boxes, the clear
// distance's check and the cavity Z cell, the DPC grids' cell editor and their row menu. A field
// whose attribute the item lacks loads empty and stores nothing.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/ItemModel.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

// The DPC tables by their index in FlexGridDPC.
inline constexpr int kPartGrid = 1, kToolGrid = 2, kCavityGrid = 3;
inline constexpr int kPartCells = 8, kToolCells = 10;
inline constexpr ControlRef kDpcEditor{"txtSprLoc", 0};

// The most data rows a part or tool table shows: its row count, header included, is a 16-bit
// number.
inline constexpr std::int64_t kMostDpcGridRows = 32766;

// The data rows a list of `cells` cells fills in a table of `columns` columns: the cells divided
// by the columns, plus the header row, to the nearest whole number (halves to even), less the
// header row. Counted wide, so a list of any length gets its count.
std::int64_t DpcGridRowCount(std::size_t cells, int columns);

// The fields of these pages that are table rows, in the order the pages load them; the Manual
// box, the editable combos and the grids are stored beside them.
std::span<const PageBinding> CharmillesLocRows();
std::span<const PageBinding> DpcCompRows();
std::span<const PageBinding> DpcElecUndersizeRows();
std::span<const PageBinding> DpcElecShapeRows();
std::span<const PageBinding> DpcLocRows();

// A list's data rows for a table of `columns` columns: whole rows only (cells left over are
// dropped); in the part table cell 0 shows the row number from 1.
std::vector<std::vector<std::string>> DpcGridRows(std::string_view list, int columns,
                                                  bool numbered);
// The list of data rows: every cell of every row, joined by "#"; "" for no rows.
std::string DpcGridListText(const std::vector<std::vector<std::string>>& rows);

// Shows the list's rows in the table. A list of more rows than kMostDpcGridRows is refused with a
// message: the table shows no rows and is disabled, and a disabled table is not saved, so the
// stored list stays as it was. False when refused.
bool FillDpcGrid(PageControls& controls, int grid, std::string_view list);
std::string GetDpcGridList(const PageControls& controls, int grid);

bool InitCharmillesLocFrame(PageControls& controls, SPVItem& location);
bool SaveCharmillesLocData(const PageControls& controls, SPVItem& location);
bool SaveCharmillesLocDefaults(const PageControls& controls, SPVItem& location);

bool InitDpcCompFrame(PageControls& controls, SPVItem& component);
bool SaveDpcCompData(const PageControls& controls, SPVItem& component);
bool SaveDpcCompDefaults(const PageControls& controls, SPVItem& component);

bool InitDpcElecFrame(PageControls& controls, SPVItem& electrode);
bool SaveDpcElecData(const PageControls& controls, SPVItem& electrode);
bool SaveDpcElecDefaults(const PageControls& controls, SPVItem& electrode);

bool InitDpcLocFrame(PageControls& controls, SPVItem& location);
bool SaveDpcLocData(const PageControls& controls, SPVItem& location);
bool SaveDpcLocDefaults(const PageControls& controls, SPVItem& location);

// The Manual box's state of a stored value: ticked for an integer part of 1 or 2; a missing,
// empty, non-number or out-of-range value shows unticked.
int ManualState(const Variant& value);

// Change of txtCharm(index): the number rule of boxes 0 to 11 (a refused text shows text 4501 and
// becomes "1"; a number is brought within plus or minus 32000), the variable box kept at 1 or
// more; marks the set-up changed. Gives the scroll bar's position for the variable box (index 1).
std::optional<int> CharmChange(PageControls& controls, int index);

// The pass count txtCharm(11) kept between 1 and 5 and the undersize boxes U1 to U5 enabled up to
// it (a fraction compared unrounded).
void ApplyDpcPassCount(PageControls& controls);

// The cavity table's Z cell: start Z plus the clear distance, each read as the DPControl writer
// reads it (empty counts 0, else a number in the user's locale); nothing when either is no number.
std::optional<std::string> CavityZText(std::string_view startZ, std::string_view clearance);
// Change of txtSprLoc(index): marks the set-up changed and recomputes the cavity Z cell.
void SprLocChange(PageControls& controls, int index);

// Whether the cell editor opens on the grid's current cell: a data row, in the part table not its
// fixed row-number column 0, and in the cavity table only the angle columns 5 and 6. The
// trajectory table is never edited.
bool DpcEditorOpens(const PageControls& controls, int grid);
// The columns of the DPC tables that hold numbers: in the part table all but the row number and
// the name, in the tool table all but the name, in the cavity table the two angles.
bool DpcNumberColumn(int grid, int column);
// The editor's check when an edit of the cell (row, column) of the grid ends (Enter, or the focus
// leaving the editor). A number column takes a number or nothing, as the Ingersoll grid's
// coordinates do: other text shows text 4501 with it, and the cell and the editor show `before`
// again, the cell's text when the editor opened; a number goes into the cell trimmed. True when
// the text is taken.
bool CheckDpcEditor(PageControls& controls, int grid, int row, int column, std::string_view before);
// Validate of the clear distance txtSprLoc(6): the numeric check, empty allowed; a refused text
// shows the location's stored clear distance again. True cancels, keeping the focus in the box.
bool ValidateClearance(PageControls& controls, const SPVItem& location);

// The editor's text without "#", the grid lists' separator.
std::string DpcEditorText(std::string_view text);
// Says why the editor dropped a "#", as the Ingersoll grid's editor does.
void DpcHashRefused(PageControls& controls);

// The row menu: the row a right click at `row` means (below the last row: the last);
// "Remove Row" is offered with two data rows or more.
int DpcMenuRow(const PageControls& controls, int grid, int row);
bool DpcRemoveRowEnabled(const PageControls& controls, int grid);
// "Add Row": an empty row at the end, in the part table numbered with its row index. Both row
// entries mark the set-up changed, so a node switch keeps the rows.
void DpcAddRow(PageControls& controls, int grid);
// "Remove Row": the current data row, while one data row would stay.
void DpcRemoveRow(PageControls& controls, int grid);

}  // namespace sparvo::ui
