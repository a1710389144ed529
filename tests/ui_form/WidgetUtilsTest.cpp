/*
 * Exercises the form helpers for text boxes, combo boxes, lists, trees and the folder dialog
 * against scripted services. The fixture loads the resource library, fills a temporary registry
 * with the invalid-value message text and installs a scripted message service, so each failed
 * validation shows up as a recorded message. Teardown removes the service, frees the library and
 * resets the model globals. The globals include the item collection that the tree lookup test
 * replaces.
 */
#include "ui/form/WidgetUtils.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "model/Globals.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "support/TestFiles.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo {
namespace {

class WidgetUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The library is loaded before the service is installed and freed after it is removed, in
    // reverse order in teardown.
    LoadLocalization::LoadResourceLibrary();
    SetMessageService(messages);
  }
  void TearDown() override {
    SetMessageService(nullptr);
    LoadLocalization::FreeResourceLibrary();
    ResetModelGlobals();
  }
  // The text stored under id 4501 is the prefix that every failed validation message is expected
  // to start with.
  test::TempRegistry registry{{{4501, "Invalid value entered: "}}};
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
};

// Builds a value list whose entries carry the insert index each one asks for, narrowed to the
// list's 16-bit index type.
std::shared_ptr<ValueList> Values(const std::vector<std::pair<std::string, int>>& entries) {
  auto list = std::make_shared<ValueList>();
  for (const auto& [name, index] : entries) list->add(name, static_cast<std::int16_t>(index));
  return list;
}

QStringList Entries(const QComboBox& combo) {
  QStringList entries;
  for (int i = 0; i < combo.count(); ++i) entries << combo.itemText(i);
  return entries;
}

// Each case gives the box text, whether an empty box passes, whether it is valid, and what the box
// holds afterwards. Valid text is trimmed (" 12 " becomes "12"). A box holding only spaces fails
// and is left empty. Invalid text otherwise stays as typed.
TEST_F(WidgetUtilsTest, ValidateNumericTextBox) {
  const struct {
    const char* text;
    bool allowEmpty;
    bool valid;
    const char* keeps;
  } cases[] = {
      {" 12 ", false, true, "12"},  {"-3", false, true, "-3"}, {"1E3", false, true, "1E3"},
      {"", true, true, ""},         {"  ", false, false, ""},  {"abc", true, false, "abc"},
      {"1,5", false, false, "1,5"},  // the other separator is no number in a "." locale
  };
  // Fixes the decimal separator to a point for this scope, so "1,5" is no number.
  Vb::ScopedDecimalSeparator point('.');
  for (const auto& c : cases) {
    QLineEdit box(QString::fromUtf8(c.text));
    const std::size_t before = messages->shown().size();
    EXPECT_EQ(Utils::ValidateNumericTextBox(&box, c.allowEmpty), c.valid) << c.text;
    EXPECT_EQ(box.text(), c.keeps);
    if (c.valid) {
      EXPECT_EQ(messages->shown().size(), before);
    } else {
      // A failure shows exactly one message: the registry prefix plus the text the box kept, with
      // no icon.
      ASSERT_EQ(messages->shown().size(), before + 1);
      EXPECT_EQ(messages->shown().back().text, std::string("Invalid value entered: ") + c.keeps);
      EXPECT_EQ(messages->shown().back().icon, MsgIcon::None);
    }
  }
}

TEST_F(WidgetUtilsTest, TextBoxToDouble) {
  // Under a comma separator "2,5" reads as 2.5, an empty box reads as 0, and text that is not a
  // number throws.
  Vb::ScopedDecimalSeparator comma(',');
  QLineEdit box;
  EXPECT_EQ(Utils::TextBoxToDouble(&box), 0.0);
  box.setText("2,5");
  EXPECT_EQ(Utils::TextBoxToDouble(&box), 2.5);
  box.setText("x");
  EXPECT_ANY_THROW(Utils::TextBoxToDouble(&box));
}

TEST_F(WidgetUtilsTest, SelectComboItemByTextTrimsAndKeepsCase) {
  QComboBox combo;
  combo.addItems({"Graphite", " Copper ", "copper"});
  combo.setCurrentIndex(0);
  QSignalSpy clicks(&combo, &QComboBox::currentIndexChanged);
  // "Copper " matches the item " Copper " once both are trimmed, not "copper": the match keeps
  // case. The selection change fires the index signal once.
  EXPECT_TRUE(Utils::SelectComboItemByText(&combo, "Copper "));
  EXPECT_EQ(combo.currentIndex(), 1);
  EXPECT_EQ(clicks.count(), 1);
  EXPECT_FALSE(Utils::SelectComboItemByText(&combo, "COPPER"));
  EXPECT_FALSE(Utils::SelectComboItemByText(&combo, ""));
  EXPECT_EQ(combo.currentIndex(), 1);
}

// Each entry is inserted at its own index, so {a at 0, b at 0} shows b before a. An index past the
// current count fails. The entries inserted before that failure stay: {a 0, b 2, c 1} keeps "a".
TEST_F(WidgetUtilsTest, FillComboFromValueListInsertsAtEachIndex) {
  const struct {
    std::vector<std::pair<std::string, int>> entries;
    bool filled;
    QStringList shown;
  } cases[] = {
      {{{"a", 0}, {"b", 1}, {"c", 2}}, true, {"a", "b", "c"}},
      {{{"a", 0}, {"b", 0}}, true, {"b", "a"}},
      {{{"a", 1}, {"b", 0}}, false, {}},
      {{{"a", 0}, {"b", 2}, {"c", 1}}, false, {"a"}},
      {{}, true, {}},
  };
  for (const auto& c : cases) {
    QComboBox combo;
    combo.addItem("old");
    QListWidget list;
    list.addItem("old");
    // The same entries go into a combo box and a list widget, each starting with an "old" item
    // that the fill must clear.
    EXPECT_EQ(Utils::FillComboFromValueList(&combo, Values(c.entries)), c.filled);
    EXPECT_EQ(Entries(combo), c.shown);
    EXPECT_EQ(Utils::FillComboFromValueList(&list, Values(c.entries)), c.filled);
    EXPECT_EQ(list.count(), c.shown.size());
  }
  QComboBox combo;
  combo.addItem("old");
  // A missing list fails, and the old item is already gone.
  EXPECT_FALSE(Utils::FillComboFromValueList(&combo, nullptr));
  EXPECT_EQ(combo.count(), 0) << "cleared before the list was missed";
}

TEST_F(WidgetUtilsTest, GetSelectedTreeItemFindsTheNodesItem) {
  gItems = std::make_shared<SPVItems>();
  SPVItem electrode;
  electrode.ItemName = "EL-1";
  gItems->add(electrode, "EL-1");
  QTreeWidget tree;
  auto* node = new QTreeWidgetItem(&tree, QStringList{"EL-1"});
  auto* location = new QTreeWidgetItem(node, QStringList{"L1"});
  // The selected node's text is looked up as a key in the global item collection. With no
  // selection the lookup throws, and a child location's text "L1" is no key either.
  EXPECT_THROW(Utils::GetSelectedTreeItem(tree), std::exception) << "nothing selected";
  node->setSelected(true);
  EXPECT_EQ(Utils::GetSelectedTreeItem(tree)->ItemName, "EL-1");
  node->setSelected(false);
  location->setSelected(true);
  EXPECT_THROW(Utils::GetSelectedTreeItem(tree), std::exception) << "a location's text is no key";
}

TEST_F(WidgetUtilsTest, BrowseForFolderAsksTheService) {
  auto browser = std::make_shared<ScriptedFolderBrowser>();
  // Replies are queued in order: the first call gets a folder, the second an empty reply that
  // comes back as an empty string.
  browser->Queue("/data/out");
  browser->Queue("");
  SetFolderBrowserService(browser);
  EXPECT_EQ(ShowFolderDialog::BrowseForFolder(nullptr, "/data", "Choose", false, true),
            "/data/out");
  EXPECT_EQ(ShowFolderDialog::BrowseForFolder(nullptr, "", "Choose", true, true), "");
  // The service is removed before its recorded requests are read. The recorder keeps each call's
  // initial folder, title and file flag.
  SetFolderBrowserService(nullptr);
  ASSERT_EQ(browser->asked().size(), 2u);
  EXPECT_EQ(browser->asked()[0].initialFolder, "/data");
  EXPECT_EQ(browser->asked()[0].title, "Choose");
  EXPECT_TRUE(browser->asked()[1].includeFiles);
}

}  // namespace
}  // namespace sparvo
