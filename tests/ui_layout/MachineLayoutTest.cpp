/*
 * Checks the step list that MachineDlgsSteps builds for a machine family, a node level and the
 * window's current layout state. The step lists are compared with hand-written tables of what each
 * family and level pair shows, hides, captions, locks and loads. They are also checked against the
 * control inventory, so every control named exists and has the right kind. Several tests replay
 * step lists, one after another, on a FakeWindow to check what a layout leaves unchanged, which
 * tab ends up current, and how End Z and the spare fields follow earlier layouts. Further tests
 * pin the order of the Apply state steps and the exact family and level names.
 */
#include "ui/layout/MachineLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LayoutFixture.h"

namespace sparvo::ui::test {
namespace {

using enum MachineFamily;
using enum NodeLevel;

// Seven families; with four levels they give the 28 pairs that kPairCases must cover one by one.
constexpr MachineFamily kFamilies[] = {Standard, Agie,       Mitsubishi,   Ingersoll,
                                       Makino,   Charmilles, CharmillesDpc};
constexpr NodeLevel kLevels[] = {Component, Ucs, Electrode, Location};

// ---------------------------------------------------------------------------------------------
// The tables of the window's layout, written out as lists of what shows and what hides.

enum class Row { Shown, Hidden, Unchanged };

// The rows one family lays out at every level. An Unchanged row means the family's steps must not
// name those controls at all.
struct FamilyCase {
  MachineFamily family;
  // Index of the one PicMach picture shown; -1 matches none of 0..4, so all five are hidden.
  int picture;  // -1: all five hidden
  // When set, the steps end with chkOutput(1) shown; otherwise it stays hidden.
  bool multiFiles;
  Row ini, delta, mode, burnDepth, makinoComment;
};

// "CHARMILLES - DPC" names none of the shared rows, so whatever the previous family left stays in
// place.
const FamilyCase kFamilyCases[] = {
    {Standard, -1, true, Row::Hidden, Row::Hidden, Row::Hidden, Row::Shown, Row::Hidden},
    {Agie, 0, false, Row::Hidden, Row::Hidden, Row::Hidden, Row::Shown, Row::Hidden},
    {Mitsubishi, 1, false, Row::Shown, Row::Hidden, Row::Shown, Row::Shown, Row::Hidden},
    {Ingersoll, 2, false, Row::Shown, Row::Hidden, Row::Hidden, Row::Shown, Row::Hidden},
    {Makino, 3, true, Row::Shown, Row::Shown, Row::Hidden, Row::Hidden, Row::Shown},
    {Charmilles, 4, true, Row::Hidden, Row::Hidden, Row::Hidden, Row::Shown, Row::Hidden},
    {CharmillesDpc, 4, false, Row::Unchanged, Row::Unchanged, Row::Unchanged, Row::Unchanged,
     Row::Unchanged},
};

// The one extra step a pair adds: SetBackToDefTab for a machine tab, or ApplyDpcPassCount.
enum class Then { Nothing, MachineTab, DpcPassCount };

// Ids in shown and hidden may use the "(a..b)" range form, which Expand turns into one id per
// index.
struct PairCase {
  MachineFamily family;
  NodeLevel level;
  std::vector<std::string> shown, hidden;
  // Taken from the last Lock or Open step on txtEndPos(2). An empty value means the pair emits
  // neither step.
  std::string endZ;                // "fixed", "editable" or "" (left as it was)
  // The keys are the tabs the pair must show; every other tab must be hidden.
  std::map<int, int> tabCaptions;  // the tabs shown, with their captions
  bool addParams;                  // the level's "Add\Rmv Params" button shows
  int stageCaption;                // the caption of the four quantity labels; 0: none set
  Then then = Then::Nothing;
};

// clang-format off
const PairCase kPairCases[] = {
    // Component level
    {Standard,   Component, {"frmSTND(0)"}, {"frmSTND(1)", "frmSTND(2)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)"}, "", {{0, 4105}}, true, 0},
    {Agie,       Component, {"frmSTND(0)", "frmAGIE(0)"}, {"frmSTND(1)", "frmSTND(2)", "frmDPC(0..2)", "frmAGIE(1)", "frmAGIE(3)", "frmMTSB(0..2)", "frmIngr(0..2)"}, "", {{0, 4105}, {1, 4153}}, true, 0},
    {Mitsubishi, Component, {"frmSTND(0)", "frmMTSB(0)"}, {"frmSTND(1)", "frmSTND(2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(1)", "frmMTSB(2)", "frmIngr(0..2)"}, "", {{0, 4105}, {1, 4173}}, true, 0},
    {Ingersoll,  Component, {"frmSTND(0)", "frmIngr(0)"}, {"frmSTND(1)", "frmSTND(2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0..2)", "frmIngr(1)", "frmIngr(2)"}, "", {{0, 4105}, {1, 4174}}, true, 0},
    {Makino,     Component, {"frmSTND(0)", "frmMTSB(0)"}, {"frmSTND(1)", "frmSTND(2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(1)", "frmMTSB(2)", "frmIngr(0..2)"}, "", {{0, 4105}, {1, 4757}}, true, 0},
    {Charmilles, Component, {"frmSTND(0)"}, {"frmSTND(1)", "frmSTND(2)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)"}, "", {{0, 4105}}, true, 0},
    {CharmillesDpc, Component, {"frmDPC(0)"}, {"frmSTND(0..2)", "frmDPC(1)", "frmDPC(2)"}, "", {{0, 4788}}, false, 0},
    // Ucs level: every tab hidden
    {Standard,   Ucs, {}, {"frmSTND(0..2)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)"}, "", {}, false, 0},
    {Makino,     Ucs, {}, {"frmSTND(0..2)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)"}, "", {}, false, 0},
    {Charmilles, Ucs, {}, {"frmSTND(0..2)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)"}, "", {}, false, 0},
    {Agie,       Ucs, {}, {"frmSTND(0..2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0..2)", "frmIngr(0..2)"}, "", {}, false, 0},
    {Mitsubishi, Ucs, {}, {"frmSTND(0..2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0..2)", "frmIngr(0..2)"}, "", {}, false, 0},
    {Ingersoll,  Ucs, {}, {"frmSTND(0..2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0..2)", "frmIngr(0..2)"}, "", {}, false, 0},
    {CharmillesDpc, Ucs, {}, {"frmSTND(0..2)", "frmDPC(0..2)"}, "", {}, false, 0},
    // Electrode level
    {Standard,   Electrode, {"frmSTND(1)", "frmEl1234(0..3)"}, {"frmSTND(0)", "frmSTND(2)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)", "FrmMakElc"}, "", {{0, 4126}}, true, 4129},
    {Agie,       Electrode, {"frmSTND(1)", "frmAGIE(1)", "frmAGIE(2)", "frmEl1234(0..3)"}, {"frmSTND(0)", "frmSTND(2)", "frmDPC(0..2)", "frmMTSB(0..2)", "frmAGIE(0)", "frmAGIE(3)", "frmIngr(0..2)", "FrmMakElc"}, "", {{0, 4126}, {1, 4176}, {2, 4188}}, true, 4129},
    {Mitsubishi, Electrode, {"frmSTND(1)", "frmMTSB(1)", "frmEl1234(0..3)"}, {"frmSTND(0)", "frmSTND(2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0)", "frmMTSB(2)", "frmIngr(0..2)", "FrmMakElc"}, "", {{0, 4126}, {1, 4173}}, true, 4251},
    {Ingersoll,  Electrode, {"frmSTND(1)", "frmIngr(1)", "frmEl1234(0..3)"}, {"frmSTND(0)", "frmSTND(2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0..2)", "frmIngr(0)", "frmIngr(2)", "FrmMakElc"}, "", {{0, 4126}, {1, 4174}}, true, 4129, Then::MachineTab},
    {Makino,     Electrode, {"frmSTND(1)", "FrmMakElc"}, {"frmSTND(0)", "frmSTND(2)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)", "frmEl1234(0..3)"}, "", {{0, 4126}}, true, 4129},
    {Charmilles, Electrode, {"frmSTND(1)", "frmEl1234(0..3)"}, {"frmSTND(0)", "frmSTND(2)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)", "FrmMakElc"}, "", {{0, 4126}}, true, 4129},
    {CharmillesDpc, Electrode, {"frmDPC(1)", "frmEl1234(0..3)"}, {"frmSTND(0..2)", "frmDPC(0)", "frmDPC(2)", "FrmMakElc"}, "", {{0, 4788}}, false, 0, Then::DpcPassCount},
    // Location level
    {Standard,   Location, {"frmSTND(2)"}, {"frmSTND(0)", "frmSTND(1)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)", "frmMTSB(3)"}, "fixed", {{0, 4111}}, true, 0},
    {Agie,       Location, {"frmSTND(2)", "frmAGIE(3)"}, {"frmSTND(0)", "frmSTND(1)", "frmDPC(0..2)", "frmMTSB(0..3)", "frmIngr(0..2)", "frmAGIE(0)", "frmAGIE(1)"}, "fixed", {{0, 4111}, {1, 4214}}, true, 0},
    {Mitsubishi, Location, {"frmSTND(2)", "frmMTSB(2)", "frmMTSB(3)"}, {"frmSTND(0)", "frmSTND(1)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0)", "frmMTSB(1)", "frmIngr(0..2)"}, "editable", {{0, 4111}, {1, 4173}}, true, 0},
    {Ingersoll,  Location, {"frmSTND(2)", "frmIngr(2)"}, {"frmSTND(0)", "frmSTND(1)", "frmDPC(0..2)", "frmMTSB(0..3)", "frmAGIE(0..3)", "frmIngr(0)", "frmIngr(1)"}, "fixed", {{0, 4111}, {1, 4174}}, true, 0},
    {Makino,     Location, {"frmSTND(2)"}, {"frmSTND(0)", "frmSTND(1)", "frmDPC(0..2)", "frmIngr(2)", "frmMTSB(2)", "frmMTSB(3)"}, "fixed", {{0, 4111}}, true, 0},
    {Charmilles, Location, {"frmSTND(2)", "FrmCharm"}, {"frmSTND(0)", "frmSTND(1)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0..3)", "frmIngr(0..2)"}, "fixed", {{0, 4111}, {1, 4771}}, true, 0},
    {CharmillesDpc, Location, {"frmDPC(2)"}, {"frmSTND(0..2)", "frmDPC(0)", "frmDPC(1)"}, "", {{0, 4788}}, false, 0},
};
// clang-format on

// The page loaders by family: component, electrode, location.
const std::map<MachineFamily, std::array<PageLoader, 3>> kLoaders = {
    {Standard, {PageLoader::None, PageLoader::None, PageLoader::None}},
    {Agie,
     {PageLoader::InitAgieCompFrame, PageLoader::InitAgieElecFrame, PageLoader::InitAgieLocFrame}},
    {Mitsubishi,
     {PageLoader::InitMitsubishiCompFrame, PageLoader::InitMitsubishiElecFrame,
      PageLoader::InitMitsubishiLocFrame}},
    {Ingersoll,
     {PageLoader::InitIngersollCompFrame, PageLoader::InitIngersollElecFrame,
      PageLoader::InitIngersollLocFrame}},
    {Makino,
     {PageLoader::InitMakinoCompFrame, PageLoader::InitMakinoElecFrame,
      PageLoader::InitMakinoLocFrame}},
    {Charmilles, {PageLoader::None, PageLoader::None, PageLoader::InitCharmillesLocFrame}},
    {CharmillesDpc,
     {PageLoader::InitDpcCompFrame, PageLoader::InitDpcElecFrame, PageLoader::InitDpcLocFrame}},
};

// Picks the table column for the level: 0 for Component, 1 for Electrode, 2 for Location. A Ucs
// node loads no page under any family.
PageLoader ExpectedLoader(MachineFamily family, NodeLevel level) {
  switch (level) {
    case Component:
      return kLoaders.at(family)[0];
    case Electrode:
      return kLoaders.at(family)[1];
    case Location:
      return kLoaders.at(family)[2];
    case Ucs:
      break;
  }
  return PageLoader::None;
}

// Every page frame id, ranges expanded, built once. A pair must leave alone any of these it does
// not name.
const std::vector<std::string> kPageFrames = [] {
  std::vector<std::string> ids;
  for (const char* id : {"frmSTND(0..2)", "frmDPC(0..2)", "frmAGIE(0..3)", "frmMTSB(0..3)",
                         "frmIngr(0..2)", "FrmCharm", "FrmMakElc", "frmEl1234(0..3)"}) {
    for (const std::string& one : Expand(id)) ids.push_back(one);
  }
  return ids;
}();

// The label and text box names of the spare fields, one row per level in SpareRowOf order, five of
// each per row.
const char* const kSpareNames[][2] = {
    {"lblSprCom", "txtSprCom"}, {"lblSprEl", "txtSprEl"}, {"lblSprLoc", "txtSprLoc"}};

// Ucs falls to row 2 here, but callers only use the row for Ucs when addParams is set, and no Ucs
// pair sets it.
int SpareRowOf(NodeLevel level) {
  return level == Component ? 0 : level == Electrode ? 1 : 2;
}

// Everything a layout of the pair shows or hides, as the tables and the common steps say.
std::map<std::string, Seen> ExpectedVisibility(const PairCase& pair) {
  // Entries are written in the order the steps override one another: common hides, family rows,
  // the pair's lists, then the add button, the spare fields and the material. A later write wins,
  // just as Visibility keeps only the last step on each control.
  std::map<std::string, Seen> expected;
  // Hidden first on every call, whatever the pair.
  for (int button = 0; button <= 2; ++button) expected[Id("cmdAddFld", button)] = Seen::Hidden;
  expected["FrmCharm"] = Seen::Hidden;
  // Fifteen label and box pairs across the three levels, all hidden before the level's own five
  // are reconsidered.
  for (const auto& [label, box] : kSpareNames) {
    for (int spare = 1; spare <= 5; ++spare) {
      expected[Id(label, spare)] = Seen::Hidden;
      expected[Id(box, spare)] = Seen::Hidden;
    }
  }
  expected[Id("chkOutput", 1)] = Seen::Hidden;

  // Every family in kPairCases has a row in kFamilyCases, so the search always finds one.
  const FamilyCase& family = *std::find_if(std::begin(kFamilyCases), std::end(kFamilyCases),
                                           [&](const auto& c) { return c.family == pair.family; });
  // For Agie, picture 0 gives PicMach(0) shown and PicMach(1..4) hidden. For Standard, -1 gives
  // all five hidden.
  for (int picture = 0; picture <= 4; ++picture) {
    expected[Id("PicMach", picture)] = picture == family.picture ? Seen::Shown : Seen::Hidden;
  }
  if (family.multiFiles) expected[Id("chkOutput", 1)] = Seen::Shown;
  // An Unchanged row adds no entries, so if the steps do touch those controls the map comparison
  // fails.
  const auto setRow = [&](Row row, std::initializer_list<const char*> ids) {
    if (row == Row::Unchanged) return;
    for (const char* id : ids) {
      for (const std::string& one : Expand(id)) {
        expected[one] = row == Row::Shown ? Seen::Shown : Seen::Hidden;
      }
    }
  };
  setRow(family.ini, {"txtIniPos(0..3)", "lblLoc(12)"});
  setRow(family.delta, {"txtDeltaPos(0..3)", "lblLoc(21)"});
  setRow(family.mode, {"cmbxMTBS_Mode(0..2)", "lblLoc(13)"});
  setRow(family.burnDepth, {"frmBurn(0)"});
  setRow(family.makinoComment, {"FrmMakLocComment"});

  // Hidden ids are applied after shown ones, so an id named in both lists ends up hidden.
  for (const std::string& id : pair.shown) {
    for (const std::string& one : Expand(id)) expected[one] = Seen::Shown;
  }
  for (const std::string& id : pair.hidden) {
    for (const std::string& one : Expand(id)) expected[one] = Seen::Hidden;
  }
  if (pair.addParams) expected[Id("cmdAddFld", SpareRowOf(pair.level))] = Seen::Shown;
  // Each of the level's five labels and boxes only shows if its box is open. Ucs has no spare row
  // at all.
  if (pair.level != Ucs) {
    const auto& [label, box] = kSpareNames[SpareRowOf(pair.level)];
    for (int spare = 1; spare <= 5; ++spare) {
      expected[Id(label, spare)] = Seen::ShownUnlessLocked;
      expected[Id(box, spare)] = Seen::ShownUnlessLocked;
    }
  }
  // Only AGIE hides both material edit buttons and shows the electrode pool frame; every other
  // family does the reverse.
  const bool agie = pair.family == Agie;
  expected["cmdMaterialEd"] = agie ? Seen::Hidden : Seen::Shown;
  expected["cmdMaterialElEd"] = agie ? Seen::Hidden : Seen::Shown;
  expected["frmAGEl_Pool"] = agie ? Seen::Shown : Seen::Hidden;
  return expected;
}

// Trace label such as "MAKINO / Location".
std::string Describe(MachineFamily family, NodeLevel level) {
  return std::string(MachineName(family)) + " / " + std::string(NodeTag(level));
}

TEST(MachineLayout, EveryPairAsTheLayoutTablesSay) {
  std::set<std::pair<MachineFamily, NodeLevel>> covered;
  for (const PairCase& pair : kPairCases) {
    SCOPED_TRACE(Describe(pair.family, pair.level));
    covered.insert({pair.family, pair.level});
    // A default state: tab 0 current, no back-to-default flag, no Mitsubishi NC output.
    const std::vector<LayoutStep> steps = MachineDlgsSteps(pair.family, pair.level, {});

    // Frames, rows, pictures and buttons: what the pair names, and nothing else.
    const std::map<std::string, Seen> seen = Visibility(steps);
    const std::map<std::string, Seen> expected = ExpectedVisibility(pair);
    // Map equality catches both a control the steps miss and a control they name beyond the
    // tables.
    EXPECT_EQ(seen, expected);
    // Repeats the check frame by frame, so a failure names the page frame that was touched.
    for (const std::string& frame : kPageFrames) {
      if (!expected.contains(frame)) {
        EXPECT_FALSE(seen.contains(frame)) << frame << " changed";
      }
    }

    // Tabs: each shown with its caption, or hidden with its caption left alone.
    std::map<int, int> shownTabs;
    // Only the tab numbers of ShowTab steps and HideTab steps are kept; the last SetTabCaption per
    // tab gives its caption.
    std::set<int> hiddenTabs;
    std::map<int, int> captions;
    for (const LayoutStep& step : steps) {
      if (step.op == Op::ShowTab) shownTabs[step.tab] = 0;
      if (step.op == Op::HideTab) hiddenTabs.insert(step.tab);
      if (step.op == Op::SetTabCaption) captions[step.tab] = step.text;
    }
    // Captions are set exactly on the tabs the pair shows, and hidden tabs get none.
    EXPECT_EQ(captions, pair.tabCaptions);
    // Every one of the kTabCount tabs gets either a ShowTab or a HideTab step, as the table's
    // caption keys say.
    for (int tab = 0; tab < kTabCount; ++tab) {
      const bool shown = pair.tabCaptions.contains(tab);
      EXPECT_EQ(shownTabs.contains(tab), shown) << "tab " << tab;
      EXPECT_EQ(hiddenTabs.contains(tab), !shown) << "tab " << tab;
    }

    // End Z.
    std::string endZ;
    // Any Lock or Open step must target txtEndPos(2); the last one decides whether the box ends
    // fixed or editable.
    for (const LayoutStep& step : steps) {
      if (step.op == Op::Lock || step.op == Op::Open) {
        EXPECT_EQ(step.control, (ControlRef{"txtEndPos", 2}));
        endZ = step.op == Op::Lock ? "fixed" : "editable";
      }
    }
    EXPECT_EQ(endZ, pair.endZ);

    // Stage labels, then the branch's own extras.
    std::map<int, int> stageCaptions;
    // The caption on frmMTSB(0) is kept apart from the stage labels, which are collected by
    // control index.
    int generalFrameCaption = 0;
    for (const LayoutStep& step : steps) {
      if (step.op != Op::SetCaption) continue;
      if (step.control == ControlRef{"frmMTSB", 0}) {
        generalFrameCaption = step.text;
      } else {
        stageCaptions[step.control.index] = step.text;
      }
    }
    // The general frame that Makino shares with Mitsubishi is titled for the machine chosen.
    int expectedFrameCaption = 0;
    // Only the Mitsubishi and Makino component pairs title that frame, each with its own caption;
    // every other pair leaves it alone.
    if (pair.level == Component && pair.family == Mitsubishi) expectedFrameCaption = 4144;
    if (pair.level == Component && pair.family == Makino) expectedFrameCaption = 4757;
    EXPECT_EQ(generalFrameCaption, expectedFrameCaption);
    std::map<int, int> expectedCaptions;
    // When set, the same caption goes on all four labels, indices 0 to 3; when zero, no stage
    // caption step may appear.
    if (pair.stageCaption != 0) {
      for (int label = 0; label <= 3; ++label) expectedCaptions[label] = pair.stageCaption;
    }
    EXPECT_EQ(stageCaptions, expectedCaptions);
    // Apart from the general frame, the only control captioned by number is lblElQauantity.
    for (const LayoutStep& step : steps) {
      if (step.op == Op::SetCaption && step.control.name != "frmMTSB") {
        EXPECT_EQ(step.control.name, "lblElQauantity");
      }
    }
    // Only the Ingersoll electrode pair sets the back-to-default flag, and only the DPC electrode
    // pair applies the pass count, each once.
    EXPECT_EQ(CountOf(steps, Op::SetBackToDefTab), pair.then == Then::MachineTab ? 1 : 0);
    EXPECT_EQ(CountOf(steps, Op::ApplyDpcPassCount), pair.then == Then::DpcPassCount ? 1 : 0);

    // The layout runs the family's loader of the level, once; none where it has no page.
    const PageLoader dispatched = FamilyPageLoader(pair.family, pair.level);
    EXPECT_EQ(dispatched, ExpectedLoader(pair.family, pair.level));
    std::vector<PageLoader> run;
    for (const LayoutStep& step : steps) {
      if (step.op == Op::LoadPage) run.push_back(step.loader);
    }
    if (dispatched == PageLoader::None) {
      EXPECT_TRUE(run.empty());
    } else {
      EXPECT_EQ(run, std::vector<PageLoader>{dispatched});
    }

    // Spare fields of the level, loaded for every family (the DPC pages included).
    std::vector<NodeLevel> spareLevels;
    // Spare fields load once for the node's level, DPC families included, and never for a Ucs
    // node.
    for (const LayoutStep& step : steps) {
      if (step.op == Op::InitSpareFields) spareLevels.push_back(step.level);
    }
    EXPECT_EQ(spareLevels,
              pair.level == Ucs ? std::vector<NodeLevel>{} : std::vector<NodeLevel>{pair.level});
  }
  // The set guards against a pair listed twice hiding a missing one: 7 families times 4 levels
  // gives 28 distinct pairs.
  EXPECT_EQ(covered.size(), std::size(kFamilies) * std::size(kLevels));
}

// ---------------------------------------------------------------------------------------------
// The layout against the window's control inventory.

TEST(MachineLayout, EveryControlItNamesIsInTheInventory) {
  // Runs eight family choices (the seven plus an unlisted machine) through all four levels and all
  // four flag combinations, 128 step lists in all.
  const std::vector<ControlRow> rows = InventoryRows();
  std::vector<std::optional<MachineFamily>> families(std::begin(kFamilies), std::end(kFamilies));
  families.push_back(std::nullopt);
  for (const std::optional<MachineFamily>& family : families) {
    for (NodeLevel level : kLevels) {
      for (bool backToDefTab : {false, true}) {
        for (bool nc : {false, true}) {
          // Tab 2 is made current so that the tab selection steps appear too.
          const LayoutState state{
              .backToDefTab = backToDefTab, .currentTab = 2, .mitsubishiNcOutput = nc};
          for (const LayoutStep& step : MachineDlgsSteps(family, level, state)) {
            // Steps that name no control are skipped; every other step must name a control in the
            // inventory.
            if (step.control.name.empty()) continue;
            // Matched by name and index together, so frmDPC(3) would not match frmDPC(0).
            const ControlRow* row = FindRow(rows, step.control);
            ASSERT_NE(row, nullptr) << Id(step.control);
            switch (step.op) {
              case Op::ShowTab:
              case Op::HideTab:
              case Op::SetTabCaption:
              case Op::SelectTab:
                // Tab steps must name the tab control, with a tab index in 0 to kTabCount - 1.
                EXPECT_EQ(row->kind, Kind::TabControl) << Id(step.control);
                EXPECT_GE(step.tab, 0);
                EXPECT_LT(step.tab, kTabCount);
                break;
              case Op::ShowUnlessLocked: {
                // The control that gates a spare field must be a text box, since its lock decides
                // whether the field shows.
                const ControlRow* box = FindRow(rows, step.lockedBy);
                ASSERT_NE(box, nullptr) << Id(step.lockedBy);
                EXPECT_EQ(box->kind, Kind::TextBox) << Id(step.lockedBy);
                break;
              }
              // Locking, opening and colour resets only make sense on text boxes.
              case Op::Lock:
              case Op::Open:
              case Op::ResetTextColour:
                EXPECT_EQ(row->kind, Kind::TextBox) << Id(step.control);
                break;
              // Numbered captions go only on labels and frames.
              case Op::SetCaption:
                EXPECT_TRUE(row->kind == Kind::Label || row->kind == Kind::Frame)
                    << Id(step.control);
                break;
              default:
                // A control the layout shows or hides is never one the window never shows.
                EXPECT_FALSE(step.op == Op::Show && (row->flags & kNeverShown)) << Id(step.control);
                break;
            }
          }
        }
      }
    }
  }
}

// A tab that a branch shows holds its page and no other: every page frame on it is shown or
// hidden by the branch, and the frames shown lie on shown tabs.
TEST(MachineLayout, EachShownTabHoldsOnlyThePairsPages) {
  // The window starts with every control as its inventory row says, so a frame the branch forgets
  // to hide is still showing.
  const std::vector<ControlRow> rows = InventoryRows();
  for (MachineFamily family : kFamilies) {
    for (NodeLevel level : kLevels) {
      SCOPED_TRACE(Describe(family, level));
      // Every page frame starts shown, so a frame the branch forgets shows beside its page.
      FakeWindow window;
      // A fresh window per pair, so one pair's layout cannot hide a frame for the next.
      window.Lay(family, level);
      for (int tab = 0; tab < kTabCount; ++tab) {
        // Hidden tabs are skipped; only frames on a shown tab of SSTab1 are counted.
        if (!window.tabShown[tab]) continue;
        std::vector<std::string> shown;
        for (const ControlRow& row : rows) {
          if (row.kind == Kind::Frame && row.in.name == "SSTab1" && row.in.tab == tab &&
              window.Visible(row.name, row.index)) {
            shown.push_back(Id(row.name, row.index));
          }
        }
        // Exactly one visible page frame per shown tab: none would leave the tab blank, two would
        // overlap.
        EXPECT_EQ(shown.size(), 1u) << "tab " << tab;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Unchanged is not hidden.

// Location layouts one after the other: "CHARMILLES - DPC" leaves the position rows, the burn and
// comment frames and End Z as the family before it left them.
TEST(MachineLayout, WhatAFamilyLeavesAloneKeepsThePreviousLayout) {
  // One row per Location layout, run in order on the same window, giving what should be visible
  // and whether End Z is locked afterwards. Each DPC row repeats the row before it, since DPC
  // touches none of these controls.
  const struct {
    MachineFamily family;
    bool ini, delta, mode, burnDepth, makinoComment, endZLocked;
  } sequence[] = {
      {Makino, true, true, false, false, true, true},
      {CharmillesDpc, true, true, false, false, true, true},
      {Standard, false, false, false, true, false, true},
      {Mitsubishi, true, false, true, true, false, false},
      {CharmillesDpc, true, false, true, true, false, false},
      {Ingersoll, true, false, false, true, false, true},
  };
  // One window is kept across the whole sequence, so each layout starts from what the previous one
  // left.
  FakeWindow window;
  for (const auto& expected : sequence) {
    SCOPED_TRACE(MachineName(expected.family));
    window.Lay(expected.family, Location);
    // Same control groups as the family rows of kFamilyCases.
    const std::pair<bool, std::vector<const char*>> rows[] = {
        {expected.ini, {"txtIniPos(0..3)", "lblLoc(12)"}},
        {expected.delta, {"txtDeltaPos(0..3)", "lblLoc(21)"}},
        {expected.mode, {"cmbxMTBS_Mode(0..2)", "lblLoc(13)"}},
        {expected.burnDepth, {"frmBurn(0)"}},
        {expected.makinoComment, {"FrmMakLocComment"}},
    };
    for (const auto& [visible, ids] : rows) {
      for (const char* id : ids) {
        for (const std::string& one : Expand(id)) EXPECT_EQ(window.VisibleId(one), visible) << one;
      }
    }
    // After Mitsubishi opened End Z, the following DPC layout still leaves it open.
    EXPECT_EQ(window.Locked("txtEndPos", 2), expected.endZLocked);
  }
}

// The Mitsubishi End Z box is open only while it holds the machine's own End Z (EPX output); for
// NC it shows the location's End, read-only as on every other page. Each layout sets it anew.
TEST(MachineLayout, TheMitsubishiEndZIsOpenForEpxOutputOnly) {
  // Mitsubishi locks End Z for NC output and opens it for EPX. DPC keeps whatever came before:
  // locked after Mitsubishi NC, open after Mitsubishi EPX, even when its own NC flag is set.
  const struct {
    MachineFamily family;
    bool nc, endZLocked;
  } sequence[] = {
      {Mitsubishi, false, false}, {Mitsubishi, true, true},     {Mitsubishi, false, false},
      {Standard, false, true},    {Mitsubishi, true, true},     {CharmillesDpc, false, true},
      {Mitsubishi, false, false}, {CharmillesDpc, true, false},
  };
  // One window across the sequence, so the DPC rows see the lock the previous layout left.
  FakeWindow window;
  for (const auto& expected : sequence) {
    SCOPED_TRACE(std::string(MachineName(expected.family)) + (expected.nc ? " NC" : " EPX"));
    window.Lay(expected.family, Location, expected.nc);
    EXPECT_EQ(window.Locked("txtEndPos", 2), expected.endZLocked);
  }
  // Other levels leave the box alone whatever the output kind.
  for (NodeLevel level : {Component, Ucs, Electrode}) {
    // Mitsubishi at Component, Ucs or Electrode emits no Lock step, even with NC output set.
    EXPECT_EQ(CountOf(MachineDlgsSteps(Mitsubishi, level, {.mitsubishiNcOutput = true}), Op::Lock),
              0);
  }
}

TEST(MachineLayout, AnUnlistedMachineLaysOutNoFamilyAndNoLevel) {
  // An Agie electrode layout first, so there are pages, tabs and captions for the unlisted machine
  // to leave in place.
  FakeWindow window;
  window.Lay(Agie, Electrode);
  // A copy of the whole window, to compare tabs, captions and End Z after the next layout.
  const FakeWindow before = window;
  // No family at all, at the Location level.
  const std::vector<LayoutStep> steps = window.Lay(std::nullopt, Location);

  // None of the family or level controls appears in any visibility step.
  for (const char* id : {"frmSTND(0..2)", "frmAGIE(0..3)", "frmEl1234(0..3)", "PicMach(0..4)",
                         "txtIniPos(0..3)", "frmBurn(0)", "FrmMakLocComment"}) {
    for (const std::string& one : Expand(id)) {
      EXPECT_FALSE(Visibility(steps).contains(one)) << one;
    }
  }
  // Tab visibility, tab captions and the End Z lock all stay as the Agie electrode layout left
  // them.
  EXPECT_EQ(window.tabShown, before.tabShown);
  EXPECT_EQ(window.tabCaption, before.tabCaption);
  EXPECT_EQ(window.Locked("txtEndPos", 2), before.Locked("txtEndPos", 2));
  // No page loading, spare fields, tab changes, End Z lock or NC fields for an unlisted machine.
  for (Op none : {Op::LoadPage, Op::InitSpareFields, Op::ShowTab, Op::HideTab, Op::SetTabCaption,
                  Op::Lock, Op::Open, Op::ShowMitsubishiNcFields}) {
    EXPECT_EQ(CountOf(steps, none), 0);
  }
  // The common steps still run: spares and buttons hidden, Start and End Z refilled, material
  // buttons shown as for any family but AGIE.
  EXPECT_FALSE(window.Visible("cmdAddFld", 1));
  EXPECT_FALSE(window.Visible("chkOutput", 1));
  EXPECT_EQ(CountOf(steps, Op::ShowStartEndZ), 1);
  EXPECT_TRUE(window.Visible("cmdMaterialEd"));
  EXPECT_FALSE(window.Visible("frmAGEl_Pool"));
}

// Starts after a component layout, so tabs and the component add button begin shown.
TEST(MachineLayout, AUcsNodeShowsNoPageUnderAnyFamily) {
  FakeWindow window;
  window.Lay(Standard, Component);
  for (MachineFamily family : kFamilies) {
    SCOPED_TRACE(MachineName(family));
    // Layouts are chained on one window, so each Ucs layout follows the previous family's Ucs
    // layout.
    window.Lay(family, Ucs);
    // Every tab ends hidden and every add button is off, whatever the family.
    EXPECT_EQ(window.tabShown, (std::array<bool, kTabCount>{}));
    for (int button = 0; button <= 2; ++button) EXPECT_FALSE(window.Visible("cmdAddFld", button));
  }
}

// Captions are set on the tabs a branch shows; a hidden tab keeps the caption it had.
TEST(MachineLayout, TabCaptionsFollowTheMachine) {
  // Agie electrode captions tabs 0 to 2, and tab 3 keeps the design caption 0.
  FakeWindow window;
  window.Lay(Agie, Electrode);
  EXPECT_EQ(window.tabCaption, (std::array<std::int32_t, kTabCount>{4126, 4176, 4188, 0}));
  window.Lay(Ingersoll, Component);
  // Ingersoll component recaptions tabs 0 and 1 and hides tab 2, which keeps the caption from the
  // Agie layout.
  EXPECT_EQ(window.tabCaption, (std::array<std::int32_t, kTabCount>{4105, 4174, 4188, 0}));
  EXPECT_EQ(window.tabShown, (std::array<bool, kTabCount>{true, true, false, false}));
  window.Lay(CharmillesDpc, Electrode);
  // DPC electrode shows only tab 0, so tabs 1 and 2 keep their earlier captions.
  EXPECT_EQ(window.tabCaption, (std::array<std::int32_t, kTabCount>{4788, 4174, 4188, 0}));
  EXPECT_EQ(window.tabShown, (std::array<bool, kTabCount>{true, false, false, false}));
  window.Lay(Charmilles, Location);
  // Charmilles location recaptions tabs 0 and 1; tab 2 still carries its first caption.
  EXPECT_EQ(window.tabCaption, (std::array<std::int32_t, kTabCount>{4111, 4771, 4188, 0}));
  // Tab 3 never shows.
  for (MachineFamily family : kFamilies) {
    for (NodeLevel level : kLevels) {
      window.Lay(family, level);
      EXPECT_FALSE(window.tabShown[3]) << Describe(family, level);
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The current tab.

TEST(MachineLayout, IngersollElectrodeOpensOnItsMachineTabAndTheNextLayoutStartsOnTabZero) {
  // Each kind of next layout gets a fresh window, so each starts from the Ingersoll electrode
  // state.
  const std::optional<MachineFamily> nextFamilies[] = {Ingersoll, Agie, CharmillesDpc,
                                                       std::nullopt};
  for (const std::optional<MachineFamily>& next : nextFamilies) {
    FakeWindow window;
    // The Ingersoll electrode layout ends on tab 1 and sets the flag that sends the next layout
    // back to tab 0.
    window.Lay(Ingersoll, Electrode);
    EXPECT_EQ(window.currentTab, 1);
    EXPECT_TRUE(window.backToDefTab);

    // The next layout starts with the flag still set, so it must select tab 0 first.
    const std::vector<LayoutStep> steps = window.Lay(next, Electrode);
    // Tab 0 is selected before anything else is laid out, and the flag is cleared.
    const auto select = std::find(steps.begin(), steps.end(),
                                  LayoutStep{.op = Op::SelectTab, .control = {"SSTab1"}, .tab = 0});
    // The flag has to be cleared in the very step after the selection.
    const auto clear = std::find_if(steps.begin(), steps.end(), [](const LayoutStep& step) {
      return step.op == Op::ClearBackToDefTab;
    });
    ASSERT_NE(select, steps.end());
    ASSERT_EQ(clear, select + 1);
    // No tab or control is shown before tab 0 is selected.
    EXPECT_TRUE(std::none_of(steps.begin(), select, [](const LayoutStep& step) {
      return step.op == Op::ShowTab || step.op == Op::HideTab || step.op == Op::Show;
    }));
    // An Ingersoll electrode again goes back to its machine tab.
    EXPECT_EQ(window.currentTab, next == Ingersoll ? 1 : 0);
    // Only another Ingersoll electrode layout sets the flag again.
    EXPECT_EQ(window.backToDefTab, next == Ingersoll);
  }
}

TEST(MachineLayout, AHiddenCurrentTabFallsBackToTabZeroWhenThatShows) {
  // Each case gives the current tab, the pair, and the tab expected afterwards, starting with all
  // four tabs shown. The last SelectTab step decides; with none, the current tab stays. Makino
  // component from tab 3 falls back to 0 because tab 3 never shows. DPC location already on tab 0
  // stays there.
  const struct {
    int current;
    MachineFamily family;
    NodeLevel level;
    int expected;
  } cases[] = {
      {2, Agie, Location, 0},       // the electrode family tab hides
      {1, Agie, Location, 1},       // the machine tab stays
      {1, Standard, Electrode, 0},  // no machine tab under "<Standard>"
      {1, Mitsubishi, Ucs, 1},      // nothing shows, so nothing is selected
      {3, Makino, Component, 0},   {0, CharmillesDpc, Location, 0},
  };
  for (const auto& c : cases) {
    // All tabs start shown, so the fallback depends only on which tabs the pair's own steps show.
    const LayoutState state{.currentTab = c.current, .tabShown = {true, true, true, true}};
    int current = c.current;
    // The last SelectTab step wins; without one the tab stays as it was.
    for (const LayoutStep& step : MachineDlgsSteps(c.family, c.level, state)) {
      if (step.op == Op::SelectTab) current = step.tab;
    }
    EXPECT_EQ(current, c.expected) << c.current << " " << Describe(c.family, c.level);
  }

  // After a Ucs node (all tabs hidden) the user's tab comes back where it still shows.
  FakeWindow window;
  // The user moves to tab 1 after the Agie electrode layout.
  window.Lay(Agie, Electrode);
  window.currentTab = 1;
  // A Ucs layout hides every tab and selects nothing, so tab 1 stays current.
  window.Lay(Agie, Ucs);
  EXPECT_EQ(window.currentTab, 1);
  // Agie component shows tab 1 again, so the user's tab is kept.
  window.Lay(Agie, Component);
  EXPECT_EQ(window.currentTab, 1);
  // Standard component shows only tab 0, so the window falls back to it.
  window.Lay(Standard, Component);
  EXPECT_EQ(window.currentTab, 0);

  // An unlisted machine decides on the tabs the previous layout left.
  const LayoutState unlisted{.currentTab = 2, .tabShown = {true, true, false, false}};
  // With tab 2 hidden and tab 0 shown, an unlisted machine selects once. With every tab hidden it
  // selects nothing.
  EXPECT_EQ(CountOf(MachineDlgsSteps(std::nullopt, Component, unlisted), Op::SelectTab), 1);
  const LayoutState allHidden{.currentTab = 2, .tabShown = {false, false, false, false}};
  EXPECT_EQ(CountOf(MachineDlgsSteps(std::nullopt, Component, allHidden), Op::SelectTab), 0);
}

// ---------------------------------------------------------------------------------------------
// The Apply state and the steps after it.

std::size_t PositionOf(const std::vector<LayoutStep>& steps, Op op) {
  // Gives steps.size() when the op is missing, so a missing op counts as coming after every
  // present one.
  return std::find_if(steps.begin(), steps.end(),
                      [op](const LayoutStep& step) { return step.op == op; }) -
         steps.begin();
}

// Filling the page is no edit: every loader and page procedure runs between saving and putting
// back the Apply state; the later steps may count as edits.
TEST(MachineLayout, PageFillingRunsInsideTheSavedApplyState) {
  // Every pair under the default state.
  for (MachineFamily family : kFamilies) {
    for (NodeLevel level : kLevels) {
      SCOPED_TRACE(Describe(family, level));
      const std::vector<LayoutStep> steps = MachineDlgsSteps(family, level, {});
      // Saving the Apply state must be the very first step, and it is restored exactly once.
      ASSERT_EQ(steps.front().op, Op::SaveApplyState);
      ASSERT_EQ(CountOf(steps, Op::RestoreApplyState), 1);
      const std::size_t restore = PositionOf(steps, Op::RestoreApplyState);
      for (std::size_t at = 0; at < steps.size(); ++at) {
        const Op op = steps[at].op;
        // Loaders, page procedures, tab showing and numbered captions must all come before the
        // restore, so filling the page does not count as an edit.
        const bool filling = op == Op::LoadPage || op == Op::InitSpareFields ||
                             op == Op::ApplyDpcPassCount || op == Op::ShowMitsubishiNcFields ||
                             op == Op::ShowTab || op == Op::SetCaption;
        // Stage quantities, Start and End Z, material, spare visibility, output controls and the
        // exe list must all come after the restore.
        const bool edits = op == Op::FillStageQuantity || op == Op::ShowStartEndZ ||
                           op == Op::FillCompMaterial || op == Op::ShowUnlessLocked ||
                           op == Op::ShowMultiFileControls || op == Op::FillCustomizeExeList;
        if (filling) {
          EXPECT_LT(at, restore) << static_cast<int>(op);
        }
        if (edits) {
          EXPECT_GT(at, restore) << static_cast<int>(op);
        }
      }
      // The spare fields are shown by their lock after they were loaded.
      if (level != Ucs) {
        // Spare fields are shown by their lock only after loading has set that lock.
        EXPECT_LT(PositionOf(steps, Op::InitSpareFields), PositionOf(steps, Op::ShowUnlessLocked));
      }
    }
  }
}

TEST(MachineLayout, StagesStartAndEndZAndMaterialByMachine) {
  // Each case gives the counts of stage fills, stage checks, Start and End Z refills, Delta row
  // steps and material fills expected for one family, level and NC setting.
  const struct {
    std::optional<MachineFamily> family;
    NodeLevel level;
    bool nc;
    int stageFills, stageChecks, startEndZ, deltaRow, material;
  } cases[] = {
      // Mitsubishi holders are checked beside their labels and never refilled from quantities.
      {Mitsubishi, Electrode, false, 0, 4, 0, 0, 0},
      {Standard, Electrode, false, 4, 4, 0, 0, 0},
      {CharmillesDpc, Electrode, false, 4, 4, 0, 0, 0},
      {std::nullopt, Electrode, false, 4, 4, 0, 0, 0},
      {Agie, Electrode, false, 4, 4, 0, 0, 0},
      {Mitsubishi, Location, false, 0, 0, 0, 0, 0},  // its location loader's values stay
      {Mitsubishi, Location, true, 0, 0, 1, 0, 0},
      // Only the Makino page shows the Delta row; it follows the boxes once they are filled.
      {Makino, Location, false, 0, 0, 1, 1, 0},
      {Makino, Electrode, false, 4, 4, 0, 0, 0},
      {Standard, Location, false, 0, 0, 1, 0, 0},
      {std::nullopt, Location, false, 0, 0, 1, 0, 0},
      // The AGIE page owns its material; every other family, unlisted too, refills the combo.
      {Agie, Component, false, 0, 0, 0, 0, 0},
      {Mitsubishi, Component, false, 0, 0, 0, 0, 1},
      {CharmillesDpc, Component, false, 0, 0, 0, 0, 1},
      {std::nullopt, Component, false, 0, 0, 0, 0, 1},
      {Standard, Ucs, false, 0, 0, 0, 0, 0},
  };
  // The trace names an unlisted machine "unlisted", and adds " NC" when NC output is set.
  for (const auto& c : cases) {
    SCOPED_TRACE((c.family ? std::string(MachineName(*c.family)) : "unlisted") + " / " +
                 std::string(NodeTag(c.level)) + (c.nc ? " NC" : ""));
    const std::vector<LayoutStep> steps =
        MachineDlgsSteps(c.family, c.level, {.mitsubishiNcOutput = c.nc});
    EXPECT_EQ(CountOf(steps, Op::FillStageQuantity), c.stageFills);
    // Every electrode layout checks all four stages; Mitsubishi checks without filling.
    EXPECT_EQ(CountOf(steps, Op::ApplyElecQuantity), c.stageChecks);
    EXPECT_EQ(CountOf(steps, Op::ShowStartEndZ), c.startEndZ);
    EXPECT_EQ(CountOf(steps, Op::ShowDeltaRow), c.deltaRow);
    // When the Delta row shows, it comes after the Start and End Z boxes are filled.
    if (c.deltaRow != 0) {
      EXPECT_GT(PositionOf(steps, Op::ShowDeltaRow), PositionOf(steps, Op::ShowStartEndZ));
    }
    EXPECT_EQ(CountOf(steps, Op::FillCompMaterial), c.material);
    // Each stage is filled before it is checked, stage by stage.
    std::vector<int> order;
    // Fills are recorded as the stage number and checks as its negative, so one list records the
    // interleaving.
    for (const LayoutStep& step : steps) {
      if (step.op == Op::FillStageQuantity) order.push_back(step.stage);
      if (step.op == Op::ApplyElecQuantity) order.push_back(-step.stage);
    }
    // With fills, stage 1 is filled then checked, then stage 2, and so on to stage 4.
    if (c.stageFills == 4) {
      EXPECT_EQ(order, (std::vector<int>{1, -1, 2, -2, 3, -3, 4, -4}));
    }
    // Mitsubishi only checks, stages 1 to 4 in order.
    if (c.stageFills == 0 && c.stageChecks == 4) {
      EXPECT_EQ(order, (std::vector<int>{-1, -2, -3, -4}));
    }
    // The red marks go on every layout, and the output controls follow the family's choice.
    for (const char* box : {"txtEndPos", "txtStartPos", "txtIniPos"}) {
      // Each of txtEndPos(2), txtStartPos(2) and txtIniPos(2) gets its colour reset exactly once
      // on every layout.
      EXPECT_EQ(std::count(steps.begin(), steps.end(),
                           LayoutStep{.op = Op::ResetTextColour, .control = {box, 2}}),
                1);
    }
    // The output controls come second to last and the customize exe list last, after every other
    // step.
    EXPECT_EQ(steps[steps.size() - 2].op, Op::ShowMultiFileControls);
    EXPECT_EQ(steps.back().op, Op::FillCustomizeExeList);
  }
}

// Only the shown level's spare fields show, and only those whose box the loading left open.
TEST(MachineLayout, SpareFieldsShowWhenTheirBoxIsOpen) {
  // Only txtSprEl(1), txtSprLoc(2) and txtSprLoc(4) are opened; the other boxes keep the lock
  // their inventory rows give them.
  FakeWindow window;
  window.SetLocked("txtSprEl", 1, false);
  window.SetLocked("txtSprLoc", 2, false);
  window.SetLocked("txtSprLoc", 4, false);
  // Standard and DPC run on the same window; both load location spares.
  for (MachineFamily family : {Standard, CharmillesDpc}) {
    window.Lay(family, Location);
    for (int spare = 1; spare <= 5; ++spare) {
      const bool open = spare == 2 || spare == 4;
      EXPECT_EQ(window.Visible("lblSprLoc", spare), open) << spare;
      EXPECT_EQ(window.Visible("txtSprLoc", spare), open) << spare;
      // txtSprEl(1) is open but still hidden, since only the location row is considered at the
      // Location level.
      EXPECT_FALSE(window.Visible("txtSprEl", spare));
      EXPECT_FALSE(window.Visible("lblSprCom", spare));
    }
  }
  // A Ucs layout then hides the spare fields of every level, open or not.
  window.Lay(Agie, Ucs);
  for (int spare = 1; spare <= 5; ++spare) {
    EXPECT_FALSE(window.Visible("txtSprLoc", spare));
    EXPECT_FALSE(window.Visible("txtSprEl", spare));
  }
}

// ---------------------------------------------------------------------------------------------
// Names.

TEST(MachineLayout, FamiliesAndLevelsByTheirExactNames) {
  // Names in the order MachineFamilyAt numbers the families.
  const char* names[] = {"<Standard>", "AGIE (WINSTAT)", "MITSUBISHI",      "INGERSOLL",
                         "MAKINO",     "CHARMILLES",     "CHARMILLES - DPC"};
  // Index to family, family to name, and name back to family must all agree for every index.
  for (int index = 0; index < kMachineFamilyCount; ++index) {
    ASSERT_TRUE(MachineFamilyAt(index));
    EXPECT_EQ(MachineName(*MachineFamilyAt(index)), names[index]);
    EXPECT_EQ(FindMachineFamily(names[index]), MachineFamilyAt(index));
  }
  // Indices just outside 0 to kMachineFamilyCount - 1 give no family.
  EXPECT_EQ(MachineFamilyAt(-1), std::nullopt);
  EXPECT_EQ(MachineFamilyAt(kMachineFamilyCount), std::nullopt);
  // Lookup needs the exact name: no trimming, no case folding, no loose spacing or missing
  // bracket.
  for (const char* other : {"", " <Standard>", "Mitsubishi", "CHARMILLES-DPC", "<Standard"}) {
    EXPECT_EQ(FindMachineFamily(other), std::nullopt) << other;
  }
  // Tags are indexed by the level's enum value.
  const char* tags[] = {"Component", "Ucs", "Electrode", "Location"};
  for (NodeLevel level : kLevels) {
    EXPECT_EQ(NodeTag(level), tags[static_cast<int>(level)]);
    EXPECT_EQ(FindNodeLevel(NodeTag(level)), level);
  }
  // Level lookup needs the exact tag as well: "UCS", lower case and a trailing space all fail.
  for (const char* other : {"", "UCS", "component", "Location "}) {
    EXPECT_EQ(FindNodeLevel(other), std::nullopt) << other;
  }
}

}  // namespace
}  // namespace sparvo::ui::test
