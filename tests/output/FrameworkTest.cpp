/*
 * Tests the shared output helpers: electrode and location numbering, small text rules, print
 * formatting, spare-parameter lines, combo codes, the tree walk and the all-or-nothing one-file
 * write. Each test builds an ItemTree whose items Output reads back and the test looks up through
 * ItemOf. The numbering tests run every check twice, once alone and once inside an
 * Output::NumberedRun, and expect the same numbers both times. The walk tests log each Begin and
 * End call through a RecordingWriter to check the order of the walk and where it stops.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "OutputFixture.h"
#include "output/Output.h"
#include "output/Standard.h"

namespace sparvo::test {
namespace {

class IndexTest : public OutputTest {};

TEST_F(IndexTest, ElectrodesAreNumberedOverTheWholeComponent) {
  ItemTree tree;
  tree.Component("c", 1.0);
  tree.Ucs("c", "U1");
  tree.Ucs("c", "U2");
  tree.Add("U1", "E1", "k1");
  tree.Add("U1", "e1", "k2");  // differs from the first only in case
  tree.Add("U1", "E3", "k3");
  tree.Add("U2", "E1", "k4");  // the name of an electrode of the first UCS
  tree.Add("U2", "Électrode", "k5");
  tree.Add("U2", "électrode", "k6");  // differs from the one before only in the case of É
  SPVItem stray;
  stray.ParentName = "U1";
  stray.ItemName = "nowhere";

  // Alone, and within a run that numbers the component once.
  for (const bool inRun : {false, true}) {
    // The optional keeps the run alive for just one pass of the loop, so the second pass checks
    // the numbers while a run is open.
    std::optional<Output::NumberedRun> run;
    if (inRun) run.emplace();
    stray.ParentName = "U1";
    EXPECT_EQ(Output::GetElectrodeIndex(ItemOf("k1")), 1) << inRun;
    // k2 is named e1 yet gets 1, the index of E1, so names match without case.
    EXPECT_EQ(Output::GetElectrodeIndex(ItemOf("k2")), 1) << inRun;
    EXPECT_EQ(Output::GetElectrodeIndex(ItemOf("k3")), 3) << inRun;
    // k4 gets 4: numbering goes on across U2 after U1's three, and U1's E1 of the same name does
    // not give it 1.
    EXPECT_EQ(Output::GetElectrodeIndex(ItemOf("k4")), 4) << inRun;
    // k6 gets 5, the place of k5, so É and é count as the same letter.
    EXPECT_EQ(Output::GetElectrodeIndex(ItemOf("k6")), 5) << inRun;
    // Under U1 but named by no electrode, the item gets 7, one past the six electrodes of the
    // component.
    EXPECT_EQ(Output::GetElectrodeIndex(stray), 7) << inRun;
    stray.ParentName = "no such UCS";
    // Under a UCS that is not in the tree the index falls back to 1.
    EXPECT_EQ(Output::GetElectrodeIndex(stray), 1) << inRun;
  }
}

TEST_F(IndexTest, LocationsAreNumberedWithinTheirElectrode) {
  Vb::ScopedDecimalSeparator point('.');
  ItemTree tree;
  tree.Component("c", 1.0);
  tree.Ucs("c", "U1");
  tree.Electrode("U1", "E1", 1.0);
  // A hundred locations, so that the last index needs three digits in the header checked at the
  // end.
  for (int i = 1; i <= 100; ++i) tree.Location("E1", "L" + std::to_string(i));
  tree.Electrode("U1", "E2", 1.0);
  tree.Location("E2", "X");
  tree.Location("E2", "L10");
  SPVItem sameInOtherCase = ItemOf("E1:L2");
  sameInOtherCase.ItemName = "l2";
  SPVItem stray = sameInOtherCase;
  stray.ItemName = "L0";

  for (const bool inRun : {false, true}) {
    std::optional<Output::NumberedRun> run;
    if (inRun) run.emplace();
    EXPECT_EQ(Output::GetLocationIndex(ItemOf("E1:L10")), 10) << inRun;
    // l2 finds L2 and gets 2, so location names also match without case.
    EXPECT_EQ(Output::GetLocationIndex(sameInOtherCase), 2) << inRun;
    // A name E1 does not have gets 101, one past its hundred locations.
    EXPECT_EQ(Output::GetLocationIndex(stray), 101) << inRun;
    // A location of another electrode, of a name the first has too, and back.
    EXPECT_EQ(Output::GetLocationIndex(ItemOf("E2:L10")), 2) << inRun;
    // Asking for E1 again after E2 gives 10 again, so numbering one electrode does not carry over
    // to another.
    EXPECT_EQ(Output::GetLocationIndex(ItemOf("E1:L10")), 10) << inRun;
  }

  // The header of the hundredth location keeps all three digits.
  TempDir dir;
  ASSERT_TRUE(Output::WriteOneFile(dir.path() / "l.erp", [](AtomicTextFile& file) {
    return Output::WriteStandardLocation(file, ItemOf("E1:L100"));
  }));
  // The header is 20 characters and then the carriage return; E1 is electrode 1, written as 0001,
  // and location 100 keeps all three digits.
  EXPECT_EQ(ReadFile(dir.path() / "l.erp").substr(0, 21), "[ELECTRODE_0001:100]\r");
}

// The first word is the text before the first space: with no space, or with a space at the start,
// it is empty.
TEST(SmallRules, GetFirstWord) {
  EXPECT_EQ(Output::GetFirstWord("12 mm"), "12");
  EXPECT_EQ(Output::GetFirstWord("12"), "");
  EXPECT_EQ(Output::GetFirstWord(""), "");
  EXPECT_EQ(Output::GetFirstWord(" 12"), "");
  EXPECT_EQ(Output::GetFirstWord("A1 two words"), "A1");
}

// Cells are split on '#' only, so spaces and commas stay inside a cell; an empty text gives no
// cells, while a lone '#' gives two empty ones.
TEST(SmallRules, ListCells) {
  using Cells = std::vector<std::string>;
  EXPECT_EQ(Output::ListCells(""), Cells{});
  EXPECT_EQ(Output::ListCells("a"), Cells{"a"});
  EXPECT_EQ(Output::ListCells("a#b c#1,5"), (Cells{"a", "b c", "1,5"}));
  // Empty cells keep their places, at either end too.
  EXPECT_EQ(Output::ListCells("#a##b#"), (Cells{"", "a", "", "b", ""}));
  EXPECT_EQ(Output::ListCells("#"), (Cells{"", ""}));
}

TEST(SmallRules, ReplaceAll) {
  EXPECT_EQ(Output::ReplaceAll("A-B--C", "-", ""), "ABC");
  EXPECT_EQ(Output::ReplaceAll("QUANT_{pass}", "{pass}", "RO"), "QUANT_RO");
  // What was put in is not searched again.
  EXPECT_EQ(Output::ReplaceAll("x", "x", "xx"), "xx");
  // Matches are taken left to right without overlap: "****" holds two "**", and each becomes "*".
  EXPECT_EQ(Output::ReplaceAll("****", "**", "*"), "**");
  EXPECT_EQ(Output::ReplaceAll("none here", "{n}", "1"), "none here");
}

TEST_F(IndexTest, MitsubishiOutputKind) {
  EXPECT_EQ(Output::GetMitsubishiOutputKind(), "");  // no tree
  ItemTree tree;
  SPVItem& c = tree.Component("c", 1.0);
  EXPECT_EQ(Output::GetMitsubishiOutputKind(), "");  // no parameter
  Parameter& kind = Set(c, "SPV::MTSB_EPX_VER", " Default ");
  // " Default " with its spaces maps to *.NC, while the lowercase default below is handed back
  // unchanged, so the match keeps case.
  EXPECT_EQ(Output::GetMitsubishiOutputKind(), "*.NC");
  kind.Value = "default";
  EXPECT_EQ(Output::GetMitsubishiOutputKind(), "default");
  kind.Value = "*.EPX version 0,9 ";
  // Any other value is handed back as it is, spaces included.
  EXPECT_EQ(Output::GetMitsubishiOutputKind(), "*.EPX version 0,9 ");
}

// ---------------------------------------------------------------------------------------------

class LineTest : public OutputTest {
 protected:
  // The bytes a writer puts into a file.
  static std::string Written(const std::function<void(AtomicTextFile&)>& write) {
    TempDir dir;
    // The writer always returns true, so the file is always kept and its bytes can be read back.
    EXPECT_TRUE(Output::WriteOneFile(dir.path() / "f", [&](AtomicTextFile& file) {
      write(file);
      return true;
    }));
    return ReadFile(dir.path() / "f");
  }
};

TEST_F(LineTest, PrintFormOfNumbersAndTexts) {
  Vb::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(Written([](AtomicTextFile& f) {
              // A 16-bit integer prints with a space before and after it (" 3 "), and -2.5 prints
              // as "-2,5 " under the comma separator.
              Output::PrintLine(f, {"W = ", std::int16_t{3}});
              Output::PrintLine(f, {"D = ", -2.5, "; T = ", "3"});
              // F4 writes four decimals with the locale separator; Größe comes out in Latin-1
              // bytes, one byte for each of ö and ß.
              f.WriteLine("Größe = " + Output::F4(Variant(Num("2.5"))));
            }),
            "W =  3 \r\nD = -2,5 ; T = 3\r\nGr\xF6\xDF"
            "e = 2,5000\r\n");
}

TEST_F(LineTest, SpareLines) {
  struct Case {
    const char* name;
    std::vector<std::array<const char*, 3>> spares;  // value, output name, default
    std::string lines;
  };
  const Case cases[] = {
      {"all five, some switched off",
       {{"a", "S1", ""},
        {"b", "S2", "UNUSED"},
        {"", "S3", "0"},
        {"d", "S4", "uNuSeD"},
        {"e", "S5", "unused "}},
       "S1 = a\r\nS3 = \r\nS5 = e\r\n"},
      {"one missing", {{"a", "S1", ""}, {"b", "S2", ""}, {"c", "S3", ""}, {"d", "S4", ""}}, ""},
  };
  for (const Case& c : cases) {
    // Reset clears what the case before left, since every case builds its own tree.
    Reset();
    ItemTree tree;
    SPVItem& item = tree.Component("c", 1.0);
    int i = 0;
    for (const auto& [value, name, def] : c.spares) {
      // Fills RAVODAV::SPARE_1 and on, each with its value, its output name and its default.
      Set(item, "RAVODAV::SPARE_" + std::to_string(++i), value, name, def);
    }
    // In the first case S2 and S4 are left out because their default is UNUSED in any case, but
    // S5's "unused " with a trailing space does not match; S3 is written though its value is
    // empty. With only four spares set, not even those four are written.
    EXPECT_EQ(Written([&](AtomicTextFile& f) { Output::WriteSpareLines(f, item); }), c.lines)
        << c.name;
  }
}

TEST_F(LineTest, ASpareThatCannotBeReadStopsOrIsSkipped) {
  ItemTree tree;
  SPVItem& item = tree.Component("c", 1.0);
  for (int i = 1; i <= 5; ++i) {
    const std::string zorName = "RAVODAV::SPARE_" + std::to_string(i);
    // The second spare is in the list but not under its name.
    item.Params->add(zorName, "S" + std::to_string(i), "v", "", nullptr, false,
                     i == 2 ? "" : zorName);
  }
  bool result = true;
  // By default the unreadable second spare stops the writing after S1, and the call returns false.
  EXPECT_EQ(Written([&](AtomicTextFile& f) { result = Output::WriteSpareLines(f, item); }),
            "S1 = v\r\n");
  EXPECT_FALSE(result);
  EXPECT_EQ(Written([&](AtomicTextFile& f) {
              // With SkipLine only the unreadable spare is dropped and the others follow.
              Output::WriteSpareLines(f, item, Output::OnFailure::SkipLine);
            }),
            "S1 = v\r\nS3 = v\r\nS4 = v\r\nS5 = v\r\n");
}

TEST(SmallRules, ComboCodes) {
  auto list = std::make_shared<ValueList>();
  list->add("Copper", 0);
  list->add("Graphite", 1);
  Parameter p;
  p.CmbxValList = list;
  p.Value = "Graphite";
  // The code is one more than the index in the list: Graphite is at index 1 and has code 2.
  EXPECT_EQ(Output::ComboCode(p), 2);
  EXPECT_EQ(Output::ComboIndex(p), 1);
  p.Value = "graphite";
  // The match keeps case: graphite is not found, giving code 0 and index -1.
  EXPECT_EQ(Output::ComboCode(p), 0);
  EXPECT_EQ(Output::ComboIndex(p), -1);
  p.CmbxValList = nullptr;
  // Without a list ComboCode throws rather than returning 0.
  EXPECT_ANY_THROW(Output::ComboCode(p));
}

// ---------------------------------------------------------------------------------------------

// Records the walk; fails at the item named in failAt.
class RecordingWriter : public Output::FamilyWriter {
 public:
  std::vector<std::string> calls;
  // The item whose Begin fails; Begin on any other item returns true.
  std::string failAt;
  // Makes the failing Begin throw instead of returning false, so both ways of failing can be
  // checked.
  bool throwInstead = false;

  bool Begin(Output::Level, AtomicTextFile&, const SPVItem& item) override {
    calls.push_back("begin " + item.ItemName);
    if (item.ItemName != failAt) return true;
    if (throwInstead) throw std::runtime_error("failed");
    return false;
  }
  bool End(Output::Level, AtomicTextFile&, const SPVItem& item) override {
    calls.push_back("end " + item.ItemName);
    return true;
  }
};

class WalkTest : public OutputTest {
 protected:
  void SetUp() override {
    OutputTest::SetUp();
    ItemTree tree;
    tree.Component("c", 1.0);
    tree.Ucs("c", "U1");
    tree.Ucs("c", "U2");
    tree.Electrode("U1", "E1", 1.0);
    tree.Location("E1", "L1");
    tree.Location("E1", "L2");
    tree.Location("E1", "L3");
    tree.Electrode("U2", "E2", 1.0);
    tree.Location("E2", "L1");
  }

  // RecordingWriter never writes to it; it only fills the file parameter of the walk.
  AtomicTextFile file_{std::filesystem::path("unused")};
};

TEST_F(WalkTest, VisitsTheTreeInRelationOrder) {
  RecordingWriter writer;
  EXPECT_TRUE(Output::WriteNode(writer, file_, ItemOf("c"), Output::Level::Component));
  // Depth first: Begin before the children, End after them, and the children in the order they
  // were added.
  EXPECT_EQ(writer.calls, (std::vector<std::string>{
                              "begin c", "begin U1", "begin E1", "begin L1", "end L1", "begin L2",
                              "end L2", "begin L3", "end L3", "end E1", "end U1", "begin U2",
                              "begin E2", "begin L1", "end L1", "end E2", "end U2", "end c"}));
}

TEST_F(WalkTest, StopsAtTheFirstFalseOrFailure) {
  for (bool throwInstead : {false, true}) {
    RecordingWriter writer;
    writer.failAt = "L2";
    writer.throwInstead = throwInstead;
    // Both a false and a throw make WriteNode return false, and no End follows, not even for the
    // items still open.
    EXPECT_FALSE(Output::WriteNode(writer, file_, ItemOf("c"), Output::Level::Component));
    EXPECT_EQ(writer.calls, (std::vector<std::string>{"begin c", "begin U1", "begin E1", "begin L1",
                                                      "end L1", "begin L2"}));
  }
}

TEST_F(WalkTest, AChildMissingFromTheItemsEndsTheWalk) {
  gItems->Remove("E1:L2");
  RecordingWriter writer;
  // With E1:L2 gone from the items, the walk stops after L1 and E1 gets no End.
  EXPECT_FALSE(Output::WriteNode(writer, file_, ItemOf("E1"), Output::Level::Electrode));
  EXPECT_EQ(writer.calls, (std::vector<std::string>{"begin E1", "begin L1", "end L1"}));
}

TEST_F(WalkTest, MultiFileWalkPassesTheLocationCountUpToTwo) {
  std::vector<std::string> files;
  auto record = [&](const SPVItem& location, const std::filesystem::path&, std::int16_t count) {
    files.push_back(location.ItemName + "/" + std::to_string(count));
    return true;
  };
  EXPECT_TRUE(Output::WriteFilesOfNode(record, ItemOf("c"), Output::Level::Component, "f"));
  EXPECT_TRUE(Output::WriteFilesOfNode(record, ItemOf("E1:L3"), Output::Level::Location, "f"));
  // The component walk passes 2 for E1's three locations and 1 for E2's single one; a walk that
  // starts at a location passes 1.
  EXPECT_EQ(files, (std::vector<std::string>{"L1/2", "L2/2", "L3/2", "L1/1", "L3/1"}));
}

TEST_F(WalkTest, OneFileOperationWritesWholeOrNotAtAll) {
  TempDir dir;
  const auto path = dir.path() / "job.txt";
  WriteFile(path, "old\r\n");
  auto write = [](bool result) {
    return [result](AtomicTextFile& f) {
      f.WriteLine("new");
      return result;
    };
  };
  EXPECT_FALSE(Output::WriteOneFile(path, write(false)));
  EXPECT_EQ(ReadFile(path), "old\r\n");
  EXPECT_TRUE(Output::WriteOneFile(path, write(true)));
  EXPECT_EQ(ReadFile(path), "new\r\n");
  // A directory that does not exist makes the write fail, and no stray file is left in the
  // directory.
  EXPECT_FALSE(Output::WriteOneFile(dir.path() / "missing" / "job.txt", write(true)));
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"job.txt"});
}

// ---------------------------------------------------------------------------------------------

TEST_F(IndexTest, BurnBlankOrigin) {
  ItemTree tree;
  tree.Component("c", 1.0);
  auto ucs = std::make_shared<FakeUcs>("U");
  ucs->transform = Placement({0, 0, 0}, kQuarterTurn);
  auto electrode = std::make_shared<FakeElectrode>("E");
  electrode->blank = HostPoint{5, 0, 10};
  auto location = std::make_shared<FakeLocation>("L");
  location->burnPosition = Placement({1, 2, 3});
  tree.Ucs("c", "U", ucs);
  tree.Electrode("U", "E", 1.0, electrode);
  tree.Location("E", "L", location);
  const SPVItem& l = ItemOf("E:L");
  // The origin, the same when the electrode's part is read apart.
  auto origin = [](const SPVItem& location) {
    const std::array<double, 3> whole = Output::GetBurnBlankOrigin(location);
    // A bare item has no parent, so only the one-argument form is checked for it.
    if (const SPVItem* parent = ItemOrNull(location.ParentName)) {
      EXPECT_EQ(Output::GetBurnBlankOrigin(location, Output::GetElectrodePlacement(*parent)),
                whole);
    }
    return whole;
  };

  // (5, 0, 10) into the UCS gives (0, -5, 10); at the burn position (1, -3, 13); back out of the
  // UCS (3, 1, 13).
  EXPECT_EQ(origin(l), (std::array<double, 3>{3, 1, 13}));

  // Without a burn position, failed or answered with no object, the blank stays where it is.
  location->burnPosition = nullptr;
  // Whether the burn position fails or answers with no object, the result is the same.
  for (bool noObject : {false, true}) {
    location->noObject = noObject;
    EXPECT_EQ(origin(l), (std::array<double, 3>{5, 0, 10}));
  }
  // Without the UCS's transform only the burn origin is added.
  ucs->transform = nullptr;
  // The UCS now answers with no object, and the burn origin (1, 2, 3) comes out unturned.
  ucs->noObject = true;
  location->burnPosition = Placement({1, 2, 3});
  EXPECT_EQ(origin(l), (std::array<double, 3>{1, 2, 3}));
  ucs->transform = Placement({0, 0, 0}, kQuarterTurn);
  // Without a blank position only the burn origin is carried out of the UCS.
  location->burnPosition = Placement({1, 2, 3});
  electrode->blank.reset();
  // (1, 2, 3) turned out of the UCS gives (-2, 1, 3), the way (0, -5, 10) went back to (5, 0, 10)
  // above.
  EXPECT_EQ(origin(l), (std::array<double, 3>{-2, 1, 3}));
  // Without any host objects: the origin.
  SPVItem bare;
  EXPECT_EQ(origin(bare), (std::array<double, 3>{0, 0, 0}));
}

}  // namespace
}  // namespace sparvo::test
