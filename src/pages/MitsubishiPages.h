#pragma once

// The "MITSUBISHI" pages: the general page frmMTSB(0) on the component, the electrode page
// frmMTSB(1) with the holder numbers in the stage quantity boxes, and the location page frmMTSB(2)
// with the Ini and Mode rows of the position table. Without the NC program the Start Z and End Z
// boxes are this page's own ("SPV::MTSB_StartZ", "SPV::MTSB_EndZ"); with it they belong to the
// common location page. A missing attribute skips its field.

#include <span>
#include <string_view>

#include "model/ItemModel.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

std::span<const PageBinding> MitsubishiCompPage();
std::span<const PageBinding> MitsubishiElecPage();
std::span<const PageBinding> MitsubishiLocPage();

using MitsubishiComp = TablePage<MitsubishiCompPage>;
inline constexpr auto InitMitsubishiCompFrame = &MitsubishiComp::Init;
inline constexpr auto SaveMitsubishiCompData = &MitsubishiComp::SaveData;
inline constexpr auto SaveMitsubishiCompDefaults = &MitsubishiComp::SaveDefaults;

using MitsubishiElec = TablePage<MitsubishiElecPage>;
inline constexpr auto InitMitsubishiElecFrame = &MitsubishiElec::Init;
inline constexpr auto SaveMitsubishiElecData = &MitsubishiElec::SaveData;
inline constexpr auto SaveMitsubishiElecDefaults = &MitsubishiElec::SaveDefaults;

using MitsubishiLoc = TablePage<MitsubishiLocPage>;
inline constexpr auto InitMitsubishiLocFrame = &MitsubishiLoc::Init;
inline constexpr auto SaveMitsubishiLocData = &MitsubishiLoc::SaveData;
inline constexpr auto SaveMitsubishiLocDefaults = &MitsubishiLoc::SaveDefaults;

// The attribute txtStartPos(2) shows, and so restores a refused text from.
std::string_view StartZAttribute(const PageContext& context);

}  // namespace sparvo::ui
