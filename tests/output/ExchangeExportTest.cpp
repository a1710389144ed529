#include "output/ExchangeExport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "OutputFixture.h"
#include "XmlDocuments.h"
#include "output/XmlText.h"

namespace sparvo::test {
namespace {

// Component "Plate"; UCS1 with " E1" (named with a leading blank by the host, two placed
// locations) and E2 (no locations, inch); UCS2 without electrodes. Parameter values are as the
// tree load leaves them; host values in host units.
struct ExportTree {
  std::shared_ptr<FakeElectrode> e1 = std::make_shared<FakeElectrode>(" E1");
  std::shared_ptr<FakeElectrode> e2 = std::make_shared<FakeElectrode>("E2");
  std::shared_ptr<FakeLocation> l1 = std::make_shared<FakeLocation>("L1");
  std::shared_ptr<FakeLocation> l2 = std::make_shared<FakeLocation>("L2");
  ItemTree tree;

  ExportTree() {
    SPVItem& c = tree.Component("Plate", 1.0);
    Set(c, "RAVODAV::MATERIAL", "P20");
    Set(c, "RAVODAV::NOTE", "");
    Set(c, "SPV::DPC_JOB_TYPE", 1.0);
    // A UCS's parameters are not exported.
    Set(tree.Ucs("Plate", "UCS1"), "SPV::UCS_ONLY", "x");
    tree.Ucs("Plate", "UCS2");

    e1->blank = HostPoint{12.5, 0, -3};
    SPVItem& el1 = tree.Add("UCS1", " E1", "E1", 1.0, e1);
    Set(el1, "RAVODAV::EL_NOTE", "Rib & slot");
    Set(el1, "RAVODAV::ORBIT_VALUE_1", Num("0.25"));
    l1->position = Placement({10.5, -20, 3.25});
    SPVItem& loc1 = tree.Location("E1", "L1", l1);
    Set(loc1, "SPARVO::EndX", Num("10.5"));
    Set(loc1, "SPARVO::StartZ", "");
    l2->position = Placement({0, 0, 0}, kQuarterTurn);
    SPVItem& loc2 = tree.Location("E1", "L2", l2);
    Set(loc2, "SPARVO::EndX", "30");
    Set(loc2, "SPARVO::StartZ", -2.5);

    e2->blank = HostPoint{1, 2, 3};
    Set(tree.Electrode("UCS1", "E2", 25.4, e2), "RAVODAV::EL_NOTE", "Pin");
  }
};

struct CannotExportTexts {
  CannotExportTexts() {
    LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(
        StringTable::Parse("4523\tCannot create Export file.\n"));
  }
  ~CannotExportTexts() { LoadLocalization::FreeResourceLibrary(); }
};

// The file as pugixml saves the tree it reads from it: a byte the export writes otherwise than
// pugixml would (an escape, the indent, the form of an empty element, the declaration) shows.
std::string ResavedByPugixml(const std::string& text) {
  return Output::XmlText(XmlOf(text), pugi::format_default);
}

class ExchangeExportTest : public OutputTest {
 protected:
  CannotExportTexts texts;
  FakeMainWindow window;
  TempDir dir;
};

TEST_F(ExchangeExportTest, WholeTreeInEachSeparator) {
  struct Case {
    char separator;
    const char* expected;
  };
  for (const Case& c : {Case{'.', "plate-point.xml"}, Case{',', "plate-comma.xml"}}) {
    Reset();
    Vb::ScopedDecimalSeparator separator(c.separator);
    ExportTree tree;
    ASSERT_TRUE(ExportEDM::ExportEdmXml(dir.path() / "plate.xml")) << c.expected;
    EXPECT_EQ(Canonical(ReadFile(dir.path() / "plate.xml")),
              Canonical(Expected(std::string("exchange/") + c.expected)))
        << c.expected;
  }
  EXPECT_TRUE(window.messages.shown().empty());
}

// The tree is added up to the failure, saved so, and the user warned; the export still counts
// as done.
TEST_F(ExchangeExportTest, AFillFailureWarnsAndSavesWhatWasAdded) {
  Vb::ScopedDecimalSeparator point('.');
  ExportTree tree;
  tree.l2->position = nullptr;
  WriteFile(dir.path() / "plate.xml", "previous");

  ASSERT_TRUE(ExportEDM::ExportEdmXml(dir.path() / "plate.xml"));

  const std::string text = ReadFile(dir.path() / "plate.xml");
  EXPECT_EQ(ResavedByPugixml(text), text);
  const auto document = XmlOf(text);
  EXPECT_EQ(CountAt(document, "//LocationGroup[@Name='L1']/Attr"), 14u);
  // L2 holds its parameters and nothing after them; E2 and UCS2 never came.
  EXPECT_EQ(CountAt(document, "//LocationGroup[@Name='L2']/Attr"), 2u);
  EXPECT_EQ(CountAt(document, "//ElectrodeGroup"), 1u);
  EXPECT_EQ(CountAt(document, "//UCSGroup"), 1u);
  ASSERT_EQ(window.messages.shown().size(), 1u);
  EXPECT_EQ(window.messages.shown()[0].text, "Cannot create Export file.");
  EXPECT_EQ(window.messages.shown()[0].buttons, MsgButtons::OK);
  EXPECT_EQ(window.messages.shown()[0].icon, MsgIcon::Exclamation);
}

// Names and values with every byte pugixml escapes, and a NUL, which ends them.
TEST_F(ExchangeExportTest, NamesAndValuesAreEscapedAsPugixmlEscapesThem) {
  std::string everyByte;
  for (int byte = 1; byte < 256; ++byte) everyByte += static_cast<char>(byte);
  const std::string withNul("cut\0<here>", 11);
  ItemTree tree;
  SPVItem& component = tree.Component("Plate & <Co> \"A\" 'B'\t1", 1.0);
  Set(component, "A&B<C>\"D\"'E'", everyByte);
  Set(component, "tab\there\nline\rreturn", withNul);
  tree.Ucs(gRootName, "UCS\x01\x1F\x7F");
  auto electrode = std::make_shared<FakeElectrode>("E1");
  electrode->blank = HostPoint{1, 2, 3};
  SPVItem& e1 = tree.Add("UCS\x01\x1F\x7F", std::string("E1\0hidden", 9), "E1", 1.0, electrode);
  Set(e1, withNul, "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xFF");

  ASSERT_TRUE(ExportEDM::ExportEdmXml(dir.path() / "plate.xml"));

  const std::string text = ReadFile(dir.path() / "plate.xml");
  EXPECT_EQ(ResavedByPugixml(text), text);
  const auto document = XmlOf(text);
  const auto workPiece = document.child("EDMExp").child("WorkPieceGroup");
  EXPECT_STREQ(workPiece.attribute("Name").value(), "Plate & <Co> \"A\" 'B'\t1");
  const auto attrs = workPiece.children("Attr");
  ASSERT_EQ(std::distance(attrs.begin(), attrs.end()), 2);
  EXPECT_STREQ(attrs.begin()->attribute("Name").value(), "A&B<C>\"D\"'E'");
  EXPECT_EQ(std::string(attrs.begin()->attribute("Val").value()), everyByte);
  EXPECT_STREQ(std::next(attrs.begin())->attribute("Val").value(), "cut");
  const auto electrodeGroup = workPiece.child("UCSGroup").child("ElectrodeGroup");
  EXPECT_STREQ(electrodeGroup.attribute("Name").value(), "E1");
  EXPECT_STREQ(electrodeGroup.child("Attr").attribute("Name").value(), "cut");
  EXPECT_TRUE(window.messages.shown().empty());
}

TEST_F(ExchangeExportTest, AComponentWithoutUcsHoldsItsOwnAttrsAlone) {
  ExportTree tree;
  ItemOf("Plate").Relations->Remove("UCS1");
  ItemOf("Plate").Relations->Remove("UCS2");
  ASSERT_TRUE(ExportEDM::ExportEdmXml(dir.path() / "plate.xml"));
  const auto document = XmlOf(ReadFile(dir.path() / "plate.xml"));
  EXPECT_EQ(CountAt(document, "/EDMExp/WorkPieceGroup/*"), 3u);
  EXPECT_EQ(CountAt(document, "/EDMExp/WorkPieceGroup/Attr"), 3u);
}

// A document that cannot be saved is reported and leaves no file, nor a changed one.
TEST_F(ExchangeExportTest, AnExportThatCannotBeSavedFailsAndLeavesNoFile) {
  struct Case {
    const char* name;
    std::filesystem::path (*target)(const std::filesystem::path& dir);
    bool needsNonRoot;
  };
  const Case cases[] = {
      {"a folder that does not exist",
       [](const std::filesystem::path& d) { return d / "missing" / "plate.xml"; }, false},
      {"a folder in the file's place",
       [](const std::filesystem::path& d) {
         std::filesystem::create_directory(d / "plate.xml");
         return d / "plate.xml";
       },
       false},
      {"a read-only folder",
       [](const std::filesystem::path& d) {
         std::filesystem::create_directory(d / "locked");
         std::filesystem::permissions(
             d / "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
         return d / "locked" / "plate.xml";
       },
       true},
  };
  for (const Case& c : cases) {
    if (c.needsNonRoot && ::geteuid() == 0) continue;  // root writes into read-only folders
    Reset();
    ExportTree tree;
    const std::size_t shownBefore = window.messages.shown().size();
    TempDir place;
    const auto target = c.target(place.path());
    const auto folder = target.parent_path();
    const auto before =
        std::filesystem::exists(folder) ? FileNames(folder) : std::vector<std::string>{};

    EXPECT_FALSE(ExportEDM::ExportEdmXml(target)) << c.name;

    ASSERT_EQ(window.messages.shown().size(), shownBefore + 1) << c.name;
    EXPECT_EQ(window.messages.shown().back().text, "Cannot create Export file.") << c.name;
    if (std::filesystem::exists(folder)) {
      EXPECT_EQ(FileNames(folder), before) << c.name;
      std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::add);
    }
  }
}

}  // namespace
}  // namespace sparvo::test
