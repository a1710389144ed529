// The main window on the shipped sample, opened through the host's edit call against the stand-in
// host: every control of the inventory, the load, the machine restored, the unload's question.

#include "ui/main/MainEDM.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostGlobals.h"
#include "host/HostTree.h"
#include "host/JqReportImpl.h"
#include "host/TreeGlobals.h"
#include "model/Globals.h"
#include "pages/inventory/MainEdmInventory.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "standin/Install.h"
#include "support/TestFiles.h"
#include "ui_main/WindowFixture.h"
#include "util/LoadLocalization.h"

namespace sparvo {
namespace {

namespace fs = std::filesystem;
using ui::Kind;

// The texts the scripted message service must record; kMissing is a prefix that is joined to the
// attribute name with no separator, as the missing-value test builds each expected text as
// kMissing + attribute.
const std::string kMissing = "Some values do not exist in XML.ini.";
const std::string kSaveChanges = "Save changes to Sparvo?";
const std::string kCannotSave = "Cannot Save Data. Exit?";

// Accepts both an empty Variant and a text Variant holding an empty string, so the folder checks
// pass whichever of the two the apply leaves behind.
bool IsEmptyText(const Variant& value) {
  return value.isEmpty() || (value.isText() && value.text().empty());
}

// A location that refuses every write: the write-back then fails.
class RefusingNode : public IZorTreeLocation {
 public:
  // A leaf with no children and nothing marked; reads give back empty values, and only
  // SetNamedValue and GetItem throw, so a write-back reaching this node raises HostError.
  std::string GetName() override { return "L-REFUSING"; }
  std::int32_t GetCount() override { return 0; }
  // GetCount reports zero children, so any index is out of range and the lookup throws.
  std::shared_ptr<IZorTreeNode> GetItem(std::int32_t) override { throw HostError("no child"); }
  bool IsMarked() override { return false; }
  void SetNamedValue(const std::string& iName, const Variant&) override {
    // The error text names the attribute the host was asked to write.
    throw HostError("the host refused " + iName);
  }
  std::string Name() override { return GetName(); }
  Variant GetNamedValue(const std::string&) override { return {}; }
  Variant Selected() override { return false; }
};

// The windows, message service, settings store, document and session come from SampleWindowTest;
// these helpers only read or poke them.
class MainEdmTest : public test::SampleWindowTest {
 protected:
  // Keeps only the text of each shown message, in the order shown, so a test compares the whole
  // sequence of questions with one vector.
  std::vector<std::string> Texts() const {
    std::vector<std::string> texts;
    for (const auto& shown : messages->shown()) texts.push_back(shown.text);
    return texts;
  }
  std::string Setting(const std::string& key) const {
    return settings->GetSetting("SPV", "Startup", key, "<none>");
  }
  QWidget* Control(std::string_view name, int index = ui::kNoIndex) const {
    // The kNoIndex default addresses a control that is not an element of an indexed array.
    return window->Controls().Widget(name, index);
  }
  // Enabling element 1 of cmd_Array is how these tests make an edit: HasUnsavedChanges then
  // reports true, and unloading asks the save question.
  void MakeChange() { Control("cmd_Array", 1)->setEnabled(true); }
};

// ---------------------------------------------------------------------------------------------
// The controls as created.

const char* ClassOf(Kind kind) {
  // Gives the Qt class the window must create for each control kind, with several kinds sharing
  // one class (Grid and HierarchicalGrid are both QTableWidget); ImageList and CommonDialog have
  // no widget and yield nullptr.
  switch (kind) {
    case Kind::Label:
    case Kind::PictureBox:
    case Kind::Image:
      return "QLabel";
    case Kind::TextBox:
      return "QLineEdit";
    case Kind::MultiLineText:
      return "QPlainTextEdit";
    case Kind::DropDownList:
    case Kind::EditableCombo:
      return "QComboBox";
    case Kind::ListBox:
      return "QListWidget";
    case Kind::CheckBox:
      return "QCheckBox";
    case Kind::OptionButton:
      return "QRadioButton";
    case Kind::Frame:
      return "QGroupBox";
    case Kind::Button:
      return "QPushButton";
    case Kind::GraphicalButton:
      return "QToolButton";
    case Kind::TabControl:
      return "QTabWidget";
    case Kind::TreeView:
      return "QTreeWidget";
    case Kind::Grid:
    case Kind::HierarchicalGrid:
      return "QTableWidget";
    case Kind::HScrollBar:
    case Kind::VScrollBar:
      return "QScrollBar";
    case Kind::ImageList:
    case Kind::CommonDialog:
      break;
  }
  return nullptr;
}

TEST(MainEdmControls, EveryControlOfTheInventoryWithItsKindPlaceAndState) {
  // The window is built without Open, so only its layout and state as constructed are checked.
  MainEDM window;
  window.show();  // the tab control lays its pages out when shown
  const int dpi = window.logicalDpiX();
  // Inventory positions and sizes are in twips; each is converted with the window's own logical
  // DPI so the expectations hold at any screen density.
  const auto px = [dpi](int twips) { return ui::TwipsToPixels(twips, dpi); };
  EXPECT_EQ(window.windowTitle(), "Sparvo");
  // A desktop's screen holds the window at its designed size.
  EXPECT_EQ(window.size(), QSize(px(MainEDM::kClientWidth), px(MainEDM::kClientHeight)));
  // The client area fills the whole window, so top-level control positions are measured from its
  // corner.
  EXPECT_EQ(window.Client()->size(), window.size());
  // Equal minimum and maximum sizes fix the window's size.
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the user cannot resize it";

  // The main and machine-page inventories are both checked against this one window.
  for (const ui::Inventory table : {ui::MainEdmControls(), ui::MachinePageControls()}) {
    for (const ui::ControlRow& row : table) {
      const std::string name = ui::ControlName(row.name, row.index);
      SCOPED_TRACE(name);
      const char* className = ClassOf(row.kind);
      // A kind without a widget class only has to be known to the control registry under its name
      // and index.
      if (!className) {
        EXPECT_TRUE(window.Controls().Has(row.name, row.index));
        continue;
      }
      auto* widget = window.findChild<QWidget*>(QString::fromStdString(name));
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(window.Controls().Widget(row.name, row.index), widget);
      EXPECT_TRUE(widget->inherits(className));

      // Positions are measured from the named container, but the parent of a control on a tab is
      // that tab's page widget; mapTo the container keeps the designed coordinates despite the
      // page's offset inside the tab widget.
      QWidget* container = window.Client();
      QWidget* parent = window.Client();
      if (!row.in.name.empty()) {
        container = window.Controls().Widget(row.in.name, row.in.index);
        parent = container;
        if (row.in.tab >= 0) parent = static_cast<QTabWidget*>(container)->widget(row.in.tab);
      }
      EXPECT_EQ(widget->parentWidget(), parent);
      EXPECT_EQ(widget->mapTo(container, QPoint(0, 0)), QPoint(px(row.left), px(row.top)));
      EXPECT_EQ(widget->size(), QSize(px(row.width), px(row.height)));

      // kHidden and kNeverShown both mean hidden after show; isEnabledTo the parent checks the
      // control's own enabled flag apart from any disabled container.
      EXPECT_EQ(widget->isHidden(), (row.flags & (ui::kHidden | ui::kNeverShown)) != 0);
      EXPECT_EQ(widget->isEnabledTo(widget->parentWidget()), (row.flags & ui::kDisabled) == 0);
      if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        EXPECT_EQ(edit->isReadOnly(), (row.flags & ui::kLocked) != 0);
        EXPECT_EQ(edit->text().toStdString(), row.caption);
      }
      // Only checkable buttons are compared with kChecked; push buttons have no checked state.
      if (auto* button = qobject_cast<QAbstractButton*>(widget); button && button->isCheckable()) {
        EXPECT_EQ(button->isChecked(), (row.flags & ui::kChecked) != 0);
      }
      if (!row.tooltip.empty()) {
        EXPECT_EQ(widget->toolTip().toStdString(), row.tooltip);
      }
      // Non-editable drop-down lists start with no entry selected; editable combos are left out of
      // this check.
      if (auto* combo = qobject_cast<QComboBox*>(widget); combo && !combo->isEditable()) {
        EXPECT_EQ(combo->currentIndex(), -1) << "no entry chosen when created";
      }
    }
  }

  // The machine list holds one entry per family in enum order, entry i naming family i.
  auto* machines = window.Get<QComboBox>("cmbxMachines");
  ASSERT_EQ(machines->count(), ui::kMachineFamilyCount);
  for (std::size_t i = 0; i < static_cast<std::size_t>(ui::kMachineFamilyCount); ++i) {
    EXPECT_EQ(machines->itemText(static_cast<int>(i)).toStdString(),
              ui::MachineName(static_cast<ui::MachineFamily>(i)));
  }
  EXPECT_FALSE(window.Machine().has_value());
}

// ---------------------------------------------------------------------------------------------
// Load.

TEST_F(MainEdmTest, OpensOnTheSampleWithTheStoredMachine) {
  // Stored setting and the machine index expected after load: "4", "6" and "1" are used as stored,
  // while "9", "-1", "abc", the empty text and no setting all fall back to index 0.
  const struct {
    std::optional<std::string> stored;
    int index;
  } cases[] = {
      {"4", 4}, {"6", 6}, {"9", 0}, {"-1", 0}, {"abc", 0}, {"", 0}, {std::nullopt, 0}, {"1", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored.value_or("<none>"));
    // A fresh store per case, so the Machine value the previous case's unload wrote cannot leak
    // into this one.
    settings = std::make_shared<MemorySettingsStore>();
    SetSettingsStore(settings);
    if (c.stored) settings->SaveSetting("SPV", "Startup", "Machine", *c.stored);
    Open();
    EXPECT_EQ(window->Get<QComboBox>("cmbxMachines")->currentIndex(), c.index);
    EXPECT_EQ(window->Machine(), static_cast<MachineFamily>(c.index));
    EXPECT_EQ(window->Get<QComboBox>("cmbxMachines")->currentText().toStdString(),
              ui::MachineName(static_cast<ui::MachineFamily>(c.index)));
    EXPECT_FALSE(window->HasUnsavedChanges()) << "a fresh window holds no changes";
    EXPECT_TRUE(window->IsLoaded());
    // With nothing changed, Unload closes without asking; resetting destroys the window before the
    // next Open.
    ASSERT_TRUE(window->Unload());
    window.reset();
  }
  // No case shows a message, so an unusable stored machine is replaced without a word; the
  // streamed front() is evaluated only on failure, when the list is not empty.
  EXPECT_TRUE(messages->shown().empty()) << messages->shown().front().text;
}

TEST_F(MainEdmTest, LoadFillsTheListsGridsAndFolders) {
  Open();
  // Root, then its first relation, then that item's first relation: the first electrode; relation
  // lists are indexed from 1.
  const auto electrodeKey = gItems->Item(gItems->Item(gRootName)->Relations->Item(1L)->ItemName)
                                ->Relations->Item(1L)
                                ->ItemName;
  const auto orbit = gItems->Item(electrodeKey)->Params->Item("RAVODAV::ORBIT_TYPE_2")->CmbxValList;
  auto* combo = window->Get<QComboBox>("cmbxElOrbType", 2);
  ASSERT_EQ(combo->count(), orbit->Count());
  // Combo entries are 0-based while the value list is 1-based, so combo entry 0 is list item 1.
  EXPECT_EQ(combo->itemText(0).toStdString(), orbit->Item(1L)->ValueName);

  auto* ingersoll = window->Get<QTableWidget>("MSFG_Ing");
  EXPECT_EQ(ingersoll->item(0, 4)->text(), "C");
  EXPECT_EQ(window->Get<QTableWidget>("FlexGridDPC", 1)->item(1, 0)->text(), "1");
  EXPECT_EQ(window->Get<QTableWidget>("FlexGridDPC", 2)->columnCount(), 10);
  EXPECT_EQ(window->Get<QTableWidget>("FlexGridDPC", 4)->rowCount(), 4);

  // No folder stored on the sample: the document's folder and the component's own name.
  EXPECT_EQ(window->Get<QLineEdit>("txtFolderName", 1)->text().toStdString(),
            install.path().string());
  EXPECT_EQ(window->Get<QLineEdit>("txtFolderName", 0)->text(), "INSERT-CORE-01");
  EXPECT_FALSE(gNoAreaMsg);
  EXPECT_FALSE(window->BackToDefTab);
}

TEST_F(MainEdmTest, TheWritersReachTheWindowWhileItIsLoaded) {
  // Output::MainWindow throws std::logic_error while no window is loaded; once loaded it is the
  // window itself, and it throws again after Unload.
  EXPECT_THROW(Output::MainWindow(), std::logic_error);
  Open();
  Output::MainWindowServices& services = Output::MainWindow();
  EXPECT_EQ(&services, static_cast<Output::MainWindowServices*>(window.get()));
  // Output by location is the default; choosing option 1 of OptNCOutput switches it off.
  EXPECT_TRUE(services.OutputByLocation());
  window->Get<QRadioButton>("OptNCOutput", 1)->setChecked(true);
  EXPECT_FALSE(services.OutputByLocation());
  // Messages from the writers go through the same message service and return its answer.
  EXPECT_EQ(services.Message("Done.", MsgButtons::OK, MsgIcon::Information), MsgAnswer::Ok);
  EXPECT_EQ(Texts(), std::vector<std::string>{"Done."});
  ASSERT_TRUE(window->Unload());
  EXPECT_THROW(Output::MainWindow(), std::logic_error);
}

TEST_F(MainEdmTest, StoredFoldersAreShownAsStored) {
  // The callback given to Open edits the tree ahead of the load, so the boxes and accessors show
  // the stored folders in place of the defaults.
  Open([] {
    auto component = gItems->Item(gRootName);
    component->Params->Item("RAVODAV::DEST_PATH")->Value = "/jobs/out";
    component->Params->Item("RAVODAV::FOLDER_NAME")->Value = "CORE";
  });
  EXPECT_EQ(window->Get<QLineEdit>("txtFolderName", 1)->text(), "/jobs/out");
  EXPECT_EQ(window->Get<QLineEdit>("txtFolderName", 0)->text(), "CORE");
  EXPECT_EQ(window->DestinationPath(), "/jobs/out");
  EXPECT_EQ(window->FolderName(), "CORE");
}

TEST_F(MainEdmTest, AMissingValueListIsNamedAfterText4518) {
  const auto firstElectrode = [] {
    const auto ucs = gItems->Item(gItems->Item(gRootName)->Relations->Item(1L)->ItemName);
    return gItems->Item(ucs->Relations->Item(1L)->ItemName);
  };
  // Each case damages the tree before load; the expected messages come one per missing attribute,
  // in the listed order. A component without UCS reports every stage list and machine attribute,
  // while an electrode without locations reports only three location attributes.
  const struct {
    const char* name;
    TreeChange change;
    std::vector<std::string> attributes;
  } cases[] = {
      {"one stage's list and one parameter missing",
       [&] {
         firstElectrode()->Params->Item("RAVODAV::ORBIT_TYPE_3")->CmbxValList = nullptr;
         gItems->Item(gRootName)->Params->Remove("SPV::AGIE_QLT_TRG");
       },
       {"RAVODAV::ORBIT_TYPE_3", "SPV::AGIE_QLT_TRG"}},
      {"a component without UCS",
       [] { gItems->Item(gRootName)->Relations = std::make_shared<Relations>(); },
       {"SPV::DPC_MATERIAL",     "SPV::DPC_APPLICATION",   "SPV::DPC_CYCLE",
        "RAVODAV::MATERIAL",     "RAVODAV::ORBIT_TYPE_1",  "RAVODAV::ORBIT_TYPE_2",
        "RAVODAV::ORBIT_TYPE_3", "RAVODAV::ORBIT_TYPE_4",  "RAVODAV::MATERIAL_1",
        "RAVODAV::MATERIAL_2",   "RAVODAV::MATERIAL_3",    "RAVODAV::MATERIAL_4",
        "SPV::AGIE_ELECT_CHG",   "SPV::AGIE_FAMILYMIRROR", "SPV::AGIE_FAMILYOPERTYPE",
        "SPV::AGIE_HOLDER",      "SPV::AGIE_MULTELEC",     "SPV::AGIE_MACH_MATERIAL",
        "SPV::AGIE_PLANET_MOD",  "SPV::AGIE_QLTY_TRGT"}},
      {"a first electrode without locations",
       [&] { firstElectrode()->Relations = std::make_shared<Relations>(); },
       {"SPV::AGIE_MACH_MATERIAL", "SPV::AGIE_PLANET_MOD", "SPV::AGIE_QLTY_TRGT"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh message service per case, so Texts holds only this load's messages.
    messages = std::make_shared<ScriptedMessageService>();
    SetMessageService(messages);
    Open(c.change);
    std::vector<std::string> expected;
    for (const auto& attribute : c.attributes) expected.push_back(kMissing + attribute);
    EXPECT_EQ(Texts(), expected);
    for (const auto& shown : messages->shown()) {
      EXPECT_EQ(shown.buttons, MsgButtons::OK);
      EXPECT_EQ(shown.icon, MsgIcon::None);
      EXPECT_EQ(shown.title, "");
    }
    // Reporting missing values does not count as an edit.
    EXPECT_FALSE(window->HasUnsavedChanges());
    window->Unload();
    window.reset();
  }
}

// A null list for stage 3 leaves only that combo empty; stages 2 and 4 still fill from their own
// lists.
TEST_F(MainEdmTest, AStageWithoutItsListStaysEmptyWhileTheOthersFill) {
  Open([] {
    const auto ucs = gItems->Item(gItems->Item(gRootName)->Relations->Item(1L)->ItemName);
    gItems->Item(ucs->Relations->Item(1L)->ItemName)
        ->Params->Item("RAVODAV::ORBIT_TYPE_3")
        ->CmbxValList = nullptr;
  });
  EXPECT_EQ(window->Get<QComboBox>("cmbxElOrbType", 3)->count(), 0);
  EXPECT_GT(window->Get<QComboBox>("cmbxElOrbType", 2)->count(), 0);
  EXPECT_GT(window->Get<QComboBox>("cmbxElOrbType", 4)->count(), 0);
}

// ---------------------------------------------------------------------------------------------
// Unload.

TEST_F(MainEdmTest, UnloadAsksWhenApplyIsEnabledAndActsOnTheAnswer) {
  enum class Write { Works, Fails };
  // Per case: whether an edit is made, whether the host write fails, the answers queued in order,
  // what Unload returns, the texts expected, and whether the document was modified. A failed save
  // asks a second YesNo question: Yes exits, No stays.
  const struct {
    const char* name;
    bool changed;
    Write write;
    std::vector<MsgAnswer> answers;
    bool closes;
    std::vector<std::string> texts;
    bool written;  // the host got the items
  } cases[] = {
      {"no change", false, Write::Works, {}, true, {}, false},
      {"Cancel", true, Write::Works, {MsgAnswer::Cancel}, false, {kSaveChanges}, false},
      {"No", true, Write::Works, {MsgAnswer::No}, true, {kSaveChanges}, false},
      {"Yes", true, Write::Works, {MsgAnswer::Yes}, true, {kSaveChanges}, true},
      {"Yes, the write fails, exit anyway",
       true,
       Write::Fails,
       {MsgAnswer::Yes, MsgAnswer::Yes},
       true,
       {kSaveChanges, kCannotSave},
       true},
      {"Yes, the write fails, stay",
       true,
       Write::Fails,
       {MsgAnswer::Yes, MsgAnswer::No},
       false,
       {kSaveChanges, kCannotSave},
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    messages = std::make_shared<ScriptedMessageService>();
    SetMessageService(messages);
    settings = std::make_shared<MemorySettingsStore>();
    SetSettingsStore(settings);
    // MAKINO: the sample's holder numbers would make a MITSUBISHI load complain.
    settings->SaveSetting("SPV", "Startup", "Machine", "4");
    // Every item that has a parent and no relations gets the refusing node as its host object, so
    // the write-back fails on reaching one.
    const auto refusing = std::make_shared<RefusingNode>();
    Open([&] {
      if (c.write == Write::Fails) {
        for (const auto& item : *gItems) {
          if (!item->ParentName.empty() && item->Relations->Count() == 0) item->IThis = refusing;
        }
      }
    });
    if (c.changed) MakeChange();
    // Moving to machine 5 before unloading: a close stores "5", while staying leaves the stored
    // "4".
    window->Get<QComboBox>("cmbxMachines")->setCurrentIndex(5);
    for (const MsgAnswer answer : c.answers) messages->Queue(answer);

    EXPECT_EQ(window->Unload(), c.closes);
    EXPECT_EQ(Texts(), c.texts);
    // Zero pending proves exactly as many questions were asked as answers were queued.
    EXPECT_EQ(messages->pending(), 0u);
    if (!c.texts.empty()) {
      EXPECT_EQ(messages->shown()[0].buttons, MsgButtons::YesNoCancel);
      EXPECT_EQ(messages->shown()[0].icon, MsgIcon::Exclamation);
    }
    if (c.texts.size() > 1) {
      EXPECT_EQ(messages->shown()[1].buttons, MsgButtons::YesNo);
      EXPECT_EQ(messages->shown()[1].title, "Data save error");
    }
    EXPECT_EQ(document->modified(), c.written);
    if (c.closes) {
      EXPECT_EQ(Setting("Machine"), "5");
      EXPECT_NE(Setting("Width"), "<none>");
      EXPECT_NE(Setting("Height"), "<none>");
      // A close releases the shared globals and the localization handle.
      EXPECT_EQ(gItems, nullptr);
      EXPECT_EQ(gXmlIni, nullptr);
      EXPECT_EQ(gHostApp, nullptr);
      EXPECT_EQ(LoadLocalization::gResDllHandle, nullptr);
      EXPECT_FALSE(window->IsLoaded());
    } else {
      // Nothing written or released; the edits stay for a later close, which asks again.
      EXPECT_EQ(Setting("Machine"), "4");
      EXPECT_EQ(Setting("Width"), "<none>");
      EXPECT_NE(gItems, nullptr);
      EXPECT_NE(gHostApp, nullptr);
      EXPECT_TRUE(window->HasUnsavedChanges());
      EXPECT_EQ(window->Get<QComboBox>("cmbxMachines")->currentIndex(), 5);
      // A later close asks the save question again, and No now lets it close.
      messages->Queue(MsgAnswer::No);
      EXPECT_TRUE(window->Unload());
      EXPECT_EQ(Texts().back(), kSaveChanges);
    }
    // Per-case teardown: globals are reset and the document reloaded from its path with a new
    // session, so each case starts from the sample.
    window.reset();
    ResetHostGlobals();
    ResetTreeGlobals();
    document = standin::Document::Load(document->path());
    session = std::make_unique<standin::HostSession>(document);
    // The deleter does nothing, so gObjectFactory never frees the session's factory; the session
    // must outlive its use.
    gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session->Factory(), [](auto*) {});
  }
}

// The close box and element 0 of cmd_Array both go through the save question: Cancel keeps the
// window loaded, No closes and unloads it.
TEST_F(MainEdmTest, TheCloseBoxAndCancelGoThroughTheQuestion) {
  Open();
  window->show();
  MakeChange();
  messages->Queue(MsgAnswer::Cancel);
  window->close();
  EXPECT_TRUE(window->isVisible()) << "Cancel keeps the window";
  messages->Queue(MsgAnswer::No);
  window->Get<QAbstractButton>("cmd_Array", 0)->click();
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSaveChanges, kSaveChanges}));
}

TEST_F(MainEdmTest, EscapeAsksWhatTheCloseBoxAsks) {
  // The window must be active for QApplication::focusWidget to return the widget that receives
  // Escape, which then asks the same question as the close box.
  Open();
  window->show();
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  MakeChange();
  messages->Queue(MsgAnswer::Cancel);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_TRUE(window->isVisible()) << "Cancel keeps the window";
  EXPECT_TRUE(window->IsLoaded());
  messages->Queue(MsgAnswer::No);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->IsLoaded());
  EXPECT_EQ(Texts(), (std::vector<std::string>{kSaveChanges, kSaveChanges}));
}

// A folder name equal to the component's name is stored empty; other values go to the component's
// parameters and on to the host document's root.
TEST_F(MainEdmTest, ApplyStoresTheFoldersOnlyWhenTheyDifferFromTheDefaults) {
  Open();
  auto component = gItems->Item(gRootName);
  window->Get<QLineEdit>("txtFolderName", 0)->setText("INSERT-CORE-01");
  MakeChange();
  // Apply reports Stored and clears the unsaved state that MakeChange set.
  EXPECT_EQ(window->ApplyChanges(), MainEDM::ApplyResult::Stored);
  EXPECT_FALSE(window->HasUnsavedChanges());
  EXPECT_TRUE(IsEmptyText(component->Params->Item("RAVODAV::FOLDER_NAME")->Value));
  EXPECT_TRUE(IsEmptyText(component->Params->Item("RAVODAV::DEST_PATH")->Value));

  window->Get<QLineEdit>("txtFolderName", 0)->setText("CORE");
  window->Get<QLineEdit>("txtFolderName", 1)->setText("/jobs");
  window->ApplyChanges();
  EXPECT_EQ(component->Params->Item("RAVODAV::FOLDER_NAME")->Value, Variant("CORE"));
  EXPECT_EQ(component->Params->Item("RAVODAV::DEST_PATH")->Value, Variant("/jobs"));
  EXPECT_EQ(document->root().GetNamedValue("RAVODAV::DEST_PATH"), Variant("/jobs"));

  // Typed back to the component's name, the folder name returns to the default.
  window->Get<QLineEdit>("txtFolderName", 0)->setText("INSERT-CORE-01");
  window->ApplyChanges();
  EXPECT_TRUE(IsEmptyText(component->Params->Item("RAVODAV::FOLDER_NAME")->Value));
  EXPECT_TRUE(IsEmptyText(document->root().GetNamedValue("RAVODAV::FOLDER_NAME")));
}

}  // namespace
}  // namespace sparvo
