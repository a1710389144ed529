/*
 * Checks the writer that turns one item tree into an EPX file of version 0,9 or 1,0, or into an NC
 * program, with the kind chosen by the component's EPX_VER text. MitsubishiTree builds a
 * component, two UCSs, two electrodes and four locations, and sets the global unit factor. Tests
 * then write through the fixture's Run, through the family row or through the per-node writer, and
 * compare the output with stored or inline text. The fixture zeroes gMitsubishiEdmCount, and Run
 * clears gStartZWarned before each whole-file write. Other cases cover NC start Z rounding, the
 * once-per-run warning about an empty start Z, section numbering and failures that leave the old
 * file.
 */
#include "output/Mitsubishi.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "OutputFixture.h"

namespace sparvo::test {
namespace {

// MitsubishiTexts loads this text into the string table, so the warning the writer shows can be
// compared with it.
const std::string kStartZEmpty = "Attention: Some of the Start Z values are empty";
const std::string kNc = "Default";
// k09 and k10 take the writer's own EPX version texts, so only these exact strings select an EPX
// kind.
const std::string k09(Output::kMitsubishiEpx09);
const std::string k10(Output::kMitsubishiEpx10);

// The main window's order option of the NC program.
enum class Order { ByLocation, ByOperation };

// The small tree of the expected files: component "Mold-7"; UCS-A with E-101 (holders 11 in slot
// 1 and "12 " in slot 3) and its locations P1 and P2; UCS-B with E-102 (no holder in use) and its
// locations P1 and P2. Values are held as a load or a page leaves them: texts in the locale, a
// few numbers.
struct MitsubishiTree {
  explicit MitsubishiTree(const std::string& kind, double unitFactor = 1.0) {
    // The global factor is set before any item is made, and the component and electrodes get the
    // same value. The inch cases pass 25.4.
    gUnitFactor = unitFactor;
    // Rapid, Feed and Jump map to 0, 1 and 2. P1's Jump, Rapid, Feed therefore end its v0, v1 and
    // v2 lines with 2, 0 and 1.
    modes->add("Rapid", 0);
    modes->add("Feed", 1);
    modes->add("Jump", 2);
    ItemTree tree;

    SPVItem& c = tree.Component("Mold-7", unitFactor);
    Set(c, "SPV::MTSB_EPX_VER", kind);
    Set(c, "SPV::MTSB_SENDER", "Sparvo");
    Set(c, "SPV::MTSB_RECEIVER", "EA8");
    Set(c, "SPV::MTSB_TITLE", "Cavity 7");
    Set(c, "SPV::MTSB_COMMENT", "");
    // The piece count is stored as a 16-bit integer rather than as text.
    Set(c, "SPV::MTSB_NO_WRK_PIECE", std::int16_t{1});
    Set(c, "SPV::MTSB_IMG_PATH", "C:\\img\\mold7.bmp");
    Set(c, "SPV::MTSB_DOC_PATH", "mold7.doc");
    // TOTAL_NUM and, on electrodes, MACH_PNTS hold a comma inside the text.
    Set(c, "SPV::MTSB_TOTAL_NUM", "2,front");
    Set(c, "SPV::MTSB_PROGNO", "1234");
    Spares(c, 1, "WP_MACHINE", "EA12");

    tree.Ucs("Mold-7", "UCS-A");
    tree.Ucs("Mold-7", "UCS-B");

    SPVItem& e1 = tree.Electrode("UCS-A", "E-101", unitFactor);
    Electrode(e1, {"11", "0", "12 ", 0.0});
    Set(e1, "RAVODAV::BLANK_CLEARANCE", 12.7);
    Set(e1, "SPV::MTSB_B_ANGL", 15.5);
    Set(e1, "RAVODAV::OFFSET_1", Num("0.15"));
    Set(e1, "RAVODAV::OFFSET_2", "0");
    Set(e1, "RAVODAV::OFFSET_3", 0.05);
    Set(e1, "RAVODAV::OFFSET_4", "0");
    Spares(e1, 2, "EL_FLUSH", "side");

    SPVItem& p1 = tree.Location("E-101", "P1");
    Location(p1, {"25.1250", "-10.0000", "30.0000", "90.0000"},
             {"25.1250", "-10.0000", "10.4000", "90.0000"},
             {"25.1250", "-10.0000", "-3.5000", "90.0000"});
    // This start Z is separate from SPARVO::StartZ. The EPX v1 line shows 20.000 from it, while
    // the NC SZ word is built from SPARVO::StartZ, here 10.4.
    Set(p1, "SPV::MTSB_StartZ", Num("20"));
    Set(p1, "SPV::MTSB_EndZ", -3.5);
    Set(p1, "SPV::MTSB_COMMENT_LOC", "slot A");
    Modes(p1, "Jump", "Rapid", "Feed");
    Nc(p1, "1", "", "105", "12 mm-rough", "3 stop");
    Spares(p1, 3, "LOC_CHECK", "probe");

    SPVItem& p2 = tree.Location("E-101", "P2");
    Location(p2, {"40.0000", "-10.0000", "30.0000", "180.0000"},
             {"40.0000", "-10.0000", "", "180.0000"},
             {"40.0000", "-10.0000", "-2.2500", "180.0000"});
    // The SPARVO start Z is empty with a default of 10. An NC run stores that default as the
    // value, as the second test checks.
    p2.Params->Item("SPARVO::StartZ")->DefaultVal = Num("10");
    // An empty start Z here is what the EPX kinds warn about, and P2 is the first location to have
    // one.
    Set(p2, "SPV::MTSB_StartZ", "");
    Set(p2, "SPV::MTSB_EndZ", -2.25);
    Set(p2, "SPV::MTSB_COMMENT_LOC", "");
    // Not in the list: letter case counts.
    Modes(p2, "Rapid", "Feed", "feed");
    // The delta start Z of 2.5 is added to the start Z when the NC SZ word is built.
    Nc(p2, "1", Num("2.5"), "106", "7", "");

    SPVItem& e2 = tree.Electrode("UCS-B", "E-102", unitFactor);
    Electrode(e2, {"0", "0", "0", "0"});
    Set(e2, "RAVODAV::BLANK_CLEARANCE", 1.0);
    Set(e2, "SPV::MTSB_B_ANGL", "0");
    for (char n = '1'; n <= '4'; ++n) Set(e2, std::string("RAVODAV::OFFSET_") + n, "0");
    Spares(e2, 1, "EL_OWNER", "Kim");

    for (const char* name : {"P1", "P2"}) {
      SPVItem& l = tree.Location("E-102", name);
      Location(l, {"0.0000", "0.0000", "5.0000", "0.0000"}, {"0.0000", "0.0000", "", "0.0000"},
               {"0.0000", "0.0000", "0.0000", "0.0000"});
      // E-102's locations also have an empty start Z with a default, yet the second test expects
      // E-102:P1's value to stay empty after an NC run.
      l.Params->Item("SPARVO::StartZ")->DefaultVal = "1";
      Set(l, "SPV::MTSB_StartZ", "");
      Set(l, "SPV::MTSB_EndZ", 0.0);
      Set(l, "SPV::MTSB_COMMENT_LOC", "");
      Modes(l, "Rapid", "Rapid", "Rapid");
      // An empty work offset after another one is listed as an empty entry.
      Nc(l, name == std::string("P1") ? "2" : "", "", "100", "", "");
    }
  }

  // Default member initializers run before the constructor body, so modes already exists when the
  // constructor calls Modes, even though it is declared later.
  std::shared_ptr<ValueList> modes = std::make_shared<ValueList>();

  static void Electrode(SPVItem& e, std::array<Variant, 4> holders) {
    // holders[n - 1] fills slots 1 to 4. A 0, as text or as a number, marks a slot that is not in
    // use.
    for (int n = 1; n <= 4; ++n) Set(e, "SPV::MTSB_HOLDER_" + std::to_string(n), holders[n - 1]);
    Set(e, "SPV::MTSB_PLANE", "XY");
    Set(e, "SPV::MTSB_C_ANGL", Num("90"));
    Set(e, "SPV::MTSB_NOTE", "rib, rough");
    Set(e, "SPV::MTSB_TYPE", "1");
    Set(e, "SPV::MTSB_WORK", "Mold-7");
    Set(e, "SPV::MTSB_ELEC_IMGPATH", "e101.bmp");
    Set(e, "SPV::MTSB_ELEC_DOCPATH", "");
    Set(e, "SPV::MTSB_MACH_PNTS", "2,ribs");
  }

  // Initial, start and end X, Y, Z, C as the tree load leaves them.
  static void Location(SPVItem& l, std::array<std::string, 4> ini, std::array<std::string, 4> start,
                       std::array<std::string, 4> end) {
    const char* axes[] = {"X", "Y", "Z", "CAng"};
    for (int k = 0; k < 4; ++k) {
      Set(l, std::string("SPARVO::Ini") + axes[k], Num(ini[k]));
      Set(l, std::string("SPARVO::Start") + axes[k], Num(start[k]));
      Set(l, std::string("SPARVO::End") + axes[k], Num(end[k]));
    }
  }

  void Modes(SPVItem& l, const char* ini, const char* start, const char* end) const {
    // Set returns the parameter, so the mode list goes on the same parameter that was just set.
    Set(l, "SPV::MTSB_MODE_INI", ini).CmbxValList = modes;
    Set(l, "SPV::MTSB_MODE_STRT", start).CmbxValList = modes;
    Set(l, "SPV::MTSB_MODE_END", end).CmbxValList = modes;
  }

  static void Nc(SPVItem& l, const char* workOffset, const std::string& deltaStartZ,
                 const char* ePack, const char* dValue, const char* mCode) {
    Set(l, "SPV::MTSB_WORKOFFSET", workOffset);
    Set(l, "SPV::MTSB_Delta_StartZ", deltaStartZ);
    Set(l, "SPV::MTSB_EPACK", ePack);
    Set(l, "SPV::MTSB_DVAL", dValue);
    Set(l, "SPV::MTSB_MCODE", mCode);
  }

  // All five spares, one of them switched on.
  static void Spares(SPVItem& item, int used, const std::string& name, const std::string& value) {
    for (int n = 1; n <= 5; ++n) {
      const std::string spare = "RAVODAV::SPARE_" + std::to_string(n);
      if (n == used) {
        Set(item, spare, value, name, "");
      } else {
        Set(item, spare, "", "S" + std::to_string(n), "UNUSED");
      }
    }
  }
};

// Dereferences without a check, so both the key and the parameter must exist in the current tree.
Parameter& ParamOf(const std::string& key, const std::string& zorName) {
  return *ItemOf(key).Params->Item(zorName);
}

// The texts the writers show, loaded for the test's lifetime.
class MitsubishiTexts {
 public:
  MitsubishiTexts() {
    // Replaces the global table with one holding only the warning. The destructor frees it, so the
    // next test starts without it.
    LoadLocalization::gResDllHandle =
        std::make_unique<const StringTable>(StringTable::Parse("4762\t" + kStartZEmpty + "\n"));
  }
  ~MitsubishiTexts() { LoadLocalization::FreeResourceLibrary(); }
};

class MitsubishiTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    Output::gMitsubishiEdmCount = 0;
  }

  // A run as the main window starts it: the warning flag cleared, then the one-file operation.
  bool Run(const std::filesystem::path& path) {
    // Once set, gStartZWarned stays set. Clearing it lets each Run warn again, while a direct
    // WriteMitsubishiFile call, as in the warning test, adds no new message.
    Output::gStartZWarned = false;
    return Output::WriteMitsubishiFile(path);
  }

  MitsubishiTexts texts;
  FakeMainWindow window;
  // Members are built after OutputTest's, in declaration order, so the texts are loaded before the
  // window and folder exist.
  TempDir dir;
};

TEST_F(MitsubishiTest, WholeFileOfEveryKindUnitAndOrder) {
  struct Case {
    std::string kind;
    Order order;
    char separator;
    double unitFactor;
    const char* expected;
  };
  const Case cases[] = {
      {k09, Order::ByLocation, '.', 1.0, "epx09-mm.epx"},
      {k09, Order::ByLocation, ',', 25.4, "epx09-inch.epx"},
      {k10, Order::ByLocation, '.', 1.0, "epx10-mm.epx"},
      {kNc, Order::ByLocation, '.', 1.0, "nc-location-mm.nc"},
      {kNc, Order::ByOperation, '.', 1.0, "nc-operation-mm.nc"},
      {kNc, Order::ByLocation, ',', 25.4, "nc-location-inch.nc"},
      // Only the exact EPX texts select an EPX version.
      {" Default ", Order::ByLocation, '.', 1.0, "nc-location-mm.nc"},
      {"default", Order::ByLocation, '.', 1.0, "nc-location-mm.nc"},
      {"*.epx version 0,9", Order::ByLocation, '.', 1.0, "nc-location-mm.nc"},
      {"*.EPX version 1,0 ", Order::ByLocation, '.', 1.0, "nc-location-mm.nc"},
      {"", Order::ByLocation, '.', 1.0, "nc-location-mm.nc"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind \"" + c.kind + "\", " + c.expected);
    Reset();
    Vb::ScopedDecimalSeparator separator(c.separator);
    MitsubishiTree tree(c.kind, c.unitFactor);
    // The NC program's order is read from the main window's option at run time.
    window.outputByLocation = c.order == Order::ByLocation;
    // The path has no extension, so the kind alone decides what is written.
    ASSERT_TRUE(Run(dir.path() / "job"));
    EXPECT_EQ(ReadFile(dir.path() / "job"), Expected(std::string("mitsubishi/") + c.expected));
  }
}

TEST_F(MitsubishiTest, TheNcProgramKeepsTheDefaultOfAnEmptyStartZ) {
  Vb::ScopedDecimalSeparator point('.');
  MitsubishiTree tree(kNc);
  ASSERT_TRUE(Run(dir.path() / "job.nc"));
  EXPECT_EQ(ParamOf("E-101:P2", "SPARVO::StartZ").Value, Variant("10"));
  // Locations without an NC line keep theirs empty.
  EXPECT_EQ(ParamOf("E-102:P1", "SPARVO::StartZ").Value, Variant(""));
}

TEST_F(MitsubishiTest, NcStartZWordRoundsTheSumToAWholeNumber) {
  struct Case {
    Variant startZ;
    Variant startZDefault;
    Variant delta;
    const char* word;  // nullptr: the run fails
  };
  // SZ is the start Z, or its default when empty, plus the delta, rounded to a whole number with
  // halves going to the even neighbour. So 10 + 2.5 gives 12, 10 + 1.5 gives 12 and 3.5 gives 4. A
  // sum beyond the 16-bit signed range, such as 32767.5 rounding to 32768, fails, as do no value
  // at all and text that is not a number.
  const Case cases[] = {
      {"10.4", "", "", "SZ10.000"},
      {"10", "", "2.5", "SZ12.000"},
      {"10", "", "1.5", "SZ12.000"},
      {"", "", "3.5", "SZ4.000"},
      {"", "7", "", "SZ7.000"},
      {"", "7", "-0.4", "SZ7.000"},
      {-0.5, "", "", "SZ0.000"},
      {"32767.4", "", "", "SZ32767.000"},
      {"-32768.5", "", "", "SZ-32768.000"},
      {"32767.5", "", "", nullptr},
      {"", "", "", nullptr},
      {"abc", "", "", nullptr},
      {"10", "", "x", nullptr},
  };
  Vb::ScopedDecimalSeparator point('.');
  for (const Case& c : cases) {
    SCOPED_TRACE(Output::AsText(c.startZ) + " + " + Output::AsText(c.delta));
    Reset();
    MitsubishiTree tree(kNc);
    Parameter& startZ = ParamOf("E-101:P1", "SPARVO::StartZ");
    startZ.Value = c.startZ;
    startZ.DefaultVal = c.startZDefault;
    ParamOf("E-101:P1", "SPV::MTSB_Delta_StartZ").Value = c.delta;
    const bool written = Run(dir.path() / "job.nc");
    if (!c.word) {
      EXPECT_FALSE(written);
      continue;
    }
    ASSERT_TRUE(written);
    const std::string text = ReadFile(dir.path() / "job.nc");
    // The SZ word begins right after this 19-character prefix of P1's NC line and ends where SC
    // starts.
    const auto line = text.find("W1SX25.125SY-10.000");
    ASSERT_NE(line, std::string::npos);
    const auto end = text.find("SC", line);
    EXPECT_EQ(text.substr(line + 19, end - line - 19), c.word);
  }
}

TEST_F(MitsubishiTest, DefinitionsWithoutHoldersAndWithAnEmptyFirstWorkOffset) {
  Vb::ScopedDecimalSeparator point('.');
  MitsubishiTree tree(kNc);
  // With both used slots set to 0 neither electrode has a holder, and the expected /DEF-T block
  // has a single line.
  for (const char* slot : {"SPV::MTSB_HOLDER_1", "SPV::MTSB_HOLDER_3"}) {
    ParamOf("E-101", slot).Value = "0";
  }
  // In tree order the offsets become empty, G54, 1 and g54. The expected /DEF-W block lists G54
  // and 1 once each, with no entry for the empty offset and none for g54.
  ParamOf("E-101:P1", "SPV::MTSB_WORKOFFSET").Value = "";
  ParamOf("E-102:P1", "SPV::MTSB_WORKOFFSET").Value = "1";
  ParamOf("E-102:P2", "SPV::MTSB_WORKOFFSET").Value = "g54";
  ParamOf("E-101:P2", "SPV::MTSB_WORKOFFSET").Value = "G54";
  ASSERT_TRUE(Run(dir.path() / "job.nc"));
  EXPECT_EQ(ReadFile(dir.path() / "job.nc"),
            "%\r\n1234/*AP*\r\nPTN=*\r\n/DEF-P\r\nWP_MACHINE = EA12\r\n"
            "EL_FLUSH = side\r\nEL_OWNER = Kim\r\n"
            "/DEF-T\r\nTQ0P6\r\n"
            "/DEF-W\r\nWG54Q0P6\r\nW1Q0P6\r\n%\r\n");
}

TEST_F(MitsubishiTest, EdmSectionsNumberFromZeroPerFileAndOnAcrossElectrodeOutput) {
  Vb::ScopedDecimalSeparator point('.');
  MitsubishiTree tree(k10);
  // Collects every [edm...] tag of the written file in order, so only the numbering is compared.
  auto sections = [this](const std::function<bool(AtomicTextFile&)>& write) {
    EXPECT_TRUE(Output::WriteOneFile(dir.path() / "node.epx", write));
    std::vector<std::string> headers;
    const std::string text = ReadFile(dir.path() / "node.epx");
    for (auto at = text.find("[edm"); at != std::string::npos; at = text.find("[edm", at + 1)) {
      headers.push_back(text.substr(at, text.find(']', at) - at + 1));
    }
    return headers;
  };
  auto electrode = [](AtomicTextFile& file) {
    return Output::WriteMitsubishiNode(file, ItemOf("E-101"), Output::Level::Electrode);
  };
  using Headers = std::vector<std::string>;

  // E-101 has two locations, and one electrode call gives two sections, numbered from 0.
  EXPECT_EQ(sections(electrode), (Headers{"[edm0]", "[edm1]"}));
  // Both whole-file runs match the same stored file, so each numbers from 0. The electrode call
  // after them still goes on at 2, where the first electrode call stopped.
  for (int run = 0; run < 2; ++run) {
    ASSERT_TRUE(Run(dir.path() / "job.epx"));
    EXPECT_EQ(ReadFile(dir.path() / "job.epx"), Expected("mitsubishi/epx10-mm.epx"));
  }
  EXPECT_EQ(sections(electrode), (Headers{"[edm2]", "[edm3]"}));
  EXPECT_EQ(sections(electrode), (Headers{"[edm4]", "[edm5]"}));
  // A component-level node call numbers from 0, as a whole file does.
  EXPECT_EQ(sections([](AtomicTextFile& file) {
              return Output::WriteMitsubishiNode(file, ItemOf("Mold-7"), Output::Level::Component);
            }),
            (Headers{"[edm0]", "[edm1]"}));
}

TEST_F(MitsubishiTest, TheEmptyStartZWarningShowsOncePerRun) {
  Vb::ScopedDecimalSeparator point('.');
  MitsubishiTree tree(k09);
  // A reference to the live list, so its size reflects the messages shown later.
  const auto& shown = window.messages.shown();

  // Two blocks of 0,9 and then two sections of 1,0 in the same run meet the empty start Z.
  ASSERT_TRUE(Run(dir.path() / "job.epx"));
  ParamOf("Mold-7", "SPV::MTSB_EPX_VER").Value = k10;
  // Called without Run, the flag stays set from the first pass, so the 1,0 sections add no second
  // message.
  ASSERT_TRUE(Output::WriteMitsubishiFile(dir.path() / "job.epx"));
  ASSERT_EQ(shown.size(), 1u);
  // It names where: the first few locations with an empty start Z from the first one on.
  EXPECT_EQ(shown[0].text, kStartZEmpty + "\nE-101:P2, E-102:P1, E-102:P2");
  EXPECT_EQ(shown[0].buttons, MsgButtons::OK);
  EXPECT_EQ(shown[0].icon, MsgIcon::None);
  EXPECT_EQ(shown[0].title, "");

  // With P1 empty too there are four locations to name. The message lists three and then "...".
  ParamOf("E-101:P1", "SPV::MTSB_StartZ").Value = "";
  ASSERT_TRUE(Run(dir.path() / "job.epx"));
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, kStartZEmpty + "\nE-101:P1, E-101:P2, E-102:P1, ...");

  // The NC program reads another start Z and never warns.
  ParamOf("Mold-7", "SPV::MTSB_EPX_VER").Value = kNc;
  ASSERT_TRUE(Run(dir.path() / "job.nc"));
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(MitsubishiTest, AFailureLeavesTheOldFileWhateverTheKind) {
  struct Fault {
    const char* what;
    std::function<void()> apply;
    // Which of EPX 0,9, EPX 1,0, NC by location and NC by operation it fails.
    std::array<bool, 4> fails;
  };
  const Fault faults[] = {
      {"a holder slot that is not a number after the slots in use",
       [] { ParamOf("E-101", "SPV::MTSB_HOLDER_4").Value = "abc"; },
       {true, true, true, true}},
      {"an empty holder slot on an electrode without holders",
       [] { ParamOf("E-102", "SPV::MTSB_HOLDER_2").Value = ""; },
       {true, true, true, true}},
      {"a location missing from the tree",
       [] { gItems->Remove("E-101:P2"); },
       {true, true, true, true}},
      {"a clearance that is not a number",
       [] { ParamOf("E-101", "RAVODAV::BLANK_CLEARANCE").Value = "n/a"; },
       {true, false, false, false}},
      {"a mode without its list",
       [] { ParamOf("E-101:P2", "SPV::MTSB_MODE_END").CmbxValList = nullptr; },
       {false, true, false, false}},
  };
  struct Kind {
    std::string text;
    Order order;
  };
  const Kind kinds[] = {{k09, Order::ByLocation},
                        {k10, Order::ByLocation},
                        {kNc, Order::ByLocation},
                        {kNc, Order::ByOperation}};
  Vb::ScopedDecimalSeparator point('.');
  for (const Fault& fault : faults) {
    for (int k = 0; k < 4; ++k) {
      SCOPED_TRACE(std::string(fault.what) + ", kind " + kinds[k].text +
                   (kinds[k].order == Order::ByLocation ? "" : " by operation"));
      Reset();
      MitsubishiTree tree(kinds[k].text);
      window.outputByLocation = kinds[k].order == Order::ByLocation;
      fault.apply();
      WriteFile(dir.path() / "job", "previous job\r\n");
      const bool written = Run(dir.path() / "job");
      // Only the success flag is checked for kinds that write. The old file is checked only where
      // the kind fails.
      EXPECT_EQ(written, !fault.fails[k]);
      if (fault.fails[k]) {
        EXPECT_EQ(ReadFile(dir.path() / "job"), "previous job\r\n");
      }
    }
  }
}

// The Output command and the popup reach the writers through the family table.
TEST_F(MitsubishiTest, TheFamilyRowNamesTheStoredKindAndWritesByIt) {
  struct Case {
    std::string kind;
    const char* filter;
    const char* expected;  // the whole file, and the component written by the popup
  };
  const Case cases[] = {
      {k09, "Mitsubishi format (Ver *.EPX version 0,9) *epx| *.epx", "epx09-mm.epx"},
      {k10, "Mitsubishi format (Ver *.EPX version 1,0) *epx| *.epx", "epx10-mm.epx"},
      {kNc, "Mitsubishi format (Ver Default) *nc| *.nc", "nc-location-mm.nc"},
      {"*.NC", "Mitsubishi format (Ver *.NC) *nc| *.nc", "nc-location-mm.nc"},
      // Not the NC kind by name, yet no EPX version either: the program is written.
      {"default", "Mitsubishi format (Ver default) *epx| *.epx", "nc-location-mm.nc"},
  };
  Vb::ScopedDecimalSeparator point('.');
  // The row is taken by index and confirmed by its name. It offers no multi-file output.
  const Output::Family& mitsubishi = *Output::FamilyAt(2);
  EXPECT_EQ(mitsubishi.name, "MITSUBISHI");
  EXPECT_FALSE(mitsubishi.HasMultiFiles());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    Reset();
    MitsubishiTree tree(c.kind);
    // The filter shows the stored kind text as it is, with the nc extension only for Default and
    // *.NC.
    EXPECT_EQ(mitsubishi.Filter(), c.filter);
    const std::string expected = Expected(std::string("mitsubishi/") + c.expected);
    ASSERT_TRUE(mitsubishi.WriteFile(dir.path() / "job"));
    EXPECT_EQ(ReadFile(dir.path() / "job"), expected);
    // The popup's component-level write gives the same text as the whole file.
    ASSERT_TRUE(
        mitsubishi.WriteNodeFile(dir.path() / "node", ItemOf("Mold-7"), Output::Level::Component));
    EXPECT_EQ(ReadFile(dir.path() / "node"), expected);
  }
}

TEST_F(MitsubishiTest, PerNodeOutputFollowsTheKind) {
  struct Case {
    std::string kind;
    const char* key;
    Output::Level level;
    const char* expected;  // nullptr: false
  };
  // The 1,0 and NC kinds give the same location lines. UCS-B under 0,9 writes nothing but
  // succeeds. An electrode-level NC call returns false.
  const Case cases[] = {
      {k09, "E-101:P2", Output::Level::Location, "1 40.000 -10.000 -2.250 180.000\r\n"},
      {k10, "E-101:P1", Output::Level::Location,
       "Comment0= \"slot A\"\r\n"
       "v0= 25.125 -10.000 30.000 90.000  2 \r\n"
       "v1= 25.125 -10.000 20.000 90.000  0 \r\n"
       "v2= 25.125 -10.000 -3.500 90.000  1 \r\n"},
      {kNc, "E-101:P1", Output::Level::Location,
       "Comment0= \"slot A\"\r\n"
       "v0= 25.125 -10.000 30.000 90.000  2 \r\n"
       "v1= 25.125 -10.000 20.000 90.000  0 \r\n"
       "v2= 25.125 -10.000 -3.500 90.000  1 \r\n"},
      {k09, "UCS-B", Output::Level::Ucs, ""},
      {kNc, "E-101", Output::Level::Electrode, nullptr},
  };
  Vb::ScopedDecimalSeparator point('.');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind + " " + c.key);
    Reset();
    MitsubishiTree tree(c.kind);
    WriteFile(dir.path() / "node", "previous\r\n");
    const bool written = Output::WriteOneFile(dir.path() / "node", [&](AtomicTextFile& file) {
      return Output::WriteMitsubishiNode(file, ItemOf(c.key), c.level);
    });
    EXPECT_EQ(written, c.expected != nullptr);
    // On failure the old file stays as it was.
    EXPECT_EQ(ReadFile(dir.path() / "node"), c.expected ? c.expected : "previous\r\n");
  }
}

}  // namespace
}  // namespace sparvo::test
