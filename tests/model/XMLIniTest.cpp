/*
 * Tests IXMLIni, which loads an XML file of parameter templates grouped by level, reads each group
 * into Parameter arrays, and writes defaults, choice lists and visibility back. Each test gets a
 * temporary folder and a file path inside it. LoadFixture copies the shared data file there,
 * LoadText writes given XML, and TearDown gives the folder back its write permission and clears
 * the model globals the tests fill. Loads are checked for version, malformed input, and the folder
 * named in an ini-style registry file chosen through an environment variable. Written files are
 * compared with expected files after canonical printing, and failed writes must leave both the
 * file's bytes and the loaded document unchanged.
 */
#include "model/XMLIni.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>
#include <pugixml.hpp>

#include <cstdlib>
#include <functional>
#include <optional>
#include <sstream>

#include "model/Globals.h"
#include "support/TestFiles.h"
#include "util/Vb.h"

namespace sparvo::test {
namespace {

namespace fs = std::filesystem;

// The data folder comes from the build-defined SPARVO_TEST_DATA.
const fs::path kData = fs::path(SPARVO_TEST_DATA) / "model";

// The document as pugixml reads it, printed without layout: equal texts mean equal XML.
std::string CanonicalXml(const fs::path& path) {
  pugi::xml_document doc;
  // parse_full keeps comments, declarations and processing instructions, so a writer that drops
  // them fails the comparison; whitespace-only text between elements is not kept, so differences
  // of layout vanish.
  if (!doc.load_file(path.c_str(), pugi::parse_full)) return "unreadable: " + path.string();
  std::ostringstream s;
  doc.save(s, "", pugi::format_raw);
  return s.str();
}

testing::AssertionResult SameXml(const fs::path& actual, const fs::path& expected) {
  const std::string a = CanonicalXml(actual), e = CanonicalXml(expected);
  if (a == e) return testing::AssertionSuccess();
  // On failure both canonical texts are printed, one above the other.
  return testing::AssertionFailure() << "\n  actual:   " << a << "\n  expected: " << e;
}

// A valid "Attr" with some attributes replaced, or left out when given nullopt.
std::string AttrXml(const std::vector<std::pair<std::string, std::optional<std::string>>>& changes,
                    std::string_view children = "") {
  std::vector<std::pair<std::string, std::optional<std::string>>> attrs = {
      {"Name", "SPV::A"}, {"DefVal", "d"},  {"Label1", "1"},  {"Label2", "2"},
      {"Label3", "3"},    {"Visible", "1"}, {"UnitDep", "0"}, {"OutName", "A"}};
  // Each change replaces the value of the attribute with that name, and nullopt removes it; for
  // example, {"Visible", "2"} gives Visible="2". A name not among the defaults changes nothing.
  for (const auto& [name, value] : changes) {
    for (auto& a : attrs) {
      if (a.first == name) a.second = value;
    }
  }
  std::string xml = "<Attr";
  for (const auto& [name, value] : attrs) {
    if (value) xml += " " + name + "=\"" + *value + "\"";
  }
  return xml + ">" + std::string(children) + "</Attr>";
}

std::string IniXml(std::string_view workPieceAttrs,
                   std::string_view version = R"(<Version Val="1.0"/>)") {
  // The given Attr elements go into a WorkPieceGroup under the root Ini, with version 1.0 unless
  // another Version element is given.
  return "<Ini>" + std::string(version) + "<WorkPieceGroup>" + std::string(workPieceAttrs) +
         "</WorkPieceGroup></Ini>";
}

class XMLIniTest : public testing::Test {
 protected:
  void TearDown() override {
    // A test may leave the folder read-only; the folder is removed after this.
    std::error_code ec;
    // The error code keeps this from throwing when the folder is already gone.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    ResetModelGlobals();
  }

  // The fixture file, loaded from the temporary folder.
  void LoadFixture() {
    // copy_file fails when the file already exists, so tests that load the fixture again remove
    // the file first; an ASSERT failing here returns only from this helper.
    fs::copy_file(kData / "SPVIni.xml", file_);
    ASSERT_TRUE(ini_.LoadXMLIni(file_));
  }
  bool LoadText(std::string_view xml) {
    // Overwrites the file and loads it, returning the load's result.
    WriteFile(file_, xml);
    return ini_.LoadXMLIni(file_);
  }
  std::vector<std::string> FilesInDir() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.push_back(e.path().filename());
    return names;
  }

  TempDir tmp_;
  // dir_ and file_ are built from the members declared before them, so the order of these
  // declarations matters.
  fs::path dir_ = tmp_.path();
  fs::path file_ = dir_ / "SPVIni.xml";
  IXMLIni ini_;
};

// --- Loading ---

TEST_F(XMLIniTest, AcceptsOnlyVersionExactly1_0) {
  const struct {
    std::string xml;
    bool ok;
    std::string version;
  } cases[] = {
      {R"(<AnyName><Version Val="1.0"/></AnyName>)", true, "1.0"},
      {R"(<?xml version="1.0"?><x><y/><Version Val="1.0"/></x>)", true, "1.0"},
      {R"(<x><Version Val="1.00"/></x>)", false, "1.00"},
      {R"(<x><Version Val=" 1.0"/></x>)", false, " 1.0"},
      {R"(<x><Version Val="1.0 "/></x>)", false, "1.0 "},
      {R"(<x><Version/></x>)", false, ""},
      {R"(<x><Version Val="2"/><Version Val="1.0"/></x>)", false, "2"},
      {R"(<x><y><Version Val="1.0"/></y></x>)", false, ""},
      {R"(<x><?Version Val="1.0"?></x>)", false, ""},
      {R"(<x><Version Val="1.0"></x>)", false, ""},  // malformed
      // Malformed as well, though pugixml reads them: the reader would miss part of the file.
      {R"(<x><Version Val="1.0"/></x><x><WorkPieceGroup/></x>)", false, ""},
      {R"(<x><Version Val="1.0" Val="2"/></x>)", false, ""},
      {R"(<x><Version Val="1.0"/><WorkPieceGroup><Attr Name="A" DefVal="1" DefVal="2"/>)"
       R"(</WorkPieceGroup></x>)",
       false, ""},
      {"", false, ""},
  };
  // One ini_ is reloaded for every case, so each expected version also checks that a load replaces
  // what the previous load left. Only the first Version directly under the root counts, and its
  // Val must be exactly "1.0". GetVersion still reports that Val when it is wrong, as with "1.00"
  // or "2". When Version is nested, is a processing instruction, or the document is malformed, the
  // version is empty.
  for (const auto& c : cases) {
    EXPECT_EQ(LoadText(c.xml), c.ok) << c.xml;
    EXPECT_EQ(ini_.GetVersion(), c.version) << c.xml;
  }
  EXPECT_FALSE(ini_.LoadXMLIni(dir_ / "missing.xml"));
  EXPECT_EQ(ini_.GetVersion(), "");
}

TEST_F(XMLIniTest, TakesTheFolderFromTheRegistry) {
  fs::copy_file(kData / "SPVIni.xml", file_);
  const fs::path hive = dir_ / "machine.ini";
  // The registry file lives in the temporary folder, and the environment variable points the
  // loader at it for this test only.
  const ScopedEnv registry("TORVELIN_REGISTRY_MACHINE", hive.string());

  const struct {
    std::optional<std::string> value;  // nullopt: no such value
    bool ok;
    fs::path path;  // empty: nothing was loaded
  } cases[] = {
      {dir_.string(), true, file_},          {dir_.string() + "/", true, file_},
      {(dir_ / "gone").string(), false, ""}, {"", false, "/SPVIni.xml"},
      {std::nullopt, false, "/SPVIni.xml"},
  };
  for (const auto& c : cases) {
    // The section the loader reads LocalDataDir from; a case with no value writes the section
    // alone.
    std::string ini = "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\n";
    if (c.value) ini += "LocalDataDir=" + *c.value + "\n";
    WriteFile(hive, ini);
    // A fresh object per case, loaded without a path, so it must find the folder through the
    // registry.
    IXMLIni ini_from_registry;
    const bool loaded = ini_from_registry.LoadXMLIni();
    // The root folder may hold a file of that name on some machine; only the path is certain.
    if (c.path != "/SPVIni.xml") {
      EXPECT_EQ(loaded, c.ok) << ini;
    }
    // lexically_normal folds the double slash made by a trailing slash, so "dir/" still gives
    // file_. An empty or absent value joins the file name to an empty folder, giving
    // "/SPVIni.xml".
    EXPECT_EQ(fs::path(ini_from_registry.Path()).lexically_normal(), c.path) << ini;
  }
}

// The reason beneath the false: the load message and the tests tell the four failures apart.
TEST_F(XMLIniTest, SaysWhyALoadFailed) {
  const fs::path hive = dir_ / "machine.ini";
  const ScopedEnv registry("TORVELIN_REGISTRY_MACHINE", hive.string());
  const struct {
    const char* name;
    std::string folder;               // the registry's LocalDataDir
    std::optional<std::string> file;  // SPVIni.xml in it; nullopt: none
    IniLoad outcome;
  } cases[] = {
      {"loaded", "ini", IniXml(""), IniLoad::Loaded},
      {"no folder", "gone", IniXml(""), IniLoad::NoFolder},
      {"no file", "ini", std::nullopt, IniLoad::MissingFile},
      {"malformed", "ini", R"(<x><Version Val="1.0"></x>)", IniLoad::Malformed},
      {"wrong version", "ini", IniXml("", R"(<Version Val="2.0"/>)"), IniLoad::WrongVersion},
  };
  for (const auto& c : cases) {
    // Every case starts from an empty "ini" folder; "gone" is never created, which makes the
    // NoFolder case.
    fs::remove_all(dir_ / "ini");
    fs::create_directory(dir_ / "ini");
    if (c.file) WriteFile(dir_ / "ini" / "SPVIni.xml", *c.file);
    WriteFile(hive, "[SOFTWARE\\Torvelin\\Torvelin E\\8.5]\nLocalDataDir=" +
                        (dir_ / c.folder).string() + "\n");
    IXMLIni ini;
    // LoadOutcome is asked first, on an object never loaded, and LoadXMLIni must then agree with
    // it.
    EXPECT_EQ(ini.LoadOutcome(), c.outcome) << c.name;
    EXPECT_EQ(ini.LoadXMLIni(), c.outcome == IniLoad::Loaded) << c.name;
  }
}

// --- Reading the templates ---

TEST_F(XMLIniTest, ReadsTheTemplatesOfEachLevelInFileOrder) {
  LoadFixture();
  ParamArray wp;
  // The fixture holds five workpiece templates.
  ASSERT_TRUE(ini_.GetParamList(eltpWorkPiece, wp));
  ASSERT_EQ(wp.size(), 5u);

  const Parameter& dist = *wp[0];
  EXPECT_EQ(dist.ZorName, "SPV::AGIE_DIST_MEASURE_X");
  EXPECT_EQ(dist.DefaultVal, Variant("5"));
  // The third label is empty in the fixture, hence the trailing bar.
  const ParamLabels& labels = dist.ReportLabels();
  EXPECT_EQ(labels.Label1 + "|" + labels.Label2 + "|" + labels.Label3, "10|11|");
  EXPECT_EQ(dist.Visible, 1);
  EXPECT_TRUE(dist.UnitDependent);
  EXPECT_EQ(dist.TrnName, "DIST_X");
  // Reading a template fills DefaultVal and leaves Value empty.
  EXPECT_TRUE(dist.Value.isEmpty());
  EXPECT_EQ(dist.CmbxValList, nullptr);

  const Parameter& material = *wp[1];
  EXPECT_FALSE(material.UnitDependent);
  ASSERT_NE(material.CmbxValList, nullptr);
  ASSERT_EQ(material.CmbxValList->Count(), 2);
  // Choice positions count from one: position 2 is Copper, whose own index is 1.
  EXPECT_EQ(material.CmbxValList->Item(2)->ValueName, "Copper");
  EXPECT_EQ(material.CmbxValList->Item(2)->ValueIndex, 1);

  EXPECT_EQ(wp[2]->TrnName, "");  // no "OutName"
  EXPECT_EQ(wp[2]->Visible, 2);
  EXPECT_EQ(wp[3]->ZorName, "");  // an unnamed element is read like the others
  EXPECT_TRUE(wp[4]->UnitDependent);

  // Each of the other three levels holds one template.
  for (EDMElementType level : {eltpElectrode, eltpLocation, eltpReportVals}) {
    ParamArray params;
    EXPECT_TRUE(ini_.GetParamList(level, params)) << level;
    EXPECT_EQ(params.size(), 1u) << level;
  }
}

TEST_F(XMLIniTest, ConvertsVisibleIndexAndUnitDepAsNumbers) {
  // The separator is fixed to a dot, so "2.5" reads as a number and "1,5" does not.
  Vb::ScopedDecimalSeparator dot('.');
  const struct {
    const char* attribute;  // of "Attr", or "Index" of its "ValueList"
    const char* text;
    std::optional<int> expected;  // nullopt: GetParamList fails
  } cases[] = {
      {"Visible", "1", 1},    {"Visible", " 2 ", 2},   {"Visible", "2.5", 2},
      {"Visible", "3.5", 4},  {"Visible", "-1", -1},   {"Visible", "1E1", 10},
      {"Visible", "x", {}},   {"Visible", "", {}},     {"Visible", "32768", {}},
      {"Visible", "1,5", {}}, {"UnitDep", "1", 1},     {"UnitDep", "0", 0},
      {"UnitDep", "-1", 1},   {"UnitDep", "0.5", 1},   {"UnitDep", "0.0", 0},
      {"UnitDep", "TRUE", 1}, {"UnitDep", "false", 0}, {"UnitDep", "yes", {}},
      {"UnitDep", "", {}},    {"Index", "7", 7},       {"Index", "1.5", 2},
      {"Index", "a", {}},     {"Index", "", {}},       {"Index", "-40000", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.attribute) + "=\"" + c.text + "\"");
    const bool isIndex = std::string_view(c.attribute) == "Index";
    const std::string attr =
        isIndex ? AttrXml({}, std::string(R"(<ValueList Name="v" Index=")") + c.text + R"("/>)")
                : AttrXml({{c.attribute, c.text}});
    ASSERT_TRUE(LoadText(IniXml(attr)));
    ParamArray params;
    // A text that cannot be read must make the whole call fail rather than give a default.
    ASSERT_EQ(ini_.GetParamList(eltpWorkPiece, params), c.expected.has_value());
    if (!c.expected) continue;
    const Parameter& p = *params[0];
    const int got = isIndex ? p.CmbxValList->Item(1)->ValueIndex
                    : std::string_view(c.attribute) == "Visible" ? p.Visible
                                                                 : int{p.UnitDependent};
    EXPECT_EQ(got, *c.expected);
  }
}

TEST_F(XMLIniTest, FailsWithoutARequiredAttributeAndLeavesTheArrayAlone) {
  const std::string fine = AttrXml({});
  // Every attribute except OutName is required, and a ValueList needs both Name and Index.
  const std::string broken[] = {
      AttrXml({{"Name", {}}}),
      AttrXml({{"DefVal", {}}}),
      AttrXml({{"Label1", {}}}),
      AttrXml({{"Label2", {}}}),
      AttrXml({{"Label3", {}}}),
      AttrXml({{"Visible", {}}}),
      AttrXml({{"UnitDep", {}}}),
      AttrXml({}, R"(<ValueList Index="0"/>)"),
      AttrXml({}, R"(<ValueList Name="v"/>)"),
  };
  // The array is pre-filled with one sentinel, so the test sees whether a failing call cleared it
  // or appended to it.
  const auto sentinel = std::make_shared<Parameter>();
  for (const auto& attr : broken) {
    // The broken element comes after a good one: nothing of the good one may reach the caller.
    ASSERT_TRUE(LoadText(IniXml(fine + attr))) << attr;
    ParamArray params = {sentinel};
    EXPECT_FALSE(ini_.GetParamList(eltpWorkPiece, params)) << attr;
    ASSERT_EQ(params.size(), 1u);
    EXPECT_EQ(params[0], sentinel);
  }
}

TEST_F(XMLIniTest, OptionalOutNameAndMissingGroupsOrElements) {
  // OutName missing and OutName empty both give an empty TrnName.
  ASSERT_TRUE(LoadText(IniXml(AttrXml({{"OutName", {}}}) + AttrXml({{"OutName", ""}}))));
  ParamArray params;
  ASSERT_TRUE(ini_.GetParamList(eltpWorkPiece, params));
  EXPECT_EQ(params[0]->TrnName, "");
  EXPECT_EQ(params[1]->TrnName, "");

  ASSERT_TRUE(LoadText(IniXml("<Other/>")));  // a group without "Attr"
  // With no Attr anywhere, every listed level number fails, -1 included, and the one-element array
  // is left as it was.
  for (int type : {0, 1, 3, 4, -1}) {
    params = {std::make_shared<Parameter>()};
    EXPECT_FALSE(ini_.GetParamList(static_cast<EDMElementType>(type), params)) << type;
    EXPECT_EQ(params.size(), 1u);
  }
  // An object never loaded refuses both reading and writing.
  IXMLIni notLoaded;
  EXPECT_FALSE(notLoaded.GetParamList(eltpWorkPiece, params));
  EXPECT_FALSE(notLoaded.SaveVisibility(eltpWorkPiece));
}

// --- Writers ---

ParamList ListOf(const std::vector<std::tuple<const char*, Variant, const char*>>& params) {
  ParamList list;
  for (const auto& [name, defaultVal, trnName] : params) {
    // Each triple gives name, default and translated name; the name is also the key, and Value
    // stays empty.
    list.add(name, trnName, {}, defaultVal, nullptr, false, name);
  }
  return list;
}

TEST_F(XMLIniTest, EachWriterChangesOnlyItsAttributesAndKeepsUnknownContent) {
  // The separator is fixed so that 7.5 is written with a dot, as the expected file has it.
  Vb::ScopedDecimalSeparator dot('.');
  const struct {
    const char* expected;
    std::function<bool(IXMLIni&)> write;
  } cases[] = {
      {"SaveDefaults.expected.xml",
       [](IXMLIni& ini) {
         // The first name is given in lower case and must still reach its element in the file.
         return ini.SaveDefaults(ListOf({{"spv::agie_dist_measure_x", 7.5, "DIST"},
                                         {"RAVODAV::MATERIAL", "Copper", "MAT"},
                                         {"RAVODAV::SPARE_1", "Hole", "Hole no"},
                                         {"RAVODAV::SPARE_2", "UNUSED", "Spare two"}}),
                                 eltpWorkPiece);
       }},
      {"SaveDefaultsValeuLst.expected.xml",
       [](IXMLIni& ini) {
         Parameter p;
         p.ZorName = "ravodav::material";
         p.DefaultVal = "Graphite";
         p.CmbxValList = std::make_shared<ValueList>();
         p.CmbxValList->add("Graphite", 0);
         p.CmbxValList->add("Steel", 1);
         p.CmbxValList->add("Copper", 2);
         return ini.SaveDefaultsValeuLst(p, eltpWorkPiece);
       }},
      {"SaveDefaultsCustomize.expected.xml",
       [](IXMLIni& ini) {
         return ini.SaveDefaultsCustomize(
             ListOf({{"SPV::AGIE_DIST_MEASURE_X", "99", "no"},
                     {"RAVODAV::SPARE_1", "Depth", "Depth"},
                     {"RAVODAV::SPARE_2", std::int32_t{4}, "Spare B"}}),
             eltpWorkPiece);
       }},
      {"SaveVisibility.expected.xml",
       [](IXMLIni& ini) {
         // Visibility is written from the global templates, so they are read first and then
         // edited.
         if (!ini.GetParamList(eltpWorkPiece, gWorkPieceParams)) return false;
         const std::int16_t visible[] = {0, 1, 1, 0, 1};  // the unnamed fourth is skipped
         for (std::size_t i = 0; i < 5; ++i) gWorkPieceParams[i]->Visible = visible[i];
         return ini.SaveVisibility(eltpWorkPiece);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected);
    fs::remove(file_);
    LoadFixture();
    ASSERT_TRUE(c.write(ini_));
    EXPECT_TRUE(SameXml(file_, kData / c.expected));
    // Nothing besides the file itself may remain in the folder after a write.
    EXPECT_EQ(FilesInDir(), std::vector<std::string>{"SPVIni.xml"});
  }
}

TEST_F(XMLIniTest, SaveDefaultsCreatesDefValButNeverOutName) {
  // The file starts without DefVal and OutName.
  ASSERT_TRUE(LoadText(IniXml(AttrXml({{"DefVal", {}}, {"OutName", {}}}))));
  ASSERT_TRUE(ini_.SaveDefaults(ListOf({{"SPV::A", "new", "Out"}}), eltpWorkPiece));
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_file(file_.c_str()));
  const pugi::xml_node attr = doc.child("Ini").child("WorkPieceGroup").child("Attr");
  EXPECT_STREQ(attr.attribute("DefVal").value(), "new");
  // SaveDefaults creates the missing DefVal, but OutName stays absent even though the list gives a
  // translated name.
  EXPECT_FALSE(attr.attribute("OutName"));
}

TEST_F(XMLIniTest, SaveDefaultsValeuLstWritesChoicesOnlyWhereTheFileHasThem) {
  LoadFixture();
  // Gives DefVal and the names of the ValueList children of the element with that name, or empty
  // text when no element has it.
  auto choicesInFile = [&](const char* name) {
    pugi::xml_document doc;
    doc.load_file(file_.c_str());
    std::string found;
    for (pugi::xml_node attr : doc.document_element().child("WorkPieceGroup").children("Attr")) {
      if (std::string_view(attr.attribute("Name").value()) != name) continue;
      found = std::string("DefVal=") + attr.attribute("DefVal").value();
      for (pugi::xml_node c : attr.children("ValueList"))
        found += std::string(";") + c.attribute("Name").value();
    }
    return found;
  };
  Parameter p;
  p.CmbxValList = std::make_shared<ValueList>();
  p.CmbxValList->add("one", 0);

  p.ZorName = "SPV::AGIE_DIST_MEASURE_X";
  p.DefaultVal = "6";
  ASSERT_TRUE(ini_.SaveDefaultsValeuLst(p, eltpWorkPiece));
  // The element has no choices in the file, so the one choice p carries is not written.
  EXPECT_EQ(choicesInFile("SPV::AGIE_DIST_MEASURE_X"), "DefVal=6");

  // A list edited down to nothing removes every choice; later lists are then not written.
  p.ZorName = "RAVODAV::MATERIAL";
  p.DefaultVal = "";
  p.CmbxValList = std::make_shared<ValueList>();
  ASSERT_TRUE(ini_.SaveDefaultsValeuLst(p, eltpWorkPiece));
  EXPECT_EQ(choicesInFile("RAVODAV::MATERIAL"), "DefVal=");
  p.CmbxValList->add("Steel", 0);
  p.DefaultVal = "Steel";
  ASSERT_TRUE(ini_.SaveDefaultsValeuLst(p, eltpWorkPiece));
  EXPECT_EQ(choicesInFile("RAVODAV::MATERIAL"), "DefVal=Steel");

  // A parameter the group does not list still saves.
  const std::string before = CanonicalXml(file_);
  // Removing the file first shows the call writes it anew; the same document comes back, untouched
  // by the unlisted name.
  fs::remove(file_);
  p.ZorName = "SPV::NOT_LISTED";
  EXPECT_TRUE(ini_.SaveDefaultsValeuLst(p, eltpWorkPiece));
  EXPECT_EQ(CanonicalXml(file_), before);
}

// A write that changes nothing: every "Visible" written back as it was read.
bool SaveUnchanged(IXMLIni& ini) {
  return ini.GetParamList(eltpWorkPiece, gWorkPieceParams) && ini.SaveVisibility(eltpWorkPiece);
}

// After a failed write, a successful write that changes nothing must give the fixture back:
// nothing of the failed call stayed in the document.
void ExpectDocumentAsFixture(IXMLIni& ini, const fs::path& file) {
  ASSERT_TRUE(SaveUnchanged(ini));
  EXPECT_TRUE(SameXml(file, kData / "SPVIni.xml"));
}

TEST_F(XMLIniTest, FailingWriterLeavesFileAndDocumentAsTheyWere) {
  const ParamList noSpare2 = ListOf({{"SPV::AGIE_DIST_MEASURE_X", "1", "a"},
                                     {"RAVODAV::MATERIAL", "b", "b"},
                                     {"RAVODAV::SPARE_1", "c", "c"}});
  const struct {
    const char* what;
    std::function<bool(IXMLIni&)> write;
  } cases[] = {
      {"SaveDefaults, a parameter missing from the list",
       [&](IXMLIni& ini) { return ini.SaveDefaults(noSpare2, eltpWorkPiece); }},
      {"SaveDefaultsCustomize, a spare missing from the list",
       [&](IXMLIni& ini) { return ini.SaveDefaultsCustomize(noSpare2, eltpWorkPiece); }},
      {"SaveDefaultsValeuLst, no value list for an element with choices",
       [](IXMLIni& ini) {
         Parameter p;
         p.ZorName = "RAVODAV::MATERIAL";
         p.DefaultVal = "x";
         return ini.SaveDefaultsValeuLst(p, eltpWorkPiece);
       }},
      {"SaveDefaultsValeuLst, a default that has no text",
       [](IXMLIni& ini) {
         Parameter p;
         p.ZorName = "SPV::AGIE_DIST_MEASURE_X";
         p.DefaultVal = Variant::Null();
         return ini.SaveDefaultsValeuLst(p, eltpWorkPiece);
       }},
      {"SaveVisibility, fewer templates than elements",
       [](IXMLIni& ini) {
         // Returning true on a failed read would make this case fail, since every writer here must
         // return false.
         if (!ini.GetParamList(eltpWorkPiece, gWorkPieceParams)) return true;
         // The fixture has five elements, so four templates are too few and the edited Visible
         // values must not reach the file.
         gWorkPieceParams.resize(4);
         for (auto& t : gWorkPieceParams) t->Visible = 5;
         return ini.SaveVisibility(eltpWorkPiece);
       }},
      {"the file is read-only",
       [](IXMLIni& ini) {
         fs::permissions(ini.Path(), fs::perms::owner_read);
         const bool saved = SaveUnchanged(ini);
         // Write permission is given back before returning, so the check that follows can save the
         // document.
         fs::permissions(ini.Path(), fs::perms::owner_write, fs::perm_options::add);
         return saved;
       }},
      {"report values are read only",
       [&](IXMLIni& ini) {
         // Any writer that succeeds for report values, or for level -1, makes the chain true and
         // the case fail.
         return ini.SaveDefaults(noSpare2, eltpReportVals) ||
                ini.SaveDefaultsCustomize(noSpare2, eltpReportVals) ||
                ini.SaveDefaultsValeuLst(Parameter{}, eltpReportVals) ||
                ini.SaveVisibility(eltpReportVals) ||
                ini.SaveVisibility(static_cast<EDMElementType>(-1));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(file_);
    LoadFixture();
    const std::string bytes = ReadFile(file_);
    EXPECT_FALSE(c.write(ini_));
    EXPECT_EQ(ReadFile(file_), bytes);
    // Then a save that changes nothing must reproduce the fixture, proving the failed call left
    // nothing in the loaded document.
    ExpectDocumentAsFixture(ini_, file_);
  }
}

TEST_F(XMLIniTest, WritersFailOnAnAttrWithoutName) {
  // The second Attr has no Name.
  ASSERT_TRUE(LoadText(IniXml(AttrXml({}) + AttrXml({{"Name", {}}}))));
  const std::string bytes = ReadFile(file_);
  // Two templates, one per element, so SaveVisibility can fail only on the missing name.
  gWorkPieceParams = {std::make_shared<Parameter>(), std::make_shared<Parameter>()};
  const ParamList all = ListOf({{"SPV::A", "x", "x"}});
  EXPECT_FALSE(ini_.SaveDefaults(all, eltpWorkPiece));
  EXPECT_FALSE(ini_.SaveDefaultsCustomize(all, eltpWorkPiece));
  EXPECT_FALSE(ini_.SaveVisibility(eltpWorkPiece));
  EXPECT_EQ(ReadFile(file_), bytes);
}

// --- A save that cannot complete ---

TEST_F(XMLIniTest, SaveThatRunsOutOfSpaceKeepsTheOldFile) {
  LoadFixture();
  const std::string bytes = ReadFile(file_);
  // A file size limit fails the write as a full disk would, for root too.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit small = old;
  // Writes beyond 64 bytes fail, so saving the fixture's document cannot complete.
  small.rlim_cur = 64;
  // With SIGXFSZ ignored, passing the limit makes the write return an error instead of ending the
  // process.
  const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = ini_.SaveDefaults(ListOf({{"SPV::AGIE_DIST_MEASURE_X", "1", "a"},
                                               {"RAVODAV::MATERIAL", "b", "b"},
                                               {"RAVODAV::SPARE_1", "c", "c"},
                                               {"RAVODAV::SPARE_2", "d", "d"}}),
                                       eltpWorkPiece);
  ::setrlimit(RLIMIT_FSIZE, &old);
  ::signal(SIGXFSZ, oldHandler);

  // The limit and the handler are put back before any check, so a failed expectation cannot leave
  // them in force.
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadFile(file_), bytes);
  // The failed save must not leave a partial or extra file in the folder.
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"SPVIni.xml"});
  ExpectDocumentAsFixture(ini_, file_);
}

TEST_F(XMLIniTest, SaveOverADirectoryFailsAndLeavesNothingBehind) {
  LoadFixture();
  fs::remove(file_);
  // The file's path is now a folder, so the save cannot replace it.
  fs::create_directory(file_);
  EXPECT_FALSE(SaveUnchanged(ini_));
  EXPECT_TRUE(fs::is_directory(file_));
  // The folder at that path survives, and nothing new appears beside it.
  EXPECT_EQ(FilesInDir(), std::vector<std::string>{"SPVIni.xml"});
}

TEST_F(XMLIniTest, SaveIntoAReadOnlyFolderKeepsTheOldFile) {
  // root ignores folder permissions, so this test cannot fail a save for root.
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  LoadFixture();
  const std::string bytes = ReadFile(file_);
  // Only the folder loses write permission; the file itself stays writable, yet the save must fail
  // and keep the old bytes. TearDown gives the permission back so the folder can be removed.
  fs::permissions(dir_, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  EXPECT_FALSE(SaveUnchanged(ini_));
  EXPECT_EQ(ReadFile(file_), bytes);
}

}  // namespace
}  // namespace sparvo::test
