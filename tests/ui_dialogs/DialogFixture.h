/*
 * Shared set-up for the dialog tests. SetUp loads the texts, installs a message service that
 * records what is shown, copies the test data's SPVIni.xml into the temporary registry folder,
 * loads it and builds the global item tree. TearDown restores write permission and releases the
 * services and the model globals. The tree holds Comp with five unused spares, and U1 and U2
 * beneath it. Under them sit E1 and E2, each with a MATERIAL parameter over one shared list and
 * five spares, two of them unused, plus E1:L1 and E2:L1 with a single spare each.
 */
#pragma once

// A small tree of two UCSs with one electrode and one location each, a defaults file in a
// temporary folder, the dialogs' texts, and scripted messages.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/Globals.h"
#include "model/ItemModel.h"
#include "model/XMLIni.h"
#include "platform/MessageService.h"
#include "support/TestFiles.h"
#include "util/LoadLocalization.h"

namespace sparvo::test {

// One spare's output name, value and default, given as text.
struct SpareSpec {
  std::string name;
  std::string value;
  std::string defaultVal;
};

class DialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadLocalization::LoadResourceLibrary();
    SetMessageService(messages);
    // The original text is kept so tests can compare the saved file against it.
    original = ReadFile(std::filesystem::path(SPARVO_TEST_DATA) / "ui_dialogs" / "SPVIni.xml");
    WriteFile(IniPath(), original);
    // ASSERT inside SetUp ends the test early when the copied file does not load.
    ASSERT_TRUE(ini.LoadXMLIni(IniPath()));
    BuildTree();
  }
  void TearDown() override {
    // Gives back the write permission that WriteProtectIni removed, adding to the current bits
    // rather than replacing them.
    std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    SetMessageService(nullptr);
    LoadLocalization::FreeResourceLibrary();
    ResetModelGlobals();
  }

  std::filesystem::path IniPath() const { return registry.dir() / "SPVIni.xml"; }
  std::string IniText() const { return ReadFile(IniPath()); }
  void WriteProtectIni() const {
    // Replaces every permission with owner read only, so any save into the file fails.
    std::filesystem::permissions(IniPath(), std::filesystem::perms::owner_read);
  }
  // The file as it was, with each `from` replaced once by its `to`; fails on a `from` that is
  // not in it.
  std::string OriginalWith(const std::vector<std::pair<std::string, std::string>>& edits) const {
    // Uses EXPECT rather than ASSERT: a missing `from` is reported and skipped, and the remaining
    // edits are still applied.
    std::string text = original;
    for (const auto& [from, to] : edits) {
      const auto at = text.find(from);
      EXPECT_NE(at, std::string::npos) << from;
      if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
  }

  // n counts from 1 and picks the matching name in kSpareParamNames for the item with this key.
  static const Parameter& Spare(std::string_view key, int n) {
    return Param(ItemOf(key), kSpareParamNames[static_cast<std::size_t>(n - 1)]);
  }

  // The texts the dialogs load by number from the English resource table; tests compare messages
  // against LoadLocalization::Text for the same constants.
  TempRegistry registry{{{4237, "Edit list"},
                         {4239, "New"},
                         {4240, "Add"},
                         {4241, "Remove"},
                         {4242, "Customize Parameters"},
                         {4243, "Output Name"},
                         {4244, "Default Value"},
                         {4245, "Enable"},
                         {4246, "Disable"},
                         {4247, "Move Up"},
                         {4248, "Move Down"},
                         {4512,
                          "Cannot create output file. Make sure that the file is not in use "
                          "by another application."},
                         {4513, "File SPVIni.xml is not compatible."},
                         {4514, "Enter Output Name for parameter no. "}}};
  // Records each message shown, which tests read through shown().
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  IXMLIni ini;
  std::string original;
  // A single list shared by both electrodes' MATERIAL parameters, so an edit made through E1 also
  // shows through E2.
  std::shared_ptr<ValueList> materials;
  int changes = 0;  // how often the set-up was marked changed

 private:
  // Spare i gets the i-th name from kSpareParamNames as both its key and its last argument; a
  // shorter list yields fewer spares, as for the locations.
  static void AddSpares(SPVItem& item, const std::vector<SpareSpec>& spares) {
    for (std::size_t i = 0; i < spares.size(); ++i) {
      const std::string name(kSpareParamNames[i]);
      item.Params->add(name, spares[i].name, Variant(spares[i].value),
                       Variant(spares[i].defaultVal), nullptr, false, name);
    }
  }

  // Adds the item under its key and appends the key to its parent's relations at the next
  // position; the parent must have been added first.
  std::shared_ptr<SPVItem> Add(const std::string& key, const std::string& parent) {
    SPVItem item;
    item.ItemName = key;
    item.ParentName = parent;
    auto added = gItems->add(item, key);
    if (!parent.empty()) {
      const auto& up = gItems->Item(Variant(parent));
      up->Relations->add(static_cast<std::int16_t>(up->Relations->Count()), key);
    }
    return added;
  }

  void BuildTree() {
    gItems = std::make_shared<SPVItems>();
    gRootName = "Comp";
    // An unused spare: empty name and value, and UNUSED as its default.
    const SpareSpec off{"", "", "UNUSED"};
    AddSpares(*Add("Comp", ""), {off, off, off, off, off});
    materials = std::make_shared<ValueList>();
    materials->add("Copper", 0);
    materials->add("Graphite", 1);
    materials->add("Tungsten", 2);
    const struct {
      std::string ucs, electrode, gap, kind, passes;
    } electrodes[] = {{"U1", "E1", "6", "B", "8"}, {"U2", "E2", "5", "A", "9"}};
    for (const auto& e : electrodes) {
      Add(e.ucs, "Comp");
      auto electrode = Add(e.electrode, e.ucs);
      electrode->Params->add("RAVODAV::MATERIAL", "MATERIAL", Variant("Copper"), Variant("Copper"),
                             materials, false, "RAVODAV::MATERIAL");
      AddSpares(*electrode,
                {{"GAP", e.gap, "5"}, off, {"KIND", e.kind, "A"}, {"PASSES", e.passes, "7"}, off});
      // A location list of this file lacks four of the spares.
      AddSpares(*Add(e.electrode + ":L1", e.electrode), {off});
    }
  }
};

}  // namespace sparvo::test
