/*
 * Builds the report grids as plain tables from the global item tree and the column templates.
 * BuildHeader picks the machine's visible templates and writes three header rows from localized
 * label texts or spare names; UpdateMerges then derives the merged cells. AddRow appends one text
 * row per item in the same column order. FillComponentTables and FillLocationTable run these over
 * the component, its UCS children, their electrodes and one electrode's locations, all looked up
 * through gItems. SortRows reorders only the data rows and recomputes the merges, so merges must
 * be rebuilt whenever rows change.
 */
#include "reports/ReportTables.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "model/Globals.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo::FillRepTbl {
namespace {

// Pairs a family marker found in attribute names with the one machine-list text it belongs to;
// several markers may name the same machine.
struct Marker {
  std::string_view marker;
  std::string_view machine;
};
constexpr Marker kMarkers[] = {{"SPV::AGIE", "AGIE (WINSTAT)"}, {"SPV::MTBS", "MITSUBISHI"},
                               {"SPV::MTSB", "MITSUBISHI"},     {"SPV::ING", "INGERSOLL"},
                               {"SPV::MKNO", "MAKINO"},         {"SPV::CHRM", "CHARMILLES"},
                               {"SPV::DPC", "CHARMILLES - DPC"}};

// One label id read as a whole text number: blanks around, "." or the locale separator,
// rounded down. False for anything else.
bool ReadLabelNumber(std::string_view id, std::int32_t& number) {
  const std::string trimmed = Vb::Trim(id);
  double value = 0;
  const char* end = trimmed.data() + trimmed.size();
  // The locale-independent parse comes first and must consume the whole trimmed text, so a text
  // such as "12a" falls through to the locale-aware check below.
  auto [ptr, ec] = std::from_chars(trimmed.data(), end, value);
  if (ec != std::errc() || ptr != end) {
    if (!Vb::IsNumeric(Variant(trimmed)) || trimmed.empty()) return false;
    value = Vb::CDbl(Variant(trimmed));
  }
  // The value is rounded down before the 4000 offset is added, so "12.7" gives text number 4012.
  // The range test then rejects non-finite values and values outside int32.
  value = std::floor(value) + 4000;
  if (!std::isfinite(value) || value < -2147483648.0 || value > 2147483647.0) return false;
  number = static_cast<std::int32_t>(value);
  return true;
}

// An id that is not a number gives an empty text and makes no lookup.
std::string TextOfLabelId(std::string_view id) {
  std::int32_t number = 0;
  return ReadLabelNumber(id, number) ? LoadLocalization::Text(number) : std::string();
}

// With no global item collection, every lookup yields nullptr.
const SPVItem* FindItem(std::string_view key) {
  return gItems ? gItems->Find(Variant(key)).get() : nullptr;
}

// The item of the first child, or nullptr.
const SPVItem* FirstChild(const SPVItem* item) {
  // Relations are read from index 1, as the Item(1L) call uses; an item with no relations has no
  // first child.
  if (!item || item->Relations->Count() == 0) return nullptr;
  return FindItem(item->Relations->Item(1L)->ItemName);
}

// The children's items in order; a child whose item is missing is left out.
std::vector<const SPVItem*> Children(const SPVItem& item) {
  std::vector<const SPVItem*> children;
  for (const auto& relation : *item.Relations) {
    if (const SPVItem* child = FindItem(relation->ItemName)) children.push_back(child);
  }
  return children;
}

// Grows the range over every merge it meets, removing those, until it meets none.
CellRange Absorb(std::vector<CellRange>& merges, CellRange range) {
  // The scan restarts after each erase, because the erase invalidates the iterator and the grown
  // range may now overlap merges already passed. The loop ends only after a full pass that
  // overlaps nothing.
  for (bool grown = true; grown;) {
    grown = false;
    for (auto it = merges.begin(); it != merges.end(); ++it) {
      const bool overlaps = it->firstRow <= range.lastRow && range.firstRow <= it->lastRow &&
                            it->firstCol <= range.lastCol && range.firstCol <= it->lastCol;
      if (!overlaps) continue;
      range = {std::min(range.firstRow, it->firstRow), std::min(range.firstCol, it->firstCol),
               std::max(range.lastRow, it->lastRow), std::max(range.lastCol, it->lastCol)};
      merges.erase(it);
      grown = true;
      break;
    }
  }
  return range;
}

bool IsNumberText(const std::string& text, double& value) {
  const Variant v(text);
  if (text.empty() || !Vb::IsNumeric(v)) return false;
  value = Vb::CDbl(v);
  return true;
}

// Generic order: numbers before text, numbers by value, text by its bytes.
bool GenericLess(const std::string& a, const std::string& b) {
  double x = 0, y = 0;
  const bool an = IsNumberText(a, x);
  const bool bn = IsNumberText(b, y);
  // When exactly one side is a number, that side is less, so numbers sort first; empty text never
  // counts as a number.
  if (an != bn) return an;
  return an ? x < y : a < b;
}

}  // namespace

ParamArray& TemplatesOf(ReportGrid grid) {
  switch (grid) {
    case ReportGrid::Component:
      return gWorkPieceParams;
    case ReportGrid::Electrode:
      return gElectrodeParams;
    case ReportGrid::Location:
      break;
  }
  return gLocationParams;
}

bool IsParamForReportMachine(std::string_view name, std::string_view machine) {
  const std::string reportMachine = Vb::Trim(machine);
  for (const Marker& m : kMarkers) {
    // Any marker present whose machine differs from the report machine rejects the name, so a name
    // carrying markers of two families fails for every machine. MTBS and MTSB both belong to
    // MITSUBISHI.
    if (name.find(m.marker) != std::string_view::npos && reportMachine != m.machine) return false;
  }
  return true;
}

std::string LabelIdsToText(std::string_view ids) {
  std::string result;
  for (;;) {
    const auto comma = ids.find(',');
    // Every id, even an empty or unknown one, adds its blank first. For example, ids "1,2" where 2
    // has no text give the text of 4001 followed by a blank, which trimming removes; a middle id
    // without text leaves a double blank inside.
    result += ' ';
    result += TextOfLabelId(ids.substr(0, comma));
    if (comma == std::string_view::npos) break;
    ids.remove_prefix(comma + 1);
  }
  return Vb::Trim(result);
}

bool IsSpare(std::string_view zorName) {
  return zorName.find("RAVODAV::SPARE") != std::string_view::npos;
}

bool IsColumnOfMachine(const Parameter& tmpl, std::string_view machine) {
  // The default value's text is compared upper-cased, so "unused" or "Unused" also switches the
  // column off.
  return IsParamForReportMachine(tmpl.ZorName, machine) &&
         Vb::UCase(StoredText(tmpl.DefaultVal)) != "UNUSED";
}

bool IsReportColumn(const Parameter& tmpl, std::string_view machine) {
  return tmpl.Visible == 1 && IsColumnOfMachine(tmpl, machine);
}

ParamArray ReportColumns(ReportGrid grid, std::string_view machine) {
  ParamArray columns;
  for (const auto& tmpl : TemplatesOf(grid)) {
    if (tmpl && IsReportColumn(*tmpl, machine)) columns.push_back(tmpl);
  }
  return columns;
}

std::int32_t NameHeaderText(ReportGrid grid) {
  switch (grid) {
    case ReportGrid::Component:
      return 4106;
    case ReportGrid::Electrode:
      return 4127;
    case ReportGrid::Location:
      break;
  }
  return 4112;
}

std::int32_t SpareHeaderText(ReportGrid grid) {
  return grid == ReportGrid::Component ? 4105 : 4126;
}

ReportTable BuildHeader(ReportGrid grid, std::string_view machine, const SPVItem* headerItem) {
  ReportTable table;
  table.grid = grid;
  const std::string nameHeader = LoadLocalization::Text(NameHeaderText(grid));
  const std::string spareHeader = LoadLocalization::Text(SpareHeaderText(grid));
  // Every header row starts with the name column's header, so the three rows are equal there and
  // MergeBlock joins them into one vertical cell at column 0.
  table.cells.assign(kHeaderRows, {nameHeader});
  // formats[0] belongs to the name column, which is why AddRow reads formats[k + 1] for column k.
  table.formats.push_back(CellFormat::AsStored);
  const ParamArray& templates = TemplatesOf(grid);
  for (std::size_t i = 0; i < templates.size(); ++i) {
    const auto& tmpl = templates[i];
    if (!tmpl || !IsReportColumn(*tmpl, machine)) continue;
    table.columns.push_back(tmpl);
    table.templateIndexes.push_back(i);
    table.formats.push_back(tmpl->UnitDependent ? CellFormat::Fixed4 : CellFormat::AsStored);
    if (IsSpare(tmpl->ZorName)) {
      if (headerItem) {
        // This writes into the shared template itself, so the new output name stays for every
        // later user of the template, not just this table.
        if (auto own = headerItem->Params->Find(tmpl->ZorName)) tmpl->TrnName = own->TrnName;
      }
      table.cells[0].push_back(spareHeader);
      // Rows 1 and 2 carry the same spare name, so the merge step joins them vertically and
      // IsHeaderClick accepts a click on row 1 there. Adjacent spare columns share row 0 and merge
      // across.
      table.cells[1].push_back(tmpl->TrnName);
      table.cells[2].push_back(tmpl->TrnName);
    } else {
      const ParamLabels& labels = tmpl->ReportLabels();
      table.cells[0].push_back(LabelIdsToText(labels.Label1));
      table.cells[1].push_back(LabelIdsToText(labels.Label2));
      table.cells[2].push_back(LabelIdsToText(labels.Label3));
    }
  }
  UpdateMerges(table);
  return table;
}

void AddRow(ReportTable& table, const SPVItem& item, std::string name) {
  std::vector<std::string> row{std::move(name)};
  for (std::size_t k = 0; k < table.columns.size(); ++k) {
    const auto param = item.Params->Find(table.columns[k]->ZorName);
    // A missing parameter still pushes an empty cell, so every row keeps one cell per grid column.
    if (!param) {
      row.emplace_back();
    } else if (table.formats[k + 1] == CellFormat::Fixed4) {
      row.push_back(Vb::Format(param->Value, "0.0000"));
    } else {
      row.push_back(StoredText(param->Value));
    }
  }
  table.cells.push_back(std::move(row));
}

std::string StoredText(const Variant& value) {
  // Null gives empty text directly, and a value that CStr cannot convert also gives empty text
  // instead of passing the error on.
  if (value.isNull()) return {};
  try {
    return Vb::CStr(value);
  } catch (const Vb::VbError&) {
    return {};
  }
}

std::string LocationRowName(const SPVItem& location) {
  const SPVItem* electrode = FindItem(location.ParentName);
  // A location whose parent is not found still gets a name, with nothing before the colon, for
  // example ":L1".
  return (electrode ? electrode->ItemName : std::string()) + ":" + location.ItemName;
}

ReportTables FillComponentTables(const SPVItem& component, std::string_view machine) {
  ReportTables tables;
  // FirstChild accepts nullptr, so a component without a UCS, or a UCS without electrodes, leaves
  // firstElectrode null and its header keeps the template names.
  const SPVItem* firstElectrode = FirstChild(FirstChild(&component));
  tables.component = BuildHeader(ReportGrid::Component, machine, &component);
  tables.electrode = BuildHeader(ReportGrid::Electrode, machine, firstElectrode);
  tables.location = BuildHeader(ReportGrid::Location, machine, FirstChild(firstElectrode));
  AddRow(tables.component, component, component.ItemName);
  for (const SPVItem* ucs : Children(component)) {
    for (const SPVItem* electrode : Children(*ucs)) {
      AddRow(tables.electrode, *electrode, electrode->ItemName);
      // The location header is rebuilt for each electrode, so the last electrode's first location
      // decides the spare names it ends with. Its rows are added later by FillLocationTable.
      tables.location = BuildHeader(ReportGrid::Location, machine, FirstChild(electrode));
    }
  }
  UpdateMerges(tables.component);
  UpdateMerges(tables.electrode);
  return tables;
}

void FillLocationTable(ReportTable& location, const SPVItem& electrode) {
  // Shrinking to the header rows drops the rows of any earlier electrode before the new ones are
  // appended.
  location.cells.resize(kHeaderRows);
  for (const SPVItem* child : Children(electrode)) {
    AddRow(location, *child, LocationRowName(*child));
  }
  UpdateMerges(location);
}

std::vector<CellRange> MergeBlock(std::vector<std::vector<std::string>>& texts) {
  std::vector<CellRange> merges;
  auto text = [&](int row, int col) -> std::string {
    // Column -1 reads as empty text, so an empty cell in column 0 matches it and gives a range
    // starting at column -1, which UpdateMerges clamps to 0.
    return col < 0 ? std::string() : texts[static_cast<std::size_t>(row)][static_cast<size_t>(col)];
  };
  auto merge = [&](CellRange range) {
    range = Absorb(merges, range);
    for (int row = range.firstRow; row <= range.lastRow; ++row) {
      for (int col = std::max(range.firstCol, 0); col <= range.lastCol; ++col) {
        // Only the top left cell keeps its text. The others are cleared, so later comparisons see
        // them as empty.
        if (row != range.firstRow || col != range.firstCol) {
          texts[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)].clear();
        }
      }
    }
    merges.push_back(range);
  };
  // Walking from the bottom right to the top left compares each cell with neighbours that are not
  // yet cleared, so a run merges from its far end toward its first cell.
  for (int row = static_cast<int>(texts.size()) - 1; row >= 0; --row) {
    for (int col = static_cast<int>(texts[static_cast<std::size_t>(row)].size()) - 1; col >= 0;
         --col) {
      if (text(row, col) == text(row, col - 1)) merge({row, col - 1, row, col});
      if (row > 0 && text(row, col) == text(row - 1, col)) merge({row - 1, col, row, col});
    }
  }
  return merges;
}

void UpdateMerges(ReportTable& table) {
  std::vector<std::vector<std::string>> header(table.cells.begin(),
                                               table.cells.begin() + kHeaderRows);
  table.merges.clear();
  for (CellRange range : MergeBlock(header)) {
    // The grid has nothing left of its name column.
    range.firstCol = std::max(range.firstCol, 0);
    // After clamping, a range that shrank to a single cell (an empty column-0 cell merged with
    // column -1) is dropped, so every merge spans two or more cells.
    if (range.firstCol < range.lastCol || range.firstRow < range.lastRow) {
      table.merges.push_back(range);
    }
  }
  for (int col = 0; col < table.ColCount(); ++col) {
    for (int first = kHeaderRows; first < table.RowCount();) {
      int last = first;
      // Equal texts, empty ones included, extend the run. For example, column 0 holding "A", "A",
      // "B" in rows 3 to 5 gives one merge covering rows 3 to 4.
      while (last + 1 < table.RowCount() && table.Text(last + 1, col) == table.Text(first, col)) {
        ++last;
      }
      if (last > first) table.merges.push_back({first, col, last, col});
      first = last + 1;
    }
  }
}

void SortRows(ReportTable& table, int column, SortType sortType) {
  if (column < 0 || column >= table.ColCount()) return;
  const auto col = static_cast<std::size_t>(column);
  // Only rows from kHeaderRows on move. The stable sort keeps rows with equal keys in their
  // previous order.
  std::stable_sort(table.cells.begin() + kHeaderRows, table.cells.end(),
                   [&](const auto& a, const auto& b) {
                     // Descending swaps the arguments rather than negating the result, so equal
                     // values stay unordered and stability holds.
                     return sortType == kSortDescending ? GenericLess(b[col], a[col])
                                                        : GenericLess(a[col], b[col]);
                   });
  UpdateMerges(table);
}

bool IsHeaderClick(const ReportTable& table, int row, int col) {
  if (row < 0 || col < 0 || row >= table.RowCount() || col >= table.ColCount()) return false;
  // Row 1 counts only where its text equals row 2's, which the merge step shows as one cell
  // reaching down to row 2.
  return row == 2 || (row == 1 && table.Text(1, col) == table.Text(2, col));
}

HeaderSort NextHeaderSort(SortState& state, int column) {
  // The returned sort uses the state from before the click. For example, from the default state
  // the first click sorts descending, clears column 0's picture and shows picture 10; the state
  // then turns ascending, with the clicked column holding the picture.
  HeaderSort sort{state.order, state.pictureColumn, state.order == kSortDescending ? 10 : 11};
  state.order = state.order == kSortDescending ? kSortAscending : kSortDescending;
  state.pictureColumn = column;
  return sort;
}

int FindRowByName(const ReportTable& table, std::string_view name) {
  const std::string wanted = Vb::Trim(name);
  // The first match is returned, so duplicate names resolve to the earliest row.
  for (int row = 1; row < table.RowCount(); ++row) {
    if (Vb::Trim(table.Text(row, 0)) == wanted) return row;
  }
  return -1;
}

}  // namespace sparvo::FillRepTbl
