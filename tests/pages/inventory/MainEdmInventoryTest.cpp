/*
 * Checks the control inventory of the main EDM form and its machine pages. Each ControlRow gives a
 * control's name, array index, kind, container (name, index and tab), place and size in twips,
 * caption, tooltip, list entries and state flags. Both inventories are joined once into a cached
 * list, and Find picks a row by exact name and index. The tests hold that list to the form's
 * rules: one row per name and index, containers that exist and can hold controls, children inside
 * their container's area, siblings apart except for listed pairs, and page frames on the expected
 * tabs. Further tests fix exact positions, array indexes, initial states, texts, list entries,
 * option groups and labels standing beside their fields.
 */
#include "pages/inventory/MainEdmInventory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace sparvo::ui {
namespace {

// The form's client area in twips; ClientSize returns it for rows with no container.
constexpr int kClientWidth = 9720;
constexpr int kClientHeight = 11745;
// Only Matches treats it as a wildcard; Find and Id compare and print it like any other index.
constexpr int kAny = -2;  // any element of the array

std::vector<ControlRow> AllRows() {
  std::vector<ControlRow> rows;
  // Rows of the main form come first, then those of the machine pages.
  for (Inventory part : {MainEdmControls(), MachinePageControls()}) {
    rows.insert(rows.end(), part.begin(), part.end());
  }
  return rows;
}

// The static is built on the first call and kept for the whole run, so the pointers Find hands out
// stay valid across tests.
const std::vector<ControlRow>& Rows() {
  static const std::vector<ControlRow> rows = AllRows();
  return rows;
}

// Gives "txtSprLoc(3)" for an array element and the bare name for a single control; used as map
// key and in failure messages.
std::string Id(std::string_view name, int index) {
  std::string id(name);
  if (index != kNoIndex) id += "(" + std::to_string(index) + ")";
  return id;
}
std::string Id(const ControlRow& row) {
  return Id(row.name, row.index);
}

// A linear scan that returns the first exact match, or nullptr. The default index finds a single
// control, so Find("SSTab1") never matches an array element of that name.
const ControlRow* Find(std::string_view name, int index = kNoIndex) {
  for (const ControlRow& row : Rows()) {
    if (row.name == name && row.index == index) return &row;
  }
  return nullptr;
}

bool Matches(const ControlRow& row, std::string_view name, int index) {
  return row.name == name && (index == kAny || row.index == index);
}

// Empty parts survive, so "a||b" gives "a", "", "b". An empty string gives no parts at all rather
// than one empty part. On the last part, bar is npos and substr takes the rest of the string.
std::vector<std::string_view> Split(std::string_view joined) {
  std::vector<std::string_view> parts;
  if (joined.empty()) return parts;
  for (std::size_t start = 0;;) {
    const std::size_t bar = joined.find('|', start);
    parts.push_back(joined.substr(start, bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// Every kind except image lists and common dialogs counts as a widget in the overlap check; those
// two still face the size and position checks.
bool IsWidget(const ControlRow& row) {
  return row.kind != Kind::ImageList && row.kind != Kind::CommonDialog;
}

// A page frame is a frame placed directly in SSTab1, whatever tab it sits on.
bool IsPageFrame(const ControlRow& row) {
  return row.kind == Kind::Frame && row.in.name == "SSTab1";
}

// The container's client area, in the twips its children are placed in.
std::pair<int, int> ClientSize(const Container& in) {
  // Rows with no container use the form's area. A missing container yields 0 by 0, which fails
  // every child's bounds check.
  if (in.name.empty()) return {kClientWidth, kClientHeight};
  const ControlRow* container = Find(in.name, in.index);
  return container ? std::pair{container->width, container->height} : std::pair{0, 0};
}

TEST(MainEdmInventory, EveryControlOnceByNameAndIndex) {
  // seen counts each Id. arrayness records, per name, whether its rows carry an index; a set of
  // two values means the name mixes both.
  std::map<std::string, int> seen;
  std::map<std::string_view, std::set<bool>> arrayness;
  for (const ControlRow& row : Rows()) {
    EXPECT_EQ(++seen[Id(row)], 1) << Id(row) << " is listed twice";
    EXPECT_GE(row.index, kNoIndex) << Id(row);
    arrayness[row.name].insert(row.index != kNoIndex);
  }
  // A name is either one control or an array, never both.
  for (const auto& [name, kinds] : arrayness) EXPECT_EQ(kinds.size(), 1u) << name;
}

TEST(MainEdmInventory, ContainersExistAndHoldControls) {
  // The caption lists the tab titles joined by '|'; four titles mean tabs 0 to 3.
  const ControlRow* tabs = Find("SSTab1");
  ASSERT_NE(tabs, nullptr);
  EXPECT_EQ(tabs->kind, Kind::TabControl);
  EXPECT_EQ(Split(tabs->caption).size(), 4u);
  for (const ControlRow& row : Rows()) {
    if (row.in.name.empty()) {
      EXPECT_EQ(row.in.tab, -1) << Id(row);
      continue;
    }
    const ControlRow* container = Find(row.in.name, row.in.index);
    ASSERT_NE(container, nullptr) << Id(row) << " sits in a missing "
                                  << Id(row.in.name, row.in.index);
    // Children of the tab control need a tab inside the caption's count. Children of any other
    // container need tab -1, and that container must be a frame or picture box.
    if (container->kind == Kind::TabControl) {
      EXPECT_GE(row.in.tab, 0) << Id(row);
      EXPECT_LT(row.in.tab, static_cast<int>(Split(container->caption).size())) << Id(row);
    } else {
      EXPECT_TRUE(container->kind == Kind::Frame || container->kind == Kind::PictureBox)
          << Id(row) << " sits in " << Id(*container) << ", which holds no controls";
      EXPECT_EQ(row.in.tab, -1) << Id(row);
    }
  }
}

TEST(MainEdmInventory, ControlsLieInsideTheirContainer) {
  for (const ControlRow& row : Rows()) {
    // Positions are relative to the container's area, and the right and bottom edges may equal its
    // width and height.
    const auto [width, height] = ClientSize(row.in);
    EXPECT_GT(row.width, 0) << Id(row);
    EXPECT_GT(row.height, 0) << Id(row);
    EXPECT_GE(row.left, 0) << Id(row);
    EXPECT_GE(row.top, 0) << Id(row);
    EXPECT_LE(row.left + row.width, width) << Id(row);
    EXPECT_LE(row.top + row.height, height) << Id(row);
    // Nothing hides the tab strip or a frame's caption.
    const ControlRow* container = row.in.name.empty() ? nullptr : Find(row.in.name, row.in.index);
    if (container && container->kind == Kind::TabControl) {
      // The tab strip takes 360 twips at the top and a frame caption 240; a frame without a
      // caption lets children start at 0.
      EXPECT_GE(row.top, 360) << Id(row);
    } else if (container && container->kind == Kind::Frame && !container->caption.empty()) {
      EXPECT_GE(row.top, 240) << Id(row);
    }
  }
}

// Controls that the window shows one at a time, or that the form's given positions make touch.
struct Overlap {
  // Pairs match in either order, and kAny in an index matches every element of that array. PicMach
  // sits at top 0 with height 735, so it reaches 15 twips past SSTab1's top of 720.
  std::string_view name1;
  int index1;
  std::string_view name2;
  int index2;
};
constexpr Overlap kAllowedOverlaps[] = {
    {"PicMach", kAny, "PicMach", kAny},
    {"PicMach", kAny, "SSTab1", kNoIndex},
    {"txtFolderName", 0, "cmbCharm", 4},
    {"lblMachines", 1, "lblMachines", 3},
    {"frmBurn", 0, "FrmMakLocComment", kNoIndex},
    {"frmOrbitType", 0, "frmOrbitType", 1},
    {"FrmMakElc", kNoIndex, "frmEl1234", kAny},
    // The DPC shape page is taller than the others and reaches over the location spare fields.
    {"frmDPC", 1, "lblSprLoc", kAny},
    {"frmDPC", 1, "txtSprLoc", kAny},
    {"frmDPC", 1, "cmdAddFld", 2},
};

// Checked in order: two page frames always pass; txtSprLoc(0) or txtIngr_Edit pass against any
// sibling; anything else must appear in kAllowedOverlaps.
bool OverlapAllowed(const ControlRow& a, const ControlRow& b) {
  // Page frames of one tab share one place; the grid cell editors float over their grid.
  if (IsPageFrame(a) && IsPageFrame(b)) return true;
  for (const ControlRow* row : {&a, &b}) {
    if (Matches(*row, "txtSprLoc", 0) || Matches(*row, "txtIngr_Edit", kNoIndex)) return true;
  }
  return std::any_of(std::begin(kAllowedOverlaps), std::end(kAllowedOverlaps),
                     [&](const Overlap& o) {
                       return (Matches(a, o.name1, o.index1) && Matches(b, o.name2, o.index2)) ||
                              (Matches(b, o.name1, o.index1) && Matches(a, o.name2, o.index2));
                     });
}

TEST(MainEdmInventory, SiblingsDoNotOverlap) {
  const auto& rows = Rows();
  // Each unordered pair is checked once, as j starts past i. Only siblings with the same container
  // name, index and tab are compared.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      const ControlRow& a = rows[i];
      const ControlRow& b = rows[j];
      if (!IsWidget(a) || !IsWidget(b)) continue;
      if (a.in.name != b.in.name || a.in.index != b.in.index || a.in.tab != b.in.tab) continue;
      // Edges that touch count as apart: a.left + a.width == b.left is no overlap.
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left ||
                         a.top + a.height <= b.top || b.top + b.height <= a.top;
      if (!apart) {
        EXPECT_TRUE(OverlapAllowed(a, b)) << Id(a) << " overlaps " << Id(b);
      }
    }
  }
}

// Most pages span 360 + 7815 = 8175. frmMTSB(1) starts at 480 and is 120 shorter, so it ends at
// 8175 as well. frmDPC(1) runs to 360 + 9015 = 9375, which is why it reaches the spare fields.
// Every frame must stand at left 120.
TEST(MainEdmInventory, PageFramesOnTheirTabs) {
  const struct {
    std::string_view name;
    int index;
    int tab;
    int top, width, height;
    std::string_view caption;
  } cases[] = {
      {"frmSTND", 0, 0, 360, 6375, 7815, "Component parameters"},
      {"frmSTND", 1, 0, 360, 6375, 7815, "Electrode parameters"},
      {"frmSTND", 2, 0, 360, 6375, 7815, "Location parameters"},
      {"frmAGIE", 0, 1, 360, 6375, 7815, "AgieWorkPiece"},
      {"frmAGIE", 1, 1, 360, 6375, 7815, "Electrode Process"},
      {"frmAGIE", 2, 2, 360, 6375, 7815, "Electrode Family"},
      {"frmAGIE", 3, 1, 360, 6375, 7815, "Advanced"},
      {"frmMTSB", 0, 1, 360, 6375, 7815, "Mitsubishi - General Parameters"},
      {"frmMTSB", 1, 1, 480, 6375, 7695, "Mitsubishi - Electrode Parameters"},
      {"frmMTSB", 2, 1, 360, 6375, 7815, "Mitsubishi - Location parmeters"},
      {"frmIngr", 0, 1, 360, 6375, 7815, "Ingersoll - WorkPiece parameters"},
      {"frmIngr", 1, 1, 360, 6375, 7815, "Ingersoll - Electrode parameters"},
      {"frmIngr", 2, 1, 360, 6375, 4215, "Ingersoll - Location parameters"},
      {"FrmCharm", kNoIndex, 1, 360, 6495, 7815, "Charmilles -  Location Parameters"},
      {"frmDPC", 0, 0, 360, 6375, 7815, "Job Parameters"},
      {"frmDPC", 1, 0, 360, 6375, 9015, "Shape Parameters"},
      {"frmDPC", 2, 0, 360, 6375, 7815, "Cavity Parameters"},
  };
  std::set<std::string> expected;
  for (const auto& c : cases) {
    expected.insert(Id(c.name, c.index));
    const ControlRow* frame = Find(c.name, c.index);
    ASSERT_NE(frame, nullptr) << Id(c.name, c.index);
    EXPECT_EQ(frame->kind, Kind::Frame) << Id(*frame);
    EXPECT_EQ(frame->in.name, "SSTab1") << Id(*frame);
    EXPECT_EQ(frame->in.tab, c.tab) << Id(*frame);
    EXPECT_EQ(frame->left, 120) << Id(*frame);
    EXPECT_EQ(frame->top, c.top) << Id(*frame);
    EXPECT_EQ(frame->width, c.width) << Id(*frame);
    EXPECT_EQ(frame->height, c.height) << Id(*frame);
    EXPECT_EQ(frame->caption, c.caption) << Id(*frame);
  }
  // The set comparison also fails if any page frame exists that the table does not list.
  std::set<std::string> pages;
  for (const ControlRow& row : Rows()) {
    if (IsPageFrame(row)) pages.insert(Id(row));
  }
  EXPECT_EQ(pages, expected);
}

TEST(MainEdmInventory, WhatLiesDirectlyOnEachTab) {
  // One set per tab, in caption order; tab 3 holds nothing directly.
  std::vector<std::set<std::string>> expected = {
      {"frmSTND(0)", "frmSTND(1)", "frmSTND(2)", "frmDPC(0)", "frmDPC(1)", "frmDPC(2)",
       "lblSprLoc(1)", "lblSprLoc(2)", "lblSprLoc(3)", "lblSprLoc(4)", "lblSprLoc(5)",
       "txtSprLoc(0)", "txtSprLoc(1)", "txtSprLoc(2)", "txtSprLoc(3)", "txtSprLoc(4)",
       "txtSprLoc(5)", "cmdAddFld(2)"},
      {"frmAGIE(0)", "frmAGIE(1)", "frmAGIE(3)", "frmMTSB(0)", "frmMTSB(1)", "frmMTSB(2)",
       "frmIngr(0)", "frmIngr(1)", "frmIngr(2)", "FrmCharm"},
      {"frmAGIE(2)"},
      {},
  };
  std::vector<std::set<std::string>> actual(expected.size());
  for (const ControlRow& row : Rows()) {
    // at() throws for a tab past the fourth, failing the test instead of writing out of range.
    if (row.in.name == "SSTab1") actual.at(row.in.tab).insert(Id(row));
  }
  EXPECT_EQ(actual, expected);
  // The location spare fields stand below the location page.
  const ControlRow* location = Find("frmSTND", 2);
  for (const ControlRow& row : Rows()) {
    if (row.in.name == "SSTab1" && !IsPageFrame(row) && !Matches(row, "txtSprLoc", 0)) {
      EXPECT_GE(row.top, location->top + location->height) << Id(row);
    }
  }
}

TEST(MainEdmInventory, PlacesTheFormGivesInTwips) {
  // A field set to kFree is not compared, leaving that value to the layout.
  constexpr int kFree = -1;  // left to the layout
  const struct {
    std::string_view name;
    int index;
    std::string_view in;
    int left, top, width, height;
  } cases[] = {
      {"lblMachines", 0, "", 240, 120, kFree, kFree},
      {"cmbxMachines", kNoIndex, "", 240, 360, 2535, 315},
      {"PicMach", 0, "", 7200, 0, 2320, 735},
      {"PicMach", 1, "", 7200, 0, 2320, 735},
      {"PicMach", 2, "", 4440, 0, 5085, 720},
      {"PicMach", 3, "", 7200, 0, 2320, 735},
      {"PicMach", 4, "", 7200, 0, 2320, 735},
      {"tvElecTree", kNoIndex, "", 120, 735, 2775, 10680},
      {"SSTab1", kNoIndex, "", 3000, 720, 6615, 9495},
      {"txtFolderName", 0, "", 6165, 10470, 1695, kFree},
      {"cmbCharm", 4, "", 6165, 10440, 2740, kFree},
      {"cmdOutput", kNoIndex, "", 9000, 10440, 495, 495},
      {"cmd_Array", 4, "", 6600, 11160, 495, 495},
      {"cmd_Array", 3, "", 7200, 11160, 495, 495},
      {"cmd_Array", 2, "", 7800, 11160, 495, 495},
      {"cmd_Array", 1, "", 8415, 11160, 495, 495},
      {"cmd_Array", 0, "", 9000, 11160, 495, 495},
      {"frmBurn", 0, "frmSTND", 120, 720, kFree, kFree},
      {"FrmMakLocComment", kNoIndex, "frmSTND", 120, 720, kFree, kFree},
      {"imgCrossSec", kNoIndex, "frmAGEl_CrossSec", kFree, kFree, 1935, 2895},
  };
  for (const auto& c : cases) {
    const ControlRow* row = Find(c.name, c.index);
    ASSERT_NE(row, nullptr) << Id(c.name, c.index);
    EXPECT_EQ(row->in.name, c.in) << Id(*row);
    // Left, top, width and height are checked in turn, skipping any expected value set to kFree.
    for (const auto& [expected, actual] : {std::pair{c.left, row->left},
                                           {c.top, row->top},
                                           {c.width, row->width},
                                           {c.height, row->height}}) {
      if (expected != kFree) {
        EXPECT_EQ(actual, expected) << Id(*row);
      }
    }
  }
  // FrmMakLocComment takes the place of frmBurn(0), and frmMTSB(3) stands right of it.
  const ControlRow* burn = Find("frmBurn", 0);
  const ControlRow* comment = Find("FrmMakLocComment");
  const ControlRow* calculator = Find("frmMTSB", 3);
  EXPECT_EQ(std::pair(comment->width, comment->height), std::pair(burn->width, burn->height));
  EXPECT_GE(calculator->left, burn->left + burn->width);
  EXPECT_EQ(calculator->top, burn->top);
}

// The option controls sit on the form itself, at top 10260 or lower, at left 3060 or more. Each
// must end left of cmdOutput (left 9000) and above Cancel (top 11160).
TEST(MainEdmInventory, OutputOptionsInTheirRegion) {
  const ControlRow* output = Find("cmdOutput");
  const ControlRow* cancel = Find("cmd_Array", 0);
  const std::pair<std::string_view, int> options[] = {
      {"lblOuput", kNoIndex},  {"chkOutput", 0},   {"chkOutput", 1},     {"lblMachines", 1},
      {"lblMachines", 2},      {"lblMachines", 3}, {"txtFolderName", 0}, {"txtFolderName", 1},
      {"cmdBrowse", kNoIndex}, {"cmbCharm", 4},
  };
  for (const auto& [name, index] : options) {
    const ControlRow* row = Find(name, index);
    ASSERT_NE(row, nullptr) << Id(name, index);
    EXPECT_TRUE(row->in.name.empty()) << Id(*row);
    EXPECT_GE(row->top, 10260) << Id(*row);
    EXPECT_GE(row->left, 3060) << Id(*row);
    EXPECT_LE(row->left + row->width, output->left) << Id(*row);
    EXPECT_LE(row->top + row->height, cancel->top) << Id(*row);
  }
  // The output button stands above Cancel.
  EXPECT_EQ(output->left, cancel->left);
  // cmdOutput ends at 10440 + 495 = 10935, above Cancel's top of 11160.
  EXPECT_LT(output->top + output->height, cancel->top);
}

// Inclusive at both ends: Range(1, 5) gives 1 to 5, and a first past last gives an empty list.
std::vector<int> Range(int first, int last) {
  std::vector<int> indexes;
  for (int i = first; i <= last; ++i) indexes.push_back(i);
  return indexes;
}

TEST(MainEdmInventory, ControlArraysHoldExactlyTheirIndexes) {
  const std::vector<int> single = {kNoIndex};
  // Each list must equal the sorted indexes found, so gaps count: LblIngr must lack 4, 15 and 26.
  // A name with single must be one control with no index.
  const std::pair<std::string_view, std::vector<int>> cases[] = {
      {"cmd_Array", Range(0, 4)},
      {"lblMachines", Range(0, 3)},
      {"chkOutput", Range(0, 1)},
      {"txtFolderName", Range(0, 1)},
      {"PicMach", Range(0, 4)},
      {"cmbCharm", Range(0, 4)},
      {"txtCharm", Range(0, 12)},
      {"cmdCharm", {0}},
      {"cmdAddFld", Range(0, 2)},
      {"frmSTND", Range(0, 2)},
      {"txtComp", Range(0, 4)},
      {"lblComp", Range(0, 4)},
      {"txtSprCom", Range(1, 5)},
      {"lblSprCom", Range(1, 5)},
      {"txtSprEl", Range(1, 5)},
      {"lblSprEl", Range(1, 5)},
      {"txtSprLoc", Range(0, 7)},
      {"lblSprLoc", Range(1, 5)},
      {"frmEl1234", Range(0, 3)},
      {"txtElQuantity", Range(1, 4)},
      {"lblElQauantity", Range(0, 3)},
      {"cmbxElOrbType", Range(1, 4)},
      {"lblElOrbType", Range(0, 3)},
      {"txtElOrbSize", Range(1, 4)},
      {"txtElSparkGap", Range(1, 4)},
      {"txtElOffset", Range(1, 4)},
      {"LBL_PLUS", Range(0, 3)},
      {"LBL_EQUAL", Range(0, 3)},
      {"cmbxElMaterial", Range(0, 4)},
      {"cmdOrbtTypEd", Range(1, 8)},
      {"lblEl", Range(0, 39)},
      {"txtMakElc", Range(0, 14)},
      {"cmbMakElReduc", Range(0, 1)},
      {"cmdMKNOEL", Range(0, 1)},
      {"lblLoc", Range(0, 25)},
      {"frmBurn", Range(0, 1)},
      {"txtDelta", Range(0, 1)},
      {"cmdCalcZ", Range(0, 1)},
      {"txtIniPos", Range(0, 3)},
      {"txtStartPos", Range(0, 3)},
      {"txtEndPos", Range(0, 3)},
      {"txtDeltaPos", Range(0, 3)},
      {"cmbxMTBS_Mode", Range(0, 2)},
      {"FlexGridDPC", Range(1, 4)},
      {"optAGEl_PoolFrom", Range(0, 2)},
      {"optAGEl_PoolLiq", Range(0, 1)},
      {"frmAGIE", Range(0, 3)},
      {"frmAGIE_WP", Range(0, 4)},
      {"lblAGWP", Range(0, 12)},
      {"txtAGWP_Dist", Range(0, 2)},
      {"lblAGEl", Range(0, 52)},
      {"txtAGEl_Dist", Range(0, 3)},
      {"txtAGEl_Orbit", Range(0, 11)},
      {"txtAGEl_TrajPos", Range(0, 2)},
      {"frmOrbitType", Range(0, 2)},
      {"optAGEl_ElShp", Range(0, 4)},
      {"frmAGEl_Wear", Range(0, 4)},
      {"picAGEl_Wear", Range(0, 3)},
      {"optAGEl_Wear1", Range(0, 3)},
      {"optAGEl_Wear4", Range(0, 3)},
      {"frmMTSB", Range(0, 3)},
      {"OptNCOutput", Range(0, 1)},
      {"lblMTBSWP", Range(0, 10)},
      {"lblMTBSEl", Range(0, 13)},
      {"frmIngr", Range(0, 4)},
      {"LblIngr", {0,  1,  2,  3,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 16, 17, 18, 19,
                   20, 21, 22, 23, 24, 25, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37}},
      {"cmbxIngrElec", Range(0, 10)},
      {"cmdIngrEditLst", Range(0, 3)},
      {"txtIngrElec", Range(0, 3)},
      {"txtIngrUnderSz", Range(0, 3)},
      {"txtIngr_SeqNo", Range(0, 3)},
      {"txtIngr_ISO", Range(0, 2)},
      {"cmdIngrMCMove", Range(0, 3)},
      {"FrmCharmLoc", Range(0, 1)},
      {"lblChrm", Range(0, 2)},
      // Single controls the Parts name like array elements of a family.
      {"cmbxMachines", single},
      {"txtAGEl_WearFrst1", single},
      {"txtAGEl_WearLast4", single},
      {"txtMTBSEL_Img", single},
      {"txtMTBSEl_Note", single},
      {"chkCharm", single},
      {"FrmCharm", single},
  };
  // Every row is scanned for each name and sorting drops the inventory's order; a duplicated index
  // would show up twice and fail.
  for (const auto& [name, indexes] : cases) {
    std::vector<int> actual;
    for (const ControlRow& row : Rows()) {
      if (row.name == name) actual.push_back(row.index);
    }
    std::sort(actual.begin(), actual.end());
    EXPECT_EQ(actual, indexes) << name;
  }
}

// Every control whose state differs from visible, enabled and open; the rest have none.
TEST(MainEdmInventory, InitialStatesAsTheFormCreatesThem) {
  // Only these bits are compared; any other bit in a row's flags is ignored. kReadOnly combines
  // locked with no tab stop.
  constexpr std::uint32_t kStates =
      kHidden | kNeverShown | kDisabled | kLocked | kNoTabStop | kChecked;
  constexpr std::uint32_t kReadOnly = kLocked | kNoTabStop;
  const struct {
    std::string_view name;
    int first, last;
    std::uint32_t flags;
  } cases[] = {
      // Export never becomes usable; Apply waits for the first change.
      {"cmd_Array", 4, 4, kDisabled},
      {"cmd_Array", 1, 1, kDisabled},
      {"chkOutput", 1, 1, kHidden},
      {"txtFolderName", 1, 1, kDisabled},
      {"txtComp", 1, 1, kReadOnly},
      {"txtElName", kNoIndex, kNoIndex, kReadOnly},
      {"txtElOffset", 1, 4, kReadOnly},
      {"txtLocName", kNoIndex, kNoIndex, kReadOnly},
      {"txtTopZ", kNoIndex, kNoIndex, kReadOnly},
      {"txtBottomZ", kNoIndex, kNoIndex, kReadOnly},
      {"txtDelta", 0, 0, kReadOnly},
      {"txtEndPos", 0, 3, kReadOnly},
      {"lblSprCom", 1, 5, kHidden},
      {"txtSprCom", 1, 5, kHidden | kLocked},
      {"lblSprEl", 1, 5, kHidden},
      {"txtSprEl", 1, 5, kHidden | kLocked},
      {"lblSprLoc", 1, 5, kHidden},
      {"txtSprLoc", 1, 5, kHidden | kLocked},
      {"txtSprLoc", 0, 0, kHidden},
      {"txtIngr_Edit", kNoIndex, kNoIndex, kHidden},
      {"txtAGWP_Dist", 0, 2, kLocked},
      {"txtAGWP_Dim", 0, 2, kLocked},
      {"txtAGWP_Corner", 0, 2, kLocked},
      {"txtAGEl_Dist", 0, 3, kLocked},
      {"cmbxAGEl_FamMirr", kNoIndex, kNoIndex, kNeverShown},
      {"cmbxAGEl_FamOperTp", kNoIndex, kNoIndex, kNeverShown},
      {"txtAGEl_Orbit", 6, 6, kDisabled},
      {"cmbxAGEl_SpaceTrk", kNoIndex, kNoIndex, kNeverShown | kDisabled},
      {"lblAGEl", 36, 36, kNeverShown},
      {"cmdAGSpcTrkTpEdit", kNoIndex, kNoIndex, kNeverShown},
      {"OptNCOutput", 0, 0, kChecked},
      {"txtMTBSWP_Sender", kNoIndex, kNoIndex, kLocked},
      {"txtMTBSWP_Rec", kNoIndex, kNoIndex, kLocked},
      {"txtMTBSWP_ElNo", kNoIndex, kNoIndex, kLocked},
      {"txtMTBSWP_ElInfo", kNoIndex, kNoIndex, kNeverShown},
      {"lblMTBSWP", 9, 9, kNeverShown},
      {"txtMTBSEl_ElName", kNoIndex, kNoIndex, kLocked},
      {"txtMTBSEl_Plane", kNoIndex, kNoIndex, kLocked},
      {"txtMTBSEl_MAchPnts", kNoIndex, kNoIndex, kLocked},
      {"txtMTBSEl_Type", kNoIndex, kNoIndex, kLocked},
      {"Frame3", kNoIndex, kNoIndex, kNeverShown},
      {"txtMTBSEl_Clrns", kNoIndex, kNoIndex, kLocked},
      {"txtMTBSEl_MPInfo", kNoIndex, kNoIndex, kNeverShown},
      {"lblMTBSEl", 4, 4, kNeverShown},
      {"txtMTBSEl_Holder", kNoIndex, kNoIndex, kNeverShown},
      {"lblMTBSEl", 1, 1, kNeverShown},
      {"txtMTBSWP_Orbit", kNoIndex, kNoIndex, kNeverShown},
      {"lblLoc", 17, 17, kNeverShown},
      {"txtMTSBLOC_Tool", kNoIndex, kNoIndex, kNeverShown},
      {"lblLoc", 20, 20, kNeverShown},
      {"cmbxIngr_QltyTrgt", kNoIndex, kNoIndex, kNeverShown},
      {"cmdIngrEditLst", 1, 1, kNeverShown},
      {"LblIngr", 7, 7, kNeverShown},
      {"LblIngr", 23, 23, kNeverShown},
      {"LblIngr", 27, 27, kNeverShown},
      {"txtComp", 2, 2, kLocked},
      {"txtCharm", 3, 3, kDisabled},
      {"txtSprLoc", 7, 7, kLocked | kDisabled},
  };
  std::map<std::string, std::uint32_t> expected;
  for (const auto& c : cases) {
    // Each range expands inclusively, and a kNoIndex to kNoIndex range yields the single control
    // once. The assert catches a listed control that does not exist; a later entry for the same Id
    // replaces an earlier one.
    for (int index = c.first; index <= c.last; ++index) {
      const std::string id = Id(c.name, index);
      ASSERT_NE(Find(c.name, index), nullptr) << id;
      expected[id] = c.flags;
    }
  }
  for (const ControlRow& row : Rows()) {
    const auto it = expected.find(Id(row));
    // A row missing from the table must carry none of the state bits.
    EXPECT_EQ(row.flags & kStates, it == expected.end() ? kNone : it->second) << Id(row);
  }
}

TEST(MainEdmInventory, TextsAsTheFormHoldsThem) {
  const struct {
    std::string_view name;
    int index;
    std::string_view caption;
    std::string_view tooltip;
  } cases[] = {
      {"SSTab1", kNoIndex, "Electrode Parameters|Electrode Process|Electrode Family|Advanced", ""},
      {"cmd_Array", 0, "", "Cancel"},
      {"cmd_Array", 1, "", "Apply"},
      {"cmd_Array", 2, "", "Ok"},
      {"cmd_Array", 3, "", ""},
      {"cmd_Array", 4, "", "Export"},
      {"cmdOutput", kNoIndex, "", ""},
      {"CommDlg", kNoIndex, "Output Data to File", ""},
      {"lblMachines", 0, "Available EDM Machine", ""},
      {"cmdAddFld", 0, "Add\\Rmv Params", ""},
      {"cmdAddFld", 2, "Add\\Rmv Params", ""},
      {"lblEl", 0, "Electrode Name: ", ""},
      {"lblLoc", 0, "Location Name: ", ""},
      {"frmEl1234", 1, "Pre Finish", ""},
      {"lblEl", 22, "Material", ""},
      {"lblEl", 23, "Orbit Pattern", ""},
      {"lblEl", 9, "Suroundings", ""},
      {"lblAGWP", 5, "Lenght (X)", ""},
      {"cmdAGWPDist", kNoIndex, "", "Get Point"},
      {"cmdAGWPCornerCoord", kNoIndex, "", "Get Coordinates"},
      {"optAGEl_Wear3", 2, "Option1", ""},
      {"cmbxAGEl_Adv", kNoIndex, "Combo1", ""},
      {"cmdMTBSWP_Img", kNoIndex, "...", "Get Image"},
      {"cmdMTBSEL_Doc", kNoIndex, "...", "Get Document"},
      {"cmdMTSBDVALEdit", kNoIndex, "", "Edit"},
      {"LblIngr", 9, "Electrode Geometry Special: ", ""},
      {"LblIngr", 23, "Machin Code 1:", ""},
      {"lblChrm", 2, "Program Name ", ""},
      {"txtCharm", 1, "1", ""},
      {"lblLoc", 24, "Clear distance (s)", ""},
  };
  // Captions and tooltips must match exactly, trailing blanks included, as in "Electrode Name: ".
  for (const auto& c : cases) {
    const ControlRow* row = Find(c.name, c.index);
    ASSERT_NE(row, nullptr) << Id(c.name, c.index);
    EXPECT_EQ(row->caption, c.caption) << Id(*row);
    EXPECT_EQ(row->tooltip, c.tooltip) << Id(*row);
  }
}

TEST(MainEdmInventory, ListEntriesWhenCreated) {
  // Entries are stored joined by '|' and split here, in order.
  EXPECT_EQ(
      Split(Find("cmbxMachines")->entries),
      (std::vector<std::string_view>{"<Standard>", "AGIE (WINSTAT)", "MITSUBISHI", "INGERSOLL",
                                     "MAKINO", "CHARMILLES", "CHARMILLES - DPC"}));
  EXPECT_EQ(Split(Find("imglstElecTree")->entries),
            (std::vector<std::string_view>{"Component", "Ucs", "Electrode", "Location"}));
  EXPECT_EQ(Split(Find("ImgLstCrossSec")->entries),
            (std::vector<std::string_view>{"Cylindric", "Standard", "Fin", "Point", "Stamp"}));
  // The quality targets skip VDI44.
  const auto targets = Split(Find("cmbxIngr_QltyTrgt")->entries);
  // Thirty-nine targets without VDI44, and cmbxIngrElec(8) holds the same list.
  EXPECT_EQ(targets.size(), 39u);
  EXPECT_EQ(std::count(targets.begin(), targets.end(), "VDI44"), 0);
  EXPECT_EQ(Split(Find("cmbxIngrElec", 8)->entries), targets);
  for (const ControlRow& row : Rows()) {
    // Only drop-down lists, editable combos, list boxes and image lists may hold entries.
    const bool holdsEntries = row.kind == Kind::DropDownList || row.kind == Kind::EditableCombo ||
                              row.kind == Kind::ListBox || row.kind == Kind::ImageList;
    if (!holdsEntries) {
      EXPECT_TRUE(row.entries.empty()) << Id(row);
    }
  }
}

// The option buttons of one container are one group, so each container holds one array of them.
TEST(MainEdmInventory, OptionGroupsAreOneArrayPerContainer) {
  std::map<std::string, std::set<std::string_view>> groups;
  for (const ControlRow& row : Rows()) {
    // Buttons are grouped by their container's Id. Every container must use one name for all of
    // its option buttons, and at least one group must exist.
    if (row.kind == Kind::OptionButton) groups[Id(row.in.name, row.in.index)].insert(row.name);
  }
  EXPECT_FALSE(groups.empty());
  for (const auto& [container, names] : groups) EXPECT_EQ(names.size(), 1u) << container;
}

// A label beside its field: same container, to its left, on the same line.
void ExpectBeside(std::string_view labelName, int labelIndex, std::string_view fieldName,
                  int fieldIndex) {
  // The gap from the label's right edge to the field's left must lie between 0 and 360 twips, and
  // their vertical spans must overlap strictly. A label ending at 1200 passes with a field at 1500
  // (gap 300) and fails with one at 1600 (gap 400).
  const ControlRow* label = Find(labelName, labelIndex);
  const ControlRow* field = Find(fieldName, fieldIndex);
  ASSERT_NE(label, nullptr) << Id(labelName, labelIndex);
  ASSERT_NE(field, nullptr) << Id(fieldName, fieldIndex);
  const std::string pair = Id(*label) + " beside " + Id(*field);
  EXPECT_EQ(std::pair(label->in.name, label->in.index), std::pair(field->in.name, field->in.index))
      << pair;
  EXPECT_LE(label->left + label->width, field->left) << pair;
  EXPECT_LE(field->left - (label->left + label->width), 360) << pair;
  EXPECT_LT(field->top, label->top + label->height) << pair;
  EXPECT_LT(label->top, field->top + field->height) << pair;
}

TEST(MainEdmInventory, IndexedLabelsBesideTheirFields) {
  // Stage s pairs label index s - 1 with field index s. cmdOrbtTypEd 1 to 4 follow the orbit-type
  // combos and 5 to 8 the material combos. lblEl 19 to 22 label the materials, and
  // txtElQuantity(s) sits in container index s - 1.
  for (int stage = 1; stage <= 4; ++stage) {
    ExpectBeside("lblElQauantity", stage - 1, "txtElQuantity", stage);
    ExpectBeside("lblElOrbType", stage - 1, "cmbxElOrbType", stage);
    ExpectBeside("cmbxElOrbType", stage, "cmdOrbtTypEd", stage);
    ExpectBeside("lblElOrbSize", stage - 1, "txtElOrbSize", stage);
    ExpectBeside("txtElOrbSize", stage, "LBL_PLUS", stage - 1);
    ExpectBeside("lblElSparkGap", stage - 1, "txtElSparkGap", stage);
    ExpectBeside("txtElSparkGap", stage, "LBL_EQUAL", stage - 1);
    ExpectBeside("lblElOffset", stage - 1, "txtElOffset", stage);
    ExpectBeside("lblEl", 18 + stage, "cmbxElMaterial", stage);
    ExpectBeside("cmbxElMaterial", stage, "cmdOrbtTypEd", stage + 4);
    EXPECT_EQ(Find("txtElQuantity", stage)->in.index, stage - 1);
  }
  // Pairs whose indexes follow no pattern; some chain a field to the button beside it, such as
  // txtFolderName(1) to cmdBrowse.
  const std::tuple<std::string_view, int, std::string_view, int> pairs[] = {
      {"lblComp", 0, "txtComp", 1},
      {"lblComp", 1, "cmbxCompMaterial", kNoIndex},
      {"lblEl", 1, "cmbxElMaterial", 0},
      {"lblEl", 3, "txtMakElc", 0},
      {"lblEl", 6, "cmbMakElReduc", 0},
      {"lblEl", 7, "txtMakElc", 3},
      {"lblEl", 14, "txtMakElc", 10},
      {"txtMakElc", 10, "cmdMKNOEL", 0},
      {"lblEl", 18, "txtMakElc", 14},
      {"lblEl", 23, "cmbMakElReduc", 1},
      {"lblLoc", 12, "txtIniPos", 0},
      {"lblLoc", 10, "txtStartPos", 0},
      {"lblLoc", 11, "txtEndPos", 0},
      {"lblLoc", 21, "txtDeltaPos", 0},
      {"txtIniPos", 3, "cmbxMTBS_Mode", 2},
      {"txtStartPos", 3, "cmbxMTBS_Mode", 0},
      {"txtEndPos", 3, "cmbxMTBS_Mode", 1},
      {"lblLoc", 22, "txtDelta", 1},
      {"lblAGEl", 33, "txtAGEl_Orbit", 0},
      {"lblAGEl", 30, "txtAGEl_Orbit", 3},
      {"lblAGEl", 48, "txtAGEl_Orbit", 7},
      {"lblAGEl", 51, "txtAGEl_Orbit", 10},
      {"lblAGEl", 34, "txtAGEl_Orbit", 4},
      {"lblAGEl", 41, "txtAGEl_Orbit", 5},
      {"lblAGEl", 46, "txtAGEl_Orbit", 6},
      {"lblAGWP", 1, "txtAGWP_Dist", 0},
      {"txtAGWP_Dist", 0, "cmdAGWPDist", kNoIndex},
      {"lblMTBSEl", 5, "txtMTBSEl_Clrns", kNoIndex},
      {"LblIngr", 30, "txtIngrElec", 0},
      {"LblIngr", 37, "txtIngrElec", 3},
      {"LblIngr", 18, "cmbxIngrElec", 8},
      {"cmbxIngrElec", 9, "cmdIngrEditLst", 2},
      {"cmbxIngrElec", 10, "cmdIngrEditLst", 3},
      {"lblChrm", 1, "txtCharm", 1},
      {"txtCharm", 1, "VScroll1", kNoIndex},
      {"lblEl", 33, "txtCharm", 6},
      {"lblEl", 37, "txtCharm", 10},
      {"lblEl", 38, "txtCharm", 11},
      {"lblEl", 30, "txtCharm", 3},
      {"lblLoc", 25, "txtSprLoc", 7},
      {"lblSprLoc", 5, "txtSprLoc", 5},
      {"lblMachines", 1, "txtFolderName", 0},
      {"lblMachines", 2, "txtFolderName", 1},
      {"lblMachines", 3, "cmbCharm", 4},
      {"txtFolderName", 1, "cmdBrowse", kNoIndex},
  };
  for (const auto& [label, labelIndex, field, fieldIndex] : pairs) {
    ExpectBeside(label, labelIndex, field, fieldIndex);
  }
}

}  // namespace
}  // namespace sparvo::ui
