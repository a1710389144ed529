/*
 * Checks the Charmilles writers against expected files and against one another. The cases cover
 * the whole-component command file in both decimal separators, records written for one node, the
 * manual flag read as a truth value and a run that fails on a missing parameter. They also cover
 * one file per location and the family-table row. CharmillesTree builds the same component each
 * time, its numbers stored as texts in the current separator through Num. The writers share the
 * global gCharmillesLocNo, so SetUp zeroes it and tests either check it after a run or seed it
 * with a stale value. Looped cases call Reset before building their tree.
 */
#include "output/Charmilles.h"

#include <gtest/gtest.h>

#include "OutputFixture.h"

namespace sparvo::test {
namespace {

// Component "Mould-7": UCS1 with E1 (locations P1, P2), UCS2 with E2 (location Rib). Values are
// as the tree load leaves them: texts in the locale, some with blanks, and a few typed values.
struct CharmillesTree {
  ItemTree tree;

  CharmillesTree() {
    tree.Component("Mould-7", 1.0);
    tree.Ucs("Mould-7", "UCS1");
    tree.Ucs("Mould-7", "UCS2");
    tree.Electrode("UCS1", "E1", 1.0);
    tree.Electrode("UCS2", "E2", 1.0);
    // P1 puts blanks around its numbers, flags and program name, so the expected file shows how
    // padded texts come out.
    Location("E1", "P1", {Num("10.5"), Num("-2.5"), Num("35"), Num("90")}, " 1 ", "0", " 7 ",
             {Num(" 10.5"), Num("-2.5 "), Num(" -20.25 ")}, " PRG1 ");
    // P2's variable flag is an empty text, and its manual flag is " 1 ".
    Location("E1", "P2", {Num("12.3456"), "0", Num("-12.5"), Num("-45")}, "2", " 1 ", "",
             {Num("12.3456"), "0", Num("-12.5")}, "PRG2");
    // Rib uses typed values instead of texts: doubles, a bool for the manual flag and a 16-bit
    // integer for the variable flag.
    Location("E2", "Rib", {0.0, 100.0, Num("0.0005"), Num("179.9996")}, "3", true, std::int16_t{12},
             {0.0, 100.0, Num("-3.75")}, "PRG3");
  }

  // Writes the start axes from the four-entry array and the end axes from the three-entry array,
  // matched to X, Y, Z, CAng by index. It then writes the four CHRM parameters, each taken exactly
  // as passed.
  void Location(const std::string& electrode, const std::string& name, std::array<Variant, 4> start,
                Variant goToSetPoint, Variant manual, Variant variable, std::array<Variant, 3> end,
                Variant program) {
    SPVItem& l = tree.Location(electrode, name);
    const char* axes[] = {"X", "Y", "Z", "CAng"};
    for (int k = 0; k < 4; ++k) Set(l, std::string("SPARVO::Start") + axes[k], start[k]);
    for (int k = 0; k < 3; ++k) Set(l, std::string("SPARVO::End") + axes[k], end[k]);
    // The end array stops at Z, so the end angle is always the text "0" in this tree.
    Set(l, "SPARVO::EndCAng", "0");
    Set(l, "SPV::CHRM_GoToSetPnt", goToSetPoint);
    Set(l, "SPV::CHRM_Manual", manual);
    Set(l, "SPV::CHRM_Variable", variable);
    Set(l, "SPV::CHRM_ProgName", program);
  }
};

class CharmillesTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    // The counter is global and outlives a run, so each test starts it at 0.
    Output::gCharmillesLocNo = 0;
  }
};

TEST_F(CharmillesTest, CommandFileInEachSeparator) {
  struct Case {
    char separator;
    const char* expected;
  };
  // The same tree, built again under each separator, must match the expected file named for that
  // separator.
  for (const Case& c : {Case{'.', "mould-point.txt"}, Case{',', "mould-comma.txt"}}) {
    Reset();
    Vb::ScopedDecimalSeparator separator(c.separator);
    CharmillesTree tree;
    TempDir dir;
    ASSERT_TRUE(Output::WriteCharmillesFile(dir.path() / "job.txt")) << c.expected;
    EXPECT_EQ(ReadFile(dir.path() / "job.txt"), Expected(std::string("charmilles/") + c.expected));
    // After a full run over the tree's three locations the counter stands at 4.
    EXPECT_EQ(Output::gCharmillesLocNo, 4) << c.expected;
  }
}

// The popup writes only the records below the node; each location keeps the number it has in
// the component's file, whatever an earlier run left in the counter.
TEST_F(CharmillesTest, RunFromANodeWritesItsRecordsWithTheirNumbersInTheComponentFile) {
  struct Case {
    const char* key;
    Output::Level level;
    std::int16_t leftByEarlierRun;
    const char* expected;
  };
  const Case cases[] = {
      {"E2", Output::Level::Electrode, 0, "electrode-e2.txt"},
      {"E2", Output::Level::Electrode, 17, "electrode-e2.txt"},
      {"E2:Rib", Output::Level::Location, 1, "electrode-e2.txt"},
      {"UCS1", Output::Level::Ucs, 3, "ucs1.txt"},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator point('.');
    CharmillesTree tree;
    // The E2 cases seeded with 0 and with 17 expect the same file, so the numbers cannot come from
    // this counter.
    Output::gCharmillesLocNo = c.leftByEarlierRun;
    TempDir dir;
    const SPVItem& node = ItemOf(c.key);
    // The lambda picks the node writer from the case's level; Location is reached through the
    // default branch.
    ASSERT_TRUE(Output::WriteOneFile(dir.path() / "node.txt", [&](AtomicTextFile& file) {
      switch (c.level) {
        case Output::Level::Ucs:
          return Output::WriteCharmillesUcs(file, node);
        case Output::Level::Electrode:
          return Output::WriteCharmillesElectrode(file, node);
        default:
          return Output::WriteCharmillesLocation(file, node);
      }
    })) << c.key;
    EXPECT_EQ(ReadFile(dir.path() / "node.txt"), Expected(std::string("charmilles/") + c.expected))
        << c.key;
  }
}

TEST_F(CharmillesTest, ATreeWithoutLocationsGivesTheClosingLineAlone) {
  ItemTree tree;
  tree.Component("Empty", 1.0);
  tree.Ucs("Empty", "UCS1");
  tree.Electrode("UCS1", "E1", 1.0);
  TempDir dir;
  ASSERT_TRUE(Output::WriteCharmillesFile(dir.path() / "job.txt"));
  // With no locations the file holds the closing record alone, ended by CR LF.
  EXPECT_EQ(ReadFile(dir.path() / "job.txt"), "TCH,0,M\r\n");
}

TEST_F(CharmillesTest, ManualFlagAsATruthValue) {
  struct Case {
    Variant manual;
    const char* line;  // the second line of the record, or "" when the run fails
  };
  // Non-zero numbers, even padded and negative like " -2 ", and "true" add ",M". Zero in any type
  // and false leave it off. Empty text, "yes" and Null fail the run.
  const Case cases[] = {
      {"1", "TCH,3,M"},    {"0", "TCH,3"},        {" -2 ", "TCH,3,M"},        {Num("0.0"), "TCH,3"},
      {"true", "TCH,3,M"}, {false, "TCH,3"},      {std::int16_t{0}, "TCH,3"}, {"", ""},
      {"yes", ""},         {Variant::Null(), ""},
  };
  for (const Case& c : cases) {
    Reset();
    Vb::ScopedDecimalSeparator point('.');
    CharmillesTree tree;
    // Only Rib's flag changes. Rib's record is the one found after "GOP,3".
    ItemOf("E2:Rib").Params->Item("SPV::CHRM_Manual")->Value = c.manual;
    TempDir dir;
    const bool written = Output::WriteCharmillesFile(dir.path() / "job.txt");
    // An empty expected line marks a failing case, which must leave no file in the folder at all.
    if (*c.line == '\0') {
      EXPECT_FALSE(written) << Output::AsText(c.manual);
      EXPECT_TRUE(FileNames(dir.path()).empty());
      continue;
    }
    ASSERT_TRUE(written) << Output::AsText(c.manual);
    EXPECT_NE(ReadFile(dir.path() / "job.txt").find("\r\nGOP,3\r\n" + std::string(c.line) + "\r\n"),
              std::string::npos)
        << c.line;
  }
}

// A failed run keeps the file that was there before and leaves nothing half-written.
TEST_F(CharmillesTest, AMissingParameterFailsTheRun) {
  // Each missing parameter is taken from P2, the second location, so the failure comes after P1
  // has already been handled.
  for (const char* missing : {"SPARVO::StartCAng", "SPV::CHRM_GoToSetPnt", "SPV::CHRM_Variable",
                              "SPARVO::EndZ", "SPV::CHRM_ProgName"}) {
    Reset();
    CharmillesTree tree;
    ItemOf("E1:P2").Params->Remove(missing);
    TempDir dir;
    // Old content that a failed run must leave in place.
    WriteFile(dir.path() / "job.txt", "previous\r\n");
    EXPECT_FALSE(Output::WriteCharmillesFile(dir.path() / "job.txt")) << missing;
    EXPECT_EQ(ReadFile(dir.path() / "job.txt"), "previous\r\n") << missing;
    EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"job.txt"}) << missing;
  }
}

TEST_F(CharmillesTest, MultiFilesOneFilePerLocationAndTheCountMessage) {
  Vb::ScopedDecimalSeparator point('.');
  CharmillesTree tree;
  TestTexts texts;
  TempDir dir;
  FakeMainWindow window;
  window.destinationPath = dir.path().string();
  window.folderName = "Mould-7";

  // Writes into a folder named by folderName under destinationPath, one .c file per location named
  // electrode_location, and shows one count message.
  Output::WriteCharmillesMultiFiles();

  const auto folder = dir.path() / "Mould-7";
  EXPECT_EQ(FileNames(folder), (std::vector<std::string>{"E1_P1.c", "E1_P2.c", "E2_Rib.c"}));
  for (const auto& name : FileNames(folder)) {
    EXPECT_EQ(ReadFile(folder / name), Expected("charmilles/multi/" + name)) << name;
  }
  ASSERT_EQ(window.messages.shown().size(), 1u);
  EXPECT_EQ(window.messages.shown()[0].text, "3 files were written to " + folder.string());
  EXPECT_EQ(Output::gMultiFileCount, 3);
}

TEST_F(CharmillesTest, MultiFilesOfANodeAndAFailingLocation) {
  Vb::ScopedDecimalSeparator point('.');
  CharmillesTree tree;
  TempDir dir;
  // At electrode level only E1's two locations are written, and the global count follows.
  ASSERT_TRUE(Output::WriteCharmillesFilesOfElectrode(ItemOf("E1"), dir.path()));
  EXPECT_EQ(FileNames(dir.path()), (std::vector<std::string>{"E1_P1.c", "E1_P2.c"}));
  EXPECT_EQ(Output::gMultiFileCount, 2);

  // A location without its end Y gets no file, and the walk ends there.
  TempDir other;
  // Starts a fresh multi-file run before the component-level call.
  Output::ResetMultiFileRun();
  ItemOf("E1:P2").Params->Remove("SPARVO::EndY");
  // P1 is written before P2 fails, so one file remains and the call returns false.
  EXPECT_FALSE(Output::WriteCharmillesFilesOfComponent(ItemOf("Mould-7"), other.path()));
  EXPECT_EQ(FileNames(other.path()), std::vector<std::string>{"E1_P1.c"});
}

// The Output command and the popup reach the same writer through the family table.
TEST_F(CharmillesTest, TheFamilyRowWritesWhatTheEntriesWrite) {
  Vb::ScopedDecimalSeparator point('.');
  CharmillesTree tree;
  MultiFileWindow output("Jobs");
  // The row at index 5 is the Charmilles family, as its filter text confirms.
  const Output::Family& charmilles = *Output::FamilyAt(5);

  EXPECT_EQ(charmilles.Filter(), "Charmilles format *txt| *.txt");
  ASSERT_TRUE(charmilles.WriteFile(output.dir.path() / "job.txt"));
  EXPECT_EQ(ReadFile(output.dir.path() / "job.txt"), Expected("charmilles/mould-point.txt"));
  ASSERT_TRUE(charmilles.WriteNodeFile(output.dir.path() / "e2.txt", ItemOf("E2"),
                                       Output::Level::Electrode));
  EXPECT_EQ(ReadFile(output.dir.path() / "e2.txt"), Expected("charmilles/electrode-e2.txt"));
  // The popup path writes into the "Jobs" folder of the MultiFileWindow and reports the count,
  // here one file for the single location.
  charmilles.WriteFilesOfNode(ItemOf("E1:P2"), Output::Level::Location);
  EXPECT_EQ(FileNames(output.dir.path() / "Jobs"), std::vector<std::string>{"E1_P2.c"});
  ASSERT_EQ(output.window.messages.shown().size(), 1u);
  EXPECT_EQ(output.window.messages.shown()[0].text,
            "1 files were written to " + (output.dir.path() / "Jobs").string());
}

}  // namespace
}  // namespace sparvo::test
