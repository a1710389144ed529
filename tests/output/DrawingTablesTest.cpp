/*
 * Tests the two drawing-table writers, which walk a component tree and write a CSV of marked
 * locations into the folder named by the factory's data-folder object. Each writer returns the
 * file's path, or an empty string when nothing is written. FakeFactory hands that folder to the
 * writers, and TableTree builds one fixed tree with mixed marks. Rows reads back the first column
 * of an electrode table. Each test fixes the decimal separator, the units divisor and the digit
 * count, then checks the path, the file text, or that no file was made.
 */
#include "host/DrawingTables.h"

#include <gtest/gtest.h>

#include "OutputFixture.h"

namespace sparvo::test {
namespace {

// Reports a fixed folder string, which the tests point at a temp dir, a missing subfolder or an
// empty string.
class FakeDataFolder : public IZorDataFolder {
 public:
  explicit FakeDataFolder(std::string folder) : folder_(std::move(folder)) {}
  std::string GetFolder() override { return folder_; }

 private:
  std::string folder_;
};

class FakeFactory : public IZorObjectFactory {
 public:
  std::string folder;
  // Only the data-folder prog id yields an object; any other id throws HostError.
  std::shared_ptr<IZorObject> CreateObject(std::string_view iProgId) override {
    if (iProgId != kProgIdDataFolder) throw HostError("not registered");
    return std::make_shared<FakeDataFolder>(folder);
  }
};

// Rotation about Z with first row (a00, a01, 0) and second row (-a01, a00, 0). The expected rows
// pair Turn(0, 1) with 90, Turn(0.5, 0.5) with 45 and Turn(-0.5, -0.5) with -135.
HostMatrix Turn(double a00, double a01) {
  return {{{a00, a01, 0}, {-a01, a00, 0}, {0, 0, 1}}};
}

// A marked component with one UCS and one electrode "E" holding these locations.
std::shared_ptr<FakeRoot> MarkedElectrode(
    std::vector<std::pair<std::string, std::shared_ptr<IZorTreePosition>>> locations) {
  // Only the root carries a mark, so every location below it is listed through that ancestor.
  auto root = std::make_shared<FakeRoot>("R");
  auto ucs = std::make_shared<FakeUcs>("U");
  auto electrode = std::make_shared<FakeElectrode>("E");
  root->children = {ucs};
  ucs->children = {electrode};
  root->marked = true;
  for (auto& [name, position] : locations) {
    auto location = std::make_shared<FakeLocation>(name);
    location->position = position;
    electrode->children.push_back(location);
  }
  return root;
}

// U1: E1 (marked) with L1 and L2; E2 with L1 (marked) and L2. U2 (marked): an electrode whose
// name holds both separators and a quote, with one location whose name holds a quote.
struct TableTree {
  std::shared_ptr<FakeRoot> root = std::make_shared<FakeRoot>("Insert-01");
  std::shared_ptr<FakeUcs> u1 = std::make_shared<FakeUcs>("U1");
  std::shared_ptr<FakeUcs> u2 = std::make_shared<FakeUcs>("U2");
  std::shared_ptr<FakeElectrode> e1 = std::make_shared<FakeElectrode>("E1");
  std::shared_ptr<FakeElectrode> e2 = std::make_shared<FakeElectrode>("E2");
  std::shared_ptr<FakeElectrode> e3 = std::make_shared<FakeElectrode>("Cav \"A\", side;B");
  std::shared_ptr<FakeLocation> e1l1 = std::make_shared<FakeLocation>("L1");
  std::shared_ptr<FakeLocation> e1l2 = std::make_shared<FakeLocation>("L2");
  std::shared_ptr<FakeLocation> e2l1 = std::make_shared<FakeLocation>("L1");
  std::shared_ptr<FakeLocation> e2l2 = std::make_shared<FakeLocation>("L2");
  std::shared_ptr<FakeLocation> e3l1 = std::make_shared<FakeLocation>("L\"1");

  TableTree() {
    root->children = {u1, u2};
    u1->children = {e1, e2};
    u2->children = {e3};
    e1->children = {e1l1, e1l2};
    e2->children = {e2l1, e2l2};
    e3->children = {e3l1};
    // E1 covers both its locations, E2's L1 is marked alone, and U2 covers the oddly named
    // electrode.
    e1->marked = e2l1->marked = u2->marked = true;
    e1l1->position = Placement({10, -5.25, 0}, Turn(0, 1));
    e1l2->position = Placement({254, 25.4, -12.7}, Turn(0.5, -0.5));
    e2l1->position = Placement({1, 2, 3}, Turn(-1, 0));
    e2l2->position = Placement({9, 9, 9});
    e3l1->position = Placement({-0.5, 0, 100}, Turn(-0.5, 0.5));
  }

  // The names of the rows of the electrode table, header left out.
  std::vector<std::string> Rows() {
    TempDir dir;
    FakeFactory factory;
    factory.folder = dir.path().string();
    // Units 1.0 and 0 digits; only the names matter here, so the numbers are not checked.
    const std::string path = Utils::GetElDrawingTable(factory, root, 1.0, 0);
    std::vector<std::string> rows;
    std::istringstream in(ReadFile(path));
    std::string line;
    // Drops the header line before collecting rows.
    std::getline(in, line);
    while (std::getline(in, line)) rows.push_back(line.substr(0, line.find(',')));
    return rows;
  }
};

class DrawingTableTest : public ::testing::Test {
 protected:
  TempDir dir_;
  FakeFactory factory_;
  TableTree tree_;

  // The folder can only be set once dir_ exists, so it happens here rather than in a member
  // initializer.
  void SetUp() override { factory_.folder = dir_.path().string(); }
};

TEST_F(DrawingTableTest, AssemblyTableInMillimetresWithPointSeparator) {
  Vb::ScopedDecimalSeparator point('.');
  const std::string path = Utils::GetAssyDrawingTable(factory_, tree_.root, 1.0, 3);
  // The file name is the component name followed by "AssyXYZ.csv", placed in the data folder.
  EXPECT_EQ(path, (dir_.path() / "Insert-01AssyXYZ.csv").string());
  EXPECT_EQ(ReadFile(path), Expected("assy-point-mm.csv"));
}

TEST_F(DrawingTableTest, ElectrodeTableInInchWithCommaSeparator) {
  Vb::ScopedDecimalSeparator comma(',');
  // A divisor of 25.4 turns host millimetres into inches, written with 2 digits and a comma
  // separator.
  const std::string path = Utils::GetElDrawingTable(factory_, tree_.root, 25.4, 2);
  EXPECT_EQ(path, (dir_.path() / "Insert-01ElXYZ.csv").string());
  EXPECT_EQ(ReadFile(path), Expected("el-comma-inch.csv"));
}

TEST_F(DrawingTableTest, ListsALocationWhenItOrAnyNodeAboveIsMarked) {
  Vb::ScopedDecimalSeparator point('.');
  const auto clearMarks = [&] {
    tree_.root->marked = tree_.u1->marked = tree_.u2->marked = false;
    tree_.e1->marked = tree_.e2->marked = tree_.e3->marked = false;
    tree_.e1l1->marked = tree_.e1l2->marked = tree_.e2l1->marked = tree_.e2l2->marked =
        tree_.e3l1->marked = false;
  };
  clearMarks();
  // With no mark anywhere, the file is still written and holds the header alone.
  EXPECT_EQ(ReadFile(Utils::GetAssyDrawingTable(factory_, tree_.root, 1.0, 3)),
            "Name,X,Y,Z,Rotation\r\n");
  tree_.root->marked = true;
  // A root mark lists all five locations in tree order; the quote in E3's location name is doubled
  // and the cell quoted.
  EXPECT_EQ(tree_.Rows(), (std::vector<std::string>{"L1", "L2", "L1", "L2", "\"L\"\"1\""}));
  clearMarks();
  tree_.u1->marked = true;
  // U1's mark reaches E1 and E2 but not U2's electrode.
  EXPECT_EQ(tree_.Rows(), (std::vector<std::string>{"L1", "L2", "L1", "L2"}));
  clearMarks();
  tree_.e2l2->marked = true;
  // A mark on one location lists that location only.
  EXPECT_EQ(tree_.Rows(), (std::vector<std::string>{"L2"}));
}

TEST_F(DrawingTableTest, NodesTheHostFailsToDeliverAreSkipped) {
  Vb::ScopedDecimalSeparator point('.');
  tree_.root->marked = true;
  tree_.u1->children[1] = nullptr;  // E2 cannot be had
  tree_.e1l2->position = nullptr;   // nor the placement of E1's L2
  tree_.e3->failMark = true;        // nor the mark of the third electrode
  // Each node the host fails to deliver drops with everything beneath it, leaving E1's L1 alone.
  EXPECT_EQ(tree_.Rows(), (std::vector<std::string>{"L1"}));
}

TEST_F(DrawingTableTest, NumberFormatsFollowTheDigits) {
  Vb::ScopedDecimalSeparator point('.');
  const auto root = MarkedElectrode({
      {"A", Placement({254, 0, -254}, Turn(0.5, 0.5))},
      {"B", Placement({0, 0, 0}, Turn(-0.5, 0.5))},
      {"C", Placement({-25.4, 0, 0}, Turn(-0.5, -0.5))},
      // A first column this close to 0 snaps to the Y axis, and to -90 unless M(0,1) is above 0.
      {"D", Placement({0, 0, 0}, Turn(0.0000001, 0))},
  });

  // With 0 digits the point still trails each number: 254 / 25.4 prints as "10." and -25.4 / 25.4
  // as "-1.".
  EXPECT_EQ(ReadFile(Utils::GetElDrawingTable(factory_, root, 25.4, 0)),
            "Name,X,Y,Z,Rotation\r\nA,10.,0.,-10.,45.\r\nB,0.,0.,0.,135.\r\n"
            "C,-1.,0.,0.,-135.\r\nD,0.,0.,0.,-90.\r\n");
  EXPECT_EQ(ReadFile(Utils::GetElDrawingTable(factory_, root, 25.4, 8)),
            "Name,X,Y,Z,Rotation\r\n"
            "A,10.00000000,0.00000000,-10.00000000,45.00000005\r\n"
            "B,0.00000000,0.00000000,0.00000000,134.99999995\r\n"
            "C,-1.00000000,0.00000000,0.00000000,-134.99999995\r\n"
            "D,0.00000000,0.00000000,0.00000000,-90.00000000\r\n");
}

TEST_F(DrawingTableTest, RowsWhoseNumbersOverflowAreLeftOut) {
  Vb::ScopedDecimalSeparator point('.');
  const auto root = MarkedElectrode({
      {"A", Placement({0, 0, 0}, Turn(1, 0))},
      {"B", Placement({0, 5, 0}, Turn(1, 0))},
  });
  // 5 / 1e-310 is infinite; 0 / 1e-310 is 0.
  EXPECT_EQ(ReadFile(Utils::GetElDrawingTable(factory_, root, 1e-310, 1)),
            "Name,X,Y,Z,Rotation\r\nA,0.0,0.0,0.0,0.0\r\n");
}

TEST_F(DrawingTableTest, UnitsOfZeroGiveTheHeaderAloneNegativeUnitsDivide) {
  Vb::ScopedDecimalSeparator point('.');
  tree_.root->marked = true;
  // No row can be divided by 0, not even one at the origin; the file is still written.
  tree_.e2l2->position = Placement({0, 0, 0});
  const std::string header = "Name,X,Y,Z,Rotation\r\n";
  // Both writers must behave alike for a zero divisor.
  for (const bool assembly : {true, false}) {
    SCOPED_TRACE(assembly ? "assembly table" : "electrode table");
    const std::string path = assembly ? Utils::GetAssyDrawingTable(factory_, tree_.root, 0.0, 3)
                                      : Utils::GetElDrawingTable(factory_, tree_.root, 0.0, 3);
    EXPECT_EQ(path,
              (dir_.path() / (assembly ? "Insert-01AssyXYZ.csv" : "Insert-01ElXYZ.csv")).string());
    EXPECT_EQ(ReadFile(path), header);
  }
  // The rotation is no length: it keeps its sign.
  const auto root = MarkedElectrode({{"A", Placement({10, -5.25, 0}, Turn(0, 1))}});
  // Lengths divide by -2: 10 becomes -5.000 and -5.25 becomes 2.625, while Turn(0, 1) still gives
  // 90.000.
  EXPECT_EQ(ReadFile(Utils::GetElDrawingTable(factory_, root, -2.0, 3)),
            header + "A,-5.000,2.625,0.000,90.000\r\n");
}

TEST_F(DrawingTableTest, NoFolderNoFile) {
  tree_.root->marked = true;
  // More digits than a double carries would only build ever longer cells.
  for (std::int32_t digits : {16, 2147483647}) {
    // Both 16 digits and the largest int32 are refused with an empty path, and no file is written.
    EXPECT_EQ(Utils::GetAssyDrawingTable(factory_, tree_.root, 1.0, digits), "");
    EXPECT_EQ(Utils::GetElDrawingTable(factory_, tree_.root, 1.0, digits), "");
  }
  // A folder that does not exist gives an empty path as well.
  factory_.folder = (dir_.path() / "missing").string();
  EXPECT_EQ(Utils::GetAssyDrawingTable(factory_, tree_.root, 1.0, 3), "");
  factory_.folder = "";
  EXPECT_EQ(Utils::GetAssyDrawingTable(factory_, tree_.root, 1.0, 3), "");
  // A null root gives an empty path.
  EXPECT_EQ(Utils::GetAssyDrawingTable(factory_, nullptr, 1.0, 3), "");
  // None of the refused calls above left a file in the temp folder.
  EXPECT_TRUE(FileNames(dir_.path()).empty());
}

TEST_F(DrawingTableTest, TheComponentNameMakesOneFileNameInTheFolder) {
  Vb::ScopedDecimalSeparator point('.');
  const auto folder = dir_.path() / "data";
  std::filesystem::create_directory(folder);
  factory_.folder = folder.string();

  // Trailing blanks in the component name stay in the file name.
  tree_.root->name = "Insert-01  ";
  // The older, longer file must be fully replaced, not just overwritten at its start.
  WriteFile(folder / "Insert-01  AssyXYZ.csv", "an older, longer table\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(Utils::GetAssyDrawingTable(factory_, tree_.root, 1.0, 3),
            (folder / "Insert-01  AssyXYZ.csv").string());
  EXPECT_EQ(ReadFile(folder / "Insert-01  AssyXYZ.csv"), Expected("assy-point-mm.csv"));

  // Path separators in the name become underscores, so the file stays inside the data folder.
  tree_.root->name = "../../up";
  EXPECT_EQ(Utils::GetAssyDrawingTable(factory_, tree_.root, 1.0, 3),
            (folder / ".._.._upAssyXYZ.csv").string());
  // Nothing was written outside "data".
  EXPECT_EQ(FileNames(dir_.path()), std::vector<std::string>{"data"});
}

}  // namespace
}  // namespace sparvo::test
