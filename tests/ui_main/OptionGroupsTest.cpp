// The option arrays of the main window's pages, built from its inventory tables and clicked
// option by option with the mouse: each array keeps exactly one option, the clicked one, and
// every other array keeps what it had, nested frames included.

#include <QRadioButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "pages/inventory/MainEdmInventory.h"
#include "ui/form/Form.h"

namespace sparvo::ui {
namespace {

TEST(OptionGroupsTest, EveryOptionArrayIsItsOwnExclusiveGroup) {
  QWidget form;
  const Controls controls(form, {MainEdmControls(), MachinePageControls()});
  std::map<std::string, std::vector<QRadioButton*>> arrays;
  for (const Controls::Entry& entry : controls.All()) {
    if (!entry.widget) continue;
    entry.widget->setEnabled(true);
    if (entry.row->kind == Kind::OptionButton) {
      arrays[std::string(entry.row->name)].push_back(qobject_cast<QRadioButton*>(entry.widget));
    }
  }
  form.show();
  ASSERT_GE(arrays.size(), 10u);
  const auto states = [&] {
    std::map<std::string, std::vector<bool>> checked;
    for (const auto& [name, options] : arrays) {
      for (const QRadioButton* option : options) checked[name].push_back(option->isChecked());
    }
    return checked;
  };
  // Twice over, so that every option is clicked while another of its array is the checked one.
  for (int round = 0; round < 2; ++round) {
    for (const auto& [name, options] : arrays) {
      for (std::size_t k = 0; k < options.size(); ++k) {
        SCOPED_TRACE(name + "(" + std::to_string(k) + ")");
        auto before = states();
        QTest::mouseClick(options[k], Qt::LeftButton, {}, QPoint(6, options[k]->height() / 2));
        auto after = states();
        std::vector<bool> only(options.size(), false);
        only[k] = true;
        EXPECT_EQ(after[name], only);
        after.erase(name);
        before.erase(name);
        EXPECT_EQ(after, before) << "another array changed";
      }
    }
  }
}

}  // namespace
}  // namespace sparvo::ui
