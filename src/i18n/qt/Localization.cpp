/*
 * Applies the main window's translated captions and the host's external font face to Qt widgets.
 * Caption rows come from the caption table, and Assign routes each text to the property that the
 * widget's type takes. The font functions share gExternalFontName. ApplyExternalFont reads it from
 * the registry and settles it, so it runs before ApplyFontToAllControls and SetUpWindowFont use
 * it. HoldExcludedFonts pins the design font on controls the window's table leaves out.
 */
#include "i18n/qt/Localization.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <stdexcept>

#include "i18n/CaptionTable.h"
#include "ui/form/Form.h"
#include "util/LoadLocalization.h"
#include "util/Registry.h"
#include "util/Vb.h"

namespace sparvo::i18n {

namespace {

void Assign(const ui::Controls& controls, const CaptionRow& row, const std::string& text) {
  QWidget* control = controls.Widget(row.control, row.index);
  const QString caption = QString::fromStdString(text);
  // A property and widget that do not match, such as ListEntry0 on an empty combo box, fall
  // through to the throw, which ends the caption pass.
  switch (row.property) {
    case CaptionProperty::ToolTip:
      control->setToolTip(caption);
      return;
    case CaptionProperty::ListEntry0:
      // The entry is replaced, never added.
      if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->count() > 0) {
        combo->setItemText(0, caption);
        return;
      }
      break;
    case CaptionProperty::Caption:
      // QAbstractButton is tried last and covers push buttons, option buttons and check boxes
      // alike.
      if (auto* label = qobject_cast<QLabel*>(control)) return label->setText(caption);
      if (auto* frame = qobject_cast<QGroupBox*>(control)) return frame->setTitle(caption);
      if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->setText(caption);
      break;
  }
  throw std::logic_error(ui::ControlName(row.control, row.index) + " takes no such text");
}

}  // namespace

void LocalizeMainEdmCaptions(const ui::Controls& controls) {
  LocalizeCaptions(
      MainEdmCaptions(), [](std::int32_t number) { return LoadLocalization::Text(number); },
      [&](const CaptionRow& row, const std::string& text) { Assign(controls, row, text); });
}

}  // namespace sparvo::i18n

namespace sparvo::LocalizationFunction {

// Empty until ApplyExternalFont runs; ApplyFontToAllControls does nothing while it is empty.
std::string gExternalFontName;

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// Only a face the machine has is written: the toolkit would draw an unknown one in whatever
// face the font configuration substitutes, and the captions were placed for the design face.
bool Installed(const std::string& face) {
  return !face.empty() && QFontDatabase::hasFamily(Q(face));
}

void WriteFace(QWidget& control, const QString& face) {
  QFont font = control.font();
  font.setFamily(face);
  control.setFont(font);
}

void WriteFaceToListed(const ui::Controls& controls, i18n::FontWindow which,
                       const std::string& face) {
  const QString family = Q(face);
  for (const auto& entry : controls.All()) {
    // Entries without a widget are skipped.
    if (entry.widget && i18n::TakesFace(which, *entry.row)) WriteFace(*entry.widget, family);
  }
}

}  // namespace

QFont DesignFont() {
  // The face is built with its explicit length, so kDesignFace needs no terminator.
  return QFont(QString::fromUtf8(kDesignFace.data(), static_cast<qsizetype>(kDesignFace.size())),
               kDesignPointSize);
}

void ReadExternalFontName() {
  // A missing registry value reads as "".
  gExternalFontName =
      Registry::GetRegString(Registry::Hive::LocalMachine, Registry::kExternalKey, "external_fonts")
          .value_or("");
}

void ApplyExternalFont(QWidget& mainWindow) {
  ReadExternalFontName();
  // A name with blanks around it is still that face.
  const std::string face = Vb::Trim(gExternalFontName);
  // For example, " Arial " is trimmed to "Arial". If that face is installed, the trimmed name is
  // kept and the main window takes it.
  if (Installed(face)) {
    gExternalFontName = face;
    WriteFace(mainWindow, Q(face));
  } else {
    // Otherwise the name becomes the main window's own family, so later calls write a face that
    // exists instead of the registry text.
    gExternalFontName = mainWindow.font().family().toStdString();
  }
}

void ApplyFontToAllControls(const ui::Controls& mainControls) {
  if (gExternalFontName.empty()) return;
  WriteFaceToListed(mainControls, i18n::FontWindow::MainEdm, gExternalFontName);
}

void SetUpWindowFont(QWidget& window, bool takeFace) {
  // Each call starts again from the design font; with takeFace false the window keeps the design
  // face.
  QFont font = DesignFont();
  if (takeFace && Installed(gExternalFontName)) font.setFamily(Q(gExternalFontName));
  window.setFont(font);
}

void HoldExcludedFonts(const ui::Controls& controls, i18n::FontWindow which) {
  for (const auto& entry : controls.All()) {
    // Only controls that have a font but are excluded by the window's table are pinned.
    if (!entry.widget || !i18n::HasFont(entry.row->kind) || i18n::TakesFace(which, *entry.row)) {
      continue;
    }
    // Every property set: a later face of the window does not reach the control.
    QFont own = DesignFont();
    own.setResolveMask(QFont::AllPropertiesResolved);
    entry.widget->setFont(own);
  }
}

}  // namespace sparvo::LocalizationFunction
