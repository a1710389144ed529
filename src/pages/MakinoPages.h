#pragma once

// The "MAKINO" pages: the general page, which binds the Mitsubishi general page's controls to
// the Makino attributes; the electrode page FrmMakElc; and the location page, the Ini and Delta
// rows of the position table with the comment txtMakLocComment. A missing attribute skips its
// field.

#include <span>

#include "model/ItemModel.h"
#include "pages/PageBinding.h"
#include "pages/PageControls.h"

namespace sparvo::ui {

std::span<const PageBinding> MakinoCompPage();
std::span<const PageBinding> MakinoElecPage();
std::span<const PageBinding> MakinoLocPage();

using MakinoComp = TablePage<MakinoCompPage>;
inline constexpr auto InitMakinoCompFrame = &MakinoComp::Init;
inline constexpr auto SaveMakinoCompData = &MakinoComp::SaveData;
inline constexpr auto SaveMakinoCompDefaults = &MakinoComp::SaveDefaults;

using MakinoElec = TablePage<MakinoElecPage>;
inline constexpr auto InitMakinoElecFrame = &MakinoElec::Init;
inline constexpr auto SaveMakinoElecData = &MakinoElec::SaveData;
inline constexpr auto SaveMakinoElecDefaults = &MakinoElec::SaveDefaults;

using MakinoLoc = TablePage<MakinoLocPage>;
inline constexpr auto InitMakinoLocFrame = &MakinoLoc::Init;
inline constexpr auto SaveMakinoLocData = &MakinoLoc::SaveData;
inline constexpr auto SaveMakinoLocDefaults = &MakinoLoc::SaveDefaults;

}  // namespace sparvo::ui
