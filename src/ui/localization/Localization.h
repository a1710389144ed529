#pragma once

// The toolkit side of the captions and fonts: the main window's captions from the text library,
// and the host's font face ("external_fonts") written into the windows' controls.

#include <QFont>

#include <string>
#include <string_view>

#include "i18n/FontTables.h"

class QWidget;

namespace sparvo::ui {
class Controls;
}

namespace sparvo::i18n {

// Sets the main window's captions, tooltips and first machine entry from the loaded library;
// a text the library lacks leaves the control as it was created.
void LocalizeMainEdmCaptions(const ui::Controls& controls);

}  // namespace sparvo::i18n

namespace sparvo::LocalizationFunction {

// The face every window is created with, and its size: a metric-compatible sans face that the
// set-up script installs, at the size the windows' controls were placed for.
inline constexpr std::string_view kDesignFace = "Liberation Sans Narrow";
inline constexpr int kDesignPointSize = 8;
QFont DesignFont();

// The face in force: the one last read from the host's settings, or the main window's own face
// when those name none (or one the machine lacks). Empty until the first pass.
extern std::string gExternalFontName;

// gExternalFontName from the host's registry value; empty when there is none.
void ReadExternalFontName();

// Reads the face and settles it against the main window: a face the machine has becomes the
// window's own face; otherwise the window's current face becomes the face in force.
void ApplyExternalFont(QWidget& mainWindow);

// The pass of every activation of the main window: the face in force into its listed controls.
void ApplyFontToAllControls(const ui::Controls& mainControls);

// A window being created: before its controls are built, the design font with the face in
// force (the main window, which takes the host's face at its activation, passes false); once
// they exist, the controls its table leaves out are held to the design font, so that no later
// face reaches them.
void SetUpWindowFont(QWidget& window, bool takeFace = true);
void HoldExcludedFonts(const ui::Controls& controls, i18n::FontWindow which);

}  // namespace sparvo::LocalizationFunction
