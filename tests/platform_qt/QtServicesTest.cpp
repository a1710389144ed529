/*
 * Tests the Qt services against real widgets: message boxes, file dialogs, settings and the wait
 * cursor. Calls that block in a modal dialog are driven by WhenModal, which queues a zero-delay
 * timer before the call so its callback runs inside the dialog's own event loop and can read, fill
 * and close the dialog. BuildFileDialog and BuildMessageBox return a dialog without running it, so
 * those tests inspect it and its child widgets, found by object name, directly. Settings are
 * pointed at a temporary folder through XDG_CONFIG_HOME and QSettings::setPath before any store is
 * built.
 */
#include "platform/qt/QtServices.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "support/TestFiles.h"

namespace sparvo {
namespace {

// Acts on the next modal dialog once its event loop runs.
void WhenModal(std::function<void(QWidget*)> act) {
  // The single-shot timer fires only once an event loop runs, which here is the exec of the dialog
  // shown after this call. WhenModal must therefore come before that call, and ASSERT_NE inside
  // the lambda returns from the lambda alone.
  QTimer::singleShot(0, [act] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(modal);
  });
}

TEST(QtMessageService, ShowsTheBoxAndReturnsTheButton) {
  const struct {
    MsgButtons buttons;
    QMessageBox::StandardButton press;
    MsgAnswer answer;
  } cases[] = {
      {MsgButtons::YesNoCancel, QMessageBox::Cancel, MsgAnswer::Cancel},
      {MsgButtons::YesNo, QMessageBox::No, MsgAnswer::No},
      {MsgButtons::OK, QMessageBox::Ok, MsgAnswer::Ok},
  };
  for (const auto& c : cases) {
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Captures are by reference because the box exists only during Show; its text, title and icon
    // are copied out for checking after Show returns.
    WhenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      // Clicking the standard button ends the modal loop, and Show must map that button back to
      // the matching MsgAnswer.
      box->button(c.press)->click();
    });
    QtMessageService service;
    EXPECT_EQ(
        service.Show("Cannot Save Data. Exit?", c.buttons, MsgIcon::Exclamation, "Data save error"),
        c.answer);
    EXPECT_EQ(text, "Cannot Save Data. Exit?");
    EXPECT_EQ(title, "Data save error");
    // MsgIcon::Exclamation is expected to show as QMessageBox::Warning.
    EXPECT_EQ(icon, QMessageBox::Warning);
  }
}

TEST(QtFileDialogs, OffersTheFiltersAndReturnsTheChosenIndex) {
  test::TempDir dir;
  QStringList offered;
  WhenModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    offered = dialog->nameFilters();
    // Index 1 is the second filter, "Standard *.ing". Its extension is added to "job", and
    // filterIndex counts from 1, so it reports 2.
    dialog->selectNameFilter(offered[1]);
    dialog->selectFile(QString::fromStdString((dir.path() / "job").string()));
    static_cast<QDialog*>(dialog)->accept();
  });
  QtFileDialogs dialogs;
  const FileChoice choice =
      dialogs.SaveFile({"Output Data to File", "Ingersoll *.zjq|*.zjq|Standard *.ing|*.ing", 1,
                        "INSERT-01", dir.path().string(), true});
  // In nameFilters each description carries its pattern in parentheses.
  EXPECT_EQ(offered, (QStringList{"Ingersoll *.zjq (*.zjq)", "Standard *.ing (*.ing)"}));
  EXPECT_EQ(choice.path, (dir.path() / "job.ing").string());
  EXPECT_EQ(choice.filterIndex, 2);

  // Rejecting the dialog gives an empty path.
  WhenModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
  EXPECT_EQ(dialogs.OpenFile({"Open", "Text|*.txt", 1, "", dir.path().string(), false}).path, "");
}

// The labels of the dialog's filter list as the user reads them.
QStringList ShownFilters(const QFileDialog& dialog) {
  // fileTypeCombo is the filter combo box of the widget-based QFileDialog; when it is not found,
  // the list comes back empty.
  const auto* list = dialog.findChild<QComboBox*>("fileTypeCombo");
  QStringList shown;
  if (list) {
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
  }
  return shown;
}

TEST(QtFileDialogs, ShowEachFilterOnceAsItsDescriptionReads) {
  const struct {
    const char* filter;
    QStringList shown;
  } cases[] = {
      {"Excel file (*.xlsx)|*.xlsx|CSV file (*.csv)|*.csv",
       {"Excel file (*.xlsx)", "CSV file (*.csv)"}},
      {"AGIE format *erp| *.erp", {"AGIE format *erp"}},
      {"Ingersoll format *zjq| *.zjq|Ingersoll standard format *ing| *.ing|"
       "Ingersoll minimal format *ing| *.ing|",
       {"Ingersoll format *zjq", "Ingersoll standard format *ing",
        "Ingersoll minimal format *ing"}},
      {"*.CSV|*.CSV", {"*.CSV"}},
      {"|*.txt", {"*.txt"}},
  };
  // The combo shows each description as written, without the pattern added in nameFilters, and one
  // entry per pair. An empty description falls back to its pattern, as in "|*.txt", and a trailing
  // bar adds nothing.
  for (const auto& c : cases) {
    const auto dialog =
        BuildFileDialog({"Output Data to File", c.filter, 1, "", "", true}, true, nullptr);
    EXPECT_EQ(ShownFilters(*dialog), c.shown) << c.filter;
  }
}

TEST(QtFileDialogs, SaveDialogOpensInTheFolderAndGivesANameTheChosenFiltersExtension) {
  test::TempDir dir;
  const QString folder = QString::fromStdString(dir.path().string());
  const auto dpc =
      BuildFileDialog({"Output Data to File", "Charmilles DPControl format *xmlj| *.xmlj", 1,
                       "INSERT-CORE-01", dir.path().string(), true},
                      true, nullptr);
  // The save dialog opens in the request's folder, with overwrite confirmation left on and the
  // given name preselected with the first filter's extension.
  EXPECT_EQ(dpc->directory().absolutePath(), folder);
  EXPECT_EQ(dpc->windowTitle(), "Output Data to File");
  EXPECT_FALSE(dpc->testOption(QFileDialog::DontConfirmOverwrite));
  ASSERT_FALSE(dpc->selectedFiles().isEmpty());
  EXPECT_EQ(dpc->selectedFiles().front(), folder + "/INSERT-CORE-01.xmlj");
  auto* name = dpc->findChild<QLineEdit*>("fileNameEdit");
  ASSERT_NE(name, nullptr);
  // The typed name replaces the old one, and the default suffix still gives it ".xmlj".
  name->selectAll();
  QTest::keyClicks(name, "dpc-job");
  EXPECT_EQ(dpc->selectedFiles().front(), folder + "/dpc-job.xmlj");

  // Another filter chosen with the keys gives its own extension.
  const auto report = BuildFileDialog(
      {"Report", "Excel file (*.xlsx)|*.xlsx|CSV file (*.csv)|*.csv", 2, "", "", true}, true,
      nullptr);
  // Filter index 2 in the request selects the second entry, combo index 1, with suffix csv. Key_Up
  // moves to the Excel entry and the suffix follows, becoming xlsx.
  auto* list = report->findChild<QComboBox*>("fileTypeCombo");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(report->defaultSuffix(), "csv");
  QTest::keyClick(list, Qt::Key_Up);
  EXPECT_EQ(list->currentText(), "Excel file (*.xlsx)");
  EXPECT_EQ(report->defaultSuffix(), "xlsx");

  // Built as an open dialog, it gets no default suffix.
  const auto open = BuildFileDialog({"Open", "Text|*.txt", 1, "", "", false}, false, nullptr);
  EXPECT_EQ(open->defaultSuffix(), "") << "an open dialog names files that exist";
}

// With an empty title the box shows "Sparvo", even though an application display name is set. The
// display name is cleared afterwards so later tests don't see it.
TEST(QtMessageService, BoxesWithoutATitleOfTheirOwnCarryTheAddInsTitle) {
  QApplication::setApplicationDisplayName("torvelin-e");
  EXPECT_EQ(
      BuildMessageBox("Cannot create output file.", MsgButtons::OK, MsgIcon::Critical, "", nullptr)
          ->windowTitle(),
      "Sparvo");
  EXPECT_EQ(BuildMessageBox("x", MsgButtons::OK, MsgIcon::None, "Report", nullptr)->windowTitle(),
            "Report");
  QApplication::setApplicationDisplayName(QString());
}

TEST(QtSettingsStore, KeepsTextPerApplicationAndSection) {
  test::TempDir dir;
  // The config home and the QSettings user-scope INI path both point at the temporary folder
  // before the store is built.
  test::ScopedEnv config("XDG_CONFIG_HOME", dir.path().string());
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QString::fromStdString(dir.path().string()));
  QtSettingsStore store;
  EXPECT_EQ(store.GetSetting("SPV", "Startup", "Machine", "0"), "0");
  store.SaveSetting("SPV", "Startup", "Machine", "4");
  store.SaveSetting("SPV", "Startup", "Width", "9810");
  // A second store reads what the first saved, so values outlive the instance that wrote them. A
  // section never written returns the default.
  QtSettingsStore again;
  EXPECT_EQ(again.GetSetting("SPV", "Startup", "Machine", "0"), "4");
  EXPECT_EQ(again.GetSetting("SPV", "Startup", "Width", ""), "9810");
  EXPECT_EQ(again.GetSetting("SPV", "Other", "Machine", "none"), "none");
}

TEST(WaitCursor, ShownForTheScopeAndGoneEvenWhenTheStepThrows) {
  // No override cursor may be set before the test. WaitCursor sets a wait cursor while it lives,
  // and its destructor clears it on normal exit and during unwinding from a throw.
  ASSERT_EQ(QApplication::overrideCursor(), nullptr);
  {
    const WaitCursor wait;
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_THROW(
      {
        const WaitCursor wait;
        throw std::runtime_error("step failed");
      },
      std::runtime_error);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace sparvo
