/*
 * Writes a CSV table of location positions from a host tree that runs root, UCS, electrode,
 * location. WriteTableFile picks the host data folder and a file name based on the root's name,
 * writes through AtomicTextFile, and returns the path only when Commit succeeds. WriteDrawingTable
 * writes a header row and then one row per marked location, where a mark on any ancestor also
 * counts. Every level is wrapped in SkipOnFailure, so a failing item drops only its own rows.
 */
#include "host/DrawingTables.h"

#include <array>
#include <cmath>
#include <exception>
#include <filesystem>
#include <string_view>

#include "host/LocationPositions.h"
#include "util/Attempt.h"
#include "util/TextFile.h"
#include "util/Vb.h"

namespace sparvo::Utils {
namespace {

std::string WriteTableFile(IZorObjectFactory& iFactory,
                           const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot, double iDwgUnits,
                           std::int32_t iNumDigits, bool iAssembly) {
  // Too many digits or no tree gives "" without creating a file.
  if (iNumDigits > kMaxTableDigits || !iJqTreeRoot) return "";
  try {
    const std::string folder =
        CreateHostObject<IZorDataFolder>(iFactory, kProgIdDataFolder)->GetFolder();
    const std::string name = FileNamePart(iJqTreeRoot->GetName());
    if (folder.empty()) return "";
    const std::filesystem::path path =
        std::filesystem::path(folder) / (name + (iAssembly ? "AssyXYZ.csv" : "ElXYZ.csv"));
    AtomicTextFile file(path);
    WriteDrawingTable(file, *iJqTreeRoot, iDwgUnits, iAssembly, iNumDigits);
    // A failed commit or any exception while writing gives "".
    return file.Commit() ? path.string() : "";
  } catch (const std::exception&) {
    return "";
  }
}

}  // namespace

void WriteDrawingTable(AtomicTextFile& file, IZorTreeRoot& root, double iDwgUnits, bool iAssembly,
                       std::int32_t iNumDigits) {
  // Never the numbers' own separator.
  const char separator = Vb::DecimalSeparator() == ',' ? ';' : ',';
  // For example, 3 digits give "###0.000"; a negative count is treated as 0 and gives "###0.".
  const std::string pattern =
      "###0." + std::string(static_cast<std::size_t>(std::max(iNumDigits, 0)), '0');
  const std::string sep(1, separator);

  const std::int32_t ucsCount = root.GetCount();
  const bool rootMark = root.IsMarked();
  file.WriteLine("Name" + sep + "X" + sep + "Y" + sep + "Z" + sep + "Rotation");

  for (std::int32_t i = 0; i < ucsCount; ++i) {
    SkipOnFailure([&] {
      const auto ucs = root.GetItem(i);
      if (!ucs) return;
      // Marks carry downward, so a marked root or UCS includes every location under it.
      const bool ucsMark = ucs->IsMarked() || rootMark;
      const std::int32_t electrodeCount = ucs->GetCount();
      for (std::int32_t j = 0; j < electrodeCount; ++j) {
        SkipOnFailure([&] {
          const auto electrode = ucs->GetItem(j);
          if (!electrode) return;
          const bool electrodeMark = electrode->IsMarked() || ucsMark;
          const std::int32_t locationCount = electrode->GetCount();
          for (std::int32_t k = 0; k < locationCount; ++k) {
            SkipOnFailure([&] {
              const auto location = electrode->GetItem(k);
              if (!location || !(location->IsMarked() || electrodeMark)) return;
              const auto placement = location->GetPosition();
              if (!placement) return;
              const HostPoint origin = placement->GetOrigin();
              const HostMatrix matrix = placement->GetMatrix();
              // Assembly tables name each row "electrode:location"; CsvCell receives the separator
              // so the name cannot split the row.
              std::string row = CsvCell(iAssembly ? electrode->GetName() + ":" + location->GetName()
                                                  : location->GetName(),
                                        separator);
              // Only the coordinates are converted. For example, an X of 50.8 with iDwgUnits 25.4
              // is written as 2; the rotation from CAngle is not divided.
              const std::array<double, 4> numbers = {origin[0] / iDwgUnits, origin[1] / iDwgUnits,
                                                     origin[2] / iDwgUnits, CAngle(matrix)};
              // Units of 0 (or a tiny factor that overflows) leave every row out, not the table.
              for (double value : numbers) {
                if (!std::isfinite(value)) return;
              }
              // Each of the four numbers is formatted with the same digit pattern.
              for (double value : numbers) row += sep + Vb::Format(value, pattern);
              file.WriteLine(row);
            });
          }
        });
      }
    });
  }
}

std::string GetAssyDrawingTable(IZorObjectFactory& iFactory,
                                const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot, double iDwgUnits,
                                std::int32_t iNumDigits) {
  return WriteTableFile(iFactory, iJqTreeRoot, iDwgUnits, iNumDigits, true);
}

std::string GetElDrawingTable(IZorObjectFactory& iFactory,
                              const std::shared_ptr<IZorTreeRoot>& iJqTreeRoot, double iDwgUnits,
                              std::int32_t iNumDigits) {
  return WriteTableFile(iFactory, iJqTreeRoot, iDwgUnits, iNumDigits, false);
}

}  // namespace sparvo::Utils
