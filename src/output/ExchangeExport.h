#pragma once

// The exchange export (.xml): the whole item tree with every parameter of the component,
// electrode and location items and the host placements of electrodes and locations, as one XML
// document in UTF-8. Nothing in the system reads it back.

#include <filesystem>

namespace sparvo::ExportEDM {

// Writes the document to the path. A tree that cannot be added whole is reported with text 4523
// as a warning and the document is saved as far as it was built (true). A document that cannot
// be saved is reported with text 4523 too, keeps an existing file as it was, and gives false.
bool ExportEdmXml(const std::filesystem::path& path);

}  // namespace sparvo::ExportEDM
