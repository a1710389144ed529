#pragma once

// The report window on a fresh copy of the shipped sample, opened through the host's report call
// against the stand-in host, with scripted messages, file dialogs and programs and settings in
// memory.

#include <QTableWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/HostGlobals.h"
#include "host/JqReportImpl.h"
#include "host/TreeGlobals.h"
#include "platform/MessageService.h"
#include "platform/Services.h"
#include "standin/Document.h"
#include "standin/HostObjects.h"
#include "standin/Install.h"
#include "support/TestFiles.h"
#include "ui/report/MainReport.h"
#include "ui_main/WindowFixture.h"
#include "util/LoadLocalization.h"
#include "util/Vb.h"

namespace sparvo {

namespace fs = std::filesystem;
using FillRepTbl::ReportGrid;

class MainReportTest : public ::testing::Test {
 protected:
  // Shows the window the way the host's report call does, without the modal loop.
  class Windows : public WindowHost {
   public:
    explicit Windows(MainReportTest& test) : test_(test) {}
    void ShowReportWindow() override {
      test_.window = std::make_unique<MainReport>();
      test_.window->Load();
      test_.whileOpen();
    }

   private:
    MainReportTest& test_;
  };

  void SetUp() override {
    standin::InstallHostData(fs::path(SPARVO_SOURCE_DIR) / "data", install.path());
    SetMessageService(messages);
    SetSettingsStore(settings);
    SetFileDialogService(dialogs);
    SetProgramService(programs);
    LoadDocument();
  }

  // A fresh copy of the sample, nothing of an earlier report kept.
  void LoadDocument() {
    window.reset();
    LoadLocalization::FreeResourceLibrary();
    ResetHostGlobals();
    ResetTreeGlobals();
    test::OpenSample(install.path(), document, session);
  }

  void TearDown() override {
    window.reset();
    SetMessageService(nullptr);
    SetSettingsStore(nullptr);
    SetFileDialogService(nullptr);
    SetProgramService(nullptr);
    LoadLocalization::FreeResourceLibrary();
    ResetHostGlobals();
    ResetTreeGlobals();
  }

  // The report call; `whileOpen` acts on the window while the call holds the items.
  void Open(std::function<void()> act = [] {}) {
    whileOpen = std::move(act);
    JqReportImpl reporter(std::make_shared<Windows>(*this));
    reporter.CreateReport(session->TreeRoot(), "");
    ASSERT_NE(window, nullptr);
  }

  // The tree node by its path of names below the component ("" for the component).
  standin::TreeNode& Node(const std::vector<std::string_view>& path) {
    standin::TreeNode* node = &document->root();
    for (const std::string_view name : path) {
      standin::TreeNode* next = nullptr;
      for (const auto& child : node->children) {
        if (child->name == name) next = child.get();
      }
      if (!next) throw std::logic_error("no node " + std::string(name));
      node = next;
    }
    return *node;
  }

  std::string Current(ReportGrid grid) const {
    const QTableWidget* widget = window->Grid(grid);
    const int row = widget->currentRow();
    return row < 0 ? "<none>" : widget->item(row, 0)->text().toStdString();
  }
  std::vector<std::string> Names(ReportGrid grid) const {
    std::vector<std::string> names;
    const auto& table = window->Table(grid);
    for (int row = FillRepTbl::kHeaderRows; row < table.RowCount(); ++row) {
      names.push_back(table.Text(row, 0));
    }
    return names;
  }
  // A picture in the shown header cell over row 2 of the column (a merged one included); a cell
  // hidden under a merge shows nothing.
  bool PictureShown(ReportGrid grid, int col) const {
    const QTableWidget* widget = window->Grid(grid);
    std::set<std::pair<int, int>> hidden;
    for (int r = 0; r <= 2; ++r) {
      for (int c = 0; c < widget->columnCount(); ++c) {
        for (int rr = r; rr < r + widget->rowSpan(r, c); ++rr) {
          for (int cc = c; cc < c + widget->columnSpan(r, c); ++cc) {
            if (rr != r || cc != c) hidden.insert({rr, cc});
          }
        }
      }
    }
    for (int r = 0; r <= 2; ++r) {
      for (int c = 0; c <= col; ++c) {
        const bool covers = r + widget->rowSpan(r, c) > 2 && c + widget->columnSpan(r, c) > col;
        const auto* cell = widget->item(r, c);
        if (covers && !hidden.contains({r, c}) && cell &&
            !cell->data(Qt::DecorationRole).isNull()) {
          return true;
        }
      }
    }
    return false;
  }
  void Click(ReportGrid grid, int row, int col) {
    QTableWidget* widget = window->Grid(grid);
    widget->setCurrentCell(row, col);
    window->GridClick(grid, row, col);
  }
  std::string Company() const {
    return Vb::CStr(document->root().GetNamedValue("ZORRPRT::COMPANY"));
  }

  test::TempRegistry registry;
  test::TempDir install;
  std::shared_ptr<ScriptedMessageService> messages = std::make_shared<ScriptedMessageService>();
  std::shared_ptr<MemorySettingsStore> settings = std::make_shared<MemorySettingsStore>();
  std::shared_ptr<ScriptedFileDialogs> dialogs = std::make_shared<ScriptedFileDialogs>();
  std::shared_ptr<ScriptedPrograms> programs = std::make_shared<ScriptedPrograms>();
  std::shared_ptr<standin::Document> document;
  std::unique_ptr<standin::HostSession> session;
  std::unique_ptr<MainReport> window;
  std::function<void()> whileOpen = [] {};
};

}  // namespace sparvo
