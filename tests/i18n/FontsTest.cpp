// The host's font face: read at every activation of the main window, written into its listed
// controls and taken by the windows created after; the left-out controls keep the design font.

#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ui/dialogs/EditCombo.h"
#include "ui/localization/Localization.h"
#include "ui/main/MainWindowHost.h"
#include "ui/report/MainReport.h"
#include "ui_main/WindowFixture.h"
#include "util/Registry.h"

namespace sparvo {
namespace {

using LocalizationFunction::kDesignFace;
using LocalizationFunction::kDesignPointSize;

// A string copy of the design face for comparisons. kSerif is a face the cases expect the machine
// to have.
const std::string kDesign(kDesignFace);
const std::string kSerif = "Liberation Serif";

// Names one control; index stays kNoIndex for controls that are not part of an indexed group.
struct ControlRef {
  std::string_view name;
  int index = ui::kNoIndex;
};

// Listed controls of every kind that has a font.
const ControlRef kListed[] = {
    {"lblMachines", 0}, {"txtComp", 1},   {"cmbxMachines"}, {"lstIngrMCodData"},
    {"cmd_Array", 2},   {"cmdAddFld", 0}, {"chkOutput", 0}, {"optAGEl_ElShp", 1},
    {"frmSTND", 0},     {"frmMTSB", 2},   {"PicMach", 0},   {"tvElecTree"},
    {"SSTab1"},         {"MSFG_Ing"},     {"lblLoc", 22},   {"cmdOrbtTypEd", 4},
};
// Controls left out of the pass.
const ControlRef kLeftOut[] = {
    {"lblMachines", 1}, {"lblLoc", 24},      {"txtFolderName", 0}, {"txtSprLoc", 0},
    {"cmbCharm", 4},    {"cmbxAGEl_Adv"},    {"cmdBrowse"},        {"cmdCalcZ", 0},
    {"Cmd_3DTra_Save"}, {"cmdOrbtTypEd", 5}, {"Chk_3DTrag"},       {"OptNCOutput", 0},
    {"frmMTSB", 3},     {"TrajectoryFrame"}, {"FlexGridDPC", 1},
};

// Each test sets the host's face in the registry, then opens and activates the main window to run
// the pass.
class FontsTest : public test::SampleWindowTest {
 protected:
  // gExternalFontName is shared state the pass fills. Clearing it keeps one test's face from
  // carrying into the next.
  void TearDown() override {
    LocalizationFunction::gExternalFontName.clear();
    test::SampleWindowTest::TearDown();
  }
  // No value when `face` is empty.
  static void SetHostFace(const std::optional<std::string>& face) {
    using Registry::Hive;
    // A value writes "external_fonts" under the external key of the local machine hive. No value
    // deletes it, so the read finds nothing.
    if (face) {
      ASSERT_TRUE(Registry::SetRegString(Hive::LocalMachine, Registry::kExternalKey,
                                         "external_fonts", *face));
    } else {
      ASSERT_TRUE(
          Registry::DeleteRegValue(Hive::LocalMachine, Registry::kExternalKey, "external_fonts"));
    }
  }
  QFont Font(const ControlRef& control) const {
    return window->Get<QWidget>(control.name, control.index)->font();
  }
  // Listed controls take the face at the design point size; left-out controls keep the design face
  // whatever the host sets.
  void ExpectFaces(const std::string& listed) const {
    for (const ControlRef& control : kListed) {
      SCOPED_TRACE(ui::ControlName(control.name, control.index));
      EXPECT_EQ(Font(control).family().toStdString(), listed);
      EXPECT_EQ(Font(control).pointSize(), kDesignPointSize);
    }
    for (const ControlRef& control : kLeftOut) {
      SCOPED_TRACE(ui::ControlName(control.name, control.index));
      EXPECT_EQ(Font(control).family().toStdString(), kDesign);
    }
  }
};

// Each case opens a new window and activates it, since the face is read at activation. Empty,
// blank and unknown values fall back to the design face, and blanks around a name are trimmed.
TEST_F(FontsTest, TheHostsFaceReachesTheListedControlsOfTheMainWindow) {
  const struct {
    const char* what;
    std::optional<std::string> value;
    std::string face;
  } cases[] = {
      {"no value", std::nullopt, kDesign},
      {"an empty value", "", kDesign},
      {"blanks only", "   ", kDesign},
      {"a face the machine lacks", "No Such Face Anywhere", kDesign},
      {"an installed face", kSerif, kSerif},
      {"an installed face with blanks around it", "  " + kSerif + " ", kSerif},
      // The font configuration draws these in the metric-compatible faces installed.
      {"a face drawn in an installed one", "Arial", "Liberation Sans"},
      {"another such face", " Times New Roman ", kSerif},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetHostFace(c.value);
    Open();
    window->Activate();
    EXPECT_EQ(window->font().family().toStdString(), c.face);
    EXPECT_EQ(window->font().pointSize(), kDesignPointSize);
    // The global holds the family the font actually resolved to, so "Arial" is recorded as
    // "Liberation Sans", not as the registry text.
    EXPECT_EQ(LocalizationFunction::gExternalFontName, c.face);
    ExpectFaces(c.face);
    window.reset();
  }
}

// Bold and italic set on a control before activation survive, because the pass replaces the family
// alone.
TEST_F(FontsTest, APassChangesTheFaceAloneAndAValueRemovedLaterChangesNothing) {
  SetHostFace(kSerif);
  Open();
  auto* label = window->Get<QWidget>("lblMachines", 0);
  QFont bold = label->font();
  bold.setBold(true);
  bold.setItalic(true);
  label->setFont(bold);
  window->Activate();
  EXPECT_EQ(label->font().family().toStdString(), kSerif);
  EXPECT_TRUE(label->font().bold());
  EXPECT_TRUE(label->font().italic());

  // The next activation adopts the main window's face, which the earlier one gave it.
  SetHostFace(std::nullopt);
  // With the value deleted, a second activation still ends in Serif: the main window already
  // carries it, and the global keeps it.
  window->Activate();
  EXPECT_EQ(LocalizationFunction::gExternalFontName, kSerif);
  ExpectFaces(kSerif);
}

TEST_F(FontsTest, WindowsCreatedAfterThePassTakeTheFaceButTheirLeftOutControls) {
  SetHostFace(kSerif);
  Open();
  window->Activate();

  // A dialog parented to the main window after the pass takes the face except on its left-out
  // buttons.
  FrmEditCombo editor(window.get());
  EXPECT_EQ(editor.font().family().toStdString(), kSerif);
  for (const char* name : {"Label2", "List1", "TextIn"}) {
    EXPECT_EQ(editor.Controls().Widget(name)->font().family().toStdString(), kSerif) << name;
  }
  for (const char* name : {"CommandAdd", "CommandOk", "CommandCncl"}) {
    EXPECT_EQ(editor.Controls().Widget(name)->font().family().toStdString(), kDesign) << name;
  }

  // The report window is created without a parent and still takes the face, through the global the
  // pass set.
  MainReport report;
  EXPECT_EQ(report.font().family().toStdString(), kSerif);
  for (const char* name :
       {"lblMachines", "cmbxMachines", "RprtVals", "RprtGridComp", "CheckOpenFile"}) {
    EXPECT_EQ(report.Get<QWidget>(name)->font().family().toStdString(), kSerif) << name;
  }
  for (const char* name : {"cmdOutPut", "cmdApply", "cmdOK", "cmdExit"}) {
    EXPECT_EQ(report.Get<QWidget>(name)->font().family().toStdString(), kDesign) << name;
  }
  // PicMach 0 in the report keeps the design face, like the picture button in the main window.
  EXPECT_EQ(report.Get<QWidget>("PicMach", 0)->font().family().toStdString(), kDesign);
}

// A popup is a window of its own: it shows in the face and size of the window it belongs to, not
// in the desktop's larger menu font.
TEST_F(FontsTest, PopupMenusTakeTheirWindowsFaceAndSize) {
  // The QMenu class font is saved and set to a 10-point design font, so a menu that kept it would
  // fail the size check. The saved font is restored at the end.
  const QFont desktopMenus = QApplication::font("QMenu");
  QApplication::setFont(QFont(QString::fromStdString(kDesign), 10), "QMenu");
  SetHostFace(kSerif);
  Open();
  window->Activate();
  MainReport report;
  for (const QWidget* owner :
       {static_cast<QWidget*>(window.get()), static_cast<QWidget*>(&report)}) {
    const auto menus = owner->findChildren<QMenu*>();
    // Each window must have a minimum number of menus: three in the main window and two in the
    // report.
    EXPECT_GE(menus.size(), owner == &report ? 2 : 3);
    for (const QMenu* menu : menus) {
      SCOPED_TRACE(menu->objectName().toStdString() + " " + menu->title().toStdString());
      EXPECT_EQ(menu->font().family().toStdString(), kSerif);
      EXPECT_EQ(menu->font().pointSize(), kDesignPointSize);
    }
  }
  QApplication::setFont(desktopMenus, "QMenu");
}

TEST_F(FontsTest, WithoutAHostFaceTheWindowsKeepTheDesignFont) {
  SetHostFace(std::nullopt);
  Open();
  window->Activate();
  FrmEditCombo editor(window.get());
  EXPECT_EQ(editor.font().family().toStdString(), kDesign);
  EXPECT_EQ(editor.font().pointSize(), kDesignPointSize);
  MainReport report;
  EXPECT_EQ(report.font().family().toStdString(), kDesign);
}

// The report call settles the face against the main window it loads hidden; the report window
// takes it when created.
TEST_F(FontsTest, TheReportCallGivesTheReportWindowTheHostsFace) {
  SetHostFace(kSerif);
  std::string mainFace, reportFace, pictureButtonFace;
  QTimer answer;
  answer.setSingleShot(true);
  QObject::connect(&answer, &QTimer::timeout, [&] {
    auto* report = dynamic_cast<MainReport*>(QApplication::activeModalWidget());
    ASSERT_NE(report, nullptr);
    mainFace = MainEDM::Instance()->font().family().toStdString();
    reportFace = report->Get<QWidget>("lblRepVal", 0)->font().family().toStdString();
    pictureButtonFace = report->Get<QWidget>("cmdExit")->font().family().toStdString();
    report->Get<QToolButton>("cmdExit")->click();
  });
  answer.start(0);
  // Building the host replaces the message and settings services. The two calls after it put the
  // test's scripted ones back before the report runs.
  auto windows = MakeMainWindowHost();
  // The host installs the toolkit's services; the test keeps its scripted ones.
  SetMessageService(messages);
  SetSettingsStore(settings);
  // The report runs on the session's tree root. The faces were captured in the timer while its
  // window was open.
  JqReportImpl(windows).CreateReport(session->TreeRoot(), "");
  EXPECT_EQ(mainFace, kSerif);
  EXPECT_EQ(reportFace, kSerif);
  EXPECT_EQ(pictureButtonFace, kDesign);
}

}  // namespace
}  // namespace sparvo
