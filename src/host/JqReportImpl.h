#pragma once

// The class the host creates and calls: the start and the end of every call from the host.

#include <functional>
#include <memory>
#include <string>

#include "host/WindowHost.h"
#include "host/ZorJqReporter.h"

namespace sparvo {

class JqReportImpl : public ZorJqReporter {
 public:
  using TreeLoader = std::function<bool(const std::shared_ptr<IZorTreeRoot>&)>;

  // iWindows: nullptr shows nothing. iLoadTree: the tree load (Utils::LoadHostTree when empty);
  // replaceable so that the order of a call can be followed on its own.
  explicit JqReportImpl(std::shared_ptr<WindowHost> iWindows = nullptr, TreeLoader iLoadTree = {});

  // Loads the texts, connects, loads the tree, numbers the tools and shows the main window. A
  // call that fails (the tree does not load, or an error ends it) releases the connection, the
  // item collections and the texts before it returns or rethrows.
  void EditSparvo(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                  const std::string& iSparvoFile) override;
  // Loads the texts, connects, loads the tree and shows the report window; then, also after a
  // failure, releases the connection, unloads the main window, drops the items and frees the
  // texts, and rethrows the first error.
  void CreateReport(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                    const std::string& iSparvoFile) override;
  std::string GetElDrawingTable(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                                const std::string& iSparvoFile, double iDwgUnits,
                                std::int32_t iNumDigits) override;
  std::string GetAssyDrawingTable(const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot,
                                  const std::string& iSparvoFile, double iDwgUnits,
                                  std::int32_t iNumDigits) override;

 private:
  std::shared_ptr<WindowHost> windows_;
  TreeLoader loadTree_;
};

}  // namespace sparvo
