#pragma once

// The field events of the "MITSUBISHI" pages beyond marking the set-up changed: the checks of the
// number of workpieces (also on the "MAKINO" general page), the B angle, the work number and the
// work offset, and which fields belong to the NC program only. The Validate handlers give the
// event's Cancel.

#include <span>
#include <string_view>

#include "model/ItemModel.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

// The NC program's own fields: shown together, or hidden together.
std::span<const ControlRef> MitsubishiNcFields();

// Shown for any machine but "MAKINO" while the version combo shows "*.NC", or, while that combo
// is not visible, while the component's stored version is "*.NC" (exact texts).
bool MitsubishiNcFieldsShown(std::string_view machine, std::string_view versionText,
                             bool versionVisible, std::string_view storedVersion);

// txtMTBSWP_WrkPsNo: a number whose whole value is above 0, shown as a whole number; otherwise
// text 4501 (no number) or 4521 (0 or less) and the component's stored value back.
bool ValidateWorkpieces(PageControls& controls, const SPVItem& component);
// txtMTBSEl_BAngl: empty or a number, shown "0.0000"; otherwise the stored B angle back.
bool ValidateBAngle(PageControls& controls, const SPVItem& electrode);
// txtMTBSEl_Work: a number from 0 to 99; otherwise text 4501 and the text stays.
bool ValidateElectrodeWork(PageControls& controls);
// txtMTSBLOC_WorkOffset: empty or a number; otherwise the stored work offset back, which keeps
// the focus only when it is no number either.
bool ValidateWorkOffset(PageControls& controls, const SPVItem& location);

// The image buttons' file dialog.
inline constexpr std::string_view kImageDialogTitle = "Select File";
inline constexpr std::string_view kImageFilter =
    "Bitmap Files (*.bmp)|*.bmp|JPEG (*.JPG;*.JPEG)|*.JPG;*.JPEG|GIF (*.GIF)|*.GIF|"
    "TIFF (*.TIF;*.TIFF)|*.TIF;*.TIFF|All Files|*.*";
// A document path the host gives is taken when it is not empty and at most 250 characters long.
bool TakesDocumentPath(std::string_view path);

}  // namespace sparvo::ui
