// Every picture button of the main and report windows shows a picture or a sign and tells what
// it does in a tooltip, once the windows have their captions.

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <string>

#include "ui/form/Form.h"
#include "ui/report/MainReport.h"
#include "ui_main/WindowFixture.h"

namespace sparvo {
namespace {

void ExpectPicturesAndTooltips(const ui::Controls& controls) {
  int buttons = 0;
  for (const ui::Controls::Entry& entry : controls.All()) {
    if (entry.row->kind != ui::Kind::GraphicalButton) continue;
    ++buttons;
    const auto* button = qobject_cast<const QAbstractButton*>(entry.widget);
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(ui::ControlName(entry.row->name, entry.row->index));
    EXPECT_TRUE(!button->icon().isNull() || !button->text().isEmpty());
    EXPECT_FALSE(button->toolTip().trimmed().isEmpty());
  }
  EXPECT_GE(buttons, 4);
}

class PictureButtonsTest : public test::SampleWindowTest {};

TEST_F(PictureButtonsTest, EveryPictureButtonShowsWhatItDoes) {
  Open();
  {
    SCOPED_TRACE("MainEDM");
    ExpectPicturesAndTooltips(window->Controls());
  }
  MainReport report;
  report.Load();
  SCOPED_TRACE("MainReport");
  ExpectPicturesAndTooltips(report.Controls());
}

}  // namespace
}  // namespace sparvo
