// Every caption of the windows' inventories, as the English library gives it, fits its control
// as placed, in the design face and size.

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>

#include "i18n/CaptionTable.h"
#include "pages/inventory/CustomColInventory.h"
#include "pages/inventory/DialogInventories.h"
#include "pages/inventory/MainEdmInventory.h"
#include "pages/inventory/MainReportInventory.h"
#include "support/TestFiles.h"
#include "ui/form/Form.h"
#include "ui/localization/Localization.h"
#include "util/StringTable.h"

namespace sparvo {
namespace {

using ui::ControlRow;
using ui::Kind;

// What a control of the kind needs beside its text, in pixels.
int Allowance(Kind kind, const QWidget& probe) {
  // Check and option boxes need their indicator width plus the label spacing, and buttons need a
  // margin on each side. Other kinds need nothing.
  const QStyle* style = probe.style();
  switch (kind) {
    case Kind::CheckBox:
      return style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &probe) +
             style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, &probe);
    case Kind::OptionButton:
      return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, &probe) +
             style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, &probe);
    case Kind::Button:
      return 2 * style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, &probe);
    default:
      return 0;
  }
}

// Only these kinds are measured, and every other row is skipped.
bool HasCaption(Kind kind) {
  return kind == Kind::Label || kind == Kind::CheckBox || kind == Kind::OptionButton ||
         kind == Kind::Frame || kind == Kind::Button;
}

// The frame title's right edge in a frame of that width.
int FrameTitleRight(const QString& title, int width, const QFont& font) {
  // A group box of the given width in the given font is made, and the style is asked where the
  // title sits, so the style's own title indent counts.
  QGroupBox frame;
  frame.setFont(font);
  frame.resize(width, 100);
  QStyleOptionGroupBox option;
  option.initFrom(&frame);
  option.text = title;
  option.lineWidth = 1;
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  option.textAlignment = frame.alignment();
  return frame.style()
      ->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &frame)
      .right();
}

TEST(CaptionFit, EveryEnglishCaptionFitsItsControlInTheDesignFace) {
  // Measurements made in another face would not show whether the captions fit.
  ASSERT_TRUE(QFontDatabase::hasFamily(QString::fromUtf8(LocalizationFunction::kDesignFace)))
      << "the design face is not installed: run scripts/setup.sh";
  const StringTable english = StringTable::Parse(
      test::ReadFile(std::filesystem::path(SPARVO_SOURCE_DIR) / "data/strings/ZorExternalRc.txt"));
  // A number missing from the table gives an empty caption.
  const auto text = [&](std::int32_t number) {
    const std::string* found = english.Find(number);
    return found ? *found : std::string();
  };
  // The main window's captions as the library sets them.
  std::map<std::pair<std::string_view, int>, std::string> localized;
  // Only Caption rows are used, keyed by control name and index. A row for which CaptionText gives
  // nothing adds no entry.
  for (const auto& row : i18n::MainEdmCaptions()) {
    if (row.property != i18n::CaptionProperty::Caption) continue;
    if (const auto caption = i18n::CaptionText(row, text))
      localized[{row.control, row.index}] = *caption;
  }

  QWidget probe;
  const QFont font = LocalizationFunction::DesignFont();
  probe.setFont(font);
  const QFontMetrics metrics(font, &probe);
  const int dpi = probe.logicalDpiX();
  const std::pair<const char*, ui::Inventory> windows[] = {
      {"main", ui::MainEdmControls()},          {"pages", ui::MachinePageControls()},
      {"report", ui::MainReportControls()},     {"columns", ui::CustomColControls()},
      {"list editor", ui::EditComboControls()}, {"spares", ui::CustomizeControls()},
  };
  for (const auto& [window, rows] : windows) {
    for (const ControlRow& row : rows) {
      if (!HasCaption(row.kind)) continue;
      // Only the main window and its pages take the localized captions. Other windows are measured
      // with the inventory's own text.
      const bool main = std::string_view(window) == "main" || std::string_view(window) == "pages";
      const auto found = main ? localized.find({row.name, row.index}) : localized.end();
      const QString caption =
          QString::fromUtf8(found != localized.end() ? found->second : std::string(row.caption));
      if (caption.isEmpty()) continue;
      // The row width is in twips, converted at the probe's logical horizontal DPI.
      const int width = ui::TwipsToPixels(row.width, dpi);
      // An option or check box no wider than its indicator shows the indicator alone.
      if (Allowance(row.kind, probe) > 0 && row.kind != Kind::Button &&
          width <= Allowance(row.kind, probe)) {
        continue;
      }
      // QRect::right() is the last pixel inside, so one is added to get the width the title
      // occupies.
      const int needed = row.kind == Kind::Frame
                             ? FrameTitleRight(caption, width, font) + 1
                             : metrics.horizontalAdvance(caption) + Allowance(row.kind, probe);
      // The message names the window, the control and the caption that overflows.
      EXPECT_LE(needed, width) << window << " " << ui::ControlName(row.name, row.index) << " \""
                               << caption.toStdString() << "\"";
    }
  }
}

}  // namespace
}  // namespace sparvo
