#include "host/JqReportImpl.h"

#include <exception>
#include <utility>

#include "host/Calculations.h"
#include "host/DrawingTables.h"
#include "host/HostGlobals.h"
#include "host/HostTree.h"
#include "host/MitsubishiTools.h"
#include "model/Globals.h"
#include "util/LoadLocalization.h"

namespace sparvo {

namespace {

// What an edit call acquired, released when the call fails.
void ReleaseFailedEdit() {
  Calculations::ReleaseHost();
  gItems.reset();
  gReportItems.reset();
  LoadLocalization::FreeResourceLibrary();
}

// Runs a release step; the first error of all steps is kept for the caller.
template <class Step>
void RunReleaseStep(Step step, std::exception_ptr& firstError) {
  try {
    step();
  } catch (...) {
    if (!firstError) firstError = std::current_exception();
  }
}

}  // namespace

JqReportImpl::JqReportImpl(std::shared_ptr<WindowHost> iWindows, TreeLoader iLoadTree)
    : windows_(iWindows ? std::move(iWindows) : std::make_shared<WindowHost>()),
      loadTree_(iLoadTree ? std::move(iLoadTree) : TreeLoader(Utils::LoadHostTree)) {}

void JqReportImpl::EditSparvo(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                              const std::string& /*iSparvoFile*/) {
  const auto root = iJqTreeRoot;
  // An edit after a report is an edit: the report window opened from the main window must not
  // take the report call's start item and machine.
  gReportMode = false;
  try {
    LoadLocalization::LoadResourceLibrary();
    // The tree is read from the root, which needs no connection.
    Calculations::ConnectToHost();
    if (!loadTree_(root)) {
      ReleaseFailedEdit();
      return;
    }
    gToolsNumbered = false;
    Utils::NumberMitsubishiTools();
    // Once shown, the main window owns the release: its unload step frees what the call
    // acquired, also when the window is hidden and the call has returned.
    windows_->ShowMainWindow();
  } catch (...) {
    ReleaseFailedEdit();
    throw;
  }
}

void JqReportImpl::CreateReport(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                                const std::string& /*iSparvoFile*/) {
  const auto root = iJqTreeRoot;
  std::exception_ptr error;
  try {
    LoadLocalization::LoadResourceLibrary();
    Calculations::ConnectToHost();
    if (loadTree_(root)) {
      gReportMode = true;
      windows_->ShowReportWindow();
    }
  } catch (...) {
    error = std::current_exception();
  }
  RunReleaseStep(Calculations::ReleaseHost, error);
  // The report window's font step loaded the main window hidden; its unload step writes the
  // window settings and releases the collections and the texts.
  RunReleaseStep([this] { windows_->UnloadMainWindow(); }, error);
  gItems.reset();
  // Already gone after the unload step; not when the call failed before the window loaded.
  gReportItems.reset();
  LoadLocalization::FreeResourceLibrary();
  if (error) std::rethrow_exception(error);
}

// The drawing tables read the host tree directly: no texts, no items, no connection.
std::string JqReportImpl::GetElDrawingTable(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                                            const std::string& /*iSparvoFile*/, double iDwgUnits,
                                            std::int32_t iNumDigits) {
  if (gObjectFactory == nullptr) throw HostError("the host gave no object factory");
  return Utils::GetElDrawingTable(*gObjectFactory, iJqTreeRoot, iDwgUnits, iNumDigits);
}

std::string JqReportImpl::GetAssyDrawingTable(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                                              const std::string& /*iSparvoFile*/, double iDwgUnits,
                                              std::int32_t iNumDigits) {
  if (gObjectFactory == nullptr) throw HostError("the host gave no object factory");
  return Utils::GetAssyDrawingTable(*gObjectFactory, iJqTreeRoot, iDwgUnits, iNumDigits);
}

}  // namespace sparvo
