#pragma once

// Small item trees with fake host objects, a fake main window and temporary folders for the
// job-file tests. Trees are built directly, without the tree load.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "output/MainWindowServices.h"
#include "output/Output.h"
#include "support/TestFiles.h"
#include "util/LoadLocalization.h"
#include "util/StringTable.h"
#include "util/Vb.h"

namespace sparvo::test {

inline constexpr HostMatrix kIdentity = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
// A quarter turn: A(0,1) = 1, A(1,0) = -1, A(2,2) = 1.
inline constexpr HostMatrix kQuarterTurn = {{{0, 1, 0}, {-1, 0, 0}, {0, 0, 1}}};

class FakePosition : public IZorTreePosition {
 public:
  FakePosition(HostPoint origin, HostMatrix matrix) : origin_(origin), matrix_(matrix) {}
  HostPoint GetOrigin() override { return origin_; }
  HostMatrix GetMatrix() override { return matrix_; }

 private:
  HostPoint origin_;
  HostMatrix matrix_;
};

inline std::shared_ptr<IZorTreePosition> Placement(HostPoint origin,
                                                   HostMatrix matrix = kIdentity) {
  return std::make_shared<FakePosition>(origin, matrix);
}

// One host tree object of any level. Members left unset fail as the host's do.
template <class Level>
class FakeNode : public Level {
 public:
  explicit FakeNode(std::string name = "") : name(std::move(name)) {}

  std::string name;
  bool marked = false;
  bool failMark = false;  // IsMarked throws
  bool noObject = false;  // an unset placement is answered with no object instead of failing
  std::vector<std::shared_ptr<IZorTreeNode>> children;
  std::optional<HostPoint> blank;
  std::shared_ptr<IZorTreePosition> transform;
  std::shared_ptr<IZorTreePosition> position;
  std::shared_ptr<IZorTreePosition> burnPosition;

  std::string GetName() override { return name; }
  std::int32_t GetCount() override { return static_cast<std::int32_t>(children.size()); }
  std::shared_ptr<IZorTreeNode> GetItem(std::int32_t i) override {
    if (i < 0 || i >= GetCount() || !children[static_cast<std::size_t>(i)]) {
      throw HostError("no such child");
    }
    return children[static_cast<std::size_t>(i)];
  }
  bool IsMarked() override {
    if (failMark) throw HostError("mark");
    return marked;
  }
  void SetNamedValue(const std::string&, const Variant&) override {}
  std::string Name() override { return name; }
  Variant GetNamedValue(const std::string&) override { return {}; }
  Variant Selected() override { return false; }
  HostPoint BlankPosition() override {
    if (!blank) throw HostError("no blank position");
    return *blank;
  }
  std::shared_ptr<IZorTreePosition> Transform() override { return Must(transform); }
  std::shared_ptr<IZorTreePosition> Position() override { return Must(position); }
  std::shared_ptr<IZorTreePosition> GetPosition() override { return Must(position); }
  std::shared_ptr<IZorTreePosition> GetBurnPosition() override { return Must(burnPosition); }

 private:
  std::shared_ptr<IZorTreePosition> Must(const std::shared_ptr<IZorTreePosition>& p) const {
    if (!p && !noObject) throw HostError("no placement");
    return p;
  }
};

using FakeRoot = FakeNode<IZorTreeRoot>;
using FakeUcs = FakeNode<IZorTreeUcs>;
using FakeElectrode = FakeNode<IZorTreeElectrode>;
using FakeLocation = FakeNode<IZorTreeLocation>;

// Builds gItems: each item is added under its key and named in its parent's relations.
class ItemTree {
 public:
  ItemTree() { gItems = std::make_shared<SPVItems>(); }

  SPVItem& Component(const std::string& name, double units,
                     std::shared_ptr<IZorTreeNode> host = nullptr) {
    gRootName = name;
    return Add("", name, name, units, std::move(host));
  }
  SPVItem& Ucs(const std::string& parentKey, const std::string& name,
               std::shared_ptr<IZorTreeNode> host = nullptr) {
    return Add(parentKey, name, name, 0, std::move(host));
  }
  SPVItem& Electrode(const std::string& parentKey, const std::string& name, double units,
                     std::shared_ptr<IZorTreeNode> host = nullptr) {
    return Add(parentKey, name, name, units, std::move(host));
  }
  // Keyed by the electrode's key, ":" and the location's name.
  SPVItem& Location(const std::string& parentKey, const std::string& name,
                    std::shared_ptr<IZorTreeNode> host = nullptr) {
    return Add(parentKey, name, parentKey + ":" + name, 0, std::move(host));
  }

  // Any item under a key of its own, so that names may repeat or differ only in case.
  SPVItem& Add(const std::string& parentKey, const std::string& name, const std::string& key,
               double units = 0, std::shared_ptr<IZorTreeNode> host = nullptr) {
    SPVItem item;
    item.IThis = std::move(host);
    item.ParentName = parentKey;
    item.ItemName = name;
    item.ItemTrnName = "NAME";
    item.Units = units;
    auto stored = gItems->add(item, key);
    if (!parentKey.empty()) {
      auto parent = gItems->Item(Variant(parentKey));
      parent->Relations->add(static_cast<std::int16_t>(parent->Relations->Count()), key, key);
    }
    return *stored;
  }
};

// Adds a parameter with its output name and default.
inline Parameter& Set(SPVItem& item, const std::string& zorName, Variant value,
                      const std::string& trnName = "", Variant defaultVal = {}) {
  return *item.Params->add(zorName, trnName, std::move(value), std::move(defaultVal), nullptr,
                           false, zorName);
}

// A value list of the names, indexed from 0 in their order.
inline std::shared_ptr<ValueList> List(std::initializer_list<const char*> names) {
  auto list = std::make_shared<ValueList>();
  std::int16_t index = 0;
  for (const char* name : names) list->add(name, index++);
  return list;
}

// A number written as text in the current locale: "12.5" becomes "12,5" where "," separates.
inline std::string Num(std::string text) {
  for (char& c : text) {
    if (c == '.') c = Vb::DecimalSeparator();
  }
  return text;
}

// The main window as the writers see it: folder boxes, answers to questions, and the waits
// recorded instead of waited.
class FakeMainWindow : public Output::MainWindowServices {
 public:
  FakeMainWindow() { Output::SetMainWindow(this); }
  ~FakeMainWindow() override { Output::SetMainWindow(nullptr); }
  FakeMainWindow(const FakeMainWindow&) = delete;
  FakeMainWindow& operator=(const FakeMainWindow&) = delete;

  std::string folderName;
  std::string destinationPath;
  bool outputByLocation = true;
  ScriptedMessageService messages;
  std::vector<double> waits;

  std::string FolderName() override { return folderName; }
  std::string DestinationPath() override { return destinationPath; }
  bool OutputByLocation() override { return outputByLocation; }
  MsgAnswer Message(const std::string& text, MsgButtons buttons, MsgIcon icon) override {
    return messages.Show(text, buttons, icon);
  }
  void WaitSeconds(double seconds) override { waits.push_back(seconds); }
};

// The localization texts the framework shows, loaded for the test's lifetime.
class TestTexts {
 public:
  TestTexts() {
    LoadLocalization::gResDllHandle = std::make_unique<const StringTable>(StringTable::Parse(
        "4512\tCannot create output file. Make sure that the file is not in use by another "
        "application.\n"
        "4776\tfiles were written to\n"
        "4778\tThe folder **** exists. Replace **** and all it holds?\n"));
  }
  ~TestTexts() { LoadLocalization::FreeResourceLibrary(); }
};

// A fresh destination folder in the main window's box, the folder name typed beside it, and the
// framework's texts: what a multi-file run needs.
struct MultiFileWindow {
  explicit MultiFileWindow(std::string folderName) {
    window.destinationPath = dir.path().string();
    window.folderName = std::move(folderName);
  }

  TestTexts texts;
  TempDir dir;
  FakeMainWindow window;
};

inline const std::string kCannotCreate =
    "Cannot create output file. Make sure that the file is not in use by another application.";

// Text 4512 with the line that names the file the system refused and gives its reason.
inline std::string CannotCreate(const std::filesystem::path& path, int error) {
  return kCannotCreate + "\n" + path.string() + ": " + std::strerror(error);
}

inline std::string Expected(const std::string& relative) {
  const auto path = std::filesystem::path(SPARVO_TEST_DATA) / "output" / relative;
  EXPECT_TRUE(std::filesystem::exists(path)) << path;
  return ReadFile(path);
}

// What the writer put into a file of the one-file operation, which is expected to succeed.
inline std::string Written(const std::function<bool(AtomicTextFile&)>& write) {
  TempDir dir;
  EXPECT_TRUE(Output::WriteOneFile(dir.path() / "out", write));
  return ReadFile(dir.path() / "out");
}

// The names of the files in a folder, sorted.
inline std::vector<std::string> FileNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Clean globals around every test of the output folder.
class OutputTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    ResetModelGlobals();
    Output::ResetRunVariables();
  }
};

}  // namespace sparvo::test
