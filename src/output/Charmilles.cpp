#include "output/Charmilles.h"

#include <string>
#include <string_view>

#include "model/Globals.h"
#include "output/Family.h"
#include "output/Output.h"
#include "util/KeyedCollection.h"
#include "util/Vb.h"

namespace sparvo::Output {
namespace {

const Variant& Value(const SPVItem& item, std::string_view zorName) {
  return Param(item, zorName).Value;
}

std::string Trimmed(const SPVItem& location, std::string_view zorName) {
  return Vb::Trim(AsText(Value(location, zorName)));
}

std::string F3(const SPVItem& location, std::string_view zorName) {
  return Vb::Format(Value(location, zorName), "0.000");
}

// A truth value as the run time reads a text: a number (true unless 0), or "True" / "False".
// Anything else, the empty text included, fails the location.
bool IsTrue(const std::string& text) {
  const Variant value(text);
  if (Vb::IsNumeric(value)) return Vb::CDbl(value) != 0;
  if (EqualsNoCase(text, "True")) return true;
  if (EqualsNoCase(text, "False")) return false;
  throw Vb::VbError(Vb::VbError::Kind::TypeMismatch, "not a truth value: " + text);
}

// k is a 16-bit counter: a run past 32767 locations fails instead of wrapping round.
void NextLocNo() {
  gCharmillesLocNo = Vb::CInt(Variant(gCharmillesLocNo + 1.0));
}

std::string LocNo() {
  return std::to_string(gCharmillesLocNo);
}

// Counts the locations before the node in walk order; true once the node is reached. An item
// shares its parameter list with every copy of it, so the list tells the node.
bool CountLocationsBefore(const SPVItem& item, Level level, const SPVItem& node, int& count) {
  if (item.Params == node.Params) return true;
  if (level == Level::Location) {
    ++count;
    return false;
  }
  for (const auto& relation : *item.Relations) {
    const auto child = gItems->Find(Variant(relation->ItemName));
    if (child && CountLocationsBefore(*child, Below(level), node, count)) return true;
  }
  return false;
}

// The number the first location at or below the node has in the component's file; 1 when the
// node is not part of the component's tree.
std::int16_t NumberInComponentFile(const SPVItem& node) {
  int count = 0;
  const auto component = gItems ? gItems->Find(Variant(gRootName)) : nullptr;
  if (!component || !CountLocationsBefore(*component, Level::Component, node, count)) return 1;
  return Vb::CInt(Variant(count + 1.0));
}

class SetPointWriter : public FamilyWriter {
 public:
  bool Begin(Level level, AtomicTextFile& file, const SPVItem& location) override {
    if (level != Level::Location) return true;
    file.WriteLine("SEP,M" + LocNo() + ",X" + F3(location, "SPARVO::StartX") + ",Y" +
                   F3(location, "SPARVO::StartY") + ",Z" + F3(location, "SPARVO::StartZ") + ",C" +
                   F3(location, "SPARVO::StartCAng"));
    NextLocNo();
    return true;
  }
};

class CharmillesWriter : public FamilyWriter {
 public:
  bool Begin(Level level, AtomicTextFile& file, const SPVItem& item) override {
    if (!numbered_) {
      gCharmillesLocNo = NumberInComponentFile(item);
      numbered_ = true;
    }
    if (level == Level::Component) {
      gCharmillesLocNo = 1;
      SetPointWriter setPoints;
      if (!WriteNode(setPoints, file, item, Level::Component)) return false;
      gCharmillesLocNo = 1;
    }
    if (level == Level::Location) WriteRecord(file, item);
    return true;
  }

  bool End(Level level, AtomicTextFile& file, const SPVItem&) override {
    if (level == Level::Component) file.WriteLine("TCH,0,M");
    return true;
  }

 private:
  static void WriteRecord(AtomicTextFile& file, const SPVItem& location) {
    file.WriteLine("GOP," + Trimmed(location, "SPV::CHRM_GoToSetPnt"));
    file.WriteLine("TCH," + LocNo() + (IsTrue(Trimmed(location, "SPV::CHRM_Manual")) ? ",M" : ""));
    file.WriteLine("GOP," + LocNo());
    file.WriteLine("MVR,X0.0,Y0.0");
    file.WriteLine("VLD,V" + Trimmed(location, "SPV::CHRM_Variable") + ",$" +
                   Trimmed(location, "SPARVO::EndZ"));
    file.WriteLine("SPG," + Trimmed(location, "SPV::CHRM_ProgName"));
    NextLocNo();
  }

  bool numbered_ = false;  // k is set at the first item of the run
};

}  // namespace

bool WriteCharmillesLocationFile(const SPVItem& location, const std::filesystem::path& folder,
                                 std::int16_t) {
  // The end position as stored: the controller's variables take the text unchanged.
  return WriteFileInFolder(location, folder, location.ParentName + "_" + location.ItemName + ".c",
                           [&](AtomicTextFile& file) {
                             file.WriteLine("VLD,V24," + AsText(Value(location, "SPARVO::EndX")));
                             file.WriteLine("VLD,V25," + AsText(Value(location, "SPARVO::EndY")));
                             file.WriteLine("VLD,V1," + AsText(Value(location, "SPARVO::EndZ")));
                           });
}

namespace {

using Entries = FamilyEntries<CharmillesWriter, WriteCharmillesLocationFile>;

}  // namespace

Family CharmillesFamily() {
  return Entries::Row({.name = "CHARMILLES", .filter = "Charmilles format *txt| *.txt"});
}

// The entry names.

bool WriteCharmillesFile(const std::filesystem::path& path) {
  return Entries::File(path);
}
bool WriteCharmillesComponent(AtomicTextFile& file, const SPVItem& component) {
  return Entries::Component(file, component);
}
bool WriteCharmillesUcs(AtomicTextFile& file, const SPVItem& ucs) {
  return Entries::Ucs(file, ucs);
}
bool WriteCharmillesElectrode(AtomicTextFile& file, const SPVItem& electrode) {
  return Entries::Electrode(file, electrode);
}
bool WriteCharmillesLocation(AtomicTextFile& file, const SPVItem& location) {
  return Entries::Location(file, location);
}
void WriteCharmillesMultiFiles() {
  Entries::MultiFiles();
}
bool WriteCharmillesFilesOfComponent(const SPVItem& component,
                                     const std::filesystem::path& folder) {
  return Entries::FilesOfComponent(component, folder);
}
bool WriteCharmillesFilesOfUcs(const SPVItem& ucs, const std::filesystem::path& folder) {
  return Entries::FilesOfUcs(ucs, folder);
}
bool WriteCharmillesFilesOfElectrode(const SPVItem& electrode,
                                     const std::filesystem::path& folder) {
  return Entries::FilesOfElectrode(electrode, folder);
}

}  // namespace sparvo::Output
