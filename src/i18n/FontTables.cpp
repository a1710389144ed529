/*
 * Decides whether a control takes the host's font face. A control must be of a kind that has a
 * font, and no exclusion row of its window may cover its name and index. FontExclusions picks the
 * window's table. CustomCol and Customize have no table, so every control there that has a font
 * takes the face.
 */
#include "i18n/FontTables.h"

#include <algorithm>

namespace sparvo::i18n {

namespace {

using ui::kNoIndex;

// Rows may repeat a name with separate ranges: the two txtSprLoc rows cover elements 0, 6 and 7
// only.
constexpr FontExclusion kMainEdm[] = {
    {"lblLoc", 24, 25},     {"lblMachines", 1, 3}, {"txtComp", 2, 4},     {"txtFolderName", 0, 1},
    {"txtSprLoc", 0, 0},    {"txtSprLoc", 6, 7},   {"cmbCharm", 0, 4},    {"cmbxAGEl_Adv"},
    {"cmdBrowse"},          {"cmdCalcZ", 0, 1},    {"cmdCharm", 0, 0},    {"Cmd_3DTra_Save"},
    {"cmdOrbtTypEd", 5, 8}, {"Chk_3DTrag"},        {"OptNCOutput", 0, 1}, {"frmMTSB", 3, 3},
    {"TrajectoryFrame"},    {"FlexGridDPC", 0, 4},
};

// The picture buttons.
constexpr FontExclusion kEditCombo[] = {
    {"CommandAdd"}, {"CommandDel"}, {"CommandUp"}, {"CommandDown"}, {"CommandOk"}, {"CommandCncl"},
};

// The picture buttons and the machine pictures.
constexpr FontExclusion kMainReport[] = {
    {"cmdOutPut"}, {"cmdApply"}, {"cmdOK"}, {"cmdExit"}, {"PicMach", 0, 4},
};

// Names compare exactly and the range is inclusive, so {"txtComp", 2, 4} covers elements 2, 3 and
// 4 but not 5. A single-control row covers only a row whose index is kNoIndex.
bool Covers(const FontExclusion& exclusion, const ui::ControlRow& row) {
  return exclusion.control == row.name && row.index >= exclusion.first &&
         row.index <= exclusion.last;
}

}  // namespace

std::span<const FontExclusion> FontExclusions(FontWindow window) {
  switch (window) {
    case FontWindow::MainEdm:
      return kMainEdm;
    case FontWindow::EditCombo:
      return kEditCombo;
    case FontWindow::MainReport:
      return kMainReport;
    case FontWindow::CustomCol:
    case FontWindow::Customize:
      break;
  }
  // An empty span excludes nothing.
  return {};
}

bool HasFont(ui::Kind kind) {
  using enum ui::Kind;
  switch (kind) {
    case Image:
    case ImageList:
    case CommonDialog:
    case HScrollBar:
    case VScrollBar:
      return false;
    default:
      return true;
  }
}

bool TakesFace(FontWindow window, const ui::ControlRow& row) {
  if (!HasFont(row.kind)) return false;
  const auto excluded = FontExclusions(window);
  // An empty table makes none_of true, so only HasFont can refuse.
  return std::none_of(excluded.begin(), excluded.end(),
                      [&](const FontExclusion& exclusion) { return Covers(exclusion, row); });
}

}  // namespace sparvo::i18n
