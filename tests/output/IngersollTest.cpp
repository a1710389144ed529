#include "output/Ingersoll.h"

#include "output/Family.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

#include "OutputFixture.h"

namespace sparvo::test {
namespace {

using Values = std::vector<std::pair<std::string, Variant>>;
using Lists = std::map<std::string, std::shared_ptr<ValueList>>;

// Sets the values; a value whose attribute has a list gets that list, shared by the level.
void SetAll(SPVItem& item, const Values& values, const Lists& lists = {}) {
  for (const auto& [name, value] : values) {
    Parameter& parameter = Set(item, name, value);
    if (const auto list = lists.find(name); list != lists.end()) {
      parameter.CmbxValList = list->second;
    }
  }
}

// Start X, Y, Z, C and End X, Y, Z, C as the tree load leaves them: texts in the locale.
Values Positions(std::array<const char*, 4> start, std::array<const char*, 4> end) {
  const char* axes[] = {"X", "Y", "Z", "CAng"};
  Values values;
  for (int k = 0; k < 4; ++k) {
    values.emplace_back(std::string("SPARVO::Start") + axes[k], Num(start[k]));
    values.emplace_back(std::string("SPARVO::End") + axes[k], Num(end[k]));
  }
  return values;
}

// The tree of the expected files: component "Cavity-Plate"; UCS1 with El1 and its locations
// Loc1 and Loc2; UCS2 with El2 and its location Loc1. Values are held as text and as numbers;
// the bottom Z holds host units, so every unit factor writes the same depth.
struct IngersollTree {
  Lists electrodeLists = {
      {"SPV::INGR_ELEC_GEOM", List({"Standard", "Rib", "Pin"})},
      {"SPV::INGR_BIGLATERALAREA", List({"No", "Yes"})},
      {"SPV::INGR_BURN_PRIORITY", List({"Wear", "Quality"})},
      {"SPV::INGR_FLUSHING", List({"None", "Pressure", "Suction"})},
      {"SPV::INGR_FLUSHING_DETAILS", List({"Low", "High"})},
      {"RAVODAV::MATERIAL", List({"Copper", "Graphite"})},
      {"SPV::INGR_ELEC_GEOMSPCL", List({"Off", "On"})},
      {"SPV::INGR_FINISH_SWITCH", List({"Manual", "Auto"})},
  };
  Lists locationLists = {{"SPV::INGR_BITING", List({"Edge", "Center"})}};

  explicit IngersollTree(double unitFactor) {
    gUnitFactor = unitFactor;
    ItemTree tree;
    SetAll(tree.Component("Cavity-Plate", unitFactor),
           {{"RAVODAV::MATERIAL", "1.2343"},
            {"SPV::INGR_LOCALITY", "Center"},
            {"SPV::INGR_TECHNOLOGY", "STEEL-CU 3"},
            {"SPV::INGR_POS_LIST", "A#12#20#0#0#B#30#20#-5#90#B#30#40#-5#90#C#1"},
            {"SPV::INGR_WP_POS_LIST", "P1/P2"}},
           {{"RAVODAV::MATERIAL", List({"P20", "1.2343", "Stavax"})},
            {"SPV::INGR_LOCALITY", List({"Edge", "Center"})}});
    tree.Ucs("Cavity-Plate", "UCS1");
    tree.Ucs("Cavity-Plate", "UCS2");

    SetAll(tree.Electrode("UCS1", "El1", unitFactor),
           {{"SPV::INGR_ELEC1", "EL1-R"},
            {"SPV::INGR_UNDERSZ1", Num("0.30")},
            {"SPV::INGR_ELEC2", ""},
            {"SPV::INGR_UNDERSZ2", ""},
            {"SPV::INGR_ELEC3", "EL1-F"},
            {"SPV::INGR_UNDERSZ3", 0.1},
            {"SPV::INGR_ELEC4", ""},
            {"SPV::INGR_UNDERSZ4", ""},
            {"SPV::INGR_ORBIT", "2 Circular"},
            {"SPV::INGR_ELEC_GEOM", "Rib"},
            {"SPV::INGR_AREA", 125.5},
            {"RAVODAV::BOTTOM_Z", -12.34567 * unitFactor},
            {"SPV::INGR_BIGLATERALAREA", "No"},
            {"SPV::INGR_QLTY_TRGT_VDI", "18"},
            {"SPV::INGR_BURN_PRIORITY", "Speed"},  // not in the list
            {"SPV::INGR_FLUSHING", "Suction"},
            {"SPV::INGR_FLUSHING_DETAILS", "High"},
            {"RAVODAV::MATERIAL", "Graphite"},
            {"RAVODAV::SPARK_GAP_1", 0.2},
            {"RAVODAV::SPARK_GAP_2", Num("0.10")},
            {"RAVODAV::SPARK_GAP_3", 0.05},
            {"RAVODAV::SPARK_GAP_4", ""},
            {"SPV::INGE_TAPER_ANGLE", 1.5},
            {"SPV::INGE_ELEC_LENGTH", "80"},
            {"SPV::INGE_TIP_ANGLE", ""},
            {"SPV::INGR_ELEC_GEOMSPCL", "Off"},
            {"SPV::INGR_FINISH_SWITCH", "Auto"},
            {"SPV::INGR_SEQNO1", "10"},
            {"SPV::INGR_SEQNO2", "20"},
            {"SPV::INGR_SEQNO3", 30.0},
            {"SPV::INGR_SEQNO4", ""}},
           electrodeLists);
    Values loc1 = Positions({"10.0000", "20.0000", "35.0000", "0.0000"},
                            {"10.0000", "20.0000", "30.0000", "0.0000"});
    loc1.insert(loc1.end(), {{"SPV::INGR_BITING", "Center"},
                             {"SPV::INGR_MACHINE_COD1", "M03 spindle on"},
                             {"SPV::INGR_MACHINE_COD2", ""},
                             {"SPV::INGR_MACHINE_COD3", "M08"},
                             {"SPV::INGR_ISO_BEFORPOS", "G90 G54"},
                             {"SPV::INGR_ISO_BEFOREDM", ""},
                             {"SPV::INGR_ISO_AFTEREDM", "G0 Z100"},
                             {"SPV::INGR_ROTAT_C", 0.0}});
    SetAll(tree.Location("El1", "Loc1"), loc1, locationLists);
    // The end equals the start in X only.
    Values loc2 = Positions({"40.0000", "20.0000", "35.0000", "0.0000"},
                            {"40.0000", "25.0000", "30.0000", "90.0000"});
    loc2.insert(loc2.end(), {{"SPV::INGR_BITING", "Edge"},
                             {"SPV::INGR_MACHINE_COD1", ""},
                             {"SPV::INGR_MACHINE_COD2", "M05 stop"},
                             {"SPV::INGR_MACHINE_COD3", ""},
                             {"SPV::INGR_ISO_BEFORPOS", ""},
                             {"SPV::INGR_ISO_BEFOREDM", "G4 X2"},
                             {"SPV::INGR_ISO_AFTEREDM", ""},
                             {"SPV::INGR_ROTAT_C", "90"}});
    SetAll(tree.Location("El1", "Loc2"), loc2, locationLists);

    SetAll(tree.Electrode("UCS2", "El2", unitFactor),
           {{"SPV::INGR_ELEC1", ""},
            {"SPV::INGR_UNDERSZ1", ""},
            {"SPV::INGR_ELEC2", ""},
            {"SPV::INGR_UNDERSZ2", ""},
            {"SPV::INGR_ELEC3", ""},
            {"SPV::INGR_UNDERSZ3", ""},
            {"SPV::INGR_ELEC4", "EL2-F"},
            {"SPV::INGR_UNDERSZ4", Num("0.05")},
            {"SPV::INGR_ORBIT", "none"},
            {"SPV::INGR_ELEC_GEOM", "Pin"},
            {"SPV::INGR_AREA", "40"},
            {"RAVODAV::BOTTOM_Z", 2.0 * unitFactor},
            {"SPV::INGR_BIGLATERALAREA", "Yes"},
            {"SPV::INGR_QLTY_TRGT_VDI", 22.0},
            {"SPV::INGR_BURN_PRIORITY", "Wear"},
            {"SPV::INGR_FLUSHING", "None"},
            {"SPV::INGR_FLUSHING_DETAILS", "Low"},
            {"RAVODAV::MATERIAL", "Copper"},
            {"RAVODAV::SPARK_GAP_1", 0.15},
            {"RAVODAV::SPARK_GAP_2", ""},
            {"RAVODAV::SPARK_GAP_3", ""},
            {"RAVODAV::SPARK_GAP_4", ""},
            {"SPV::INGE_TAPER_ANGLE", ""},
            {"SPV::INGE_ELEC_LENGTH", 60.0},
            {"SPV::INGE_TIP_ANGLE", "118"},
            {"SPV::INGR_ELEC_GEOMSPCL", "On"},
            {"SPV::INGR_FINISH_SWITCH", "Semi"},  // not in the list
            {"SPV::INGR_SEQNO1", ""},
            {"SPV::INGR_SEQNO2", ""},
            {"SPV::INGR_SEQNO3", ""},
            {"SPV::INGR_SEQNO4", ""}},
           electrodeLists);
    Values loc3 = Positions({"3.0000", "1.0000", "13.0000", "90.0000"},
                            {"5.0000", "1.0000", "3.0000", "-90.0000"});
    loc3.insert(loc3.end(), {{"SPV::INGR_BITING", "Center"},
                             {"SPV::INGR_MACHINE_COD1", "M03"},
                             {"SPV::INGR_MACHINE_COD2", ""},
                             {"SPV::INGR_MACHINE_COD3", "M09 coolant off"},
                             {"SPV::INGR_ISO_BEFORPOS", ""},
                             {"SPV::INGR_ISO_BEFOREDM", ""},
                             {"SPV::INGR_ISO_AFTEREDM", ""},
                             {"SPV::INGR_ROTAT_C", ""}});
    SetAll(tree.Location("El2", "Loc1"), loc3, locationLists);
  }
};

// The records of an expected file from the first'th to before the last'th (from 0); each record
// ends with its empty line.
std::string Records(const std::string& file, std::size_t first, std::size_t last) {
  const std::string end = "\r\n\r\n";
  std::vector<std::size_t> starts = {0};
  for (auto p = file.find(end); p != std::string::npos; p = file.find(end, p + end.size())) {
    starts.push_back(p + end.size());
  }
  return file.substr(starts.at(first), starts.at(last) - starts.at(first));
}

class IngersollTest : public OutputTest {};

// The cavity list comes once per run, in the full variant only; the other variants leave the
// run flag for the next record that may carry it.
TEST_F(IngersollTest, OneFilePerVariant) {
  struct Case {
    int variant;
    char separator;
    double unitFactor;
    const char* expected;
    bool cavityListPendingAfter;
  };
  const Case cases[] = {
      {1, '.', 1.0, "ingersoll/full.zjq", false},   {2, ',', 25.4, "ingersoll/standard.ing", true},
      {3, '.', 1.0, "ingersoll/minimal.ing", true}, {0, '.', 1.0, "ingersoll/minimal.ing", true},
      {4, '.', 1.0, "ingersoll/minimal.ing", true},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator separator(c.separator);
    IngersollTree tree(c.unitFactor);
    Output::gIngrCavityListPending = true;
    TempDir dir;
    ASSERT_TRUE(Output::WriteIngersollFile(dir.path() / "job", c.variant)) << c.variant;
    EXPECT_EQ(ReadFile(dir.path() / "job"), Expected(c.expected)) << c.variant;
    EXPECT_EQ(Output::gIngrCavityListPending, c.cavityListPendingAfter) << c.variant;
  }
}

// A run through the family's row sets the cavity list pending itself, so each full file carries
// it once however the run before ended.
TEST_F(IngersollTest, EveryRunThroughTheFamilyRowWritesTheCavityListOnce) {
  Vb::ScopedDecimalSeparator point('.');
  IngersollTree tree(1.0);
  const Output::Family& ingersoll = *Output::FamilyAt(3);
  EXPECT_EQ(ingersoll.Filter(),
            "Ingersoll format *zjq| *.zjq|Ingersoll standard format *ing| *.ing|"
            "Ingersoll minimal format *ing| *.ing|");
  TempDir dir;
  for (const char* name : {"first.zjq", "second.zjq"}) {
    ASSERT_TRUE(ingersoll.WriteFile(dir.path() / name, 1));
    EXPECT_EQ(ReadFile(dir.path() / name), Expected("ingersoll/full.zjq")) << name;
  }
  ASSERT_TRUE(ingersoll.WriteNodeFile(dir.path() / "node.zjq", ItemOf("El2:Loc1"),
                                      Output::Level::Location, 1));
  // The record of the location alone, with the cavity list of the first record before its last
  // key.
  const std::string full = Expected("ingersoll/full.zjq");
  const auto cavities = full.find("CavityList:A");
  std::string expected = Records(full, 2, 3);
  expected.insert(expected.find("WP Pos List="),
                  full.substr(cavities, full.find("WP Pos List=") - cavities));
  EXPECT_EQ(ReadFile(dir.path() / "node.zjq"), expected);
}

// The popup writes one node into a file it opened; a walk that begins below an electrode takes
// its location as the electrode's first.
TEST_F(IngersollTest, PerNodeOutputWritesTheRecordsBelowTheNode) {
  struct Case {
    const char* node;
    std::function<bool(AtomicTextFile&)> write;
    std::size_t firstRecord, lastRecord;
  };
  const Case cases[] = {
      {"electrode El1",
       [](AtomicTextFile& file) { return Output::WriteIngersollElectrode(file, ItemOf("El1"), 2); },
       0, 2},
      {"UCS2",
       [](AtomicTextFile& file) { return Output::WriteIngersollUcs(file, ItemOf("UCS2"), 2); }, 2,
       3},
      {"location El2:Loc1",
       [](AtomicTextFile& file) {
         return Output::WriteIngersollLocation(file, ItemOf("El2:Loc1"), 2, true);
       },
       2, 3},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator comma(',');
    IngersollTree tree(25.4);
    EXPECT_EQ(Written(c.write),
              Records(Expected("ingersoll/standard.ing"), c.firstRecord, c.lastRecord))
        << c.node;
  }
}

TEST_F(IngersollTest, CavityListRowsGroupedByName) {
  struct Case {
    const char* list;
    std::string lines;
  };
  const Case cases[] = {
      {"A#1#2#3#4#B#5#6#7#8#B#9#10#11#12",
       "CavityList:A\r\nCavityListX=1\r\nCavityListY=2\r\nCavityListZ=3\r\nCavityListC=4\r\n"
       "CavityList:B\r\nCavityListX=5\r\nCavityListY=6\r\nCavityListZ=7\r\nCavityListC=8\r\n"
       "CavityListX=9\r\nCavityListY=10\r\nCavityListZ=11\r\nCavityListC=12\r\n"},
      {"", ""},
      // A row of fewer than five cells is not written.
      {"A#1#2", ""},
      {"A#1#2#3#4#B#5",
       "CavityList:A\r\nCavityListX=1\r\nCavityListY=2\r\nCavityListZ=3\r\n"
       "CavityListC=4\r\n"},
      // Names compare with their case; empty cells stay empty.
      {"A#1#2#3#4#a###3,5#",
       "CavityList:A\r\nCavityListX=1\r\nCavityListY=2\r\nCavityListZ=3\r\nCavityListC=4\r\n"
       "CavityList:a\r\nCavityListX=\r\nCavityListY=\r\nCavityListZ=3,5\r\nCavityListC=\r\n"},
      // A name that comes back after another one is named again.
      {"A#1#1#1#1#B#2#2#2#2#A#3#3#3#3",
       "CavityList:A\r\nCavityListX=1\r\nCavityListY=1\r\nCavityListZ=1\r\nCavityListC=1\r\n"
       "CavityList:B\r\nCavityListX=2\r\nCavityListY=2\r\nCavityListZ=2\r\nCavityListC=2\r\n"
       "CavityList:A\r\nCavityListX=3\r\nCavityListY=3\r\nCavityListZ=3\r\nCavityListC=3\r\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Written([&](AtomicTextFile& file) {
                Output::WriteIngersollCavityList(c.list, file);
                return true;
              }),
              c.lines)
        << c.list;
  }
}

// Whether an end line carries its value depends on the values as numbers, whatever their type.
TEST_F(IngersollTest, EndLineByStartAndEndAsNumbersOrText) {
  struct Case {
    Variant start;
    Variant end;
    int variant;
    std::string line;
  };
  const Case cases[] = {
      {40.0, "40.0000", 3, "DX="},
      {"40.0000", 40.0, 2, "DX="},
      {"40.0000", 40.5, 3, "DX=40.5"},
      {"40", "40.0000", 1, "DX=40.0000"},
      {"40.0000", "40.0001", 2, "DX=40.0001"},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator point('.');
    IngersollTree tree(1.0);
    SPVItem& loc = *gItems->Item("El1:Loc2");
    loc.Params->Item("SPARVO::StartX")->Value = c.start;
    loc.Params->Item("SPARVO::EndX")->Value = c.end;
    const std::string record = Written([&](AtomicTextFile& file) {
      return Output::WriteIngersollLocation(file, loc, c.variant, false);
    });
    EXPECT_NE(record.find("\r\n" + c.line + "\r\nDY="), std::string::npos) << c.line;
  }
}

// A record that cannot be written ends the run with false; the file that was there stays.
TEST_F(IngersollTest, ARecordThatFailsEndsTheRun) {
  struct Case {
    const char* name;
    std::function<void()> change;
    int variant;
  };
  const Case cases[] = {
      {"a start X that is no number",
       [] { gItems->Item("El2:Loc1")->Params->Item("SPARVO::StartX")->Value = "n/a"; }, 3},
      {"an empty end angle, though the full variant writes it anyway",
       [] { gItems->Item("El1:Loc2")->Params->Item("SPARVO::EndCAng")->Value = ""; }, 1},
      {"a bottom Z that is no number",
       [] { gItems->Item("El2")->Params->Item("RAVODAV::BOTTOM_Z")->Value = "deep"; }, 2},
      {"no electrode item", [] { gItems->Remove("El2"); }, 3},
      {"no component item", [] { gRootName = "elsewhere"; }, 3},
      {"a missing key value", [] { gItems->Item("El1")->Params->Remove("SPV::INGR_SEQNO4"); }, 1},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator point('.');
    IngersollTree tree(1.0);
    c.change();
    TempDir dir;
    WriteFile(dir.path() / "job.ing", "previous job\r\n");
    EXPECT_FALSE(Output::WriteIngersollFile(dir.path() / "job.ing", c.variant)) << c.name;
    EXPECT_EQ(ReadFile(dir.path() / "job.ing"), "previous job\r\n") << c.name;
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"job.ing"}) << c.name;
  }
}

// The depth is written only where its line is: the minimal variant never reads the bottom Z.
TEST_F(IngersollTest, AnUnreadableDepthDoesNotFailWhereItIsNotWritten) {
  Vb::ScopedDecimalSeparator point('.');
  IngersollTree tree(1.0);
  gItems->Item("El2")->Params->Item("RAVODAV::BOTTOM_Z")->Value = "deep";
  TempDir dir;
  ASSERT_TRUE(Output::WriteIngersollFile(dir.path() / "job.ing", 3));
  EXPECT_EQ(ReadFile(dir.path() / "job.ing"), Expected("ingersoll/minimal.ing"));
}

}  // namespace
}  // namespace sparvo::test
