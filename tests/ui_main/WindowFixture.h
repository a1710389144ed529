#pragma once

// The main window opened on a copy of the shipped sample through the host's edit call against the
// stand-in host, with scripted messages and settings in memory.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/HostGlobals.h"
#include "host/HostTree.h"
#include "host/JqReportImpl.h"
#include "host/TreeGlobals.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "standin/Install.h"
#include "support/TestFiles.h"
#include "ui/main/MainEDM.h"
#include "util/LoadLocalization.h"

namespace sparvo::test {

// A fresh copy of the shipped sample in the folder, open in a stand-in host session that the
// add-in's object factory reaches.
inline void OpenSample(const std::filesystem::path& folder,
                       std::shared_ptr<standin::Document>& document,
                       std::unique_ptr<standin::HostSession>& session) {
  session.reset();
  const std::filesystem::path copy = folder / "mould-insert.json";
  std::filesystem::copy_file(
      std::filesystem::path(SPARVO_SOURCE_DIR) / "data/samples/mould-insert.json", copy,
      std::filesystem::copy_options::overwrite_existing);
  document = standin::Document::Load(copy);
  session = std::make_unique<standin::HostSession>(document);
  gObjectFactory = std::shared_ptr<IZorObjectFactory>(&session->Factory(), [](auto*) {});
}

class SampleWindowTest : public ::testing::Test {
 protected:
  using TreeChange = std::function<void()>;

  // Shows the window the way the host's edit call does, without the modal loop.
  class Windows : public WindowHost {
   public:
    explicit Windows(SampleWindowTest& test) : test_(test) {}
    void ShowMainWindow() override {
      test_.window = std::make_unique<MainEDM>();
      test_.window->Load();
    }

   private:
    SampleWindowTest& test_;
  };

  void SetUp() override {
    standin::InstallHostData(std::filesystem::path(SPARVO_SOURCE_DIR) / "data", install.path());
    SetMessageService(messages);
    SetSettingsStore(settings);
    SetFileDialogService(dialogs);
    OpenSample(install.path(), document, session);
  }

  void TearDown() override {
    window.reset();
    SetMessageService(nullptr);
    SetSettingsStore(nullptr);
    SetFileDialogService(nullptr);
    LoadLocalization::FreeResourceLibrary();
    ResetHostGlobals();
    ResetTreeGlobals();
  }

  // The edit call; `change` alters the loaded tree before the window loads.
  void Open(const TreeChange& change = {}) {
    JqReportImpl reporter(std::make_shared<Windows>(*this),
                          [change](const std::shared_ptr<IZorTreeRoot>& root) {
                            const bool loaded = Utils::LoadHostTree(root);
                            if (change) change();
                            return loaded;
                          });
    reporter.EditSparvo(session->TreeRoot(), "");
    ASSERT_NE(window, nullptr);
  }

  // The edit call with that machine restored, the window shown and active, the tree expanded.
  void OpenShownOn(int machine) {
    settings->SaveSetting("SPV", "Startup", "Machine", std::to_string(machine));
    Open();
    window->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->Get<QTreeWidget>("tvElecTree")->expandAll();
  }

  // Chooses the combo's entry with the arrow keys.
  void ChooseEntry(std::string_view name, const std::string& entry) {
    auto* combo = window->Get<QComboBox>(name);
    const int wanted = combo->findText(QString::fromStdString(entry));
    ASSERT_GE(wanted, 0) << entry;
    combo->setFocus(Qt::TabFocusReason);
    while (combo->currentIndex() != wanted) {
      QTest::keyClick(combo, combo->currentIndex() < wanted ? Qt::Key_Down : Qt::Key_Up);
    }
  }

  // The popup menu's item of that object name.
  static QAction* MenuItem(QMenu* menu, const char* name) {
    for (QAction* action : menu->actions()) {
      if (action->objectName() == QLatin1String(name)) return action;
    }
    ADD_FAILURE() << "no menu item " << name;
    return nullptr;
  }
  // Clicks the menu's item, which must be enabled; the menu closes.
  void ChooseMenuItem(QMenu* menu, const char* name) {
    QAction* action = MenuItem(menu, name);
    ASSERT_TRUE(action && action->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    EXPECT_FALSE(menu->isVisible());
    BackToWindow();
  }
  // The offscreen platform leaves a closed popup the active window, where a desktop gives the
  // activation back to the window the popup came from.
  void BackToWindow() {
    QApplication::processEvents();
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == window.get(); }));
  }

  // The texts of the messages shown so far.
  std::vector<std::string> Shown() const {
    std::vector<std::string> texts;
    for (const auto& message : messages->shown()) texts.push_back(message.text);
    return texts;
  }

  TempRegistry registry;
  TempDir install;
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  std::shared_ptr<MemorySettingsStore> settings = std::make_shared<MemorySettingsStore>();
  std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
  std::shared_ptr<standin::Document> document;
  std::unique_ptr<standin::HostSession> session;
  std::unique_ptr<MainEDM> window;
};

}  // namespace sparvo::test
