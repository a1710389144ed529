// The older area picker on screen: its texts, its pictures, the hover that swaps a pick's image
// for its button, and Exit, with real mouse input offscreen. Its picks are tested on the host in
// tests/area.

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <optional>

#include "support/TestFiles.h"
#include "ui/dialogs/GetAreaForm.h"
#include "util/LoadLocalization.h"

namespace sparvo {
namespace {

class GetAreaFormWindow : public ::testing::Test {
 protected:
  void SetUp() override { LoadLocalization::LoadResourceLibrary(); }
  void TearDown() override { LoadLocalization::FreeResourceLibrary(); }

  test::TempRegistry registry{{{4290, "Face"}, {4291, "Plane"}, {4728, "Area"}}};
  std::optional<double> stored;
};

TEST_F(GetAreaFormWindow, CreatedItShowsItsTextsAndWaitsForUse) {
  FrmGetArea form([this](double area) { stored = area; });
  const auto& controls = form.Controls();
  EXPECT_EQ(form.windowTitle(), "Feature Guide");
  EXPECT_EQ(controls.Get<QLabel>("Label1")->text(), "Area");
  EXPECT_EQ(controls.Widget("cmdPickFace")->toolTip(), "Face");
  EXPECT_EQ(controls.Widget("cmdPickPlane")->toolTip(), "Plane");
  EXPECT_FALSE(controls.Get<QToolButton>("cmdOK")->icon().isNull());
  EXPECT_FALSE(controls.Widget("cmdOK")->isEnabled());
  EXPECT_FALSE(controls.Widget("ImgPickPlane")->isEnabled());
  for (const char* never : {"Command1", "cmdPreview", "cmdArrow"}) {
    EXPECT_FALSE(controls.Widget(never)->isEnabled()) << never;
  }
  EXPECT_FALSE(form.Picker().oPromptLine) << "nothing is asked of the host";
}

TEST_F(GetAreaFormWindow, TheMouseSwapsAPicksImageForItsButton) {
  FrmGetArea form([this](double area) { stored = area; });
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  const auto& controls = form.Controls();
  QWidget* faceImage = controls.Widget("ImgPickFace");
  QWidget* faceButton = controls.Widget("cmdPickFace");
  QWidget* planeButton = controls.Widget("cmdPickPlane");
  EXPECT_TRUE(faceImage->isVisible());
  EXPECT_FALSE(faceButton->isVisible());

  // The window's mouse moves, as the platform reports them, over the image and the background.
  QTest::mouseMove(form.windowHandle(), faceImage->mapTo(&form, faceImage->rect().center()));
  EXPECT_FALSE(faceImage->isVisible());
  EXPECT_TRUE(faceButton->isVisible());
  QTest::mouseMove(form.windowHandle(), controls.Widget("Picture1")->mapTo(&form, QPoint(2, 2)));
  EXPECT_TRUE(faceImage->isVisible());
  EXPECT_FALSE(faceButton->isVisible());
  EXPECT_FALSE(planeButton->isVisible());
}

TEST_F(GetAreaFormWindow, ExitEndsTheFormWithoutAnArea) {
  FrmGetArea form([this](double area) { stored = area; });
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QSignalSpy finished(&form, &QDialog::finished);
  QTest::mouseClick(form.Controls().Widget("cmdExit"), Qt::LeftButton);
  EXPECT_EQ(finished.count(), 1);
  EXPECT_FALSE(form.isVisible());
  EXPECT_FALSE(stored);
}

}  // namespace
}  // namespace sparvo
