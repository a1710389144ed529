/*
 * Tests Document, which loads a JSON document into a TreeNode tree of UCS, electrode and location
 * levels, reads and sets typed attributes on its nodes, tracks whether anything changed, and
 * writes the file back with Save. TypedDocument copies a fixture into a scratch folder before each
 * test, so loads and saves never touch the shared data file. Malformed writes a text to a file,
 * loads it, and strips the path prefix from the DocumentError, so each case compares only the
 * field path and the reason. Broken documents are built by changing MinimalDocument at one JSON
 * pointer, so each expected message names the one field that was changed.
 */
#include "standin/Document.h"

#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "HostProcess.h"

namespace sparvo::standin {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Tests load a scratch copy of this file, never this file itself.
const fs::path kTyped = fs::path(SPARVO_TEST_DATA) / "standin" / "typed-attributes.json";

// A copy of the typed fixture in a scratch folder, so that saving it is harmless.
class TypedDocument : public ::testing::Test {
 protected:
  // The copy comes before Load, so doc_ points at the scratch file and Save writes there. file_
  // and doc_ are set fresh for every test.
  void SetUp() override {
    file_ = scratch_.path() / "doc.json";
    fs::copy_file(kTyped, file_);
    doc_ = Document::Load(file_);
  }

  // Reads the file as it is on disk now, keeping key order because Json is ordered_json, so it
  // shows only what the last Save wrote.
  Json Saved() const { return Json::parse(ReadFile(file_)); }
  // The first location of the first electrode of the first UCS. The children are indexed without
  // checks, so this relies on the fixture having at least one node at each level.
  TreeNode& Location() { return *doc_->root().children[0]->children[0]->children[0]; }

  TempDir scratch_;
  fs::path file_;
  std::shared_ptr<Document> doc_;
};

// Each JSON kind maps to its own Variant kind. Text stays text, so QUANTITY_1 is the text "2", not
// a number. JSON numbers read as doubles and true/false as bool. JSON null reads as Variant::Null,
// which differs from the empty Variant returned for a name that is absent.
TEST_F(TypedDocument, ReadsAttributesWithTheirTypes) {
  const TreeNode& root = doc_->root();
  EXPECT_EQ(root.GetNamedValue("RAVODAV::QUANTITY_1"), Variant("2"));
  EXPECT_EQ(root.GetNamedValue("RAVODAV::SPARK_GAP_1"), Variant(2.0));
  EXPECT_EQ(root.GetNamedValue("RAVODAV::OFFSET_1"), Variant(0.15));
  EXPECT_EQ(root.GetNamedValue("SPV::AGIE_FLAG"), Variant(true));
  EXPECT_EQ(root.GetNamedValue("SPV::EMPTY_TEXT"), Variant(""));
  EXPECT_EQ(root.GetNamedValue("SPV::NULL_VALUE"), Variant::Null());
  EXPECT_EQ(root.GetNamedValue("ZORRPRT::COMMENT"), Variant("Tiefe \xC3\xBC"
                                                            "ber 3 mm"));
  EXPECT_TRUE(root.GetNamedValue("SPV::NOT_THERE").isEmpty());
  // Names are exact: no folding of case.
  EXPECT_TRUE(root.GetNamedValue("ravodav::quantity_1").isEmpty());
  // Attributes are per node; the fixture's location has no TOP_Z, and a later test adds one there.
  EXPECT_TRUE(Location().GetNamedValue("RAVODAV::TOP_Z").isEmpty());
}

TEST_F(TypedDocument, ReadsTheTreeAndDefaults) {
  // path() is made absolute and normalised, and dataFolder is resolved against the document's own
  // folder.
  EXPECT_EQ(doc_->path(), fs::absolute(file_).lexically_normal());
  EXPECT_EQ(doc_->documentType(), 2);
  EXPECT_EQ(doc_->dataFolder(), scratch_.path() / "drawings");
  const TreeNode& root = doc_->root();
  EXPECT_EQ(root.name, "PART-7");
  EXPECT_DOUBLE_EQ(root.units, 25.4);
  EXPECT_FALSE(root.marked);
  EXPECT_EQ(root.selected, Variant(false));
  ASSERT_EQ(root.children.size(), 1u);
  const TreeNode& ucs = *root.children[0];
  EXPECT_EQ(ucs.level, Level::Ucs);
  ASSERT_TRUE(ucs.transform.has_value());
  const TreeNode& electrode = *ucs.children[0];
  // Names are kept exactly as written, including leading and trailing spaces. selected reads false
  // at the root but null on the electrode. Placements absent from the fixture stay unset.
  EXPECT_EQ(electrode.name, "E1 ");
  EXPECT_EQ(electrode.selected, Variant::Null());
  EXPECT_FALSE(electrode.burnUcs.has_value());
  EXPECT_FALSE(electrode.blankPosition.has_value());
  const TreeNode& location = *electrode.children[0];
  EXPECT_EQ(location.name, " L1");
  EXPECT_TRUE(location.marked);
  ASSERT_TRUE(location.position.has_value());
  EXPECT_EQ(location.position->origin, (Vec3{10, 20, 30}));
  EXPECT_EQ(location.position->matrix[1][0], -1);
  EXPECT_FALSE(location.burnPosition.has_value());
  EXPECT_FALSE(location.motion.has_value());
  // Loading alone never marks the document as modified.
  EXPECT_FALSE(doc_->modified());
}

// The fixture's location has no attributes, so the saved location object holds just the two that
// were set, in the order they were set. The int16 and int32 values are written as plain JSON
// integers, and "11,0000" is stored as text, comma and all.
TEST_F(TypedDocument, SaveChangesOnlyWhatWasSetAndKeepsOrderAndUnknownKeys) {
  Json expected = Json::parse(ReadFile(kTyped));
  TreeNode& root = doc_->root();
  root.SetNamedValue("SPV::EMPTY_TEXT", Variant("now text"));
  root.SetNamedValue("RAVODAV::QUANTITY_1", Variant(std::int16_t{3}));
  root.SetNamedValue("RAVODAV::FLAG_VER", Variant(std::int32_t{2}));
  Location().SetNamedValue("SPARVO::EndX", Variant("11,0000"));
  Location().SetNamedValue("SPV::MKNO_DeltaX", Variant(1.5));
  ASSERT_TRUE(doc_->modified());
  // Save clears the modified flag.
  doc_->Save();
  EXPECT_FALSE(doc_->modified());

  auto& attributes = expected["tree"]["attributes"];
  attributes["SPV::EMPTY_TEXT"] = "now text";
  attributes["RAVODAV::QUANTITY_1"] = 3;
  attributes["RAVODAV::FLAG_VER"] = 2;
  auto& location = expected["tree"]["ucs"][0]["electrodes"][0]["locations"][0];
  location["attributes"] = Json{{"SPARVO::EndX", "11,0000"}, {"SPV::MKNO_DeltaX", 1.5}};
  // Ordered comparison: keys in the same order, unknown keys as they were.
  EXPECT_EQ(Saved(), expected);

  // Within the session a value reads back with the type it was set with; the file holds one
  // kind of number, so after a reload every number is a double.
  EXPECT_EQ(root.GetNamedValue("RAVODAV::QUANTITY_1"), Variant(std::int16_t{3}));
  // The reload is a separate Document from the same file, so it sees only what Save wrote.
  auto reloaded = Document::Load(file_);
  EXPECT_EQ(reloaded->root().GetNamedValue("RAVODAV::QUANTITY_1"), Variant(3.0));
  EXPECT_EQ(reloaded->root().GetNamedValue("SPV::EMPTY_TEXT"), Variant("now text"));
}

// The empty Variant removes the attribute at once, before any Save, and Save then drops its key
// from the file. Null is written as JSON null and reads back as Null.
TEST_F(TypedDocument, EmptyRemovesTheAttributeAndNullIsKept) {
  TreeNode& root = doc_->root();
  root.SetNamedValue("RAVODAV::OFFSET_1", Variant());
  root.SetNamedValue("SPV::EMPTY_TEXT", Variant::Null());
  EXPECT_TRUE(root.GetNamedValue("RAVODAV::OFFSET_1").isEmpty());
  doc_->Save();
  auto reloaded = Document::Load(file_);
  EXPECT_TRUE(reloaded->root().GetNamedValue("RAVODAV::OFFSET_1").isEmpty());
  EXPECT_EQ(reloaded->root().GetNamedValue("SPV::EMPTY_TEXT"), Variant::Null());
  EXPECT_FALSE(Saved()["tree"]["attributes"].contains("RAVODAV::OFFSET_1"));
}

// The attributes read before a removal or an addition are found again at their new places.
TEST_F(TypedDocument, ReadsStayRightAfterAttributesAreRemovedAndAdded) {
  TreeNode& root = doc_->root();
  // This read comes before the removal, and reads of other names come after it and after an
  // addition on another node. Each must still return its own value.
  EXPECT_EQ(root.GetNamedValue("SPV::AGIE_FLAG"), Variant(true));
  root.SetNamedValue("RAVODAV::QUANTITY_1", Variant());
  EXPECT_EQ(root.GetNamedValue("RAVODAV::OFFSET_1"), Variant(0.15));
  EXPECT_EQ(root.GetNamedValue("SPV::AGIE_FLAG"), Variant(true));
  EXPECT_TRUE(root.GetNamedValue("RAVODAV::QUANTITY_1").isEmpty());
  Location().SetNamedValue("RAVODAV::TOP_Z", Variant(4.0));
  EXPECT_EQ(Location().GetNamedValue("RAVODAV::TOP_Z"), Variant(4.0));
  EXPECT_EQ(root.GetNamedValue("RAVODAV::SPARK_GAP_1"), Variant(2.0));
}

TEST_F(TypedDocument, AValueEqualToTheStoredOneIsNoChange) {
  struct Case {
    const char* attribute;
    Variant value;
    bool changes;
  };
  // Numbers compare by value across numeric types, so int32 2 equals the stored 2.0. A number
  // never equals text, and bool true is not the number 1.0. Empty text, null and empty are three
  // different values. Setting empty on an absent name is no change, but setting "" on it adds the
  // attribute.
  const Case cases[] = {
      {"RAVODAV::QUANTITY_1", Variant("2"), false},
      {"RAVODAV::QUANTITY_1", Variant(2.0), true},  // text "2" is not the number 2
      {"RAVODAV::SPARK_GAP_1", Variant(2.0), false},
      {"RAVODAV::SPARK_GAP_1", Variant(std::int32_t{2}), false},
      {"RAVODAV::SPARK_GAP_1", Variant("2"), true},
      {"SPV::AGIE_FLAG", Variant(true), false},
      {"SPV::AGIE_FLAG", Variant(1.0), true},
      {"SPV::EMPTY_TEXT", Variant(""), false},
      {"SPV::EMPTY_TEXT", Variant::Null(), true},
      {"SPV::NULL_VALUE", Variant::Null(), false},
      {"SPV::NULL_VALUE", Variant(), true},  // null is a value; empty removes it
      {"SPV::NOT_THERE", Variant(), false},
      {"SPV::NOT_THERE", Variant(""), true},
  };
  // Each case loads a fresh Document from the still unchanged file, so modified starts false and
  // no case affects the next.
  for (const Case& c : cases) {
    auto doc = Document::Load(file_);
    doc->root().SetNamedValue(c.attribute, c.value);
    EXPECT_EQ(doc->modified(), c.changes) << c.attribute << " type " << int(c.value.type());
  }
  // An unchanged number keeps its spelling in the file.
  doc_->root().SetNamedValue("RAVODAV::SPARK_GAP_1", Variant(2.0));
  // Changing AGIE_FLAG makes the document modified, so Save really rewrites the file. SPARK_GAP_1,
  // set to the value it already held, must keep the file's spelling 2. The comma shows another key
  // follows it.
  doc_->root().SetNamedValue("SPV::AGIE_FLAG", Variant(false));
  doc_->Save();
  EXPECT_NE(ReadFile(file_).find("\"RAVODAV::SPARK_GAP_1\": 2,"), std::string::npos);
}

TEST_F(TypedDocument, RefusesValuesTheFileCannotHold) {
  TreeNode& root = doc_->root();
  // Each refused set throws AttributeError and leaves neither the value nor the modified flag
  // behind.
  EXPECT_THROW(root.SetNamedValue("SPV::X", Variant(std::nan(""))), AttributeError);
  EXPECT_THROW(root.SetNamedValue("SPV::X", Variant(std::numeric_limits<double>::infinity())),
               AttributeError);
  EXPECT_THROW(root.SetNamedValue("SPV::X", Variant(std::string("\xFF\xFE"))), AttributeError);
  EXPECT_FALSE(doc_->modified());
  EXPECT_TRUE(root.GetNamedValue("SPV::X").isEmpty());
}

TEST_F(TypedDocument, AFailedSaveLeavesNoFileBehind) {
  const fs::path folder = scratch_.path() / "sub";
  fs::create_directory(folder);
  const fs::path file = folder / "doc.json";
  fs::copy_file(kTyped, file);
  auto doc = Document::Load(file);
  doc->root().SetNamedValue("SPV::X", Variant("x"));
  // The folder is removed after the load, so Save has nowhere to write. It must throw, must not
  // recreate the folder, and must leave the document marked modified.
  fs::remove_all(folder);
  EXPECT_THROW(doc->Save(), std::runtime_error);
  EXPECT_FALSE(fs::exists(folder));
  EXPECT_TRUE(doc->modified());
}

TEST_F(TypedDocument, SaveKeepsTheFilePermissions) {
  ::chmod(file_.c_str(), 0640);
  doc_->root().SetNamedValue("SPV::X", Variant("x"));
  doc_->Save();
  EXPECT_EQ(fs::status(file_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A small valid document that the cases below break in one place.
Json MinimalDocument() {
  // The same identity placement is used for every placement. All optional fields are present, so
  // each case can remove or break any one of them. The motion has one offset step and one angle
  // step.
  const Json identity = {{"origin", {0, 0, 0}}, {"matrix", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}};
  Json location = {
      {"name", "L1"},
      {"position", identity},
      {"burnPosition", identity},
      {"motion", {{"base", {0, 0, 5}}, {"steps", {{{"offset", {0, 0, -5}}}, {{"angle", 45}}}}}}};
  Json electrode = {{"name", "E1"},
                    {"burnUcs", identity},
                    {"blankPosition", {0, 0, 30}},
                    {"locations", {location}}};
  Json ucs = {{"name", "UCS1"}, {"transform", identity}, {"electrodes", {electrode}}};
  // Version 1 is the only version this host reads. The tree is named "C" and carries one
  // attribute, SPV::X.
  return {{"format", "torvelin-e-document"},
          {"version", 1},
          {"tree", {{"name", "C"}, {"attributes", {{"SPV::X", 1}}}, {"ucs", {ucs}}}}};
}

class Malformed : public ::testing::Test {
 protected:
  // The load's message, or "" when the document loads.
  std::string LoadError(const std::string& text) {
    // Every call overwrites the same bad.json.
    const fs::path file = scratch_.path() / "bad.json";
    WriteFile(file, text);
    try {
      Document::Load(file);
    } catch (const DocumentError& e) {
      const std::string message = e.what();
      // The message must start with the file path and ": ". The rest, such as "tree.name:
      // missing", is returned.
      EXPECT_EQ(message.rfind(file.string() + ": ", 0), 0u) << message;
      return message.substr(file.string().size() + 2);
    }
    return "";
  }

  TempDir scratch_;
};

TEST_F(Malformed, TheMinimalDocumentLoads) {
  EXPECT_EQ(LoadError(MinimalDocument().dump()), "");
}

TEST_F(Malformed, AWrongFieldIsNamed) {
  struct Case {
    const char* pointer;  // where the minimal document is changed
    const char* value;    // the new value as JSON; "" removes the field
    const char* message;
  };
  // Fields are named by a dotted path, with array indexes and quoted attribute keys in brackets.
  // "2.5" for documentType is reported as the wrong kind, while 99999999999 is a whole number that
  // fails a separate range check.
  const Case cases[] = {
      {"/format", "\"other\"", "format: expected \"torvelin-e-document\""},
      {"/format", "", "format: missing"},
      {"/version", "\"1\"", "version: expected a whole number, found text"},
      {"/version", "2", "version: unsupported version; this host reads version 1"},
      {"/documentType", "2.5", "documentType: expected a whole number, found a number"},
      {"/documentType", "99999999999", "documentType: the number is out of range"},
      {"/dataFolder", "3", "dataFolder: expected text, found a number"},
      {"/tree", "", "tree: missing"},
      {"/tree", "[]", "tree: expected an object, found an array"},
      {"/tree/name", "", "tree.name: missing"},
      {"/tree/name", "7", "tree.name: expected text, found a number"},
      {"/tree/units", "\"1.0\"", "tree.units: expected a number, found text"},
      {"/tree/marked", "\"false\"", "tree.marked: expected true or false, found text"},
      {"/tree/selected", "1", "tree.selected: expected true or false, found a number"},
      {"/tree/attributes", "[]", "tree.attributes: expected an object, found an array"},
      {"/tree/attributes/SPV::X", "{}",
       "tree.attributes[\"SPV::X\"]: expected text, a number, true/false or null, found an object"},
      {"/tree/attributes/SPV::X", "[1]",
       "tree.attributes[\"SPV::X\"]: expected text, a number, true/false or null, found an array"},
      {"/tree/ucs", "{}", "tree.ucs: expected an array, found an object"},
      {"/tree/ucs/0/name", "null", "tree.ucs[0].name: expected text, found null"},
      {"/tree/ucs/0/transform/matrix", "[[1,0,0],[0,1,0]]",
       "tree.ucs[0].transform.matrix: expected an array of 3 rows of 3 numbers, found an array"},
      {"/tree/ucs/0/transform/matrix/1", "[0,1,\"0\"]",
       "tree.ucs[0].transform.matrix[1][2]: expected a number, found text"},
      {"/tree/ucs/0/transform/origin", "", "tree.ucs[0].transform.origin: missing"},
      {"/tree/ucs/0/electrodes/0/units", "true",
       "tree.ucs[0].electrodes[0].units: expected a number, found true/false"},
      {"/tree/ucs/0/electrodes/0/blankPosition", "[1,2]",
       "tree.ucs[0].electrodes[0].blankPosition: expected an array of 3 numbers, found an array"},
      {"/tree/ucs/0/electrodes/0/burnUcs", "\"UCS1\"",
       "tree.ucs[0].electrodes[0].burnUcs: expected an object, found text"},
      {"/tree/ucs/0/electrodes/0/model", "\"E9\"",
       "tree.ucs[0].electrodes[0].model: no model \"E9\" under geometry.models"},
      {"/tree/ucs/0/electrodes/0/locations/0/burnPosition/origin/2", "\"0\"",
       "tree.ucs[0].electrodes[0].locations[0].burnPosition.origin[2]: expected a number, "
       "found text"},
      {"/tree/ucs/0/electrodes/0/locations/0/motion/base", "",
       "tree.ucs[0].electrodes[0].locations[0].motion.base: missing"},
      {"/tree/ucs/0/electrodes/0/locations/0/motion/valid", "1",
       "tree.ucs[0].electrodes[0].locations[0].motion.valid: expected true or false, found a "
       "number"},
      {"/tree/ucs/0/electrodes/0/locations/0/motion/steps/1/angle", "\"45\"",
       "tree.ucs[0].electrodes[0].locations[0].motion.steps[1].angle: expected a number, found "
       "text"},
      {"/geometry", "[]", "geometry: expected an object, found an array"},
      {"/geometry", "{\"models\": {\"E1\": {}}}",
       "geometry.models.E1: needs \"step\" or \"shape\""},
      {"/geometry", "{\"faces\": [{\"name\": \"F1\", \"model\": \"W\"}]}",
       "geometry.faces[0].model: no model \"W\" under geometry.models"},
      {"/geometry", "{\"datumPlanes\": [{\"name\": \"P\"}]}",
       "geometry.datumPlanes[0].placement: missing"},
  };
  for (const Case& c : cases) {
    Json doc = MinimalDocument();
    const Json::json_pointer pointer(c.pointer);
    // An empty value means removal: the last token is erased from its parent object.
    if (*c.value) {
      // Assigning through a pointer also creates fields the minimal document lacks, such as
      // /documentType, /geometry or an electrode's model.
      doc[pointer] = Json::parse(c.value);
    } else {
      doc[pointer.parent_pointer()].erase(pointer.back());
    }
    EXPECT_EQ(LoadError(doc.dump()), c.message) << c.pointer;
  }
}

TEST_F(Malformed, TextThatIsNoDocumentIsNamed) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Parser errors share the prefix "not valid JSON: ", with parser detail after it, so only the
  // prefix is compared. None of the duplicate-key texts has a format, yet the duplicate is
  // reported rather than "format: missing", and it is named at its second occurrence, such as
  // ucs[1].
  const Case cases[] = {
      {"", "not valid JSON: "},
      {"{\"format\": ", "not valid JSON: "},
      {"{} trailing", "not valid JSON: "},
      {"[1e999]", "not valid JSON: number overflow"},
      {"\"\xFF\"", "not valid JSON: "},
      {"[]", "(document): expected an object, found an array"},
      {"{\"tree\": {\"attributes\": {\"SPV::X\": 1, \"SPV::X\": \"1\"}}}",
       "tree.attributes[\"SPV::X\"]: given twice"},
      {"{\"tree\": {\"ucs\": [{}, {\"name\": \"A\", \"name\": \"B\"}]}}",
       "tree.ucs[1].name: given twice"},
  };
  for (const Case& c : cases) {
    const std::string message = LoadError(c.text);
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.text << " -> " << message;
  }
}

// The minimal document with `levels` arrays nested under an unknown key: the document object
// itself is the first level.
std::string NestedUnderAnUnknownKey(std::size_t levels) {
  // pop_back drops the closing brace of the compact dump, so extra becomes the last key. For
  // example, 2 levels adds ,"extra":[[]] before the brace is restored.
  std::string text = MinimalDocument().dump();
  text.pop_back();
  return text + ",\"extra\":" + std::string(levels, '[') + std::string(levels, ']') + "}";
}

TEST_F(Malformed, NestingIsRefusedPastSixtyFourLevels) {
  // The document object counts as level 1, so 63 arrays make 64 levels and load. With 64 arrays,
  // the 63 "[0]" after extra lead to the first array past the limit, and that array is the one
  // named.
  EXPECT_EQ(LoadError(NestedUnderAnUnknownKey(63)), "");
  const std::string message = LoadError(NestedUnderAnUnknownKey(64));
  EXPECT_EQ(
      message, "extra" + [] {
        std::string indexes;
        for (int i = 0; i < 63; ++i) indexes += "[0]";
        return indexes;
      }() + ": nested deeper than 64 levels");

  // Refused before anything deep is built: a second, not minutes.
  const auto start = std::chrono::steady_clock::now();
  EXPECT_NE(LoadError(NestedUnderAnUnknownKey(200000)), "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(Malformed, ADuplicateKeyDeepInALongDocumentIsNamed) {
  // 20000 elements of [[1]] come before the element holding the duplicate, so the path must count
  // positions right through a long array.
  std::string text = MinimalDocument().dump();
  text.pop_back();
  text += ",\"extra\":[";
  for (int i = 0; i < 20000; ++i) text += "[[1]],";
  text += "[[{\"k\":1,\"k\":2}]]]}";
  EXPECT_EQ(LoadError(text), "extra[20000][0][0].k: given twice");
}

TEST_F(Malformed, AStepFileThatIsMissingIsNamed) {
  Json doc = MinimalDocument();
  doc["geometry"] = {{"models", {{"E1", {{"step", "models/e1.step"}}}}}};
  doc["tree"]["ucs"][0]["electrodes"][0]["model"] = "E1";
  // The step path is resolved against the document's folder, and the message gives that full path.
  EXPECT_EQ(LoadError(doc.dump()), "geometry.models.E1.step: file not found: " +
                                       (scratch_.path() / "models" / "e1.step").string());
  fs::create_directory(scratch_.path() / "models");
  WriteFile(scratch_.path() / "models" / "e1.step", "ISO-10303-21;");
  // The same document loads once a file exists at that path.
  EXPECT_EQ(LoadError(doc.dump()), "");
}

TEST_F(Malformed, AMissingFileOrAFolderIsNamed) {
  const fs::path missing = scratch_.path() / "missing.json";
  // A missing file and a folder each give their own message, and the whole what() text is
  // compared.
  try {
    Document::Load(missing);
    FAIL();
  } catch (const DocumentError& e) {
    EXPECT_EQ(std::string(e.what()), missing.string() + ": no such file");
  }
  try {
    Document::Load(scratch_.path());
    FAIL();
  } catch (const DocumentError& e) {
    EXPECT_EQ(std::string(e.what()), scratch_.path().string() + ": is a folder, not a document");
  }
}

TEST_F(Malformed, TheDataFolderIsRelativeToTheDocumentUnlessAbsolute) {
  struct Case {
    const char* folder;  // nullptr: no "dataFolder"
    fs::path expected;
  };
  const fs::path here = scratch_.path();
  // An absent, empty or "." dataFolder all mean the document's folder. A trailing slash is
  // dropped, ".." is resolved to the parent, and an absolute path is kept as given.
  const Case cases[] = {
      {nullptr, here},
      {"", here},
      {".", here},
      {"drawings/", here / "drawings"},
      {"../out", here.parent_path() / "out"},
      {"/srv/drawings", "/srv/drawings"},
  };
  for (const Case& c : cases) {
    Json doc = MinimalDocument();
    if (c.folder) doc["dataFolder"] = c.folder;
    const fs::path file = here / "doc.json";
    WriteFile(file, doc.dump());
    // Every case rewrites the same doc.json before loading it.
    EXPECT_EQ(Document::Load(file)->dataFolder(), c.expected) << (c.folder ? c.folder : "-");
  }
}

}  // namespace
}  // namespace sparvo::standin
