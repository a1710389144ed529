#include "ui/localization/Localization.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

#include <fontconfig/fontconfig.h>

#include <stdexcept>
#include <vector>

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

std::string gExternalFontName;

namespace {

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

// The families the font configuration tries for the face, in its order.
std::vector<std::string> Candidates(const std::string& face) {
  std::vector<std::string> families;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return families;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcChar8* family = nullptr;
  for (int i = 0; FcPatternGetString(pattern, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
    families.emplace_back(reinterpret_cast<const char*>(family));
  }
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  // The face it draws with goes first.
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch) {
    families.insert(families.begin(), reinterpret_cast<const char*>(family));
  } else {
    families.clear();
  }
  if (match) FcPatternDestroy(match);
  return families;
}

std::size_t IndexOf(const std::vector<std::string>& families, const std::string& family,
                    std::size_t from) {
  for (std::size_t i = from; i < families.size(); ++i) {
    if (FcStrCmpIgnoreCase(reinterpret_cast<const FcChar8*>(families[i].c_str()),
                           reinterpret_cast<const FcChar8*>(family.c_str())) == 0) {
      return i;
    }
  }
  return families.size();
}

// The installed face that draws the named one: the face itself, or the one the font
// configuration puts in its place ("Arial" drawn in a metric-compatible face). Empty when the
// configuration has nothing for the name but its default faces, which every unknown name gets:
// the captions were placed for the design face, so that one stays.
std::string InstalledFace(const std::string& face) {
  if (face.empty()) return {};
  if (QFontDatabase::hasFamily(Q(face))) return face;
  const std::vector<std::string> tried = Candidates(face);
  const std::vector<std::string> defaults = Candidates("sans-serif");
  if (tried.size() < 2 || defaults.size() < 2) return {};
  // Entry 0 is the face drawn; the name's own list follows from entry 1.
  const std::size_t drawn = IndexOf(tried, tried[0], 1);
  const std::size_t fallback = IndexOf(tried, defaults[1], 1);
  if (drawn >= fallback || !QFontDatabase::hasFamily(Q(tried[0]))) return {};
  return tried[0];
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
    if (entry.widget && i18n::TakesFace(which, *entry.row)) WriteFace(*entry.widget, family);
  }
}

}  // namespace

QFont DesignFont() {
  return QFont(QString::fromUtf8(kDesignFace.data(), static_cast<qsizetype>(kDesignFace.size())),
               kDesignPointSize);
}

void ReadExternalFontName() {
  gExternalFontName =
      Registry::GetRegString(Registry::Hive::LocalMachine, Registry::kExternalKey, "external_fonts")
          .value_or("");
}

void ApplyExternalFont(QWidget& mainWindow) {
  ReadExternalFontName();
  // A name with blanks around it is still that face.
  const std::string face = InstalledFace(Vb::Trim(gExternalFontName));
  if (!face.empty()) {
    gExternalFontName = face;
    WriteFace(mainWindow, Q(face));
  } else {
    gExternalFontName = mainWindow.font().family().toStdString();
  }
}

void ApplyFontToAllControls(const ui::Controls& mainControls) {
  if (gExternalFontName.empty()) return;
  WriteFaceToListed(mainControls, i18n::FontWindow::MainEdm, gExternalFontName);
}

void SetUpWindowFont(QWidget& window, bool takeFace) {
  QFont font = DesignFont();
  if (takeFace) {
    if (const std::string face = InstalledFace(gExternalFontName); !face.empty())
      font.setFamily(Q(face));
  }
  window.setFont(font);
}

void HoldExcludedFonts(const ui::Controls& controls, i18n::FontWindow which) {
  for (const auto& entry : controls.All()) {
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
