/*
 * Checks the DPControl job writer, WriteDpcJobFile, and its family-table row. DpcTree builds a
 * component with a part list and two UCSs whose electrodes carry tools, locations, undersizes and
 * combo lists, with numbers stored as locale texts through Num. The job is read back from
 * Windows-1252 and compared whole, or queried by XPath for single values. The cases cover the job
 * name taken from the file name, the pass count choosing setting tables, rows counted from list
 * cells, point Z as a sum and an empty component. They also cover failures that keep the old file,
 * the not-a-number message, very long part lists and the 32767 limit on numbered tools. Failure
 * reasons pass through the global gRunFailure and Output::ShowOutputFailure.
 */
#include "output/Dpc.h"
#include "output/Family.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "OutputFixture.h"
#include "XmlDocuments.h"
#include "util/LoadLocalization.h"
#include "util/StringTable.h"
#include "util/TextFile.h"

namespace sparvo::test {
namespace {

// Component "Core" with a part list of 20 cells (two pieces, four cells left over); UCS1 with
// E1 (three tools, two locations, three passes) and UCS2 with E2 (no tools, one location, a
// material, an application and a pass count outside their ranges). Numbers are texts in the
// locale, so every locale gives the same job.
struct DpcTree {
  ItemTree tree;

  DpcTree() {
    SPVItem& c = tree.Component("Core", 1.0);
    Set(c, "SPV::DPC_JOB_COMMENT", "Core, side A");
    Set(c, "SPV::DPC_JOB_TYPE", "1");
    Set(c, "SPV::DPC_PART_LIST",
        "1#Base#3#" + Num("12.5") + "#0#0#-40#0#2#Lid#4#10#" + Num("100.25") +
            "#50#-40#90#3#Extra#5#1");
    tree.Ucs("Core", "UCS1");
    tree.Ucs("Core", "UCS2");

    SPVItem& e1 = Electrode("UCS1", "E1", "Rib, left, rough", "Copper - Steel", "Ribs", "Standard");
    Set(e1, "SPV::DPC_SURFACE_FIN", "24");
    Set(e1, "SPV::DPC_DEPTH", Num("12.5"));
    Set(e1, "SPV::DPC_ELEC_LEN", 60.0);
    Set(e1, "SPV::DPC_TOOL_DIA", 8.5);
    Set(e1, "SPV::DPC_MACH_PASS", "3");
    // Undersizes U_1 to U_5 feed one setting table each, and the pass count decides how many
    // tables are written.
    const char* underSizes[] = {"0.3", "0.15", "0.05", "0.02", "0"};
    for (int i = 1; i <= 5; ++i) {
      Set(e1, "SPV::DPC_U_" + std::to_string(i), Num(underSizes[i - 1]));
    }
    // Each tool row has ten cells, so these thirty cells make tools T1 to T3.
    Set(e1, "SPV::DPC_TOOL_LIST",
        "T1#" + Num("0.3") + "#1#11#0#0#" + Num("50.5") + "#0#4#" + Num("0.8") + "#T2#" +
            Num("0.15") + "#2#12#10#0#50#90#4#" + Num("0.8") + "#T3#" + Num("0.05") +
            "#3#13#-10#0#50#180#2#" + Num("0.5"));
    // P1 has a clear distance and an empty A angle; P2 has the reverse.
    Location("E1", "P1", {Num("10.5"), "-20", Num("-12.75"), "90"}, "10", Num("2.5"), "", "0");
    Location("E1", "P2", {"30", "-20", Num("-12.75"), "0"}, "10", "", Num("15.5"), "45");

    // E2 has an empty shape comment, no tools and a pass count of 0.
    SPVItem& e2 = Electrode("UCS2", "E2", "", "Tungsten", "Other", "Orbit");
    Set(e2, "SPV::DPC_SURFACE_FIN", "18");
    Set(e2, "SPV::DPC_DEPTH", "5");
    Set(e2, "SPV::DPC_ELEC_LEN", "40");
    Set(e2, "SPV::DPC_TOOL_DIA", "6");
    Set(e2, "SPV::DPC_MACH_PASS", "0");
    Set(e2, "SPV::DPC_U_1", Num("0.1"));
    for (int i = 2; i <= 5; ++i) Set(e2, "SPV::DPC_U_" + std::to_string(i), "0");
    Set(e2, "SPV::DPC_TOOL_LIST", "");
    // Q1 is the job's third point. Its Z is StartZ -0.1 plus s 0.3, giving 0.2.
    Location("E2", "Q1", {"0", "0", "-5", "-90"}, Num("-0.1"), Num("0.3"), "0", "0");
  }

  SPVItem& Electrode(const std::string& ucs, const std::string& name, const char* comment,
                     const char* material, const char* application, const char* cycle) {
    SPVItem& e = tree.Electrode(ucs, name, 1.0);
    Set(e, "SPV::DPC_SHAPE_COMMENT", comment);
    // The material needs its value list: clearing it fails the run, as a later test shows.
    Set(e, "SPV::DPC_MATERIAL", material).CmbxValList =
        List({"Graphite - Steel", "Copper - Steel", "Copper - Carbide"});
    Set(e, "SPV::DPC_MATERIAL_ELEC_SYMB", "").CmbxValList = List({"C", "Cu", "CuW"});
    Set(e, "SPV::DPC_MATERIAL_PART_SYMB", "").CmbxValList = List({"St", "Ss", "WC"});
    Set(e, "SPV::DPC_APPLICATION", application).CmbxValList = List({"Standard", "Ribs", "Polish"});
    Set(e, "SPV::DPC_CYCLE", cycle).CmbxValList = List({"Standard", "Orbit"});
    return e;
  }

  void Location(const std::string& electrode, const std::string& name,
                std::array<std::string, 4> end, Variant startZ, Variant s, Variant aDeg,
                Variant bDeg) {
    SPVItem& l = tree.Location(electrode, name);
    const char* axes[] = {"X", "Y", "Z", "CAng"};
    for (int k = 0; k < 4; ++k) Set(l, std::string("SPARVO::End") + axes[k], end[k]);
    Set(l, "SPARVO::StartZ", startZ);
    Set(l, "SPV::DPC_S", s);
    Set(l, "SPV::DPC_A_DEG", aDeg);
    Set(l, "SPV::DPC_B_DEG", bDeg);
  }
};

// The job as UTF-8 XML.
pugi::xml_document Load(const std::filesystem::path& file) {
  // The job file is in Windows-1252, so it is converted before pugixml parses it.
  return XmlOf(FromWindows1252(ReadFile(file)));
}

class DpcTest : public OutputTest {};

TEST_F(DpcTest, JobFileInEachSeparator) {
  for (char separator : {'.', ','}) {
    Reset();
    Vb::ScopedDecimalSeparator scoped(separator);
    DpcTree tree;
    TempDir dir;
    ASSERT_TRUE(OutputDPC::WriteDpcJobFile(dir.path() / "Core-7.xmlj")) << separator;
    // One expected job serves both separators, because the tree's numbers follow the locale.
    EXPECT_EQ(Canonical(FromWindows1252(ReadFile(dir.path() / "Core-7.xmlj"))),
              Canonical(FromWindows1252(Expected("dpc/core-7.xmlj"))))
        << separator;
  }
}

// Declared and written in the job code page; what the code page lacks stays a reference.
TEST_F(DpcTest, DeclarationAndCodePageBytes) {
  DpcTree tree;
  // A comment with non-ASCII text, a comma and markup characters.
  ItemOf("E2").Params->Item("SPV::DPC_SHAPE_COMMENT")->Value =
      "\xC3\x98 \xE2\x82\xAC \xCE\xA9, <x>";
  TempDir dir;
  ASSERT_TRUE(OutputDPC::WriteDpcJobFile(dir.path() / "Core-7.xmlj"));
  const std::string bytes = ReadFile(dir.path() / "Core-7.xmlj");
  EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Jobs>", 0), 0u);
  // The expected bytes show single code-page bytes, a numeric reference where the code page has no
  // byte, escaped markup, and the comma written as a period.
  EXPECT_NE(bytes.find("<Comment>\xD8 \x80 &#937;. &lt;x&gt;</Comment>"), std::string::npos);
}

TEST_F(DpcTest, JobNameFromTheFileName) {
  struct Case {
    const char* file;
    const char* name;  // nullptr: the run fails
  };
  // The name is the file name without its last five characters, counted in characters rather than
  // bytes, as the non-ASCII cases show. For example, "Mould12345" gives "Mould" and ".xmlj" gives
  // "". "abcd" is shorter than five characters and fails.
  const Case cases[] = {
      {"Mould12.xmlj", "Mould12"},
      {"Mould12345", "Mould"},
      {"Bloc-\xC3\xA9.xmlj", "Bloc-\xC3\xA9"},
      {".xmlj", ""},
      {"\xC3\xA9"
       "1234",
       ""},
      {"abcd", nullptr},
  };
  for (const Case& c : cases) {
    Reset();
    DpcTree tree;
    TempDir dir;
    const bool written = OutputDPC::WriteDpcJobFile(dir.path() / c.file);
    ASSERT_EQ(written, c.name != nullptr) << c.file;
    if (!written) {
      EXPECT_TRUE(FileNames(dir.path()).empty()) << c.file;
      continue;
    }
    EXPECT_EQ(Load(dir.path() / c.file).select_node("/Jobs/Job").node().attribute("Name").value(),
              std::string(c.name))
        << c.file;
  }
}

TEST_F(DpcTest, PassCountGivesTheSettingTables) {
  struct Case {
    const char* passes;
    std::vector<std::string> underSizes;  // one per setting table; empty: the run fails
  };
  // One to five passes give that many tables. Zero, negative counts and counts above five give
  // one. Fractions round half to even: 2.5 gives 2, 3.5 and 4.5 give 4, and 5.5 gives 6, which
  // falls back to one table. Blanks are trimmed, and text or empty values fail the run.
  const Case cases[] = {
      {"3", {"0.3", "0.15", "0.05"}},
      {"5", {"0.3", "0.15", "0.05", "0.02", "0"}},
      {"1", {"0.3"}},
      {"0", {"0.3"}},
      {"6", {"0.3"}},
      {"-1", {"0.3"}},
      {"2.5", {"0.3", "0.15"}},
      {"3.5", {"0.3", "0.15", "0.05", "0.02"}},
      {" 2 ", {"0.3", "0.15"}},
      {"4.5", {"0.3", "0.15", "0.05", "0.02"}},
      {"5.5", {"0.3"}},
      // Counts past 16 bits are counts above five like any other.
      {"32768", {"0.3"}},
      {"1E10", {"0.3"}},
      {"-40000", {"0.3"}},
      {"abc", {}},
      {"", {}},
  };
  for (const Case& c : cases) {
    Reset();
    // With a comma locale, Num writes each case's period as a comma.
    Vb::ScopedDecimalSeparator comma(',');
    DpcTree tree;
    ItemOf("E1").Params->Item("SPV::DPC_MACH_PASS")->Value = Num(c.passes);
    TempDir dir;
    const bool written = OutputDPC::WriteDpcJobFile(dir.path() / "job.xmlj");
    ASSERT_EQ(written, !c.underSizes.empty()) << c.passes;
    if (!written) continue;
    const auto document = Load(dir.path() / "job.xmlj");
    const auto tables = document.select_nodes("/Jobs/Job/Shapes/Shape[@N='1']/SettingTables/*");
    ASSERT_EQ(tables.size(), c.underSizes.size()) << c.passes;
    for (std::size_t i = 0; i < tables.size(); ++i) {
      EXPECT_EQ(tables[i].node().attribute("FT").as_int(), static_cast<int>(i + 1));
      EXPECT_EQ(tables[i].node().child("PrepUnderSize").text().get(), c.underSizes[i]);
    }
    // The pass count as stored, its separator made ".".
    EXPECT_EQ(TextAt(document, "//Shape[@N='1']/MachiningPassNbr"), std::string(c.passes));
  }
}

// Rows are the cells divided by the cells a row, halves to the even neighbour; a row the cells
// do not fill fails the run.
TEST_F(DpcTest, ListRowsFromTheirCellCount) {
  // Builds "0#1#...#n-1", so each cell's text is its own index.
  auto cells = [](int count) {
    std::string list;
    for (int i = 0; i < count; ++i) list += (i ? "#" : "") + std::to_string(i);
    return list;
  };
  struct Case {
    const char* list;
    int cells;
    int rows;  // -1: the run fails
    const char* toolRange;
  };
  // Rows are cells divided by the row width, halves to even. Part lists: 4/8 gives 0 rows, 20/8
  // gives 2, and 12/8 gives 2, which needs 16 cells and fails. Tool lists: 5/10 gives 0, 25/10
  // gives 2, and 15/10 gives 2, which needs 20 cells and fails. No tools gives the range "1-0".
  const Case cases[] = {
      {"SPV::DPC_PART_LIST", 0, 0, ""},    {"SPV::DPC_PART_LIST", 4, 0, ""},
      {"SPV::DPC_PART_LIST", 8, 1, ""},    {"SPV::DPC_PART_LIST", 16, 2, ""},
      {"SPV::DPC_PART_LIST", 20, 2, ""},   {"SPV::DPC_PART_LIST", 12, -1, ""},
      {"SPV::DPC_TOOL_LIST", 0, 0, "1-0"}, {"SPV::DPC_TOOL_LIST", 5, 0, "1-0"},
      {"SPV::DPC_TOOL_LIST", 10, 1, "1"},  {"SPV::DPC_TOOL_LIST", 25, 2, "1-2"},
      {"SPV::DPC_TOOL_LIST", 15, -1, ""},
  };
  for (const Case& c : cases) {
    Reset();
    DpcTree tree;
    const bool tools = std::string(c.list) == "SPV::DPC_TOOL_LIST";
    ItemOf(tools ? "E1" : "Core").Params->Item(c.list)->Value = cells(c.cells);
    TempDir dir;
    const bool written = OutputDPC::WriteDpcJobFile(dir.path() / "job.xmlj");
    ASSERT_EQ(written, c.rows >= 0) << c.list << " " << c.cells;
    if (!written) continue;
    const auto document = Load(dir.path() / "job.xmlj");
    EXPECT_EQ(CountAt(document, tools ? "//Shape[@N='1']/ShapeTools/ShapeTool" : "//Pieces/Piece"),
              static_cast<std::size_t>(c.rows))
        << c.list << " " << c.cells;
    if (tools) {
      EXPECT_EQ(TextAt(document, "//Shape[@N='1']/JobReportToolList"), std::string(c.toolRange));
      // The second shape's tool numbers still start after the first shape's.
      EXPECT_EQ(TextAt(document, "//Shape[@N='2']/JobReportToolList"),
                std::to_string(c.rows + 1) + "-" + std::to_string(c.rows));
    }
    if (c.rows > 0 && !tools) {
      // Cell 0 is the row number, not written; the last row ends at its eighth cell.
      EXPECT_EQ(TextAt(document, "//Piece[@N='1']/Name"), std::string("1"));
      // With cells numbered from 0, the last row's eighth cell holds rows*8-1.
      EXPECT_EQ(TextAt(document, "//Piece[last()]/Rot"), std::to_string(c.rows * 8 - 1));
    }
  }
}

TEST_F(DpcTest, PointZIsStartZPlusTheClearDistance) {
  struct Case {
    Variant startZ;
    Variant s;
    const char* z;  // nullptr: the run fails
  };
  // Z is StartZ plus s, and an empty value counts as 0. 1E20 is written as "1E+20", and a
  // non-numeric s fails the run.
  const Case cases[] = {
      {"10", "5", "15"},      {"10", "2.5", "12.5"}, {"10", "", "10"},       {"", "", "0"},
      {"-0.1", "0.3", "0.2"}, {10.0, 2.25, "12.25"}, {"1E20", "0", "1E+20"}, {"10", "abc", nullptr},
  };
  for (char separator : {'.', ','}) {
    for (const Case& c : cases) {
      Reset();
      Vb::ScopedDecimalSeparator scoped(separator);
      DpcTree tree;
      const auto& params = ItemOf("E2:Q1").Params;
      // Texts as the locale writes them.
      auto local = [](const Variant& v) { return v.isText() ? Variant(Num(v.text())) : v; };
      params->Item("SPARVO::StartZ")->Value = local(c.startZ);
      params->Item("SPV::DPC_S")->Value = local(c.s);
      TempDir dir;
      const bool written = OutputDPC::WriteDpcJobFile(dir.path() / "job.xmlj");
      ASSERT_EQ(written, c.z != nullptr)
          << Output::AsText(c.startZ) << " + " << Output::AsText(c.s);
      if (!written) continue;
      EXPECT_EQ(TextAt(Load(dir.path() / "job.xmlj"), "//Point[@N='3']/Z"), std::string(c.z))
          << Output::AsText(c.startZ) << " + " << Output::AsText(c.s);
    }
  }
}

TEST_F(DpcTest, AComponentWithoutElectrodesListsItsPiecesAlone) {
  DpcTree tree;
  // Removing both UCS relations leaves the component with its pieces only.
  ItemOf("Core").Relations->Remove("UCS1");
  ItemOf("Core").Relations->Remove("UCS2");
  TempDir dir;
  ASSERT_TRUE(OutputDPC::WriteDpcJobFile(dir.path() / "job.xmlj"));
  const auto document = Load(dir.path() / "job.xmlj");
  EXPECT_EQ(CountAt(document, "/Jobs/Job/Pieces/Piece"), 2u);
  for (const char* empty : {"Points", "Tools", "Shapes", "Related_Files"}) {
    EXPECT_EQ(CountAt(document, std::string("/Jobs/Job/") + empty + "/*"), 0u) << empty;
    // Each section is still written once, as an empty element.
    EXPECT_EQ(CountAt(document, std::string("/Jobs/Job/") + empty), 1u) << empty;
  }
}

// A failed run keeps the file that was there and leaves nothing half-written beside it.
TEST_F(DpcTest, AFailedRunKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Each case breaks a different input: an item, a location parameter, the undersize that the pass
  // count calls for, a combo list, and the root component name.
  const Case cases[] = {
      {"an electrode item is missing", [] { gItems->Remove("E2"); }},
      {"a location lacks its end Y", [] { ItemOf("E1:P2").Params->Remove("SPARVO::EndY"); }},
      {"the fourth undersize is missing with four passes",
       [] {
         const auto& params = ItemOf("E1").Params;
         params->Item("SPV::DPC_MACH_PASS")->Value = "4";
         params->Remove("SPV::DPC_U_4");
       }},
      {"the material has no list",
       [] { ItemOf("E2").Params->Item("SPV::DPC_MATERIAL")->CmbxValList = nullptr; }},
      {"no component", [] { gRootName = "Gone"; }},
  };
  for (const Case& c : cases) {
    Reset();
    DpcTree tree;
    c.change();
    TempDir dir;
    WriteFile(dir.path() / "job.xmlj", "previous");
    EXPECT_FALSE(OutputDPC::WriteDpcJobFile(dir.path() / "job.xmlj")) << c.name;
    EXPECT_EQ(ReadFile(dir.path() / "job.xmlj"), "previous") << c.name;
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"job.xmlj"}) << c.name;
  }
}

// The texts a refused job shows, as the localization library holds them.
class JobTexts {
 public:
  // Installs a parsed string table, one id and text per line, as the global resource; the
  // destructor frees it so later tests do not see these texts.
  JobTexts() {
    LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(StringTable::Parse(
        "4512\tCannot create output file. Make sure that the file is not in use by another "
        "application.\n"
        "4538\tCannot write the job file: this value is not a number.\n"
        "4539\tCannot write the job file: a job numbers at most 32767 shapes, 32767 tools and "
        "32767 points.\n"
        "4832\tMachining Passes\n"
        "4837\tClear distance (s)\n"
        "4838\tZMax\n"));
  }
  ~JobTexts() { LoadLocalization::FreeResourceLibrary(); }
};

// The fixed head of the message, followed by a line that names the value.
const std::string kNotANumber = "Cannot write the job file: this value is not a number.\n";

// A value the job reads as a number and cannot is named with its field and its location (or
// electrode), in place of "Cannot create output file"; no file is written.
TEST_F(DpcTest, AValueThatIsNoNumberIsNamedByItsFieldAndItem) {
  struct Case {
    char separator;
    const char* item;
    const char* attribute;
    Variant value;
    std::string message;  // after kNotANumber
  };
  // A number written with the other separator counts as no number, like "2,5" under '.' and "2.5"
  // under ','. The second line gives the item key, the field's localized label and the raw value.
  const Case cases[] = {
      {'.', "E2:Q1", "SPV::DPC_S", "abc", "E2:Q1, Clear distance (s): abc"},
      {'.', "E2:Q1", "SPV::DPC_S", "2,5", "E2:Q1, Clear distance (s): 2,5"},
      {',', "E1:P2", "SPV::DPC_S", "2.5", "E1:P2, Clear distance (s): 2.5"},
      {'.', "E1:P1", "SPARVO::StartZ", "ten", "E1:P1, ZMax: ten"},
      {'.', "E1", "SPV::DPC_MACH_PASS", "two", "E1, Machining Passes: two"},
      {',', "E2", "SPV::DPC_MACH_PASS", "", "E2, Machining Passes: "},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator scoped(c.separator);
    JobTexts texts;
    FakeMainWindow window;
    DpcTree tree;
    ItemOf(c.item).Params->Item(c.attribute)->Value = c.value;
    TempDir dir;
    const Output::Family& dpc = *Output::FamilyAt(6);
    EXPECT_FALSE(dpc.WriteFile(dir.path() / "job.xmlj")) << c.message;
    EXPECT_TRUE(FileNames(dir.path()).empty()) << c.message;
    // As the Output command reports a run that failed.
    Output::ShowOutputFailure();
    ASSERT_EQ(window.messages.shown().size(), 1u) << c.message;
    EXPECT_EQ(window.messages.shown()[0].text, kNotANumber + c.message);
    EXPECT_EQ(window.messages.shown()[0].icon, MsgIcon::Critical);

    // The reason belongs to that run alone: a later failure of the file is told as such.
    ItemOf(c.item).Params->Item(c.attribute)->Value = "1";
    EXPECT_FALSE(dpc.WriteFile(dir.path() / "abcd")) << "a name shorter than its extension";
    Output::ShowOutputFailure();
    EXPECT_EQ(window.messages.shown().back().text, kCannotCreate) << c.message;
  }
}

// A list long enough for more rows than a 16-bit number counts; the names run P1, P2, ...
std::string PartList(int rows) {
  std::string list;
  for (int row = 1; row <= rows; ++row) {
    if (row > 1) list += '#';
    list += std::to_string(row) + "#P" + std::to_string(row) + "#" + std::to_string(row % 7) +
            "#10#1#2#3#" + std::to_string(row % 360);
  }
  return list;
}

// The part list is counted as the page counts a table's rows: a list of 32,768 rows or more is
// written whole.
TEST_F(DpcTest, APartListOfAnyLengthIsWrittenWhole) {
  // The two sizes are just past the signed and the unsigned 16-bit limits.
  for (const int rows : {32768, 65537}) {
    Reset();
    JobTexts texts;
    DpcTree tree;
    ItemOf("Core").Params->Item("SPV::DPC_PART_LIST")->Value = PartList(rows);
    TempDir dir;
    ASSERT_TRUE(OutputDPC::WriteDpcJobFile(dir.path() / "job.xmlj")) << rows;
    // A successful run leaves no failure reason behind.
    EXPECT_TRUE(Output::gRunFailure.empty());
    const auto document = Load(dir.path() / "job.xmlj");
    EXPECT_EQ(CountAt(document, "/Jobs/Job/Pieces/Piece"), static_cast<std::size_t>(rows));
    // The last piece, by hand from its row.
    const pugi::xml_node last = document.select_node("/Jobs/Job/Pieces/Piece[last()]").node();
    EXPECT_EQ(std::string(last.attribute("N").value()), std::to_string(rows));
    // Cells map to elements out of order: cell 2 becomes MagPos, cell 3 HBac, cells 4 to 6 X, Y,
    // Z, and cell 7 Rot. Palette, Mandrin and the dates stay empty.
    const std::string children[][2] = {{"Name", "P" + std::to_string(rows)},
                                       {"X", "1"},
                                       {"Y", "2"},
                                       {"Z", "3"},
                                       {"Rot", std::to_string(rows % 360)},
                                       {"HBac", "10"},
                                       {"Palette", ""},
                                       {"MagPos", std::to_string(rows % 7)},
                                       {"Mandrin", ""},
                                       {"CreationDate", ""},
                                       {"ModificationDate", ""}};
    pugi::xml_node child = last.first_child();
    for (const auto& [name, text] : children) {
      ASSERT_TRUE(child) << rows << " " << name;
      EXPECT_EQ(std::string(child.name()), name) << rows;
      EXPECT_EQ(std::string(child.text().get()), text) << rows << " " << name;
      child = child.next_sibling();
    }
    EXPECT_FALSE(child) << rows;
    // Points, tools and shapes are numbered as before.
    EXPECT_EQ(TextAt(document, "//Shape[@N='1']/JobReportToolList"), std::string("1-3"));
  }
}

// Tools, points and shapes keep their 16-bit numbers: a job that would pass 32767 tools says so.
TEST_F(DpcTest, MoreToolsThanTheJobNumbersAreRefusedNamingTheLimit) {
  // Each tool row is ten cells. E2 has no tools, so these rows are the job's only tools.
  const auto tools = [](int rows) {
    std::string list;
    for (int row = 1; row <= rows; ++row) {
      list += (row > 1 ? "#T" : "T") + std::string("#1#1#1#0#0#0#0#1#1");
    }
    return list;
  };
  // 32767 tools pass; one more is refused with the limit message in gRunFailure.
  for (const int rows : {32767, 32768}) {
    Reset();
    JobTexts texts;
    DpcTree tree;
    ItemOf("E1").Params->Item("SPV::DPC_TOOL_LIST")->Value = tools(rows);
    TempDir dir;
    const bool written = OutputDPC::WriteDpcJobFile(dir.path() / "job.xmlj");
    EXPECT_EQ(written, rows == 32767) << rows;
    EXPECT_EQ(Output::gRunFailure,
              written ? std::string()
                      : "Cannot write the job file: a job numbers at most 32767 shapes, 32767 "
                        "tools and 32767 points.")
        << rows;
  }
}

// The Output command writes the job through the family table; the popup offers nothing.
TEST_F(DpcTest, TheFamilyRowWritesTheJobAndNothingElse) {
  DpcTree tree;
  TempDir dir;
  const Output::Family& dpc = *Output::FamilyAt(6);
  EXPECT_EQ(dpc.Filter(), "Charmilles DPControl format *xmlj| *.xmlj");
  // DPC offers neither node output nor multi-file output from the popup.
  EXPECT_FALSE(dpc.HasNodeOutput());
  EXPECT_FALSE(dpc.HasMultiFiles());
  ASSERT_TRUE(dpc.WriteFile(dir.path() / "Core-7.xmlj"));
  EXPECT_EQ(Canonical(FromWindows1252(ReadFile(dir.path() / "Core-7.xmlj"))),
            Canonical(FromWindows1252(Expected("dpc/core-7.xmlj"))));
}

}  // namespace
}  // namespace sparvo::test
