/*
 * Checks the EPX writer and the per-location macro writer against stored expected files and inline
 * texts built from one fixed item tree. MakinoTree fills the item tree with a component, two UCSs,
 * two electrodes and three locations. Each test then calls a whole-tree, per-node, family-row or
 * multi-file writer and compares what it wrote. The fixture zeroes the global record counter
 * gMakinoEdmNo, and the tests follow how a whole-tree file restarts the numbering while per-node
 * output carries it on. Failure cases check that a false return leaves the old file and that a
 * multi-file run stops at the first file it cannot write.
 */
#include "output/Makino.h"

#include "output/Family.h"

#include <gtest/gtest.h>

#include <utility>

#include "OutputFixture.h"

namespace sparvo::test {
namespace {

using Values = std::vector<std::pair<std::string, Variant>>;

// Calls Set once per pair, in list order.
void SetAll(SPVItem& item, const Values& values) {
  for (const auto& [name, value] : values) Set(item, name, value);
}

// The five spares, the one named used (default not "UNUSED") and holding the value.
void Spares(SPVItem& item, int used, const std::string& trnName, Variant value) {
  // Spares are numbered 1 to 5, so a used value outside that range marks every spare UNUSED.
  for (int i = 1; i <= 5; ++i) {
    const std::string name = "RAVODAV::SPARE_" + std::to_string(i);
    if (i == used) {
      Set(item, name, value, trnName, "");
    } else {
      // An unused spare gets an empty value, the display name S plus its number, and UNUSED as its
      // default.
      Set(item, name, "", "S" + std::to_string(i), "UNUSED");
    }
  }
}

// Ini, Start and End X, Y, Z and C as the tree load leaves them: texts in the locale.
void Positions(SPVItem& location, std::array<const char*, 4> ini, std::array<const char*, 4> start,
               std::array<const char*, 4> end) {
  // The axis order matches the order of the three arrays, so index 3 of each array is the C angle.
  const char* axes[] = {"X", "Y", "Z", "CAng"};
  for (int k = 0; k < 4; ++k) {
    // The same index feeds the Ini, Start and End parameter of one axis, so the three arrays must
    // list their axes in the same order.
    Set(location, std::string("SPARVO::Ini") + axes[k], Num(ini[k]));
    Set(location, std::string("SPARVO::Start") + axes[k], Num(start[k]));
    Set(location, std::string("SPARVO::End") + axes[k], Num(end[k]));
  }
}

// The tree of the expected files: component "Core-3"; UCS1 with El1 and its locations L1 and
// L2; UCS2 with El2 and its location L1. Values are held as text and as numbers.
struct MakinoTree {
  // One list is shared by the MATERIAL parameters of both electrodes, which keep it alive through
  // CmbxValList.
  std::shared_ptr<ValueList> materials = std::make_shared<ValueList>();

  MakinoTree() {
    // The list maps Copper, Graphite and CuW to 0, 1 and 2. El1's Graphite is in it and El2's
    // Brass is not.
    materials->add("Copper", 0);
    materials->add("Graphite", 1);
    materials->add("CuW", 2);
    ItemTree tree;
    SPVItem& c = tree.Component("Core-3", 1.0);
    // The version is text and the receiver is a number, so the expected header fixes how the
    // writer formats each kind of value.
    SetAll(c, {{"SPV::MKNO_EPX_VER", "1.0"},
               {"SPV::MKNO_SENDER", "Sparvo"},
               {"SPV::MKNO_RECEIVER", 3.0},
               {"SPV::MKNO_TITLE", "Core 3 rev B"},
               {"SPV::MKNO_COMMENT", ""},
               {"SPV::MKNO_NO_WRK_PIECE", 2.0},
               {"SPV::MKNO_IMG_PATH", "C:\\img\\core3.bmp"},
               {"SPV::MKNO_DOC_PATH", "D:\\cad\\core3.prt"}});
    // On the component only spare 1 is in use, under the name WP_SHIFT.
    Spares(c, 1, "WP_SHIFT", "Shift B");
    tree.Ucs("Core-3", "UCS1");
    tree.Ucs("Core-3", "UCS2");

    SPVItem& e1 = tree.Electrode("UCS1", "El1", 1.0);
    // The holder padded with spaces, numbers given both as doubles and through Num, and empty
    // texts such as the finishing reduction put each value form through the writer.
    SetAll(e1, {{"SPV::MKNO_HOLDER", " 12 "},
                {"SPV::MKNO_WORK", 3.5},
                {"SPV::MKNO_ELEC_IMGPATH", ""},
                {"SPV::MKNO_ELEC_DOCPATH", "D:\\cad\\el1.prt"},
                {"RAVODAV::EL_NOTE", "rib, left"},
                {"RAVODAV::MATERIAL", "Graphite"},
                {"SPV::MKNO_ROUGH_REDUC", 0.25},
                {"SPV::MKNO_MIDDL_REDUC", Num("0.12")},
                {"SPV::MKNO_FINIS_REDUC", ""},
                {"SPV::MKNO_REDUC_TYPE", "Side"},
                {"SPV::MKNO_BURN_VOL", 1500.0},
                {"SPV::MKNO_AREA", Num("125.5")},
                {"SPV::MKNO_SUROUND", "Closed"},
                {"SPV::MKNO_OPEN_SUROUND", "0"},
                {"SPV::MKNO_SHAPE_LENGTH", 40.0},
                {"SPV::MKNO_SIDE_TAPER", "0"},
                {"SPV::MKNO_NO_OF_MUL_SHAP", 1.0},
                {"SPV::MKNO_ORBIT_PATT", "None"}});
    // The material parameter needs this list. The failure test shows that a null list fails the
    // whole EPX run.
    e1.Params->Item("RAVODAV::MATERIAL")->CmbxValList = materials;
    Spares(e1, 2, "EL_DRESS", "yes");

    SPVItem& l1 = tree.Location("El1", "L1");
    Set(l1, "SPV::MKNO_COMMENT_LOC", "first");
    Positions(l1, {"10.0000", "20.0000", "40.0000", "0.0000"},
              {"10.0000", "20.0000", "35.0000", "0.0000"},
              {"10.0000", "20.0000", "30.0000", "0.0000"});
    // The third spare holds a number rather than text.
    Spares(l1, 3, "LOC_PASS", 2.0);

    SPVItem& l2 = tree.Location("El1", "L2");
    Set(l2, "SPV::MKNO_COMMENT_LOC", "");
    Positions(l2, {"40.0000", "20.0000", "40.0000", "0.0000"},
              {"40.0000", "20.0000", "35.0000", "0.0000"},
              {"40.0000", "25.0000", "30.0000", "90.0000"});
    // Four spares of five: no spare line.
    for (char i = '1'; i <= '4'; ++i) Set(l2, std::string("RAVODAV::SPARE_") + i, "x", "L2S", "");

    SPVItem& e2 = tree.Electrode("UCS2", "El2", 1.0);
    SetAll(e2, {{"SPV::MKNO_HOLDER", "H7"},
                {"SPV::MKNO_WORK", "1"},
                {"SPV::MKNO_ELEC_IMGPATH", "img2.bmp"},
                {"SPV::MKNO_ELEC_DOCPATH", ""},
                {"RAVODAV::EL_NOTE", ""},
                {"RAVODAV::MATERIAL", "Brass"},  // not in the list
                {"SPV::MKNO_ROUGH_REDUC", "0"},
                {"SPV::MKNO_MIDDL_REDUC", "0"},
                {"SPV::MKNO_FINIS_REDUC", "0"},
                {"SPV::MKNO_REDUC_TYPE", ""},
                {"SPV::MKNO_BURN_VOL", ""},
                {"SPV::MKNO_AREA", 40.0},
                {"SPV::MKNO_SUROUND", ""},
                {"SPV::MKNO_OPEN_SUROUND", ""},
                {"SPV::MKNO_SHAPE_LENGTH", ""},
                {"SPV::MKNO_SIDE_TAPER", Num("1.5")},
                {"SPV::MKNO_NO_OF_MUL_SHAP", ""},
                {"SPV::MKNO_ORBIT_PATT", "none"}});
    // El2 gets the same list even though Brass is not in it, so the expected file fixes what is
    // written for a name the list lacks.
    e2.Params->Item("RAVODAV::MATERIAL")->CmbxValList = materials;

    SPVItem& l3 = tree.Location("El2", "L1");
    Set(l3, "SPV::MKNO_COMMENT_LOC", "last");
    // This location has an empty initial Z and a negative end C angle.
    Positions(l3, {"3.0000", "1.0000", "", "90.0000"}, {"3.0000", "1.0000", "13.0000", "90.0000"},
              {"5.0000", "1.0000", "3.0000", "-90.0000"});
  }
};

// The expected file from the line that begins with the text on.
std::string From(const std::string& file, const std::string& text) {
  // find returns npos for missing text, and substr then throws std::out_of_range, so text must
  // occur in file.
  return file.substr(file.find(text));
}

// The Output command's multi-file run into the folder "Macros" of a fresh destination.
struct MultiFileRun : MultiFileWindow {
  // The run happens in the constructor, so every assertion sees a finished run. Members are set up
  // before the body runs, so the base's window and folder already exist.
  MultiFileRun() : MultiFileWindow("Macros") { Output::WriteMakinoMultiFiles(); }

  // The subfolder that the constructor's base is told to use, inside the base's temporary
  // destination.
  std::filesystem::path folder = dir.path() / "Macros";
};

class MakinoTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // Zeroing the global counter keeps a test from inheriting the number a previous test left
    // behind.
    Output::gMakinoEdmNo = 0;
  }
};

TEST_F(MakinoTest, EpxFileOfTheWholeTree) {
  Vb::ScopedDecimalSeparator comma(',');
  MakinoTree tree;
  Output::gMakinoEdmNo = 5;  // a whole-tree file numbers its records from 0
  TempDir dir;
  ASSERT_TRUE(Output::WriteMakinoFile(dir.path() / "core3.epx"));
  EXPECT_EQ(ReadFile(dir.path() / "core3.epx"), Expected("makino/core3.epx"));
  // The file has three records, one per location, numbered 0 to 2, so the counter ends at 3
  // whatever it held before.
  EXPECT_EQ(Output::gMakinoEdmNo, 3);
}

// The Output command and the popup reach the writers through the family's row.
TEST_F(MakinoTest, TheFamilyRowWritesTheEpxFileAndTheMacroFiles) {
  Vb::ScopedDecimalSeparator comma(',');
  MakinoTree tree;
  // The row is taken by its index and then confirmed by its filter text before the writers are
  // called through it.
  const Output::Family& makino = *Output::FamilyAt(4);
  EXPECT_EQ(makino.Filter(), "Makino format *epx| *.epx");
  MultiFileWindow output("Macros");
  ASSERT_TRUE(makino.WriteFile(output.dir.path() / "core3.epx"));
  EXPECT_EQ(ReadFile(output.dir.path() / "core3.epx"), Expected("makino/core3.epx"));

  makino.WriteFilesOfNode(ItemOf("El2"), Output::Level::Electrode);
  EXPECT_EQ(FileNames(output.dir.path() / "Macros"), std::vector<std::string>{"El2_L1.m"});
  std::string macro = Expected("makino/multi/El2_L1.m");
  // Under the comma separator the macro's decimals are written with commas. Replacing every point
  // therefore works only while the expected macro has no point other than decimals.
  std::replace(macro.begin(), macro.end(), '.', ',');
  EXPECT_EQ(ReadFile(output.dir.path() / "Macros" / "El2_L1.m"), macro);
}

// Below the component there is no header, and the numbers go on from the last Makino output.
TEST_F(MakinoTest, PerNodeOutputGoesOnNumberingFromTheLastRun) {
  Vb::ScopedDecimalSeparator comma(',');
  MakinoTree tree;
  const std::string whole = Expected("makino/core3.epx");
  // The component writer called alone produces the whole-tree file exactly.
  ASSERT_EQ(Written([](AtomicTextFile& file) {
              return Output::WriteMakinoComponent(file, ItemOf("Core-3"));
            }),
            whole);

  // El2's only location is the last record of the file, numbered 2. The next per-node call goes on
  // at 3, so only the six-character tag changes.
  std::string record = From(whole, "[edm2]");
  record.replace(0, 6, "[edm3]");
  EXPECT_EQ(Written([](AtomicTextFile& file) {
              return Output::WriteMakinoLocation(file, ItemOf("El2:L1"));
            }),
            record);

  // Writing UCS2 writes that same single location again, now as record 4.
  record.replace(0, 6, "[edm4]");
  EXPECT_EQ(
      Written([](AtomicTextFile& file) { return Output::WriteMakinoUcs(file, ItemOf("UCS2")); }),
      record);
  // The counter holds the next number: 3 after the component's three records, then 4 and 5 after
  // the two single-record calls.
  EXPECT_EQ(Output::gMakinoEdmNo, 5);
}

TEST_F(MakinoTest, AComponentWithoutElectrodesWritesItsHeaderOnly) {
  Vb::ScopedDecimalSeparator point('.');
  ItemTree tree;
  // A UCS but no electrode gives ECount=0 and no record. The expected text writes the number title
  // with a trailing space inside the quotes and writes the comment's inner quotes unchanged.
  SetAll(tree.Component("Empty", 1.0), {{"SPV::MKNO_EPX_VER", 1.0},
                                        {"SPV::MKNO_SENDER", ""},
                                        {"SPV::MKNO_RECEIVER", ""},
                                        {"SPV::MKNO_TITLE", -2.5},
                                        {"SPV::MKNO_COMMENT", "a \"b\""},
                                        {"SPV::MKNO_NO_WRK_PIECE", "1"},
                                        {"SPV::MKNO_IMG_PATH", ""},
                                        {"SPV::MKNO_DOC_PATH", ""}});
  tree.Ucs("Empty", "UCS1");
  EXPECT_EQ(Written([](AtomicTextFile& file) {
              return Output::WriteMakinoComponent(file, ItemOf("Empty"));
            }),
            "[header]\r\nVersion =  1 \r\nSender = \"\"\r\nReceiver = \"\"\r\nECount=0\r\n"
            "[extension]\r\nTitle = \"-2.5 \"\r\nComment = \"a \"b\"\"\r\nPiece = 1\r\n"
            "Image = \"\"\r\nGeometry  = \"\"\r\n");
}

// A failed EPX run returns false, as every writer does, and the file that was there stays.
TEST_F(MakinoTest, AFailedEpxRunKeepsTheOldFile) {
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // Each change removes one input that a header, electrode or location record needs, or cuts the
  // link a location needs to its electrode or material list.
  const Case cases[] = {
      {"an electrode without its area",
       [] { gItems->Item("El2")->Params->Remove("SPV::MKNO_AREA"); }},
      {"a location without its initial Z",
       [] { gItems->Item("El1:L2")->Params->Remove("SPARVO::IniZ"); }},
      {"a header value missing", [] { gItems->Item("Core-3")->Params->Remove("SPV::MKNO_TITLE"); }},
      {"a location whose electrode item is gone", [] { gItems->Remove("El2"); }},
      {"a material without its list",
       [] { gItems->Item("El1")->Params->Item("RAVODAV::MATERIAL")->CmbxValList = nullptr; }},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator point('.');
    // A new tree per case, after Reset, keeps one case's removal from reaching the next.
    MakinoTree tree;
    c.change();
    TempDir dir;
    WriteFile(dir.path() / "job.epx", "previous job\r\n");
    EXPECT_FALSE(Output::WriteMakinoFile(dir.path() / "job.epx")) << c.name;
    EXPECT_EQ(ReadFile(dir.path() / "job.epx"), "previous job\r\n") << c.name;
    // No temporary file may be left beside the old one.
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"job.epx"}) << c.name;
  }
}

TEST_F(MakinoTest, MultiFilesOneMacroPerLocationAndTheCountMessage) {
  Vb::ScopedDecimalSeparator point('.');
  MakinoTree tree;
  const MultiFileRun run;

  // One macro per location, each named electrode_location.m.
  ASSERT_EQ(FileNames(run.folder), (std::vector<std::string>{"El1_L1.m", "El1_L2.m", "El2_L1.m"}));
  for (const auto& name : FileNames(run.folder)) {
    EXPECT_EQ(ReadFile(run.folder / name), Expected("makino/multi/" + name)) << name;
  }
  ASSERT_EQ(run.window.messages.shown().size(), 1u);
  // The message names the folder it wrote to and the number of files, and it carries no icon.
  EXPECT_EQ(run.window.messages.shown()[0].text, "3 files were written to " + run.folder.string());
  EXPECT_EQ(run.window.messages.shown()[0].icon, MsgIcon::None);
}

// A location file that cannot be written ends the run with text 4512, not with a count that
// claims every file; the files written before it stay.
TEST_F(MakinoTest, MultiFilesStopAtAFileThatCannotBeWritten) {
  Vb::ScopedDecimalSeparator point('.');
  MakinoTree tree;
  // Without L2's end Y the second macro fails after L1's file has already been written.
  gItems->Item("El1:L2")->Params->Remove("SPARVO::EndY");
  const MultiFileRun run;

  EXPECT_EQ(FileNames(run.folder), std::vector<std::string>{"El1_L1.m"});
  EXPECT_EQ(ReadFile(run.folder / "El1_L1.m"), Expected("makino/multi/El1_L1.m"));
  // The count covers only the files actually written, here just L1's.
  EXPECT_EQ(Output::gMultiFileCount, 1);
  ASSERT_EQ(run.window.messages.shown().size(), 1u);
  EXPECT_EQ(run.window.messages.shown()[0].text, kCannotCreate);
  EXPECT_EQ(run.window.messages.shown()[0].icon, MsgIcon::Critical);
}

// Names from the tree keep their case; a separator in them becomes "_", so no file leaves the
// folder, whatever the names hold.
TEST_F(MakinoTest, MacroFileNamesStayInsideTheFolder) {
  struct Case {
    std::string electrode;
    std::vector<std::string> locations;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"EL 5", {"L1", "l2"}, {"EL 5_L1.m", "EL 5_l2.m"}},
      {"..", {".."}, {".._...m"}},
      {"../up", {"a/../../b", "x/"}, {".._up_a_.._.._b.m", ".._up_x_.m"}},
  };
  for (const Case& c : cases) {
    Reset();
    TempDir dir;
    const auto folder = dir.path() / "F";
    // The folder is created first. The writer is handed it and must create nothing beside it,
    // which the check on dir.path() confirms.
    std::filesystem::create_directory(folder);
    ItemTree tree;
    tree.Component("c", 1.0);
    tree.Ucs("c", "u");
    tree.Electrode("u", c.electrode, 1.0);
    for (const auto& location : c.locations) {
      // An end position of 1, 2, 3 with C 0 is what the first file's three lines are checked
      // against.
      Positions(tree.Location(c.electrode, location), {"0", "0", "0", "0"}, {"0", "0", "0", "0"},
                {"1", "2", "3", "0"});
    }

    ASSERT_TRUE(Output::WriteMakinoFilesOfUcs(ItemOf("u"), folder)) << c.electrode;
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"F"});
    EXPECT_EQ(FileNames(folder), c.files);
    // The macro holds the end X, Y and Z on #24 to #26. With an end C of 0 there is no further
    // line.
    EXPECT_EQ(ReadFile(folder / c.files[0]), "#24 = 1 (X)\r\n#25 = 2 (Y)\r\n#26 = 3 (Z)\r\n");
  }
}

}  // namespace
}  // namespace sparvo::test
