// What the pages fill in at run time fits where it is shown: every entry of a shown combo box
// fits its box, and every shown grid's header texts fit their columns, whose widths together fit
// the grid, on every page of every machine for the shipped sample.

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ui/form/Form.h"
#include "ui_main/WindowFixture.h"

namespace sparvo {
namespace {

constexpr int kMachines = 7;

// The room a combo box gives the text of its entry.
int TextRoom(const QComboBox& combo) {
  QStyleOptionComboBox option;
  option.initFrom(&combo);
  option.editable = combo.isEditable();
  option.frame = combo.hasFrame();
  const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, &combo);
  // The label is drawn one pixel in from each side of the field.
  return field.width() - 2;
}

class ContentFitTest : public test::SampleWindowTest {
 protected:
  void Click(QTreeWidgetItem* node) {
    auto* tree = window->Get<QTreeWidget>("tvElecTree");
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
  }
  // Records what does not fit on the page shown now.
  void CheckShownPage(const std::string& where) {
    // Grids fit their columns once the events of a load have run.
    QApplication::processEvents();
    for (const QComboBox* combo : window->findChildren<QComboBox*>()) {
      if (!combo->isVisibleTo(window.get())) continue;
      const QFontMetrics metrics(combo->font());
      const int room = TextRoom(*combo);
      for (int entry = 0; entry < combo->count(); ++entry) {
        const QString text = combo->itemText(entry);
        if (metrics.horizontalAdvance(text) > room) {
          faults.insert(combo->objectName().toStdString() + " \"" + text.toStdString() +
                        "\" needs " + std::to_string(metrics.horizontalAdvance(text)) + " of " +
                        std::to_string(room) + " px (" + where + ")");
        }
      }
    }
    for (const QTableWidget* grid : window->findChildren<QTableWidget*>()) {
      if (!grid->isVisibleTo(window.get()) || grid->rowCount() == 0) continue;
      const QFontMetrics metrics(grid->font());
      int total = 0;
      for (int column = 0; column < grid->columnCount(); ++column) {
        if (grid->isColumnHidden(column)) continue;
        total += grid->columnWidth(column);
        const QTableWidgetItem* header = grid->item(0, column);
        // Cell text stands a few pixels in from the grid lines.
        if (header && metrics.horizontalAdvance(header->text()) + 6 > grid->columnWidth(column)) {
          faults.insert(grid->objectName().toStdString() + " header \"" +
                        header->text().toStdString() + "\" (" + where + ")");
        }
      }
      if (total > grid->viewport()->width()) {
        faults.insert(grid->objectName().toStdString() + " columns wider than the grid (" + where +
                      ")");
      }
    }
  }
  std::set<std::string> faults;
};

TEST_F(ContentFitTest, ComboEntriesAndGridHeadersFitOnEveryPageOfEveryMachine) {
  for (int machine = 0; machine < kMachines; ++machine) {
    OpenShownOn(machine);
    auto* tree = window->Get<QTreeWidget>("tvElecTree");
    QTreeWidgetItem* component = tree->topLevelItem(0);
    QTreeWidgetItem* electrode = component->child(0)->child(0);
    for (QTreeWidgetItem* node : {component, electrode, electrode->child(0)}) {
      Click(node);
      QTabBar* tabs = window->Get<QTabWidget>("SSTab1")->tabBar();
      for (int tab = 0; tab < tabs->count(); ++tab) {
        if (!tabs->isTabVisible(tab)) continue;
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        CheckShownPage(window->Get<QComboBox>("cmbxMachines")->currentText().toStdString() + ", " +
                       node->text(0).toStdString() + ", tab " + std::to_string(tab));
      }
    }
    window.reset();
  }
  for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace
}  // namespace sparvo
