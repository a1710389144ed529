#pragma once

// The job-file framework: what the writers of every machine family share. It owns the walk over the
// item tree with its stop rule, the one-file operation (written through a temporary file), the
// multi-file run with its output folder and file count, the running indexes, the burn blank origin,
// the spare lines, the combo codes and the line rules. A family's writer only says which lines it
// writes at which level; output/Family.h makes its entry points and its row in the family table.
// The run variables are in output/RunVariables.h.

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/Globals.h"
#include "model/ItemModel.h"
#include "output/RunVariables.h"
#include "util/FormUtils.h"
#include "util/KeyedCollection.h"
#include "util/TextFile.h"
#include "util/Variant.h"

namespace sparvo::Output {

// ---------------------------------------------------------------------------------------------
// The walk.

enum class Level { Component, Ucs, Electrode, Location };

// The level of the item's children.
inline Level Below(Level level) {
  return static_cast<Level>(static_cast<int>(level) + 1);
}

// The lines one family writes. A writer object may hold what a run of its family needs (a
// variant, a first-location flag). Throwing is failing: the walk turns it into false.
class FamilyWriter {
 public:
  virtual ~FamilyWriter() = default;
  // Lines before the children of the item; a location's lines.
  virtual bool Begin(Level level, AtomicTextFile& file, const SPVItem& item);
  // Lines after the children.
  virtual bool End(Level level, AtomicTextFile& file, const SPVItem& item);
};

// Writes the item and everything below it: Begin, each child in Relations order (found in
// gItems), End. Stops at the first false, so the remaining children and the End lines are not
// written; returns false then. Never throws.
bool WriteNode(FamilyWriter& writer, AtomicTextFile& file, const SPVItem& item, Level level);

// The one-file operation: runs the writer on a file for the path and puts the file in place
// only when the writer returned true. A failed run leaves no partial file and keeps an existing
// file as it was; a file the system refused is named in gFileError with the reason. Never throws.
bool WriteOneFile(const std::filesystem::path& path,
                  const std::function<bool(AtomicTextFile&)>& write);

// ---------------------------------------------------------------------------------------------
// Multi-file output.

// Writes one location's file into the folder. The location count is the number of the
// electrode's locations, counted up to 2 (1 when a single location is written by itself).
using LocationFileWriter = std::function<bool(
    const SPVItem& location, const std::filesystem::path& folder, std::int16_t locationCount)>;

// Calls the location-file writer for every location of the item, in tree order. Ends at the
// first file that cannot be written and returns false then; gFileError names the first file the
// system refused. Never throws.
bool WriteFilesOfNode(const LocationFileWriter& writeFile, const SPVItem& item, Level level,
                      const std::filesystem::path& folder);

// Writes the location's file of a multi-file run into the folder and counts it in
// gMultiFileCount. The name's separators become "_", so a name taken from the tree cannot leave
// the folder. The writer's own result does not matter: the file is written with what it wrote.
// False when the file cannot be written (gFileError says which and why, when the system refused
// it), and when the run wrote a file of that name before (the names compared exactly, after the
// separator rule): the earlier file stays, and gMultiFileClash names the file and both locations.
bool WriteFileInFolder(const SPVItem& location, const std::filesystem::path& folder,
                       std::string_view fileName,
                       const std::function<void(AtomicTextFile&)>& write);

// The output folder: the destination box's path, and in it the folder named by the folder-name
// box (trimmed; one path segment, not "." or ".."). An existing folder is replaced after the
// user agreed (text 4778). Resets gMultiFileCount and the names of the run. Returns the folder, or
// "" when nothing is to be written: the user kept the existing folder (no message), or the name is
// not acceptable or the folder cannot be replaced or created (text 4512 was shown, with the
// folder and the reason when the system refused it). Never throws.
std::string PrepareOutputFolder();

// A multi-file run: prepares the folder, runs the walk, and closes with the count message
// (gMultiFileCount, text 4776 and the folder), or with text 4512 when a file could not be
// written, followed by the line of gMultiFileClash when two names coincided. Nothing at all when
// the folder step gives "".
void RunMultiFiles(const std::function<bool(const std::filesystem::path& folder)>& walk);

// The message of a run that failed, with the critical icon: the reason the writer left in
// gRunFailure, else text 4512 and, when a file could not be written, a line with gFileError's
// path and the system's reason ("/jobs/job.erp: Permission denied"); both are cleared. A detail,
// when given, follows on a line of its own. Never throws.
void ShowOutputFailure(const std::string& detail = "");

// ---------------------------------------------------------------------------------------------
// Shared values.

// 1-based running number of the electrode over the whole component (electrode and UCS names
// compared without regard to case); the number of electrodes plus one when it is not found.
std::int16_t GetElectrodeIndex(const SPVItem& electrode);
// 1-based number of the location among its electrode's locations; count plus one when absent.
std::int16_t GetLocationIndex(const SPVItem& location);

// The numbers of GetElectrodeIndex and GetLocationIndex for one run: a component's electrodes and
// an electrode's locations are numbered in one walk the first time one of them is asked for, so a
// run stays linear in its tree. Valid while the tree is unchanged.
class RunNumbers {
 public:
  std::int16_t Electrode(const SPVItem& electrode);
  std::int16_t Location(const SPVItem& location);

 private:
  // The first number of every name, names equal but for case sharing it, and the number after
  // the last.
  struct Numbered {
    std::unordered_map<std::string, std::int16_t, FoldedKeyHash, FoldedKeyEqual> first;
    std::int16_t next = 1;
  };
  struct ComponentNumbers {
    std::unordered_map<std::string, Numbered, FoldedKeyHash, FoldedKeyEqual> byUcs;
    std::int16_t next = 1;
  };
  // By the item key of the component, and of the electrode.
  std::unordered_map<std::string, ComponentNumbers, FoldedKeyHash, FoldedKeyEqual> components_;
  std::unordered_map<std::string, Numbered, FoldedKeyHash, FoldedKeyEqual> electrodes_;
  // The numbers of the electrode asked for last, and its key as the location gave it.
  const Numbered* lastElectrode_ = nullptr;
  std::string lastElectrodeKey_;
};

// While one is alive, GetElectrodeIndex and GetLocationIndex answer from the numbers of the run;
// the walks and the one-file operation open one, and one opened inside another leaves the outer
// one in charge.
class NumberedRun {
 public:
  NumberedRun();
  ~NumberedRun();
  NumberedRun(const NumberedRun&) = delete;
  NumberedRun& operator=(const NumberedRun&) = delete;

 private:
  std::unique_ptr<RunNumbers> own_;
};

// The component's "SPV::MTSB_EPX_VER" as stored, "*.NC" when it reads "Default" after trimming,
// "" when there is no component item (or it lacks the parameter).
std::string GetMitsubishiOutputKind();

using Utils::GetFirstWord;

// The electrode's blank origin carried to the location's burn position, in host units. A host
// value that cannot be had leaves out the steps that need it.
std::array<double, 3> GetBurnBlankOrigin(const SPVItem& location);

// What the burn blank origin takes of the electrode and its UCS, the same for all the
// electrode's locations: the blank position, the UCS's origin and matrix, each absent when the
// host cannot give it. A writer reads it once for an electrode.
struct ElectrodePlacement {
  std::optional<std::array<double, 3>> blank;
  std::optional<std::array<double, 3>> ucsOrigin;
  std::optional<std::array<std::array<double, 3>, 3>> ucsMatrix;
};
ElectrodePlacement GetElectrodePlacement(const SPVItem& electrode);
// GetBurnBlankOrigin with the placement of the location's electrode.
std::array<double, 3> GetBurnBlankOrigin(const SPVItem& location,
                                         const ElectrodePlacement& placement);

// What to do with a spare line that cannot be read.
enum class OnFailure { Stop, SkipLine };

// The spare lines of an item: only when its list holds all five "RAVODAV::SPARE_1" to
// "RAVODAV::SPARE_5"; "TrnName = Value" for each spare whose default is not "UNUSED" (any case).
// With OnFailure::Stop returns false at the first spare that cannot be read.
bool WriteSpareLines(AtomicTextFile& file, const SPVItem& item,
                     OnFailure onFailure = OnFailure::Stop);

// The spare parameters' slots: a writer that writes the spares of many items in one run keeps
// them, so each item's spares are found where the items before kept theirs.
struct SpareSlots {
  std::array<ParamSlot, kSpareParamNames.size()> byName = {
      ParamSlot(kSpareParamNames[0]), ParamSlot(kSpareParamNames[1]),
      ParamSlot(kSpareParamNames[2]), ParamSlot(kSpareParamNames[3]),
      ParamSlot(kSpareParamNames[4])};
};
bool WriteSpareLines(AtomicTextFile& file, const SPVItem& item, OnFailure onFailure,
                     SpareSlots& spareSlots);

// The code of a value chosen from the parameter's list: the entry's ValueIndex plus one, 0 when
// the value is not in the list. Throws when the parameter has no list.
std::int16_t ComboCode(const Parameter& parameter);
// The entry's ValueIndex itself, -1 when the value is not in the list.
std::int16_t ComboIndex(const Parameter& parameter);

// The value each line of a location's section wrote last for an electrode or the component:
// the item's next locations write it again, unchanged while a run lasts.
class RepeatedValues {
 public:
  explicit RepeatedValues(std::size_t lines) : kept_(lines) {}
  // The value the line wrote for the item, or null.
  const std::string* Find(std::size_t line, const SPVItem& item) const {
    const Kept& kept = kept_.at(line);
    return kept.item == &item ? &kept.value : nullptr;
  }
  void Keep(std::size_t line, const SPVItem& item, std::string_view value) {
    Kept& kept = kept_.at(line);
    kept.item = &item;
    kept.value = value;
  }

 private:
  struct Kept {
    const SPVItem* item = nullptr;
    std::string value;
  };
  std::vector<Kept> kept_;
};

// ---------------------------------------------------------------------------------------------
// Lines and values.

// One line of items as Print# writes them: text unchanged, a number with a blank before it
// (when not negative) and after it.
void PrintLine(AtomicTextFile& file, std::initializer_list<Variant> items);

// The text with every occurrence of what replaced by by, left to right; a replacement is not
// searched again.
std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view by);

// The cells of a list joined by "#"; an empty list has none.
std::vector<std::string> ListCells(std::string_view list);

// A value written as a text item: numbers in the general form, Null and Empty as "".
std::string AsText(const Variant& value);
// The pattern "0.0000" in the locale; a text that is not a number passes unchanged.
std::string F4(const Variant& value);

}  // namespace sparvo::Output
