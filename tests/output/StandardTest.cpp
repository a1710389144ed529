/*
 * Tests the standard ERP writer against expected files under the test data folder, using a fixed
 * tree of one component, two UCSs, two electrodes and three locations, backed by fake host nodes.
 * The tree's constructor sets gUnitFactor and fills gItems, so tests that loop call Reset and
 * build it again for each case. The tests cover the whole file in millimetres with a point and in
 * inches with a comma, per-node output, the family table row, a failed run that keeps the old
 * file, lines dropped when a value fails, and the multi-file run's names, clashes and count
 * message.
 */
#include "output/Standard.h"

#include <gtest/gtest.h>

#include "OutputFixture.h"

namespace sparvo::test {
namespace {

// The small tree of the expected files: component "Insert-01"; UCS1 (origin 100, 0, 0) with El1
// and its locations Loc1 and Loc2; UCS2 (a quarter turn) with El2 and its location Loc1.
// Parameters hold document units; host positions, the Z levels and the motion hold host units,
// so the same figures come out of every unit factor.
struct StandardTree {
  // These host nodes supply the names, blank origins and placements the writer reads from the
  // host; they are linked into one tree at the end of the constructor.
  std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>("Insert-01");
  std::shared_ptr<FakeUcs> ucs1 = std::make_shared<FakeUcs>("UCS1");
  std::shared_ptr<FakeUcs> ucs2 = std::make_shared<FakeUcs>("UCS2");
  std::shared_ptr<FakeElectrode> el1 = std::make_shared<FakeElectrode>("El1");
  std::shared_ptr<FakeElectrode> el2 = std::make_shared<FakeElectrode>("El2");
  std::shared_ptr<FakeLocation> el1Loc1 = std::make_shared<FakeLocation>("Loc1");
  std::shared_ptr<FakeLocation> el1Loc2 = std::make_shared<FakeLocation>("Loc2");
  std::shared_ptr<FakeLocation> el2Loc1 = std::make_shared<FakeLocation>("Loc1");

  explicit StandardTree(double unitFactor) {
    gUnitFactor = unitFactor;
    // host() scales a document point into host units: with factor 25.4, host(100, 0, 0) is (2540,
    // 0, 0).
    auto host = [unitFactor](double x, double y, double z) {
      return HostPoint{x * unitFactor, y * unitFactor, z * unitFactor};
    };
    // Sets all five spares on an item: the first under the given output name and value, the other
    // four empty with defaults written in four different cases.
    auto spares = [](SPVItem& item, const std::string& firstName, Variant firstValue) {
      Set(item, "RAVODAV::SPARE_1", std::move(firstValue), firstName, "");
      Set(item, "RAVODAV::SPARE_2", "", "S2", "Unused");
      Set(item, "RAVODAV::SPARE_3", "", "S3", "UNUSED");
      Set(item, "RAVODAV::SPARE_4", "", "S4", "unused");
      Set(item, "RAVODAV::SPARE_5", "", "S5", "UnUsed");
    };
    ItemTree tree;

    // The component's unit is the factor itself: 1.0 in the millimetre case and 25.4 in the inch
    // case.
    SPVItem& c = tree.Component("Insert-01", unitFactor, root);
    Set(c, "RAVODAV::MATERIAL", "P20");
    Set(c, "RAVODAV::NOTE", "Core insert");
    Set(c, "RAVODAV::SPARE_1", "Toolroom", "WP_OWNER", "");
    Set(c, "RAVODAV::SPARE_2", "", "WP_S2", "Unused");
    Set(c, "RAVODAV::SPARE_3", "", "WP_BATCH", "0");
    Set(c, "RAVODAV::SPARE_4", "", "WP_S4", "UNUSED");
    Set(c, "RAVODAV::SPARE_5", 2.5, "WP_RATIO", "1");

    // UCS1 is moved 100 along X with no turn; UCS2 stays at the origin with the quarter turn.
    ucs1->transform = Placement(host(100, 0, 0));
    ucs2->transform = Placement(host(0, 0, 0), kQuarterTurn);
    tree.Ucs("Insert-01", "UCS1", ucs1);
    tree.Ucs("Insert-01", "UCS2", ucs2);

    el1->blank = host(102, 3, 35);
    SPVItem& e1 = tree.Electrode("UCS1", "El1", unitFactor, el1);
    Set(e1, "RAVODAV::EL_NOTE", "  roughing side  ");
    Set(e1, "RAVODAV::BLANK_TYPE", "Rectangular");
    Set(e1, "RAVODAV::BLANK_HEIGHT", 30.0);
    // Texts in the current separator, as the tree load leaves them, beside values that are plain
    // numbers.
    Set(e1, "RAVODAV::BASE_HEIGHT", Num("12.5"));
    Set(e1, "RAVODAV::BLANK_ORIGIN_Z", 40.0 * unitFactor);
    Set(e1, "RAVODAV::BLANK_CLEARANCE", 2.0);
    Set(e1, "RAVODAV::BLANK_ALLOWANCE", Num("0.5"));
    Set(e1, "RAVODAV::BLANK_LENGTH", 60.0);
    Set(e1, "RAVODAV::BLANK_WIDTH", 25.25);
    Set(e1, "RAVODAV::BLANK_ROTATE", 0.0);
    Set(e1, "RAVODAV::MATERIAL", "Copper");
    Set(e1, "RAVODAV::TOP_Z", 35.0 * unitFactor);
    Set(e1, "RAVODAV::BOTTOM_Z", -4.56789 * unitFactor);
    // One entry per stage 1 to 4. The fourth stage has quantity "0", an empty orbit type and an
    // empty orbit value.
    const char* quantities[] = {"2", "1", "1", "0"};
    const char* orbitTypes[] = {"circular", "Square", "none", ""};
    const Variant orbitValues[] = {0.3, 0.15, 0.05, ""};
    const double sparkGaps[] = {0.25, 0.12, 0.06, 0.02};
    const char* offsets[] = {"0.1", "0.05", "0.02", "0.01"};
    const char* materials[] = {"Graphite", "Graphite", "Copper", "Copper"};
    for (int n = 1; n <= 4; ++n) {
      const std::string s = std::to_string(n);
      Set(e1, "RAVODAV::QUANTITY_" + s, quantities[n - 1]);
      Set(e1, "RAVODAV::ORBIT_TYPE_" + s, orbitTypes[n - 1]);
      Set(e1, "RAVODAV::ORBIT_VALUE_" + s, orbitValues[n - 1]);
      Set(e1, "RAVODAV::SPARK_GAP_" + s, sparkGaps[n - 1]);
      Set(e1, "RAVODAV::OFFSET_" + s, Num(offsets[n - 1]));
      Set(e1, "RAVODAV::MATERIAL_" + s, materials[n - 1]);
    }
    spares(e1, "EL_HOLDER", "H-12");

    // Loc1 burns with the quarter turn; Loc2, below, has none.
    el1Loc1->burnPosition = Placement(host(10, 20, 0), kQuarterTurn);
    SPVItem& l1 = tree.Location("El1", "Loc1", el1Loc1);
    Location(l1, {"10.0000", "20.0000", "35.0000", "0.0000"},
             {"10.0000", "20.0000", "30.0000", "-90.0000"});
    // Two motion entries: the first runs from start Z 35 to end Z 30 in host units, the second has
    // empty points and 45 in its last field.
    l1.MotionList = {{host(10, 20, 35), host(10, 20, 30), 0}, {{}, {}, 45}};
    Set(l1, "RAVODAV::SPARE_1", "first", "LOC_DEPTH", "");
    Set(l1, "RAVODAV::SPARE_2", "", "LOC_NOTE", "");
    Set(l1, "RAVODAV::SPARE_3", 7.0, "LOC_PASSES", "1");
    Set(l1, "RAVODAV::SPARE_4", "", "S4", "unused");
    Set(l1, "RAVODAV::SPARE_5", "", "S5", "unused");

    el1Loc2->burnPosition = Placement(host(30, 20, -5));
    SPVItem& l2 = tree.Location("El1", "Loc2", el1Loc2);
    // Loc2's start Z is an empty text.
    Location(l2, {"40.0000", "20.0000", "", "0.0000"}, {"30.0000", "20.0000", "-5.0000", "0.0000"});
    // Four spares of five: no spare line at all.
    for (char i = '1'; i <= '4'; ++i) Set(l2, std::string("RAVODAV::SPARE_") + i, "x", "L2S", "");

    el2->blank = host(5, 0, 10);
    // The location section takes its electrode's unit, not the component's.
    SPVItem& e2 = tree.Electrode("UCS2", "El2", unitFactor == 1.0 ? 25.4 : 1.0, el2);
    Set(e2, "RAVODAV::EL_NOTE", "");
    Set(e2, "RAVODAV::BLANK_TYPE", "cylindrical");
    // An empty blank height here and an empty TOP_Z below, so those values cannot be had for El2.
    Set(e2, "RAVODAV::BLANK_HEIGHT", "");
    Set(e2, "RAVODAV::BASE_HEIGHT", 8.0);
    Set(e2, "RAVODAV::BLANK_ORIGIN_Z", 20.0 * unitFactor);
    Set(e2, "RAVODAV::BLANK_CLEARANCE", 1.0);
    Set(e2, "RAVODAV::BLANK_ALLOWANCE", 0.2);
    Set(e2, "RAVODAV::BLANK_LENGTH", 16.0);
    Set(e2, "RAVODAV::BLANK_WIDTH", 16.0);
    Set(e2, "RAVODAV::MATERIAL", "Graphite");
    Set(e2, "RAVODAV::TOP_Z", "");
    Set(e2, "RAVODAV::BOTTOM_Z", 2.0 * unitFactor);
    for (int n = 1; n <= 4; ++n) {
      const std::string s = std::to_string(n);
      Set(e2, "RAVODAV::QUANTITY_" + s, n == 1 ? "1" : "0");
      Set(e2, "RAVODAV::ORBIT_TYPE_" + s, n == 1 ? "Circular" : "");
      Set(e2, "RAVODAV::ORBIT_VALUE_" + s, n == 1 ? 0.1 : 0.0);
      Set(e2, "RAVODAV::SPARK_GAP_" + s, n == 1 ? 0.2 : 0.0);
      Set(e2, "RAVODAV::OFFSET_" + s, n == 1 ? 0.1 : 0.0);
      // No BLANK_ROTATE and no MATERIAL_4: those lines are left out.
      if (n < 4) Set(e2, "RAVODAV::MATERIAL_" + s, n == 1 ? "Graphite" : "");
    }
    // SPARE_3 is left out, so El2, like Loc2, has only four of the five spares.
    for (char i : {'1', '2', '4', '5'}) Set(e2, std::string("RAVODAV::SPARE_") + i, "x", "E2S", "");

    el2Loc1->burnPosition = Placement(host(1, 2, 3));
    SPVItem& l3 = tree.Location("El2", "Loc1", el2Loc1);
    Location(l3, {"3.0000", "1.0000", "13.0000", "90.0000"},
             {"3.0000", "1.0000", "3.0000", "90.0000"});
    l3.MotionList = {{host(3, 1, 13), host(3, 1, 3), 0}};
    spares(l3, "LOC_DEPTH", "second");

    // Children are linked last, so the host tree mirrors the item tree built above.
    root->children = {ucs1, ucs2};
    ucs1->children = {el1};
    ucs2->children = {el2};
    el1->children = {el1Loc1, el1Loc2};
    el2->children = {el2Loc1};
  }

  // Start X, Y, Z, C and End X, Y, Z, C as the tree load leaves them: texts in the locale.
  static void Location(SPVItem& l, std::array<std::string, 4> start,
                       std::array<std::string, 4> end) {
    // Sets eight parameters, SPARVO::StartX through SPARVO::EndCAng, with "CAng" as the name of
    // the C axis.
    const char* axes[] = {"X", "Y", "Z", "CAng"};
    for (int k = 0; k < 4; ++k) {
      Set(l, std::string("SPARVO::Start") + axes[k], Num(start[k]));
      Set(l, std::string("SPARVO::End") + axes[k], Num(end[k]));
    }
  }
};

class StandardFileTest : public OutputTest {};

// Each case resets the globals, sets the decimal separator for its own scope, builds the tree in
// its unit, and compares the whole written file byte for byte with its expected file.
TEST_F(StandardFileTest, OneFileInEachUnitAndSeparator) {
  struct Case {
    char separator;
    double unitFactor;
    const char* expected;
  };
  for (const Case& c :
       {Case{'.', 1.0, "standard-mm-point.erp"}, Case{',', 25.4, "standard-inch-comma.erp"}}) {
    Reset();
    Vb::ScopedDecimalSeparator separator(c.separator);
    StandardTree tree(c.unitFactor);
    TempDir dir;
    ASSERT_TRUE(Output::WriteStandardFile(dir.path() / "job.erp")) << c.expected;
    EXPECT_EQ(ReadFile(dir.path() / "job.erp"), Expected(c.expected));
  }
}

TEST_F(StandardFileTest, PerNodeOutputOfAUcsHasNoComponentSection) {
  Vb::ScopedDecimalSeparator point('.');
  StandardTree tree(1.0);
  TempDir dir;
  ASSERT_TRUE(Output::WriteOneFile(dir.path() / "ucs.erp", [](AtomicTextFile& file) {
    // Only UCS2 and what lies under it is written, with no component section, and this has to
    // match standard-ucs2.erp.
    return Output::WriteStandardUcs(file, ItemOf("UCS2"));
  }));
  EXPECT_EQ(ReadFile(dir.path() / "ucs.erp"), Expected("standard-ucs2.erp"));
}

// The Output command and the popup reach the same writer through the family table.
TEST_F(StandardFileTest, TheFamilyRowWritesWhatTheEntriesWrite) {
  Vb::ScopedDecimalSeparator point('.');
  StandardTree tree(1.0);
  MultiFileWindow output("Jobs");
  const auto& dir = output.dir;
  const auto& window = output.window;
  // Entry 0 of the family table is the standard family; its filter, whole file, node file and
  // per-node multi-file run are checked against the same expected files as the direct writers.
  const Output::Family& standard = *Output::FamilyAt(0);

  EXPECT_EQ(standard.Filter(), "ERP format *erp| *.erp");
  ASSERT_TRUE(standard.WriteFile(dir.path() / "job.erp"));
  EXPECT_EQ(ReadFile(dir.path() / "job.erp"), Expected("standard-mm-point.erp"));
  ASSERT_TRUE(standard.WriteNodeFile(dir.path() / "ucs.erp", ItemOf("UCS2"), Output::Level::Ucs));
  EXPECT_EQ(ReadFile(dir.path() / "ucs.erp"), Expected("standard-ucs2.erp"));
  // One location on its own gives a file named after its electrode alone, EL1.ERP, whose content
  // equals that of EL1_LOC2.ERP from the full run, and the count message reads 1.
  standard.WriteFilesOfNode(ItemOf("El1:Loc2"), Output::Level::Location);
  EXPECT_EQ(FileNames(dir.path() / "Jobs"), std::vector<std::string>{"EL1.ERP"});
  EXPECT_EQ(ReadFile(dir.path() / "Jobs" / "EL1.ERP"), Expected("standard-multi/EL1_LOC2.ERP"));
  ASSERT_EQ(window.messages.shown().size(), 1u);
  EXPECT_EQ(window.messages.shown()[0].text,
            "1 files were written to " + (dir.path() / "Jobs").string());
}

TEST_F(StandardFileTest, AFailedRunKeepsTheOldFileAndLeavesNothingBehind) {
  Vb::ScopedDecimalSeparator point('.');
  StandardTree tree(1.0);
  // Without its note the component section fails after the units line.
  ItemOf("Insert-01").Params->Remove("RAVODAV::NOTE");
  TempDir dir;
  WriteFile(dir.path() / "job.erp", "previous job\r\n");

  // Writing over job.erp fails and leaves its old content. Writing new.erp fails and leaves no
  // file at all, not even a partial one, since the folder ends up holding job.erp alone.
  EXPECT_FALSE(Output::WriteStandardFile(dir.path() / "job.erp"));
  EXPECT_FALSE(Output::WriteStandardFile(dir.path() / "new.erp"));

  EXPECT_EQ(ReadFile(dir.path() / "job.erp"), "previous job\r\n");
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"job.erp"});
}

TEST_F(StandardFileTest, AMissingElectrodeStopsTheWalkAtThatLocation) {
  Vb::ScopedDecimalSeparator point('.');
  StandardTree tree(1.0);
  // With El1 gone from gItems, its location fails, and the component walk fails when it reaches
  // that location. El2:Loc1, whose electrode remains, still writes.
  gItems->Remove("El1");
  AtomicTextFile file(std::filesystem::path("unused"));
  EXPECT_FALSE(Output::WriteStandardLocation(file, ItemOf("El1:Loc1")));
  EXPECT_FALSE(Output::WriteStandardComponent(file, ItemOf("Insert-01")));
  EXPECT_TRUE(Output::WriteStandardLocation(file, ItemOf("El2:Loc1")));
}

// A test that cannot be evaluated takes its first branch; a value that cannot be had costs its
// own line and the lines computed from it, nothing more.
TEST_F(StandardFileTest, LinesOfALocationWhoseValuesOrTestsFail) {
  struct Case {
    const char* name;
    std::function<void(SPVItem& e)> change;
    std::vector<std::string> present;  // whole lines
    std::vector<std::string> absent;   // line beginnings
  };
  // Each case changes El1 and then writes Loc2's section alone. Removing BLANK_TYPE takes the
  // cylindrical branch, giving BLANK_DIAMETER = 60.0000 from BLANK_LENGTH 60 and no LENGTH or
  // WIDTH lines. "CyLiNdRiCaL" shows the type is compared without case. A unit of 1.0000001
  // already gives INCH. Base height "abc" is printed as it stands, but BLANK_BOTTOM_Z is dropped.
  const Case cases[] = {
      {"no blank type: cylindrical",
       [](SPVItem& e) { e.Params->Remove("RAVODAV::BLANK_TYPE"); },
       {"BLANK_DIAMETER = 60.0000", "BLANK_ROTATE = 0.0000"},
       {"BLANK_TYPE = ", "BLANK_LENGTH = ", "BLANK_WIDTH = "}},
      {"blank type in mixed case",
       [](SPVItem& e) { e.Params->Item("RAVODAV::BLANK_TYPE")->Value = "CyLiNdRiCaL"; },
       {"BLANK_TYPE = CyLiNdRiCaL", "BLANK_DIAMETER = 60.0000"},
       {"BLANK_LENGTH = ", "BLANK_WIDTH = "}},
      {"a unit a hair above 1.0 is inch",
       [](SPVItem& e) { e.Units = 1.0000001; },
       {"UNITS = INCH"},
       {"UNITS = MM"}},
      {"a base height that is no number",
       [](SPVItem& e) { e.Params->Item("RAVODAV::BASE_HEIGHT")->Value = "abc"; },
       {"BASE_HEIGHT = abc", "BLANK_HEIGHT = 30.0000", "BLANK_CLEARANCE = 2.0000"},
       {"BLANK_BOTTOM_Z = "}},
      {"no blank origin Z parameter: the host's blank origin still counts",
       [](SPVItem& e) { e.Params->Remove("RAVODAV::BLANK_ORIGIN_Z"); },
       {"BLANK_ORIGIN_Z = 30.0000", "BASE_HEIGHT = 12.5000"},
       {"BLANK_BOTTOM_Z = "}},
      {"a bottom Z that is no number",
       [](SPVItem& e) { e.Params->Item("RAVODAV::BOTTOM_Z")->Value = "n/a"; },
       {"TOP_Z = 35.0000", "EDMPOS_STARTPOINT_X = 40.0000"},
       {"BOTTOM_Z = "}},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator point('.');
    StandardTree tree(1.0);
    // The change is made to El1, the electrode of Loc2.
    c.change(*gItems->Item("El1"));
    TempDir dir;
    ASSERT_TRUE(Output::WriteOneFile(dir.path() / "l.erp", [](AtomicTextFile& file) {
      return Output::WriteStandardLocation(file, ItemOf("El1:Loc2"));
    })) << c.name;
    const std::vector<std::string> lines = Lines(dir.path() / "l.erp");
    for (const std::string& line : c.present) {
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << c.name << ": " << line;
    }
    for (const std::string& start : c.absent) {
      for (const std::string& line : lines) {
        // rfind(start, 0) is 0 only when the line begins with start, so this checks that no line
        // begins with it.
        EXPECT_NE(line.rfind(start, 0), 0u) << c.name << ": " << line;
      }
    }
    // Everything else of the section is still there, up to the last spare line.
    EXPECT_EQ(lines.back(), "EL_HOLDER = H-12") << c.name;
  }
}

TEST_F(StandardFileTest, MultiFilesOneFilePerLocationAndTheCountMessage) {
  Vb::ScopedDecimalSeparator point('.');
  StandardTree tree(1.0);
  // The folder name has surrounding blanks, and the folder is created as "Jobs".
  MultiFileWindow output(" Jobs ");
  const auto& dir = output.dir;
  const auto& window = output.window;

  Output::WriteStandardMultiFiles();

  const auto folder = dir.path() / "Jobs";
  // El1 has two locations, so each of its files is named electrode_location; El2 has one, so its
  // file is EL2.ERP.
  EXPECT_EQ(FileNames(folder),
            (std::vector<std::string>{"EL1_LOC1.ERP", "EL1_LOC2.ERP", "EL2.ERP"}));
  for (const auto& name : FileNames(folder)) {
    EXPECT_EQ(ReadFile(folder / name), Expected("standard-multi/" + name)) << name;
  }
  ASSERT_EQ(window.messages.shown().size(), 1u);
  EXPECT_EQ(window.messages.shown()[0].text, "3 files were written to " + folder.string());
  // The count message uses an OK button and no icon, and the count is 3.
  EXPECT_EQ(window.messages.shown()[0].buttons, MsgButtons::OK);
  EXPECT_EQ(window.messages.shown()[0].icon, MsgIcon::None);
  EXPECT_EQ(Output::gMultiFileCount, 3);
}

TEST_F(StandardFileTest, ASingleLocationIsNamedAfterItsElectrodeAlone) {
  Vb::ScopedDecimalSeparator point('.');
  StandardTree tree(1.0);
  TempDir dir;
  const auto& loc2 = ItemOf("El1:Loc2");
  // Writes the files of one location straight into a given folder, with no main window, using the
  // location writer directly.
  ASSERT_TRUE(Output::WriteFilesOfNode(Output::WriteStandardLocationFile, loc2,
                                       Output::Level::Location, dir.path()));
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"EL1.ERP"});
  EXPECT_EQ(ReadFile(dir.path() / "EL1.ERP"), Expected("standard-multi/EL1_LOC2.ERP"));
}

// Separators in names from the tree become "_", so no file leaves the folder; the file name is
// upper case, the folder keeps its case.
TEST_F(StandardFileTest, FileNamesStayInsideTheFolderInUpperCase) {
  struct Case {
    std::string electrode;
    std::vector<std::string> locations;
    std::vector<std::string> files;
  };
  // Separators become "_" while dots stay. Electrode "../up" with location "a/../../b" gives
  // ".._UP_A_.._.._B.ERP", and with location ".." gives ".._UP_...ERP". "élan" has a single
  // location, so its file is named after the electrode alone, and the accent is upper-cased as
  // well.
  const Case cases[] = {
      {"../up", {"a/../../b", ".."}, {".._UP_...ERP", ".._UP_A_.._.._B.ERP"}},
      {"élan", {"loc"}, {"ÉLAN.ERP"}},
  };
  for (const Case& c : cases) {
    Reset();
    TempDir dir;
    const auto folder = dir.path() / "mixedCase";
    std::filesystem::create_directory(folder);
    ItemTree tree;
    tree.Component("c", 1.0);
    tree.Ucs("c", "u");
    tree.Electrode("u", c.electrode, 1.0);
    for (const auto& location : c.locations) tree.Location(c.electrode, location);

    // Writes into the given folder with no window and counts into gMultiFileCount; the destination
    // holds only the folder afterwards, under its own name.
    ASSERT_TRUE(Output::WriteStandardFilesOfComponent(ItemOf("c"), folder));
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"mixedCase"});
    EXPECT_EQ(FileNames(folder), c.files);
    EXPECT_EQ(Output::gMultiFileCount, static_cast<std::int16_t>(c.files.size()));
  }
}

// Two locations whose file names coincide end the run before the second file is written: the
// first file keeps its location, and the message names both instead of counting them.
TEST_F(StandardFileTest, MultiFilesStopAtAFileNameWrittenBefore) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> locations;  // electrode, location
    std::string firstFile;
    std::string clash;
  };
  // In the first case E:1_x and E_1:x both become E_1_X.ERP, with E_2.ERP written between them, so
  // two files exist when the run stops. In the second case "b/c" becomes "b_c", so a:b/c and a:b_c
  // both become A_B_C.ERP. The message names the file and both keys.
  const Case cases[] = {
      {{{"E", "1_x"}, {"E", "2"}, {"E_1", "x"}, {"E_1", "y"}},
       "E_1_X.ERP",
       "E_1_X.ERP: E:1_x, E_1:x"},
      {{{"a", "b/c"}, {"a", "b_c"}}, "A_B_C.ERP", "A_B_C.ERP: a:b/c, a:b_c"},
  };
  for (const Case& c : cases) {
    Reset();
    ItemTree tree;
    tree.Component("c", 1.0);
    tree.Ucs("c", "u");
    for (const auto& [electrode, location] : c.locations) {
      // Each electrode is added only the first time its name appears, so later locations join it.
      if (!gItems->Find(Variant(electrode))) tree.Electrode("u", electrode, 1.0);
      tree.Location(electrode, location);
    }
    MultiFileWindow output("Jobs");

    Output::WriteStandardMultiFiles();

    const auto firstKey = c.locations.front().first + ":" + c.locations.front().second;
    // The fourth line of the first file names its location, which shows that the clash did not
    // overwrite it.
    EXPECT_EQ(Lines(output.dir.path() / "Jobs" / c.firstFile)[3],
              "LOCATION NAME = " + c.locations.front().second)
        << firstKey;
    // The files written before the clash are in place, and nothing else.
    const auto files = FileNames(output.dir.path() / "Jobs");
    EXPECT_EQ(files.size(), static_cast<std::size_t>(Output::gMultiFileCount)) << firstKey;
    // Only .ERP files remain, so no partial file is left after the stop.
    for (const auto& file : files) EXPECT_TRUE(file.ends_with(".ERP")) << file;
    ASSERT_EQ(output.window.messages.shown().size(), 1u) << firstKey;
    EXPECT_EQ(output.window.messages.shown()[0].text, kCannotCreate + "\n" + c.clash);
    EXPECT_EQ(output.window.messages.shown()[0].icon, MsgIcon::Critical);
  }
}

// Names that differ in case alone are two files.
TEST_F(StandardFileTest, MultiFileNamesCompareExactly) {
  // The standard writer makes E.ERP, then a second run writes "e.erp" for the same location. Both
  // files exist, so the clash check compares names exactly.
  ItemTree tree;
  tree.Component("c", 1.0);
  tree.Ucs("c", "u");
  tree.Electrode("u", "E", 1.0);
  tree.Location("E", "L");
  MultiFileWindow output("Jobs");
  const auto folder = output.dir.path() / "Jobs";
  std::filesystem::create_directory(folder);

  // Has the same form as a location writer; the 16-bit third argument is ignored here.
  auto lowerCase = [](const SPVItem& location, const std::filesystem::path& into, std::int16_t) {
    return Output::WriteFileInFolder(location, into, "e.erp", [](AtomicTextFile&) {});
  };
  ASSERT_TRUE(Output::WriteStandardFilesOfComponent(ItemOf("c"), folder));
  ASSERT_TRUE(Output::WriteFilesOfNode(lowerCase, ItemOf("c"), Output::Level::Component, folder));
  EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"E.ERP", "e.erp"}));
}

}  // namespace
}  // namespace sparvo::test
