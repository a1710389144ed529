#pragma once

// The family table: for each entry of the machine list, the operations through which the Output
// command and the tree popup write its job files, and the save dialog's filter. A family's own
// file makes its row, mostly from its FamilyWriter and location-file writer (FamilyEntries), and
// Families.cpp puts the rows in the machine list's order. docs/job-files.md shows the way.

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <type_traits>

#include "model/Globals.h"
#include "model/ItemModel.h"
#include "output/Output.h"
#include "util/TextFile.h"

namespace sparvo::Output {

// The save dialog's filter index after the dialog; the Ingersoll variant (1 ".zjq", 2 standard
// ".ing", 3 minimal ".ing"). The other families take no notice of it.
using FilterIndex = std::int16_t;

// One location's file of a multi-file run (see LocationFileWriter).
using LocationFileFunction = bool (*)(const SPVItem& location, const std::filesystem::path& folder,
                                      std::int16_t locationCount);

// A row of the family table. A column left empty is an operation the family has not got: the
// Output command and the popup report it as a failure (text 4512), nothing pretends to work.
struct Family {
  std::string_view name = {};  // the machine list's text
  // The save dialog's filter of the Output command; filterOf, when set, makes it from the tree.
  std::string_view filter = {};
  std::string (*filterOf)() = nullptr;
  // Sets the family's own run variables before each of its runs.
  void (*startRun)() = nullptr;
  // The one-file operation: the whole component into the file at the path.
  bool (*writeFile)(const std::filesystem::path& path, FilterIndex filterIndex) = nullptr;
  // The per-node operation: an item of the level and everything below it, into an open file.
  bool (*writeNode)(AtomicTextFile& file, const SPVItem& item, Level level,
                    FilterIndex filterIndex) = nullptr;
  // One location's file; the multi-file operations are made from it.
  LocationFileFunction writeLocationFile = nullptr;

  // What the Output command and the popup call. Each starts a run: gStartZWarned false, then
  // startRun.
  std::string Filter() const;
  bool HasMultiFiles() const { return writeLocationFile != nullptr; }
  bool HasNodeOutput() const { return writeNode != nullptr; }
  // The one-file operation; false when it failed or the family has none.
  bool WriteFile(const std::filesystem::path& path, FilterIndex filterIndex = 0) const;
  // The multi-file run of the whole component (RunMultiFiles); text 4512 when the family has none.
  void WriteMultiFiles() const;
  // The popup's one-file output of a node, written whole or not at all; false when it failed or
  // the family has no per-node operation.
  bool WriteNodeFile(const std::filesystem::path& path, const SPVItem& item, Level level,
                     FilterIndex filterIndex = 0) const;
  // The popup's multi-file run of a node: the folder, the node's files and the count message;
  // text 4512 when the family has none.
  void WriteFilesOfNode(const SPVItem& item, Level level) const;
};

inline constexpr int kFamilyCount = 7;

// The rows in the machine list's order: 0 "<Standard>", 1 "AGIE (WINSTAT)", 2 "MITSUBISHI",
// 3 "INGERSOLL", 4 "MAKINO", 5 "CHARMILLES", 6 "CHARMILLES - DPC".
const std::array<Family, kFamilyCount>& Families();
// The row of the machine list's entry at that index; nullptr outside 0 to 6.
const Family* FamilyAt(int machineIndex);
// The row whose name equals the text exactly (the caller trims the list's text); nullptr for
// any other text.
const Family* FindFamily(std::string_view machineName);

// The entry points the framework makes of a family's writer. Writer is a FamilyWriter, made
// afresh for each call, from the filter index when it has such a constructor. locationFile, when
// given, is the family's location-file writer, and the multi-file entry points are made of it.
// A family's file names its entries `using Entries = FamilyEntries<...>;`, makes its row with
// Entries::Row and keeps the Parts' names as one-line aliases of these.
template <class Writer, LocationFileFunction locationFile = nullptr>
struct FamilyEntries {
  static bool File(const std::filesystem::path& path, FilterIndex filterIndex = 0) {
    return WriteOneFile(path, [filterIndex](AtomicTextFile& file) {
      return Node(file, ItemOf(gRootName), Level::Component, filterIndex);
    });
  }
  static bool Node(AtomicTextFile& file, const SPVItem& item, Level level,
                   FilterIndex filterIndex = 0) {
    if constexpr (std::is_constructible_v<Writer, FilterIndex>) {
      Writer writer(filterIndex);
      return WriteNode(writer, file, item, level);
    } else {
      Writer writer;
      return WriteNode(writer, file, item, level);
    }
  }
  static bool Component(AtomicTextFile& file, const SPVItem& item, FilterIndex filterIndex = 0) {
    return Node(file, item, Level::Component, filterIndex);
  }
  static bool Ucs(AtomicTextFile& file, const SPVItem& item, FilterIndex filterIndex = 0) {
    return Node(file, item, Level::Ucs, filterIndex);
  }
  static bool Electrode(AtomicTextFile& file, const SPVItem& item, FilterIndex filterIndex = 0) {
    return Node(file, item, Level::Electrode, filterIndex);
  }
  static bool Location(AtomicTextFile& file, const SPVItem& item, FilterIndex filterIndex = 0) {
    return Node(file, item, Level::Location, filterIndex);
  }

  static void MultiFiles() {
    RunMultiFiles([](const std::filesystem::path& folder) {
      return FilesOfNode(ItemOf(gRootName), Level::Component, folder);
    });
  }
  static bool FilesOfNode(const SPVItem& item, Level level, const std::filesystem::path& folder) {
    static_assert(locationFile != nullptr, "the family writes no multi files");
    return WriteFilesOfNode(locationFile, item, level, folder);
  }
  static bool FilesOfComponent(const SPVItem& item, const std::filesystem::path& folder) {
    return FilesOfNode(item, Level::Component, folder);
  }
  static bool FilesOfUcs(const SPVItem& item, const std::filesystem::path& folder) {
    return FilesOfNode(item, Level::Ucs, folder);
  }
  static bool FilesOfElectrode(const SPVItem& item, const std::filesystem::path& folder) {
    return FilesOfNode(item, Level::Electrode, folder);
  }

  // The row with the one-file, per-node and location-file columns filled from these.
  static Family Row(Family row) {
    row.writeFile = File;
    row.writeNode = Node;
    row.writeLocationFile = locationFile;
    return row;
  }
};

}  // namespace sparvo::Output
