/*
 * Holds one constant row for each machine family and page level that has a page of its own,
 * joining the layout's PageLoader value to three functions: load the page from an item, store it
 * into the item's values, and store it as the item's defaults. Most rows adapt a page procedure
 * over the page controls through LoadWith and SaveWith, which hand it window.Pages(). The
 * Mitsubishi and Makino rows use LoadOnWindow and SaveFromWindow instead, and the Agie component
 * and location rows use lambdas that pass one more argument. FindMachinePage finds a row by its
 * loader, and MainEDM calls that row's functions with itself and an item.
 */
#include "ui/main/MachinePages.h"

#include <algorithm>
#include <iterator>

#include "pages/CharmillesDpcPages.h"
#include "pages/IngersollPages.h"
#include "pages/MakinoPages.h"
#include "pages/MitsubishiPages.h"
#include "ui/main/AgieWindow.h"
#include "ui/main/MainEDM.h"
#include "ui/main/MitsubishiMakinoPages.h"

namespace sparvo {

namespace {

// A page procedure over the window's controls, as a row's function.
template <auto Procedure>
void LoadWith(MainEDM& window, SPVItem& item) {
  // The procedure is a template argument, so each instantiation is a plain function with no
  // capture, and its address fits the row's function pointer.
  Procedure(window.Pages(), item);
}
template <auto Procedure>
bool SaveWith(MainEDM& window, SPVItem& item) {
  // The row's bool is whatever the saver returns.
  return Procedure(window.Pages(), item);
}

// One row per family and level with a page of its own.
constexpr MachinePage kMachinePages[] = {
    {ui::PageLoader::InitAgieCompFrame,
     [](MainEDM& w, SPVItem& item) {
       // A lambda without captures converts to the row's function pointer; this one also passes
       // AgieWindow::MeasureWorkpieceBox to the page.
       ui::InitAgieCompFrame(w.Pages(), item, AgieWindow::MeasureWorkpieceBox);
     },
     SaveWith<ui::SaveAgieCompData>, SaveWith<ui::SaveAgieCompDefaults>},
    {ui::PageLoader::InitAgieElecFrame, LoadWith<ui::InitAgieElecFrame>,
     SaveWith<ui::SaveAgieElecData>, SaveWith<ui::SaveAgieElecDefaults>},
    {ui::PageLoader::InitAgieLocFrame,
     [](MainEDM& w, SPVItem& item) {
       // FirstLocationLists() is called anew at each load, not once when the table is built.
       ui::InitAgieLocFrame(w.Pages(), item, AgieWindow::FirstLocationLists());
     },
     SaveWith<ui::SaveAgieLocData>, SaveWith<ui::SaveAgieLocDefaults>},
    {ui::PageLoader::InitIngersollCompFrame, LoadWith<ui::InitIngersollCompFrame>,
     SaveWith<ui::SaveIngersollCompData>, SaveWith<ui::SaveIngersollCompDefaults>},
    {ui::PageLoader::InitIngersollElecFrame, LoadWith<ui::InitIngersollElecFrame>,
     SaveWith<ui::SaveIngersollElecData>, SaveWith<ui::SaveIngersollElecDefaults>},
    {ui::PageLoader::InitIngersollLocFrame, LoadWith<ui::InitIngersollLocFrame>,
     SaveWith<ui::SaveIngersollLocData>, SaveWith<ui::SaveIngersollLocDefaults>},
    {ui::PageLoader::InitMitsubishiCompFrame, LoadOnWindow<ui::InitMitsubishiCompFrame>,
     SaveFromWindow<ui::SaveMitsubishiCompData>, SaveFromWindow<ui::SaveMitsubishiCompDefaults>},
    {ui::PageLoader::InitMitsubishiElecFrame, LoadOnWindow<ui::InitMitsubishiElecFrame>,
     SaveFromWindow<ui::SaveMitsubishiElecData>, SaveFromWindow<ui::SaveMitsubishiElecDefaults>},
    {ui::PageLoader::InitMitsubishiLocFrame, LoadOnWindow<ui::InitMitsubishiLocFrame>,
     SaveFromWindow<ui::SaveMitsubishiLocData>, SaveFromWindow<ui::SaveMitsubishiLocDefaults>},
    {ui::PageLoader::InitMakinoCompFrame, LoadOnWindow<ui::InitMakinoCompFrame>,
     SaveFromWindow<ui::SaveMakinoCompData>, SaveFromWindow<ui::SaveMakinoCompDefaults>},
    {ui::PageLoader::InitMakinoElecFrame, LoadOnWindow<ui::InitMakinoElecFrame>,
     SaveFromWindow<ui::SaveMakinoElecData>, SaveFromWindow<ui::SaveMakinoElecDefaults>},
    {ui::PageLoader::InitMakinoLocFrame, LoadOnWindow<ui::InitMakinoLocFrame>,
     SaveFromWindow<ui::SaveMakinoLocData>, SaveFromWindow<ui::SaveMakinoLocDefaults>},
    {ui::PageLoader::InitCharmillesLocFrame, LoadWith<ui::InitCharmillesLocFrame>,
     SaveWith<ui::SaveCharmillesLocData>, SaveWith<ui::SaveCharmillesLocDefaults>},
    {ui::PageLoader::InitDpcCompFrame, LoadWith<ui::InitDpcCompFrame>,
     SaveWith<ui::SaveDpcCompData>, SaveWith<ui::SaveDpcCompDefaults>},
    {ui::PageLoader::InitDpcElecFrame, LoadWith<ui::InitDpcElecFrame>,
     SaveWith<ui::SaveDpcElecData>, SaveWith<ui::SaveDpcElecDefaults>},
    {ui::PageLoader::InitDpcLocFrame, LoadWith<ui::InitDpcLocFrame>, SaveWith<ui::SaveDpcLocData>,
     SaveWith<ui::SaveDpcLocDefaults>},
};

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const MachinePage> MachinePages() {
  return kMachinePages;
}

const MachinePage* FindMachinePage(ui::PageLoader loader) {
  const auto pages = MachinePages();
  // A linear search over the sixteen rows; if a loader were listed twice, its first row would win.
  const auto found = std::find_if(pages.begin(), pages.end(), [loader](const MachinePage& page) {
    return page.loader == loader;
  });
  return found == pages.end() ? nullptr : &*found;
}

}  // namespace sparvo
