/*
 * Turns a machine family and a tree node level into an ordered list of LayoutSteps, each an
 * operation on a named control, a tab or a page, for a caller to run in that order. Two constant
 * tables drive it. kPageLoaders gives each family's page loader per level, and kLayout holds one
 * row per family and level; static_asserts pin both to the enums' order, so both are indexed
 * directly. MachineDlgsSteps first hides and resets what every layout shares, then interprets the
 * row through FamilyPart and LevelPart. It then fixes the selected tab, restores the apply state
 * and adds the steps that may count as edits.
 */
#include "ui/layout/MachineLayout.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "pages/SpareFields.h"
#include "util/TextNumbers.h"

namespace sparvo::ui {
namespace {

// Indexed by a NodeLevel's value, so the tags keep the levels' order (Component 0, Ucs 1,
// Electrode 2, Location 3), the same order kLayout's check requires.
constexpr std::array<std::string_view, kNodeLevelCount> kNodeTags = {"Component", "Ucs",
                                                                     "Electrode", "Location"};

// ---------------------------------------------------------------------------------------------
// Page loaders. The Ucs level has none in any family.

struct LoaderRow {
  MachineFamily family;
  // None means that the family loads no page at that level.
  PageLoader component, electrode, location;
};

// clang-format off
constexpr LoaderRow kPageLoaders[] = {
    //                             "Component"                          "Electrode"                          "Location"
    {MachineFamily::Standard,       PageLoader::None,                    PageLoader::None,                    PageLoader::None},
    {MachineFamily::Agie,           PageLoader::InitAgieCompFrame,       PageLoader::InitAgieElecFrame,       PageLoader::InitAgieLocFrame},
    {MachineFamily::Mitsubishi,     PageLoader::InitMitsubishiCompFrame, PageLoader::InitMitsubishiElecFrame, PageLoader::InitMitsubishiLocFrame},
    {MachineFamily::Ingersoll,      PageLoader::InitIngersollCompFrame,  PageLoader::InitIngersollElecFrame,  PageLoader::InitIngersollLocFrame},
    {MachineFamily::Makino,         PageLoader::InitMakinoCompFrame,     PageLoader::InitMakinoElecFrame,     PageLoader::InitMakinoLocFrame},
    {MachineFamily::Charmilles,     PageLoader::None,                    PageLoader::None,                    PageLoader::InitCharmillesLocFrame},
    {MachineFamily::CharmillesDpc,  PageLoader::InitDpcCompFrame,        PageLoader::InitDpcElecFrame,        PageLoader::InitDpcLocFrame},
};
// clang-format on

constexpr bool LoaderRowsInOrder() {
  // Each row's family must equal its position, and the table must hold exactly one row per family,
  // so kPageLoaders[family] is always that family's row; a reordered or missing row fails the
  // build.
  for (std::size_t i = 0; i < std::size(kPageLoaders); ++i) {
    if (static_cast<std::size_t>(kPageLoaders[i].family) != i) return false;
  }
  return std::size(kPageLoaders) == kMachineFamilyCount;
}
static_assert(LoaderRowsInOrder(), "one row per family, in the machine list's order");

}  // namespace

PageLoader FamilyPageLoader(MachineFamily family, NodeLevel level) {
  // There is no bounds check: family must be one of the listed MachineFamily values.
  const LoaderRow& row = kPageLoaders[static_cast<int>(family)];
  switch (level) {
    case NodeLevel::Component:
      return row.component;
    case NodeLevel::Electrode:
      return row.electrode;
    case NodeLevel::Location:
      return row.location;
    // LoaderRow has no field for Ucs, so Ucs falls through to None, as does any value outside the
    // four cases.
    case NodeLevel::Ucs:
      break;
  }
  return PageLoader::None;
}

namespace {

// ---------------------------------------------------------------------------------------------
// The layout table.

// Keep: the control is left as the previous layout (or an earlier step of this one) left it.
enum class Visibility : std::uint8_t { Keep, Show, Hide };
// EditableUnlessNc: the box holds the Mitsubishi's own End Z only for an EPX output; for NC it
// shows the location's End, which the next tree load takes from the model again, so an edit there
// would only make the location look moved and reset its start.
enum class EndZ : std::uint8_t { Keep, Fixed, EditableUnlessNc };
// What a branch does after its tabs.
enum class Extra : std::uint8_t {
  None,
  MachineTab,    // select tab 1 and set BackToDefTab, so the next layout starts on tab 0 again
  DpcPassCount,  // MainEDM.ApplyDpcPassCount
};
// Loaded adds an InitSpareFields step for the row's level.
enum class Spares : std::uint8_t { NotLoaded, Loaded };
enum class StageLabels : std::uint8_t {
  // Keep leaves the lblElQauantity captions and the quantities untouched.
  Keep,
  // Quantity sets the four stage captions to the quantity text; MachineDlgsSteps fills the
  // quantities themselves later, for every family except Mitsubishi.
  Quantity,
  // Holder numbers sit in the quantity boxes; the layout does not refill them later, so each
  // stage is checked right after its label.
  Holder,
};

// This lies outside PicMach's indexes 0 to 4, so no picture matches it and all five are hidden.
constexpr int kNoPicture = -1;

// What a family sets at every level.
struct FamilyColumns {
  int picture;  // the PicMach shown, the other four hidden; kNoPicture hides all five
  // Each field switches one row of controls together, as FamilyPart lists them; Keep leaves that
  // row as the last layout left it.
  Visibility multiFiles, iniRow, deltaRow, modeRow, burnDepth, makinoComment;
};

// The switchable page frames, one column each; frmEl1234 is one column for its four stages.
struct FrameColumn {
  // first to last is an inclusive index range; {kNoIndex, kNoIndex} gives a single step for a
  // control without an index.
  std::string_view name;
  int first, last;
};
constexpr FrameColumn kFrameColumns[] = {
    {"frmSTND", 0, 0},
    {"frmSTND", 1, 1},
    {"frmSTND", 2, 2},
    {"frmDPC", 0, 0},
    {"frmDPC", 1, 1},
    {"frmDPC", 2, 2},
    {"frmAGIE", 0, 0},
    {"frmAGIE", 1, 1},
    {"frmAGIE", 2, 2},
    {"frmAGIE", 3, 3},
    {"frmMTSB", 0, 0},
    {"frmMTSB", 1, 1},
    {"frmMTSB", 2, 2},
    {"frmMTSB", 3, 3},
    {"frmIngr", 0, 0},
    {"frmIngr", 1, 1},
    {"frmIngr", 2, 2},
    {"FrmCharm", kNoIndex, kNoIndex},
    {"FrmMakElc", kNoIndex, kNoIndex},
    {"frmEl1234", 0, 3},
};
// There are twenty columns, and each entry of LayoutRow::frames lines up with the column at the
// same position.
constexpr std::size_t kFrameCount = std::size(kFrameColumns);

struct LayoutRow {
  MachineFamily family;
  NodeLevel level;
  FamilyColumns familyColumns;
  // frames[i] applies to kFrameColumns[i]; a Keep emits no step for it.
  std::array<Visibility, kFrameCount> frames;
  EndZ endZ;
  // The caption of each tab the branch shows; 0 hides the tab.
  std::array<std::int32_t, kTabCount> tabs;
  Extra extra;
  Visibility addParams;  // the level's "Add\Rmv Params" button
  Spares spares;
  StageLabels stageLabels;
};

using enum Visibility;
using enum NodeLevel;
using enum MachineFamily;

// clang-format off
//                                               picture     multi ini   delta mode  burn  makinoComment
constexpr FamilyColumns kStandardColumns      = {kNoPicture, Show, Hide, Hide, Hide, Show, Hide};
// Each family has its own picture from 0 to 3, and the two Charmilles families share picture 4.
constexpr FamilyColumns kAgieColumns          = {0,          Keep, Hide, Hide, Hide, Show, Hide};
constexpr FamilyColumns kMitsubishiColumns    = {1,          Keep, Show, Hide, Show, Show, Hide};
constexpr FamilyColumns kIngersollColumns     = {2,          Keep, Show, Hide, Hide, Show, Hide};
constexpr FamilyColumns kMakinoColumns        = {3,          Show, Show, Show, Hide, Hide, Show};
constexpr FamilyColumns kCharmillesColumns    = {4,          Show, Hide, Hide, Hide, Show, Hide};
// DPC leaves every row of controls as it was, except the picture, which FamilyPart always sets.
constexpr FamilyColumns kCharmillesDpcColumns = {4,          Keep, Keep, Keep, Keep, Keep, Keep};
// clang-format on

constexpr std::int32_t kComp = kTextComponentParameters;
constexpr std::int32_t kElec = kTextElectrodeParameters;
constexpr std::int32_t kLoc = kTextLocationParameters;
constexpr std::int32_t kDpc = kTextDpcParameters;
constexpr std::int32_t kMtsb = kTextMitsubishiParameters;
constexpr std::int32_t kIngr = kTextIngersollParameters;
// All entries are zero, so every tab is hidden, as on the Ucs rows. A braced list such as {kComp}
// sets tab 0 only and leaves the other tabs 0, so they are hidden too.
constexpr std::array<std::int32_t, kTabCount> kNoTabs = {};

// One row per pair, in the machine list's order and the levels' order. Frames: frmSTND(0..2),
// frmDPC(0..2), frmAGIE(0..3), frmMTSB(0..3), frmIngr(0..2), FrmCharm, FrmMakElc, frmEl1234(0..3).
// clang-format off
constexpr LayoutRow kLayout[] = {
    //                                          frmSTND           frmDPC            frmAGIE                 frmMTSB                 frmIngr           Charm MakElc El1234
    {Standard,      Component, kStandardColumns,      {Show, Hide, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Keep, Keep, Keep, Hide, Keep, Keep, Keep}, EndZ::Keep,     {kComp},                                       Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},
    {Standard,      Ucs,       kStandardColumns,      {Hide, Hide, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Keep, Keep, Keep, Hide, Keep, Keep, Keep}, EndZ::Keep,     kNoTabs,                                       Extra::None,         Keep, Spares::NotLoaded, StageLabels::Keep},
    {Standard,      Electrode, kStandardColumns,      {Hide, Show, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Keep, Keep, Keep, Hide, Keep, Hide, Show}, EndZ::Keep,     {kElec},                                       Extra::None,         Show, Spares::Loaded,    StageLabels::Quantity},
    {Standard,      Location,  kStandardColumns,      {Hide, Hide, Show, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Hide, Keep, Keep, Hide, Keep, Keep, Keep}, EndZ::Fixed,    {kLoc},                                        Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},

    {Agie,          Component, kAgieColumns,          {Show, Hide, Hide, Hide, Hide, Hide, Show, Hide, Keep, Hide, Hide, Hide, Hide, Keep, Hide, Hide, Hide, Keep, Keep, Keep}, EndZ::Keep,     {kComp, kTextAgieWorkpiece},                   Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},
    {Agie,          Ucs,       kAgieColumns,          {Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Keep, Hide, Hide, Hide, Keep, Keep, Keep}, EndZ::Keep,     kNoTabs,                                       Extra::None,         Keep, Spares::NotLoaded, StageLabels::Keep},
    {Agie,          Electrode, kAgieColumns,          {Hide, Show, Hide, Hide, Hide, Hide, Hide, Show, Show, Hide, Hide, Hide, Hide, Keep, Hide, Hide, Hide, Keep, Hide, Show}, EndZ::Keep,     {kElec, kTextElectrodeProcess, kTextElectrodeFamily}, Extra::None,  Show, Spares::Loaded,    StageLabels::Quantity},
    {Agie,          Location,  kAgieColumns,          {Hide, Hide, Show, Hide, Hide, Hide, Hide, Hide, Keep, Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Keep, Keep, Keep}, EndZ::Fixed,    {kLoc, kTextAdvanced},                         Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},

    {Mitsubishi,    Component, kMitsubishiColumns,    {Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Show, Hide, Hide, Keep, Hide, Hide, Hide, Keep, Keep, Keep}, EndZ::Keep,     {kComp, kMtsb},                                Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},
    {Mitsubishi,    Ucs,       kMitsubishiColumns,    {Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Keep, Hide, Hide, Hide, Keep, Keep, Keep}, EndZ::Keep,     kNoTabs,                                       Extra::None,         Keep, Spares::NotLoaded, StageLabels::Keep},
    {Mitsubishi,    Electrode, kMitsubishiColumns,    {Hide, Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Show, Hide, Keep, Hide, Hide, Hide, Keep, Hide, Show}, EndZ::Keep,     {kElec, kMtsb},                                Extra::None,         Show, Spares::Loaded,    StageLabels::Holder},
    {Mitsubishi,    Location,  kMitsubishiColumns,    {Hide, Hide, Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Show, Show, Hide, Hide, Hide, Keep, Keep, Keep}, EndZ::EditableUnlessNc, {kLoc, kMtsb},                                 Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},

    {Ingersoll,     Component, kIngersollColumns,     {Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Keep, Show, Hide, Hide, Keep, Keep, Keep}, EndZ::Keep,     {kComp, kIngr},                                Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},
    {Ingersoll,     Ucs,       kIngersollColumns,     {Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Keep, Hide, Hide, Hide, Keep, Keep, Keep}, EndZ::Keep,     kNoTabs,                                       Extra::None,         Keep, Spares::NotLoaded, StageLabels::Keep},
    {Ingersoll,     Electrode, kIngersollColumns,     {Hide, Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Keep, Hide, Show, Hide, Keep, Hide, Show}, EndZ::Keep,     {kElec, kIngr},                                Extra::MachineTab,   Show, Spares::Loaded,    StageLabels::Quantity},
    {Ingersoll,     Location,  kIngersollColumns,     {Hide, Hide, Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Show, Keep, Keep, Keep}, EndZ::Fixed,    {kLoc, kIngr},                                 Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},

    {Makino,        Component, kMakinoColumns,        {Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Show, Hide, Hide, Keep, Hide, Hide, Hide, Keep, Keep, Keep}, EndZ::Keep,     {kComp, kTextMakinoParameters},                Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},
    {Makino,        Ucs,       kMakinoColumns,        {Hide, Hide, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Keep, Keep, Keep, Hide, Keep, Keep, Keep}, EndZ::Keep,     kNoTabs,                                       Extra::None,         Keep, Spares::NotLoaded, StageLabels::Keep},
    {Makino,        Electrode, kMakinoColumns,        {Hide, Show, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Keep, Keep, Keep, Hide, Keep, Show, Hide}, EndZ::Keep,     {kElec},                                       Extra::None,         Show, Spares::Loaded,    StageLabels::Quantity},
    {Makino,        Location,  kMakinoColumns,        {Hide, Hide, Show, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Hide, Keep, Keep, Hide, Keep, Keep, Keep}, EndZ::Fixed,    {kLoc},                                        Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},

    {Charmilles,    Component, kCharmillesColumns,    {Show, Hide, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Keep, Keep, Keep, Hide, Keep, Keep, Keep}, EndZ::Keep,     {kComp},                                       Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},
    {Charmilles,    Ucs,       kCharmillesColumns,    {Hide, Hide, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Keep, Keep, Keep, Hide, Keep, Keep, Keep}, EndZ::Keep,     kNoTabs,                                       Extra::None,         Keep, Spares::NotLoaded, StageLabels::Keep},
    {Charmilles,    Electrode, kCharmillesColumns,    {Hide, Show, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Keep, Keep, Keep, Hide, Keep, Hide, Show}, EndZ::Keep,     {kElec},                                       Extra::None,         Show, Spares::Loaded,    StageLabels::Quantity},
    {Charmilles,    Location,  kCharmillesColumns,    {Hide, Hide, Show, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Hide, Show, Keep, Keep}, EndZ::Fixed,    {kLoc, kTextCharmillesParameters},             Extra::None,         Show, Spares::Loaded,    StageLabels::Keep},

    // The DPC pages load the spare fields too, so that saving a DPC node never stores the spare
    // texts another node left in the boxes.
    {CharmillesDpc, Component, kCharmillesDpcColumns, {Hide, Hide, Hide, Show, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep}, EndZ::Keep,     {kDpc},                                        Extra::None,         Keep, Spares::Loaded,    StageLabels::Keep},
    {CharmillesDpc, Ucs,       kCharmillesDpcColumns, {Hide, Hide, Hide, Hide, Hide, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep}, EndZ::Keep,     kNoTabs,                                       Extra::None,         Keep, Spares::NotLoaded, StageLabels::Keep},
    {CharmillesDpc, Electrode, kCharmillesDpcColumns, {Hide, Hide, Hide, Hide, Show, Hide, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Hide, Show}, EndZ::Keep,     {kDpc},                                        Extra::DpcPassCount, Keep, Spares::Loaded,    StageLabels::Keep},
    {CharmillesDpc, Location,  kCharmillesDpcColumns, {Hide, Hide, Hide, Hide, Hide, Show, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep, Keep}, EndZ::Keep,     {kDpc},                                        Extra::None,         Keep, Spares::Loaded,    StageLabels::Keep},
};
// clang-format on

static_assert(std::size(kLayout) == kMachineFamilyCount * kNodeLevelCount);

// Row i must be family i / kNodeLevelCount at level i % kNodeLevelCount; row 5, for example, must
// be Agie (1) at Ucs (1).
constexpr bool RowsInOrder() {
  for (std::size_t i = 0; i < std::size(kLayout); ++i) {
    if (static_cast<std::size_t>(kLayout[i].family) != i / kNodeLevelCount ||
        static_cast<std::size_t>(kLayout[i].level) != i % kNodeLevelCount) {
      return false;
    }
  }
  return true;
}
static_assert(RowsInOrder(), "one row per pair, in the list's order and the levels' order");

const LayoutRow& RowOf(MachineFamily family, NodeLevel level) {
  // Mitsubishi (2) at Location (3) gives row 2 * 4 + 3 = 11. The index is valid because of the two
  // checks above.
  return kLayout[static_cast<int>(family) * kNodeLevelCount + static_cast<int>(level)];
}

// ---------------------------------------------------------------------------------------------
// The interpreter.

// The index of the level's "Add\Rmv Params" button cmdAddFld; the Ucs level has none.
std::optional<int> AddParamsButton(NodeLevel level) {
  // The button indexes follow the levels: Component 0, Electrode 1, Location 2.
  switch (level) {
    case Component:
      return 0;
    case Electrode:
      return 1;
    case Location:
      return 2;
    case Ucs:
      break;
  }
  return std::nullopt;
}

constexpr ControlRef kTabControl{"SSTab1"};
// The four electrode stages are numbered from 1; the lblElQauantity elements for them are numbered
// stage - 1.
constexpr int kFirstStage = 1, kLastStage = 4;

// Collects the steps in the order they are added, which is the order they run in.
class Steps {
 public:
  std::vector<LayoutStep> steps;

  void Call(Op op) { steps.push_back({.op = op}); }
  void On(Op op, ControlRef control) { steps.push_back({.op = op, .control = control}); }
  void Set(Visibility visibility, ControlRef control) {
    // Keep adds no step, so the control keeps whatever an earlier step or layout left it with.
    if (visibility != Keep) On(visibility == Show ? Op::Show : Op::Hide, control);
  }
  void Set(Visibility visibility, std::string_view name, int first, int last) {
    // Adds a step for each index from first to last inclusive; 0 to 3 gives four steps.
    for (int index = first; index <= last; ++index) Set(visibility, {name, index});
  }
  // Every tab step targets SSTab1; a text of 0 means no caption.
  void Tab(Op op, int tab, std::int32_t text = 0) {
    steps.push_back({.op = op, .control = kTabControl, .tab = tab, .text = text});
  }
};

void FamilyPart(Steps& out, const FamilyColumns& columns) {
  // The pictures are always set to Show or Hide, never Keep, so each layout with a family leaves
  // only the chosen picture visible, or none for kNoPicture.
  for (int picture = 0; picture <= 4; ++picture) {
    out.Set(picture == columns.picture ? Show : Hide, {"PicMach", picture});
  }
  out.Set(columns.multiFiles, {"chkOutput", 1});
  // Each row's boxes 0 to 3 move together with its label: the initial position with lblLoc 12, the
  // delta row with lblLoc 21 and the mode combos with lblLoc 13.
  out.Set(columns.iniRow, "txtIniPos", 0, 3);
  out.Set(columns.iniRow, {"lblLoc", 12});
  out.Set(columns.deltaRow, "txtDeltaPos", 0, 3);
  out.Set(columns.deltaRow, {"lblLoc", 21});
  out.Set(columns.modeRow, "cmbxMTBS_Mode", 0, 2);
  out.Set(columns.modeRow, {"lblLoc", 13});
  out.Set(columns.burnDepth, {"frmBurn", 0});
  out.Set(columns.makinoComment, {"FrmMakLocComment"});
}

void LevelPart(Steps& out, const LayoutRow& row, const LayoutState& state) {
  // The page is loaded before RestoreApplyState runs in MachineDlgsSteps, so the change events the
  // fill raises are not taken as edits.
  const PageLoader loader = FamilyPageLoader(row.family, row.level);
  if (loader != PageLoader::None) {
    out.steps.push_back({.op = Op::LoadPage, .loader = loader});
  }
  // One column per frame, so the single frmEl1234 entry shows or hides all four of its stages
  // together.
  for (std::size_t column = 0; column < kFrameCount; ++column) {
    const FrameColumn& frame = kFrameColumns[column];
    out.Set(row.frames[column], frame.name, frame.first, frame.last);
  }
  if (row.endZ != EndZ::Keep) {
    // At Location, Mitsubishi locks txtEndPos(2) for NC output and opens it otherwise. Every other
    // family's Location row locks it, except DPC's, which leaves it as it is.
    const bool fixed =
        row.endZ == EndZ::Fixed || (row.endZ == EndZ::EditableUnlessNc && state.mitsubishiNcOutput);
    out.On(fixed ? Op::Lock : Op::Open, {"txtEndPos", 2});
  }
  // Each tab gets an explicit step, so no tab keeps its state from the last layout, and a shown
  // tab also gets its caption; Agie Location, for example, shows tabs 0 and 1 with the location
  // and advanced captions.
  for (int tab = 0; tab < kTabCount; ++tab) {
    if (row.tabs[tab] == 0) {
      out.Tab(Op::HideTab, tab);
    } else {
      out.Tab(Op::ShowTab, tab);
      out.Tab(Op::SetTabCaption, tab, row.tabs[tab]);
    }
  }
  switch (row.extra) {
    case Extra::MachineTab:
      // Only Ingersoll Electrode uses MachineTab. It opens tab 1 and sets the flag that makes the
      // next MachineDlgsSteps go back to tab 0.
      out.Tab(Op::SelectTab, 1);
      out.Call(Op::SetBackToDefTab);
      break;
    case Extra::DpcPassCount:
      out.Call(Op::ApplyDpcPassCount);
      break;
    case Extra::None:
      break;
  }
  const std::optional<int> addParams = AddParamsButton(row.level);
  // Only a Show adds a step. All the buttons were hidden at the start of MachineDlgsSteps, so Keep
  // leaves the level's button hidden.
  if (addParams && row.addParams == Show) out.On(Op::Show, {"cmdAddFld", *addParams});
  if (row.spares == Spares::Loaded) {
    out.steps.push_back({.op = Op::InitSpareFields, .level = row.level});
  }
  if (row.stageLabels == StageLabels::Keep) return;
  // Holder, used by Mitsubishi Electrode, puts the holder caption on each stage and applies that
  // stage's quantity at once; Quantity sets only the captions.
  for (int stage = kFirstStage; stage <= kLastStage; ++stage) {
    const bool holder = row.stageLabels == StageLabels::Holder;
    out.steps.push_back({.op = Op::SetCaption,
                         .control = {"lblElQauantity", stage - 1},
                         .text = holder ? kTextHolder : kTextQuantity});
    if (holder) out.steps.push_back({.op = Op::ApplyElecQuantity, .stage = stage});
  }
}

}  // namespace

std::string_view NodeTag(NodeLevel level) {
  // Indexes without a check: level must be one of the four values.
  return kNodeTags[static_cast<int>(level)];
}

std::optional<NodeLevel> FindNodeLevel(std::string_view tag) {
  // The comparison is exact and case-sensitive; a tag not in the table gives nullopt.
  const auto found = std::find(kNodeTags.begin(), kNodeTags.end(), tag);
  if (found == kNodeTags.end()) return std::nullopt;
  return static_cast<NodeLevel>(found - kNodeTags.begin());
}

// With no family, only the shared steps come out: the resets, the tab fix, the apply state, the
// spares, the stage quantities for Electrode, Start and End Z for Location, the colours and the
// material controls.
std::vector<LayoutStep> MachineDlgsSteps(std::optional<MachineFamily> family, NodeLevel level,
                                         const LayoutState& state) {
  Steps out;
  // The state is saved first and restored once the pages are filled, so the change events raised
  // in between are not counted as edits.
  out.Call(Op::SaveApplyState);
  // Every level's Add/Rmv button, FrmCharm and all thirty spare labels and boxes start hidden. The
  // row and the spare steps below then show only what the current layout needs.
  for (int button = 0; button <= 2; ++button) out.On(Op::Hide, {"cmdAddFld", button});
  out.On(Op::Hide, {"FrmCharm"});
  for (int spare = 1; spare <= 5; ++spare) {
    for (std::string_view name :
         {"lblSprCom", "txtSprCom", "lblSprEl", "txtSprEl", "lblSprLoc", "txtSprLoc"}) {
      out.On(Op::Hide, {name, spare});
    }
  }
  int currentTab = state.currentTab;
  // Ingersoll Electrode sets BackToDefTab. The next layout returns to tab 0 and clears the flag,
  // and currentTab follows, so the check below sees tab 0.
  if (state.backToDefTab) {
    out.Tab(Op::SelectTab, 0);
    out.Call(Op::ClearBackToDefTab);
    currentTab = 0;
  }
  // Only a family whose multiFiles is Show (Standard, Makino, Charmilles) shows it again; a Keep
  // leaves it hidden.
  out.On(Op::Hide, {"chkOutput", 1});

  // This starts from the tabs shown now; a known family replaces it with its row's tabs, since
  // LevelPart sets every tab.
  std::array<bool, kTabCount> tabShown = state.tabShown;
  // False when no family is given, so the non-Agie material controls show.
  const bool agie = family == Agie;
  if (family) {
    const LayoutRow& row = RowOf(*family, level);
    FamilyPart(out, row.familyColumns);
    LevelPart(out, row, state);
    for (int tab = 0; tab < kTabCount; ++tab) tabShown[tab] = row.tabs[tab] != 0;
    // Matches the SelectTab 1 step that LevelPart added.
    if (row.extra == Extra::MachineTab) currentTab = 1;
    // This runs at every Mitsubishi level, after the row's steps.
    if (*family == Mitsubishi) out.Call(Op::ShowMitsubishiNcFields);
    // Makino shares the Mitsubishi general frame; its title names the machine chosen.
    if (level == Component && (*family == Mitsubishi || *family == Makino)) {
      out.steps.push_back(
          {.op = Op::SetCaption,
           .control = {"frmMTSB", 0},
           .text = *family == Makino ? kTextMakinoParameters : kTextMitsubishiGeneral});
    }
  }

  // When the tab in view ends up hidden, tab 0 is selected if it is shown. For example, on tab 1,
  // a move to Standard Component shows only tab 0, which is then selected. When tab 0 is hidden
  // too, as on every Ucs row, no tab is selected, and a currentTab outside the range counts as
  // hidden.
  const bool currentShown = currentTab >= 0 && currentTab < kTabCount && tabShown[currentTab];
  if (!currentShown && tabShown[0]) out.Tab(Op::SelectTab, 0);
  // Filling the pages raised the fields' change events; they were no edits.
  out.Call(Op::RestoreApplyState);

  // From here on the changes count as edits where the text or the selection really changes.
  if (const std::optional<SpareControls> spares = SpareControlsOf(NodeTag(level))) {
    // For each spare from 1 to 5, the label and the box are both shown unless the box is locked,
    // since both depend on the same box.
    for (int spare = 1; spare <= 5; ++spare) {
      const ControlRef box{spares->box, spare};
      out.steps.push_back(
          {.op = Op::ShowUnlessLocked, .control = {spares->label, spare}, .lockedBy = box});
      out.steps.push_back({.op = Op::ShowUnlessLocked, .control = box, .lockedBy = box});
    }
  }
  // Mitsubishi Electrode already applies its quantities in LevelPart, under holder captions; the
  // other families, and a missing family, fill and apply each stage here.
  if (level == Electrode && family != Mitsubishi) {
    for (int stage = kFirstStage; stage <= kLastStage; ++stage) {
      out.steps.push_back({.op = Op::FillStageQuantity, .stage = stage});
      out.steps.push_back({.op = Op::ApplyElecQuantity, .stage = stage});
    }
  }
  // Start and End Z show at every Location except Mitsubishi's without NC output.
  if (level == Location && (state.mitsubishiNcOutput || family != Mitsubishi)) {
    out.Call(Op::ShowStartEndZ);
  }
  // The Makino Delta row shows the distance between the boxes as they now stand, not the one the
  // last tree load stored.
  if (level == Location && family == Makino) out.Call(Op::ShowDeltaRow);
  // Red marks left by a position check.
  for (std::string_view name : {"txtEndPos", "txtStartPos", "txtIniPos"}) {
    // Resets the element 2 of each of the three boxes.
    out.On(Op::ResetTextColour, {name, 2});
  }
  // Agie hides both material edit buttons and shows frmAGEl_Pool; every other case, including no
  // family, does the opposite.
  out.Set(agie ? Hide : Show, {"cmdMaterialEd"});
  out.Set(agie ? Hide : Show, {"cmdMaterialElEd"});
  out.Set(agie ? Show : Hide, {"frmAGEl_Pool"});
  // The component material list is filled only at Component and only for a family other than Agie.
  if (!agie && level == Component) out.Call(Op::FillCompMaterial);
  out.Call(Op::ShowMultiFileControls);
  out.Call(Op::FillCustomizeExeList);
  return std::move(out.steps);
}

}  // namespace sparvo::ui
