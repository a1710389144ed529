#include "host/Calculations.h"

#include <cstdint>

#include "host/HostGlobals.h"
#include "platform/MessageService.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"

namespace sparvo::Calculations {

namespace {

void ShowText(std::int32_t number) {
  Messages().Show(LoadLocalization::Text(number), MsgButtons::OK, MsgIcon::None);
}

std::shared_ptr<IZorAssembly> FailAssembly(std::int32_t number) {
  ShowText(number);
  ReleaseHost();
  return nullptr;
}

}  // namespace

bool ConnectToHost() {
  std::shared_ptr<IZorAppAccess> access;
  try {
    if (!gObjectFactory) throw HostError("the host gave no object factory");
    access = CreateHostObject<IZorAppAccess>(*gObjectFactory, kProgIdAppAccess);
  } catch (const HostError&) {
    ShowText(kTextNoHostAccess);
    return false;
  }
  gHostApp = access->GetApplication();
  if (!gHostApp) {
    ShowText(kTextNoHostApplication);
    return false;
  }
  access.reset();

  gSuiteDM = CreateHostObject<IZorSuiteDM>(*gObjectFactory, kProgIdSuiteDM);
  gSketcher = CreateHostObject<IZorSuiteSketcher>(*gObjectFactory, kProgIdSuiteSketcher);
  gPickTool = CreateHostObject<IZorSuitePickTool>(*gObjectFactory, kProgIdSuitePickTool);
  gCommands = CreateHostObject<IZorSuiteCommands>(*gObjectFactory, kProgIdSuiteCommands);
  return true;
}

void ReleaseHost() {
  gHostApp.reset();
  gPickTool.reset();
  gSketcher.reset();
  gCommands.reset();
  gSuiteDM.reset();
}

std::shared_ptr<IZorAssembly> GetActiveAssembly() {
  if (!gHostApp) throw HostError("not connected to the host");
  auto document = gHostApp->GetActiveDocument();
  // No active document is no assembly document either.
  if (!document || document->GetDocumentType() != kDocumentTypeAssembly)
    return FailAssembly(kTextNotAnAssembly);
  const auto holder = std::dynamic_pointer_cast<IZorDocumentModel>(document);
  auto assembly = holder ? std::dynamic_pointer_cast<IZorAssembly>(holder->GetModel()) : nullptr;
  if (!assembly) return FailAssembly(kTextNoAssemblyModel);
  return assembly;
}

}  // namespace sparvo::Calculations
