/*
 * Tests the AGIE (WINSTAT) .erp writer against one prepared component tree. AgieTree sets the
 * global unit factor and fills the component, UCS, electrode and location items with parameters of
 * mixed kinds: numbers, texts, 16-bit integers, empty texts and list-coded choices. Tests then
 * find nodes by key through ItemAt. Whole-file runs are compared with the expected files. Per-node
 * writers are compared with the slice of the millimetre file between two section headers. Failure
 * cases check the last line written and that an existing file is left as it was. LineCase and
 * CheckLines apply one change to a fresh tree and look for whole lines, or for line beginnings
 * that must not appear.
 */
#include "output/Agie.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "OutputFixture.h"

namespace sparvo::test {
namespace {

// Sets each name and value pair as one parameter of the item through Set, in the order given.
void SetAll(SPVItem& item, std::initializer_list<std::pair<const char*, Variant>> values) {
  for (const auto& [name, value] : values) Set(item, name, value);
}

// Sets a parameter and attaches a value list to it. The writer then writes the value as its
// position in that list: the tests expect 1 for the first entry and 0 for a value not in the list.
void Listed(SPVItem& item, const char* name, Variant value,
            const std::shared_ptr<ValueList>& list) {
  // Set hands back the parameter it made, so the list is attached straight to it.
  Set(item, name, std::move(value)).CmbxValList = list;
}

// The five spares: output name, value and default of each.
struct Spare {
  const char* trnName;
  Variant value;
  const char* defaultVal;
};
// Names the spares RAVODAV::SPARE_1, RAVODAV::SPARE_2 and so on by counting a char up from '1'. A
// shorter list leaves the later numbers unset.
void Spares(SPVItem& item, std::initializer_list<Spare> spares) {
  char digit = '1';
  for (const Spare& spare : spares) {
    // The post-increment means the first spare takes '1' and the next one sees '2'.
    Set(item, std::string("RAVODAV::SPARE_") + digit++, spare.value, spare.trnName,
        spare.defaultVal);
  }
}

// Narrows to std::int16_t so the Variant is built from the 16-bit integer type rather than from
// int.
std::int16_t Int16(int n) {
  return static_cast<std::int16_t>(n);
}

// The tree of the expected files: component "Die-07-A"; UCS1 (origin 100, 0, 0) with El1, a
// rectangular blank using all four passes, and its locations Loc1 and Loc2; UCS2 (a quarter
// turn) with El2, a cylindrical blank using the rough pass only, and its location LocA.
// Parameters are the same for every unit factor; host positions are in host units, so the
// blank origins come out the same.
struct AgieTree {
  // Host objects handed to the item tree; their child lists are filled at the end of the
  // constructor.
  std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>("Die-07-A");
  std::shared_ptr<FakeUcs> ucs1 = std::make_shared<FakeUcs>("UCS1");
  std::shared_ptr<FakeUcs> ucs2 = std::make_shared<FakeUcs>("UCS2");
  std::shared_ptr<FakeElectrode> el1 = std::make_shared<FakeElectrode>("El1");
  std::shared_ptr<FakeElectrode> el2 = std::make_shared<FakeElectrode>("El2");
  std::shared_ptr<FakeLocation> loc1 = std::make_shared<FakeLocation>("Loc1");
  std::shared_ptr<FakeLocation> loc2 = std::make_shared<FakeLocation>("Loc2");
  std::shared_ptr<FakeLocation> locA = std::make_shared<FakeLocation>("LocA");

  // Value lists for the list-coded parameters. The order of entries matters because the written
  // code is the 1-based position, so "Aluminium" here stands for 3.
  std::shared_ptr<ValueList> workMaterials = List({"Steel 1.2343", "Steel 1.2311", "Aluminium"});
  std::shared_ptr<ValueList> elMaterials = List({"Copper", "Graphite", "Tungsten copper"});
  std::shared_ptr<ValueList> undersizes = List({"Constant", "Per stage"});
  std::shared_ptr<ValueList> changers = List({"None", "Changer 1", "Changer 2"});
  std::shared_ptr<ValueList> holders = List({"EROWA", "3R"});
  std::shared_ptr<ValueList> planetary = List({"Off", "Orbit", "Vector"});
  // The tests expect these five entries to write the orbit codes 1, 2, 4, 4 and 5, so Star and
  // Free star share code 4.
  std::shared_ptr<ValueList> orbits =
      List({"Circular", "Square", "Star", "Free star", "Free form"});
  std::shared_ptr<ValueList> spaceTracks = List({"Plane", "Helical"});
  std::shared_ptr<ValueList> trajectories = List({"None", "Linear", "Circular"});
  std::shared_ptr<ValueList> shapes = List({"None", "Flat", "Round"});
  std::shared_ptr<ValueList> escapes = List({"Axial", "Radial"});
  std::shared_ptr<ValueList> switches = List({"Off", "On"});

  // Must run before any test looks up a node, since ItemAt reads the items this constructor
  // registers.
  explicit AgieTree(double unitFactor) {
    gUnitFactor = unitFactor;
    // Turns millimetre coordinates into host units. For example, host(100, 0, 0) at factor 25.4
    // gives (2540, 0, 0).
    auto host = [unitFactor](double x, double y, double z) {
      return HostPoint{x * unitFactor, y * unitFactor, z * unitFactor};
    };
    ItemTree tree;

    // Items are later found by these names; locations are found as "electrode:location", such as
    // "El1:Loc2".
    SPVItem& c = tree.Component("Die-07-A", unitFactor, root);
    // The blank Y dimension is an empty text and the others are a double or a Num text, so each
    // value kind reaches the writer.
    SetAll(c, {{"RAVODAV::NOTE", "Cavity side"},
               {"SPV::AGIE_WRK_PIECE_DIM_Z", 80.0},
               {"SPV::AGIE_WRK_PIECE_DIM_X", Num("250.5")},
               {"SPV::AGIE_WRK_PIECE_DIM_Y", ""},
               {"SPV::AGIE_FR_COORD_X", -125.25},
               {"SPV::AGIE_FR_COORD_Y", Num("-60")},
               {"SPV::AGIE_FR_COORD_Z", 0.0},
               {"SPV::AGIE_DIST_MEASURE_X", 10.0},
               {"SPV::AGIE_DIST_MEASURE_Y", Num("-20.125")},
               {"SPV::AGIE_DIST_MEASURE_Z", 5.0},
               {"SPV::AGIE_DIST_MEASURE_C", 90.0},
               {"SPV::AGIE_RET_LEV_Z", 50.0},
               {"SPV::AGIE_RET_LEV", Int16(2)},
               {"SPV::AGIE_QLT_TRG", "VDI 24"},
               {"SPV::AGIE_BATH_POOL", Int16(1)},
               {"SPV::AGIE_BATH_HGT_REL", "0"},
               {"SPV::AGIE_BATH_HGT_Z", 100.0},
               {"SPV::AGIE_NO_WRK_PIECE", Int16(3)}});
    Listed(c, "SPV::AGIE_MATERIAL", "Aluminium", workMaterials);
    // Defaults are given in mixed letter cases, and one value is a double, so the spare lines see
    // each of these forms.
    Spares(c, {{"WP_OWNER", "Toolroom", ""},
               {"WP_S2", "x", "Unused"},
               {"WP_RATIO", 2.5, "1"},
               {"WP_S4", "y", "uNuSeD"},
               {"WP_BATCH", "", "0"}});

    // UCS1 is only moved and UCS2 is only turned, so each kind of transform appears once.
    ucs1->transform = Placement(host(100, 0, 0));
    ucs2->transform = Placement(host(0, 0, 0), kQuarterTurn);
    tree.Ucs("Die-07-A", "UCS1", ucs1);
    tree.Ucs("Die-07-A", "UCS2", ucs2);

    el1->blank = host(105, 10, 40);
    SPVItem& e1 = tree.Electrode("UCS1", "El1", unitFactor, el1);
    // The note keeps its spaces on both sides. The lengths are inch multiples: 50.8 mm is 2 in and
    // 25.4 mm is 1 in, so both unit files get round numbers.
    SetAll(e1, {{"RAVODAV::EL_NOTE", "  roughing side  "},
                {"RAVODAV::BLANK_TYPE", "Rectangular"},
                {"RAVODAV::BLANK_CLEARANCE", 2.54},
                {"RAVODAV::BLANK_LENGTH", 50.8},
                {"RAVODAV::BLANK_WIDTH", Num("25.4")},
                {"RAVODAV::BLANK_ROTATE", 90.0},
                {"RAVODAV::TOP_Z", 12.7},
                {"RAVODAV::BOTTOM_Z", -5.08},
                {"RAVODAV::BLANK_HEIGHT", 63.5},
                {"RAVODAV::BASE_HEIGHT", 15.24},
                {"RAVODAV::BLANK_ALLOWANCE", Num("1.27")},
                {"SPV::AGIE_FAMILYNAME", "EF-12"},
                {"SPV::AGIE_EL_SHAPE", Int16(2)},
                {"SPV::AGIE_SEC_A", 12.0},
                {"SPV::AGIE_SEC_B", Num("8.5")},
                {"SPV::AGIE_DIAM", ""},
                {"SPV::AGIE_AREA", 96.0},
                {"SPV::AGIE_FPS", 0.5},
                {"SPV::AGIE_FACE_HGT", 20.0},
                {"SPV::AGIE_MIN_ANG", 3.0},
                {"SPV::AGIE_MULTELEC", Int16(0)}});
    // Fields follow PassValues order: quantity, orbit type, orbit value, spark gap, offset, wear,
    // first step and last step. The orbit types are in varying letter case, and the wear values
    // are integers or texts.
    Passes(e1, {{"2", "circular", 0.3, 0.25, Num("0.55"), Int16(3), Int16(1), Int16(0)},
                {"1", "Square", 0.15, 0.12, 0.27, "2", Int16(0), Int16(1)},
                {"1", "star", Num("0.05"), 0.06, 0.11, "1", "1", "0"},
                {"1", "None", 0.02, Num("0.025"), 0.045, "0", "", ""}});
    // Graphite is the second entry of elMaterials; the failure test expects it to be written as
    // "MATERIAL = 0002".
    Listed(e1, "RAVODAV::MATERIAL", "Graphite", elMaterials);
    Listed(e1, "SPV::AGIE_UNDERSZ_TP", "Per stage", undersizes);
    Listed(e1, "SPV::AGIE_ELECT_CHG", "Changer 1", changers);
    // "HSK 63" is not in the holders list, so this choice is not in its list.
    Listed(e1, "SPV::AGIE_HOLDER", "HSK 63", holders);
    // Four spares of five: no spare line at all.
    Spares(e1, {{"E1S", "a", ""}, {"E1S", "b", ""}, {"E1S", "c", ""}, {"E1S", "d", ""}});

    loc1->burnPosition = Placement(host(20, 30, 0));
    SPVItem& l1 = tree.Location("El1", "Loc1", loc1);
    // Start and end as four-decimal texts for X, Y, Z and C, in that order.
    Positions(l1, {"125.0000", "40.0000", "25.4000", "0.0000"},
              {"7.0000", "8.0000", "12.7000", "-90.0000"});
    SetAll(l1, {{"SPV::AGIE_MACH_NAME", "M-01"},       {"SPV::AGIE_QLTY_TRGT", "VDI 18"},
                {"SPV::AGIE_PRIORITY", Int16(1)},      {"SPV::AGIE_DEL_Z_UP", 2.0},
                {"SPV::AGIE_BATH_POOL", Int16(0)},     {"SPV::AGIE_BATH_HGT_REL", "1"},
                {"SPV::AGIE_BATH_HGT_Z", 80.0},        {"SPV::AGIE_SPACETRK", Int16(1)},
                {"SPV::AGIE_ORBIT_RAD_START", 0.1},    {"SPV::AGIE_ORBIT_RAD_END", 0.3},
                {"SPV::AGIE_ORBIT_ANGLE_START", 0.0},  {"SPV::AGIE_ORBIT_ANGLE_END", 360.0},
                {"SPV::AGIE_ORBIT_A0", 0.0},           {"SPV::AGIE_ORBIT_A", 0.5},
                {"SPV::AGIE_ORBIT_B", 0.25},           {"SPV::AGIE_FREE_STAR_ANGLE", 0.0},
                {"SPV::AGIE_FREE_STAR_PTS", Int16(5)}, {"SPV::AGIE_TRAJPOS_X", 0.0},
                {"SPV::AGIE_TRAJPOS_Y", 0.0},          {"SPV::AGIE_TRAJPOS_Z", -10.0},
                {"SPV::AGIE_ESCAPE_ANGLE", 45.0},      {"SPV::AGIE_MACRO_TYPE", Int16(0)}});
    // Values follow the order of Codes. "Orbit" is the second planetary entry, which the failure
    // test sees written as "W_EDMPOS_PLANETARY_TYPE =  2 ". The widening choice is empty.
    Codes(l1, {"Steel 1.2343", "Orbit", "Star", "Helical", "Linear", "Flat", "None", "Radial", "",
               "On"});
    Spares(l1, {{"LOC_NOTE", "deep rib", ""},
                {"L_S2", "", "UNUSED"},
                {"LOC_DEPTH", "", ""},
                {"L_S4", "x", "unused"},
                {"L_S5", "z", "Unused"}});

    loc2->burnPosition = Placement(host(60, 30, -5), kQuarterTurn);
    SPVItem& l2 = tree.Location("El1", "Loc2", loc2);
    Positions(l2, {"150.0000", "35.0000", "50.8000", "90.0000"},
              {"1.0000", "2.0000", "-2.5400", "0.0000"});
    // Loc2 varies the kinds against Loc1: the quality target is an integer, the priority is a
    // text, the bath height is empty and the macro type is a word.
    SetAll(l2, {{"SPV::AGIE_MACH_NAME", "M-02"},
                {"SPV::AGIE_QLTY_TRGT", Int16(12)},
                {"SPV::AGIE_PRIORITY", "2"},
                {"SPV::AGIE_DEL_Z_UP", Num("1.5")},
                {"SPV::AGIE_BATH_POOL", Int16(1)},
                {"SPV::AGIE_BATH_HGT_REL", Int16(0)},
                {"SPV::AGIE_BATH_HGT_Z", ""},
                {"SPV::AGIE_SPACETRK", Int16(0)},
                {"SPV::AGIE_ORBIT_RAD_START", Num("0.2")},
                {"SPV::AGIE_ORBIT_RAD_END", 0.2},
                {"SPV::AGIE_ORBIT_ANGLE_START", 10.0},
                {"SPV::AGIE_ORBIT_ANGLE_END", 370.0},
                {"SPV::AGIE_ORBIT_A0", 1.0},
                {"SPV::AGIE_ORBIT_A", 0.0},
                {"SPV::AGIE_ORBIT_B", 0.0},
                {"SPV::AGIE_FREE_STAR_ANGLE", 72.0},
                {"SPV::AGIE_FREE_STAR_PTS", Num("5")},
                {"SPV::AGIE_TRAJPOS_X", 1.0},
                {"SPV::AGIE_TRAJPOS_Y", 2.0},
                {"SPV::AGIE_TRAJPOS_Z", 3.0},
                {"SPV::AGIE_ESCAPE_ANGLE", 0.0},
                {"SPV::AGIE_MACRO_TYPE", "M12"}});
    // "unknown" is not in workMaterials, so this location's material is outside its list.
    Codes(l2, {"unknown", "Off", "Free star", "Plane", "Circular", "Round", "Flat", "Axial", "On",
               "Off"});

    el2->blank = host(8, -4, 30);
    SPVItem& e2 = tree.Electrode("UCS2", "El2", unitFactor, el2);
    // The blank type is in mixed letter case; the blank-type test shows that it still counts as
    // cylindrical.
    SetAll(e2, {{"RAVODAV::EL_NOTE", "finish"},
                {"RAVODAV::BLANK_TYPE", "cYlindrical"},
                {"RAVODAV::BLANK_CLEARANCE", Num("5.08")},
                {"RAVODAV::BLANK_LENGTH", 25.4},
                {"RAVODAV::BLANK_WIDTH", 99.0},
                {"RAVODAV::BLANK_ROTATE", Num("0")},
                {"RAVODAV::TOP_Z", 0.0},
                {"RAVODAV::BOTTOM_Z", Num("-2.54")},
                {"RAVODAV::BLANK_HEIGHT", 40.64},
                {"RAVODAV::BASE_HEIGHT", 10.16},
                {"RAVODAV::BLANK_ALLOWANCE", 0.0},
                {"SPV::AGIE_FAMILYNAME", "EF-20"},
                {"SPV::AGIE_EL_SHAPE", Int16(1)},
                {"SPV::AGIE_SEC_A", ""},
                {"SPV::AGIE_SEC_B", ""},
                {"SPV::AGIE_DIAM", 16.0},
                {"SPV::AGIE_AREA", Num("201.06")},
                {"SPV::AGIE_FPS", 0.0},
                {"SPV::AGIE_FACE_HGT", 8.0},
                {"SPV::AGIE_MIN_ANG", 0.0},
                {"SPV::AGIE_MULTELEC", Int16(1)}});
    // Only the first pass has a quantity; the other three are zero with empty orbit values.
    Passes(e2, {{"1", "star", 0.1, 0.2, Num("0.1"), "1", "", ""},
                {"0", "", "", 0.0, 0.0, "0", "", ""},
                {"0", "", "", 0.0, 0.0, "0", "", ""},
                {"0", "", "", 0.0, 0.0, "0", "", ""}});
    Listed(e2, "RAVODAV::MATERIAL", "Copper", elMaterials);
    Listed(e2, "SPV::AGIE_UNDERSZ_TP", "Constant", undersizes);
    Listed(e2, "SPV::AGIE_ELECT_CHG", "None", changers);
    Listed(e2, "SPV::AGIE_HOLDER", "3R", holders);
    Spares(e2, {{"EL_HOLDER", "H-12", ""},
                {"EL_S2", "", "UNUSED"},
                {"EL_S3", "x", "unused"},
                {"EL_COUNT", Int16(7), "1"},
                {"EL_S5", "", "Unused"}});

    locA->burnPosition = Placement(host(1, 2, 3));
    SPVItem& la = tree.Location("El2", "LocA", locA);
    Positions(la, {"6.0000", "-3.0000", "63.5000", "90.0000"},
              {"0.0000", "0.0000", "33.0200", "90.0000"});
    SetAll(la, {{"SPV::AGIE_MACH_NAME", "M-03"},
                {"SPV::AGIE_QLTY_TRGT", "VDI 30"},
                {"SPV::AGIE_PRIORITY", Int16(3)},
                {"SPV::AGIE_DEL_Z_UP", 0.0},
                {"SPV::AGIE_BATH_POOL", "0"},
                {"SPV::AGIE_BATH_HGT_REL", "0"},
                {"SPV::AGIE_BATH_HGT_Z", 0.0},
                {"SPV::AGIE_SPACETRK", "1"},
                {"SPV::AGIE_ORBIT_RAD_START", 0.0},
                {"SPV::AGIE_ORBIT_RAD_END", 0.05},
                {"SPV::AGIE_ORBIT_ANGLE_START", 0.0},
                {"SPV::AGIE_ORBIT_ANGLE_END", 0.0},
                {"SPV::AGIE_ORBIT_A0", 0.0},
                {"SPV::AGIE_ORBIT_A", 0.0},
                {"SPV::AGIE_ORBIT_B", 0.0},
                {"SPV::AGIE_FREE_STAR_ANGLE", ""},
                {"SPV::AGIE_FREE_STAR_PTS", 0.0},
                {"SPV::AGIE_TRAJPOS_X", 4.0},
                {"SPV::AGIE_TRAJPOS_Y", 5.0},
                {"SPV::AGIE_TRAJPOS_Z", 6.0},
                {"SPV::AGIE_ESCAPE_ANGLE", Num("-30")},
                {"SPV::AGIE_MACRO_TYPE", ""}});
    // "Vector" is the third planetary entry, which is written as "W_EDMPOS_PLANETARY_TYPE =  3 ".
    Codes(la, {"Aluminium", "Vector", "Circular", "Plane", "None", "None", "Round", "Radial", "Off",
               ""});
    Spares(la, {{"LOC_NOTE", "shallow", ""},
                {"L_S2", "", "UNUSED"},
                {"LOC_DEPTH", Num("0.5"), ""},
                {"L_S4", "", "unused"},
                {"L_S5", "", "Unused"}});

    // The child lists are wired once every item exists; the order of each vector is the order of
    // that node's children.
    root->children = {ucs1, ucs2};
    ucs1->children = {el1};
    ucs2->children = {el2};
    el1->children = {loc1, loc2};
    el2->children = {locA};
  }

  // One pass of an electrode: quantity, orbit type, orbit value, spark gap, offset, and the
  // wear choice with its first-step and last-step values.
  struct PassValues {
    // Every field is a Variant, so a pass can mix numbers, texts and empty values.
    Variant quantity, orbitType, orbitValue, sparkGap, offset, wear, wearFirst, wearLast;
  };
  // Numbers the parameters of the passes from _1 in list order, so four passes fill _1 to _4.
  static void Passes(SPVItem& e, std::initializer_list<PassValues> passes) {
    int n = 1;
    for (const PassValues& p : passes) {
      const std::string s = std::to_string(n++);
      Set(e, "RAVODAV::QUANTITY_" + s, p.quantity);
      Set(e, "RAVODAV::ORBIT_TYPE_" + s, p.orbitType);
      Set(e, "RAVODAV::ORBIT_VALUE_" + s, p.orbitValue);
      Set(e, "RAVODAV::SPARK_GAP_" + s, p.sparkGap);
      Set(e, "RAVODAV::OFFSET_" + s, p.offset);
      Set(e, "SPV::AGIE_WEAR_" + s, p.wear);
      Set(e, "SPV::AGIE_WEAR_FRSTSTP_" + s, p.wearFirst);
      Set(e, "SPV::AGIE_WEAR_LASTSTP_" + s, p.wearLast);
    }
  }

  // Start X, Y, Z, C and End X, Y, Z, C as the tree load leaves them: texts in the locale.
  static void Positions(SPVItem& l, std::array<std::string, 4> start,
                        std::array<std::string, 4> end) {
    // "CAng" is the name part used for the C axis, giving SPARVO::StartCAng and SPARVO::EndCAng.
    const char* axes[] = {"X", "Y", "Z", "CAng"};
    for (int k = 0; k < 4; ++k) {
      Set(l, std::string("SPARVO::Start") + axes[k], Num(start[k]));
      Set(l, std::string("SPARVO::End") + axes[k], Num(end[k]));
    }
  }

  // The list-coded choices of a location, each with its own list.
  void Codes(SPVItem& l, std::array<const char*, 10> values) const {
    Listed(l, "SPV::AGIE_MACH_MATERIAL", values[0], workMaterials);
    Listed(l, "SPV::AGIE_PLANET_MOD", values[1], planetary);
    Listed(l, "SPV::AGIE_ORBIT_TP", values[2], orbits);
    Listed(l, "SPV::AGIE_SPCTRACKTYPE", values[3], spaceTracks);
    Listed(l, "SPV::AGIE_TRAJTYPE", values[4], trajectories);
    Listed(l, "SPV::AGIE_LOWERSHAPE", values[5], shapes);
    Listed(l, "SPV::AGIE_UPPERSHAPE", values[6], shapes);
    Listed(l, "SPV::AGIE_ESCAPE", values[7], escapes);
    Listed(l, "SPV::AGIE_WIDENINGTYPE", values[8], switches);
    Listed(l, "SPV::AGIE_SHAPEEXE_TYPE", values[9], switches);
  }
};

// The key must name an item of the tree that AgieTree built.
SPVItem& ItemAt(const std::string& key) {
  return *gItems->Item(Variant(key));
}

// The lines of a text without their CR LF.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    EXPECT_TRUE(!line.empty() && line.back() == '\r') << line;
    lines.push_back(line.substr(0, line.size() - 1));
  }
  return lines;
}

// The part of an expected text from the line `from` up to, not including, the line `to` (to
// the end when `to` is empty).
std::string Slice(const std::string& text, const std::string& from, const std::string& to) {
  // Matching the line end as well keeps one line from matching a longer line that starts with it,
  // such as "EL_HOLDER = H-12" against "EL_HOLDER = H-123".
  const auto begin = text.find(from + "\r\n");
  // The search for `to` starts at `begin`, so it finds the first match after the `from` line.
  const auto end = to.empty() ? std::string::npos : text.find(to + "\r\n", begin);
  EXPECT_NE(begin, std::string::npos) << from;
  // The length is end - begin; with npos the slice runs to the end of the text.
  return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

// What a writer put into a file it was given, whatever its result.
std::string Written(const std::function<bool(AtomicTextFile&)>& write, bool& result) {
  TempDir dir;
  AtomicTextFile file(dir.path() / "out.erp");
  result = write(file);
  // The file is committed even when the writer failed, so the partial output can be checked up to
  // its last line.
  EXPECT_TRUE(file.Commit());
  return ReadFile(dir.path() / "out.erp");
}

// Adds nothing to OutputTest; it only names the group of tests.
class AgieFileTest : public OutputTest {};

// The point separator goes with millimetres and the comma with inches (factor 25.4), one expected
// file each.
TEST_F(AgieFileTest, OneFileInEachUnitAndSeparator) {
  struct Case {
    char separator;
    double unitFactor;
    const char* expected;
  };
  for (const Case& c :
       {Case{'.', 1.0, "agie/agie-mm-point.erp"}, Case{',', 25.4, "agie/agie-inch-comma.erp"}}) {
    // Reset runs between the two cases so the second tree does not follow state from the first.
    Reset();
    Vb::ScopedDecimalSeparator separator(c.separator);
    AgieTree tree(c.unitFactor);
    TempDir dir;
    ASSERT_TRUE(Output::WriteAgieFile(dir.path() / "job.erp")) << c.expected;
    EXPECT_EQ(ReadFile(dir.path() / "job.erp"), Expected(c.expected)) << c.expected;
  }
}

// The tree popup writes one node into a file it opened: the part of the whole file below it.
TEST_F(AgieFileTest, EachPerNodeOperationWritesItsNode) {
  using Write = bool (*)(AtomicTextFile&, const SPVItem&);
  struct Case {
    Write write;
    const char* key;
    const char* from;
    const char* to;
  };
  // The UCS1 slice stops at the second electrode's header. UCS2 and El2 run to the end of the
  // file, so their slices include El2's spare lines.
  const Case cases[] = {
      {Output::WriteAgieComponent, "Die-07-A", "[COMPONENT]", ""},
      {Output::WriteAgieUcs, "UCS1", "[ELECTRODE_0001:01]", "[ELECTRODE_0002:01]"},
      {Output::WriteAgieUcs, "UCS2", "[ELECTRODE_0002:01]", ""},
      {Output::WriteAgieElectrode, "El2", "[ELECTRODE_0002:01]", ""},
      {Output::WriteAgieLocation, "El1:Loc2", "[ELECTRODE_0001:02]", "[ELECTRODE_0002:01]"},
      // The electrode's spare lines belong to the electrode, not to its last location.
      {Output::WriteAgieLocation, "El2:LocA", "[ELECTRODE_0002:01]", "EL_HOLDER = H-12"},
  };
  // One tree serves every case; each case only writes, and the file is compared with the
  // millimetre file.
  Vb::ScopedDecimalSeparator point('.');
  AgieTree tree(1.0);
  const std::string whole = Expected("agie/agie-mm-point.erp");
  for (const Case& c : cases) {
    bool result = false;
    const std::string text =
        Written([&](AtomicTextFile& file) { return c.write(file, ItemAt(c.key)); }, result);
    EXPECT_TRUE(result) << c.key;
    EXPECT_EQ(text, Slice(whole, c.from, c.to)) << c.key;
  }
}

// The Output command and the popup reach the writer through the family table.
TEST_F(AgieFileTest, TheFamilyRowWritesTheFileAndNodesButNoMultiFiles) {
  Vb::ScopedDecimalSeparator point('.');
  AgieTree tree(1.0);
  MultiFileWindow output("Jobs");
  // Row 1 of the family table is the AGIE family, which the name check confirms.
  const Output::Family& agie = *Output::FamilyAt(1);
  EXPECT_EQ(agie.name, "AGIE (WINSTAT)");
  EXPECT_EQ(agie.Filter(), "AGIE format *erp| *.erp");

  ASSERT_TRUE(agie.WriteFile(output.dir.path() / "job.erp"));
  // The node file at UCS level must equal the same UCS2 slice that WriteAgieUcs produced.
  ASSERT_TRUE(
      agie.WriteNodeFile(output.dir.path() / "ucs.erp", ItemAt("UCS2"), Output::Level::Ucs));
  EXPECT_FALSE(agie.HasMultiFiles());
  // Called even though HasMultiFiles is false. The expected result is one kCannotCreate message
  // and no new file.
  agie.WriteMultiFiles();

  const std::string whole = Expected("agie/agie-mm-point.erp");
  EXPECT_EQ(ReadFile(output.dir.path() / "job.erp"), whole);
  EXPECT_EQ(ReadFile(output.dir.path() / "ucs.erp"), Slice(whole, "[ELECTRODE_0002:01]", ""));
  // Only the two requested files exist, so WriteMultiFiles left nothing in the directory.
  EXPECT_EQ(FileNames(output.dir.path()), (std::vector<std::string>{"job.erp", "ucs.erp"}));
  ASSERT_EQ(output.window.messages.shown().size(), 1u);
  EXPECT_EQ(output.window.messages.shown()[0].text, kCannotCreate);
}

TEST_F(AgieFileTest, AComponentWithoutElectrodesWritesItsSectionOnly) {
  Vb::ScopedDecimalSeparator point('.');
  AgieTree tree(1.0);
  // Empty Relations on both UCS nodes give the component no electrodes, so the output ends before
  // "[ELECTRODE_0001:01]".
  ItemAt("UCS1").Relations = std::make_shared<Relations>();
  ItemAt("UCS2").Relations = std::make_shared<Relations>();
  TempDir dir;
  ASSERT_TRUE(Output::WriteAgieFile(dir.path() / "job.erp"));
  EXPECT_EQ(ReadFile(dir.path() / "job.erp"),
            Slice(Expected("agie/agie-mm-point.erp"), "[COMPONENT]", "[ELECTRODE_0001:01]"));
}

// A failure ends the walk at once: the writer returns false after the last line it could write,
// and the whole-file run leaves an existing file as it was.
TEST_F(AgieFileTest, AFailureStopsTheWalkAndKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* lastLine;  // the last line written before the failure
  };
  // The last line fixes where the walk stopped. The empty clearance stops El2 right after its
  // origin Z. With El2 gone, the output ends with the last location line of El1, because El1's
  // four spares give no spare line.
  const Case cases[] = {
      {"a blank clearance of empty text",
       [] { ItemAt("El2").Params->Item("RAVODAV::BLANK_CLEARANCE")->Value = ""; },
       "BLANK_ORIGIN_Z = 33.0000"},
      {"a start Z that is no number",
       [] { ItemAt("El1:Loc2").Params->Item("SPARVO::StartZ")->Value = "n/a"; }, "MATERIAL = 0002"},
      {"a space track of empty text",
       [] { ItemAt("El2:LocA").Params->Item("SPV::AGIE_SPACETRK")->Value = ""; },
       "W_EDMPOS_PLANETARY_TYPE =  3 "},
      {"a space track that is a word",
       [] { ItemAt("El1:Loc1").Params->Item("SPV::AGIE_SPACETRK")->Value = "abc"; },
       "W_EDMPOS_PLANETARY_TYPE =  2 "},
      {"a location without its orbit B",
       [] { ItemAt("El1:Loc2").Params->Remove("SPV::AGIE_ORBIT_B"); }, "EDMPOS_ORBIT_A = 0.0000"},
      {"a component without its measuring C",
       [] { ItemAt("Die-07-A").Params->Remove("SPV::AGIE_DIST_MEASURE_C"); },
       "W_POSITION_MEASPOINT_Z = 5.0000"},
      {"a holder without a value list",
       [] { ItemAt("El1").Params->Item("SPV::AGIE_HOLDER")->CmbxValList = nullptr; },
       "EL_CHNGR =  2 "},
      {"an electrode missing from the tree", [] { gItems->Remove("El2"); },
       "W_EDMPOS_SPACETRACK_AXIS = 1"},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator point('.');
    AgieTree tree(1.0);
    c.change();

    // Starting at true means the false must come from the writer.
    bool result = true;
    const auto lines = TextLines(Written(
        [](AtomicTextFile& file) { return Output::WriteAgieComponent(file, ItemAt("Die-07-A")); },
        result));
    EXPECT_FALSE(result) << c.name;
    ASSERT_FALSE(lines.empty()) << c.name;
    EXPECT_EQ(lines.back(), c.lastLine) << c.name;

    TempDir dir;
    // The file already exists, so a failed whole-file run must leave its text as it was.
    WriteFile(dir.path() / "job.erp", "previous job\r\n");
    EXPECT_FALSE(Output::WriteAgieFile(dir.path() / "job.erp")) << c.name;
    EXPECT_EQ(ReadFile(dir.path() / "job.erp"), "previous job\r\n") << c.name;
    // Only job.erp remains, so the failed run left no other file behind.
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"job.erp"}) << c.name;
  }
}

// One value changed on a node; the lines that must then be written and the keys that must not.
struct LineCase {
  const char* name;
  std::function<void()> change;
  std::vector<std::string> present;  // whole lines
  std::vector<std::string> absent;   // line beginnings
};

// Builds a fresh tree at factor 1 with the point separator and applies the change. It then writes
// one node and requires the writer to succeed.
void CheckLines(const LineCase& c, const char* nodeKey,
                bool (*write)(AtomicTextFile&, const SPVItem&)) {
  // Labels every failure below with the case name.
  SCOPED_TRACE(c.name);
  Vb::ScopedDecimalSeparator point('.');
  AgieTree tree(1.0);
  c.change();
  bool result = false;
  const auto lines = TextLines(
      Written([&](AtomicTextFile& file) { return write(file, ItemAt(nodeKey)); }, result));
  EXPECT_TRUE(result);
  for (const std::string& line : c.present) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
  }
  for (const std::string& start : c.absent) {
    // rfind with position 0 returns 0 only when the line begins with `start`, so this checks that
    // no line has that beginning.
    for (const std::string& line : lines) EXPECT_NE(line.rfind(start, 0), 0u) << line;
  }
}

// Captures by value because the lambda runs later, after CheckLines has built the tree. The named
// parameter must already exist on the node.
std::function<void()> SetValue(const char* key, const char* name, Variant value) {
  return [=] { ItemAt(key).Params->Item(name)->Value = value; };
}

// Codes are written as four digits for the material ("0001") and as a padded number with a
// trailing blank for the planetary and orbit types (" 3 "). A value outside its list, in any
// letter case, writes 0.
TEST_F(AgieFileTest, ListCodesOfTheMachiningSection) {
  const LineCase cases[] = {
      {"first entry",
       SetValue("El1:Loc1", "SPV::AGIE_MACH_MATERIAL", "Steel 1.2343"),
       {"W_OpMaterial = 0001"},
       {}},
      {"letter case counts",
       SetValue("El1:Loc1", "SPV::AGIE_MACH_MATERIAL", "steel 1.2343"),
       {"W_OpMaterial = 0000"},
       {}},
      {"empty is not in the list",
       SetValue("El1:Loc1", "SPV::AGIE_MACH_MATERIAL", ""),
       {"W_OpMaterial = 0000"},
       {}},
      {"LN of the third entry",
       SetValue("El1:Loc1", "SPV::AGIE_PLANET_MOD", "Vector"),
       {"W_EDMPOS_PLANETARY_TYPE =  3 "},
       {}},
      {"LN not in the list",
       SetValue("El1:Loc1", "SPV::AGIE_PLANET_MOD", "Spiral"),
       {"W_EDMPOS_PLANETARY_TYPE =  0 "},
       {}},
      {"orbit entry 0",
       SetValue("El1:Loc1", "SPV::AGIE_ORBIT_TP", "Circular"),
       {"EDMPOS_ORBIT_TYPE =  1 "},
       {}},
      {"orbit entry 1",
       SetValue("El1:Loc1", "SPV::AGIE_ORBIT_TP", "Square"),
       {"EDMPOS_ORBIT_TYPE =  2 "},
       {}},
      {"orbit entry 2 writes 4",
       SetValue("El1:Loc1", "SPV::AGIE_ORBIT_TP", "Star"),
       {"EDMPOS_ORBIT_TYPE =  4 "},
       {}},
      {"orbit entry 3",
       SetValue("El1:Loc1", "SPV::AGIE_ORBIT_TP", "Free star"),
       {"EDMPOS_ORBIT_TYPE =  4 "},
       {}},
      {"orbit entry 4",
       SetValue("El1:Loc1", "SPV::AGIE_ORBIT_TP", "Free form"),
       {"EDMPOS_ORBIT_TYPE =  5 "},
       {}},
      {"orbit not in the list",
       SetValue("El1:Loc1", "SPV::AGIE_ORBIT_TP", "star"),
       {"EDMPOS_ORBIT_TYPE =  0 "},
       {}},
  };
  for (const LineCase& c : cases) CheckLines(c, "El1:Loc1", Output::WriteAgieLocation);
}

// The expected lines show that an empty Variant, integer 0, text "0" and false write F. Integer 1,
// text "1", -1.5 and "True" write T. The failure test shows that an empty text or a word such as
// "abc" stops the writer instead.
TEST_F(AgieFileTest, SpaceTrackIsReadAsATruthValue) {
  struct Case {
    Variant value;
    const char* line;
  };
  const Case cases[] = {
      {Int16(1), "W_EDMPOS_SPACETRACK_ACTIVE = T"},  {Int16(0), "W_EDMPOS_SPACETRACK_ACTIVE = F"},
      {Variant(), "W_EDMPOS_SPACETRACK_ACTIVE = F"}, {"1", "W_EDMPOS_SPACETRACK_ACTIVE = T"},
      {"0", "W_EDMPOS_SPACETRACK_ACTIVE = F"},       {-1.5, "W_EDMPOS_SPACETRACK_ACTIVE = T"},
      {"True", "W_EDMPOS_SPACETRACK_ACTIVE = T"},    {false, "W_EDMPOS_SPACETRACK_ACTIVE = F"},
  };
  for (const Case& c : cases) {
    CheckLines({c.line, SetValue("El1:Loc1", "SPV::AGIE_SPACETRK", c.value), {c.line}, {}},
               "El1:Loc1", Output::WriteAgieLocation);
  }
}

// The location writer also writes its electrode's blank lines. A cylindrical blank writes
// BLANK_LENGTH as its diameter (50.8) and leaves out length and width. The type is matched in any
// letter case, but a trailing blank makes it not cylindrical.
TEST_F(AgieFileTest, LinesWrittenOnlyForABlankTypeOrATrajectoryType) {
  const std::vector<std::string> trajectory = {
      "W_EDMPOS_TRAJECTORY_X = ", "W_EDMPOS_TRAJECTORY_Y = ", "W_EDMPOS_TRAJECTORY_Z = "};
  const LineCase cases[] = {
      {"cylindrical in capitals",
       SetValue("El1", "RAVODAV::BLANK_TYPE", "CYLINDRICAL"),
       {"BLANK_DIAMETER = 50.8000"},
       {"BLANK_LENGTH = ", "BLANK_WIDTH = "}},
      {"cylindrical with a blank after it",
       SetValue("El1", "RAVODAV::BLANK_TYPE", "Cylindrical "),
       {"BLANK_LENGTH = 50.8000", "BLANK_WIDTH = 25.4000"},
       {"BLANK_DIAMETER = "}},
      {"an empty blank type",
       SetValue("El1", "RAVODAV::BLANK_TYPE", ""),
       {"BLANK_TYPE = ", "BLANK_LENGTH = 50.8000"},
       {"BLANK_DIAMETER = "}},
      {"linear",
       [] {},
       {"W_EDMPOS_TRAJECTORY_TYPE =  2 ", "W_EDMPOS_TRAJECTORY_X = 0.0000",
        "W_EDMPOS_TRAJECTORY_Z = -10.0000"},
       {}},
      // Not in the list either, so the type's code is 0.
      {"linear in small letters",
       SetValue("El1:Loc1", "SPV::AGIE_TRAJTYPE", "linear"),
       {"W_EDMPOS_TRAJECTORY_TYPE =  0 "},
       trajectory},
      {"linear with a blank after it",
       SetValue("El1:Loc1", "SPV::AGIE_TRAJTYPE", "Linear "),
       {"W_EDMPOS_TRAJECTORY_TYPE =  0 "},
       trajectory},
  };
  for (const LineCase& c : cases) CheckLines(c, "El1:Loc1", Output::WriteAgieLocation);
}

// Children that are not in the tree still count in the running numbers, so entries in front of
// El1 and Loc1 give them higher numbers without a larger tree.
void PutInFront(const std::string& key, int count) {
  auto relations = std::make_shared<Relations>();
  for (int i = 0; i < count; ++i) {
    const std::string ghost = "ghost" + std::to_string(i);
    relations->add(Int16(i), ghost, ghost);
  }
  for (const auto& relation : *ItemAt(key).Relations) {
    // Each child's number is the current count, so the numbers continue from the ghosts without a
    // gap.
    relations->add(Int16(relations->Count()), relation->ItemName, relation->ItemName);
  }
  ItemAt(key).Relations = relations;
}

// With 11 ghosts before El1 and 2 before Loc1, they become electrode 12 and location 3. The
// electrode number is padded to four digits and the location to at least two ("03", "10", "100");
// the Machining header is not padded.
TEST_F(AgieFileTest, SectionHeadersOfElectrodeAndLocationNumbers) {
  struct Case {
    int electrodesInFront;
    int locationsInFront;
    std::vector<std::string> headers;
  };
  const Case cases[] = {
      {0, 0, {"[ELECTRODE_0001:01]", "[Machining_1_1]"}},
      {11, 2, {"[ELECTRODE_0012:03]", "[Machining_12_3]"}},
      {11, 9, {"[ELECTRODE_0012:10]", "[Machining_12_10]"}},
      {0, 99, {"[ELECTRODE_0001:100]", "[Machining_1_100]"}},
  };
  for (const Case& c : cases) {
    // The case name points into c.headers, which lives for the whole of this pass of the loop.
    const LineCase lines{c.headers.back().c_str(),
                         [&] {
                           PutInFront("UCS1", c.electrodesInFront);
                           PutInFront("El1", c.locationsInFront);
                         },
                         c.headers,
                         {}};
    CheckLines(lines, "El1:Loc1", Output::WriteAgieLocation);
  }
}

// Only a Units value of exactly 1.0 writes Millimeter; 25.4, 0 and even 1.0000001 all write Inch.
TEST_F(AgieFileTest, UnitsLineOfTheComponent) {
  struct Case {
    double units;
    const char* line;
  };
  for (const Case& c : {Case{1.0, "UNITS = Millimeter"}, Case{25.4, "UNITS = Inch"},
                        Case{0.0, "UNITS = Inch"}, Case{1.0000001, "UNITS = Inch"}}) {
    // Copied so the lambda holds its own value rather than a reference to the loop's case.
    const double units = c.units;
    CheckLines({c.line, [units] { ItemAt("Die-07-A").Units = units; }, {c.line}, {}}, "Die-07-A",
               Output::WriteAgieComponent);
  }
}

}  // namespace
}  // namespace sparvo::test
