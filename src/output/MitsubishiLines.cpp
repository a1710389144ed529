/*
 * Turns tables of Field entries into lines of a Mitsubishi output file. Each field picks, out of a
 * Where, the item its parameter is read from, and a formatting rule turns that parameter into text
 * that is written after the field's key. WriteLines puts each field on a line of its own and
 * handles the start Z warning field, while WriteWords joins all the fields into one line. The
 * holder slot names, the in-use test and the holder count are shared here with the writers, and
 * the start Z warning is shown only while gStartZWarned is unset.
 */
#include "output/MitsubishiLines.h"

#include <cstdint>
#include <initializer_list>
#include <stdexcept>

#include "host/ItemWalk.h"
#include "model/Globals.h"
#include "output/MainWindowServices.h"
#include "output/Mitsubishi.h"
#include "util/FormUtils.h"
#include "util/LoadLocalization.h"
#include "util/TextNumbers.h"
#include "util/Vb.h"

namespace sparvo::Output::Mitsubishi {
namespace {

// Throws rather than dereference a null pointer, so a field that names an item the Where lacks
// fails at that field.
const SPVItem& Owner(const Field& field, const Where& where) {
  const SPVItem* item = field.of == Of::Component   ? where.component
                        : field.of == Of::Electrode ? where.electrode
                                                    : where.location;
  if (!item) throw std::logic_error("no item for the line");
  return *item;
}

// The electrode pointer must be set; the slot picks the holder parameter, so slot 2 reads
// "SPV::MTSB_HOLDER_2".
const Variant& Holder(const Where& where) {
  return Param(*where.electrode, HolderName(where.slot)).Value;
}

// Compared exactly with 1.0, so any other unit factor gets four places.
std::string CoordinatePattern() {
  return gUnitFactor == 1.0 ? "0.000" : "0.0000";
}

// The start Z word is a whole number within 16 bits, as written programs have always had it: a
// half goes to the even neighbour, and a sum beyond that range fails the line.
std::string StartZSum(const SPVItem& location) {
  Parameter& startZ = *location.Params->Item("SPARVO::StartZ");
  // An empty start Z is given its default in the parameter itself, so the stored value changes and
  // later reads see the default.
  if (IsEmptyText(startZ.Value)) startZ.Value = startZ.DefaultVal;
  const Variant& delta = Param(location, "SPV::MTSB_Delta_StartZ").Value;
  double sum = 0;
  bool any = false;
  // Either value may be empty and is then left out of the sum; only both empty fails.
  for (const Variant* value : std::initializer_list<const Variant*>{&startZ.Value, &delta}) {
    if (IsEmptyText(*value)) continue;
    sum += Vb::CDbl(*value);
    any = true;
  }
  if (!any) throw std::runtime_error("start Z and delta start Z are both empty");
  // Start Z "12.5" with an empty delta sums to 12.5, which becomes 12 and is written "12.000" when
  // the unit factor is 1.
  return Vb::Format(static_cast<double>(Vb::CInt(Variant(sum))), CoordinatePattern());
}

std::string ValueOf(const Field& field, const Where& where) {
  // The parameter is read through a lambda so that only the cases using it look up the owner; Key,
  // the holder cases, HolderCount and StartZSum never use field.of.
  const auto value = [&]() -> const Variant& {
    return Param(Owner(field, where), field.attribute).Value;
  };
  switch (field.get) {
    case Get::Key:
    case Get::WarnEmptyStartZ:
      return "";
    case Get::AsHeld:
      return Vb::PrintItem(value());
    case Get::Text:
      return AsText(value());
    case Get::Quoted:
      return "\"" + AsText(value()) + "\"";
    case Get::Fixed3:
      return Vb::Format(value(), "0.000");
    case Get::Fixed3PerUnit:
      return Vb::Format(Vb::CDbl(value()) / gUnitFactor, "0.000");
    case Get::FirstField:
      return Utils::GetDelimitedField(AsText(value()), ",", 1);
    case Get::FirstWord:
      return GetFirstWord(AsText(value()));
    case Get::Whole:
      return Vb::Format(value(), "0");
    case Get::Coordinate:
      return Vb::Format(value(), CoordinatePattern());
    case Get::StageOffset:
      return Vb::Format(
          Param(Owner(field, where), JoinedName(field.attribute, std::to_string(where.slot))).Value,
          "0.0000");
    case Get::ElectrodeName:
      return "\"" + where.electrode->ItemName + "\"";
    case Get::HolderQuoted:
      return "\"" + AsText(Holder(where)) + "\"";
    case Get::HolderTrimmed:
      return Vb::Trim(AsText(Holder(where)));
    case Get::HolderText:
      // Called only for its conversion: a holder that CDbl cannot turn into a number throws here
      // and fails the word, and the result is unused.
      SlotInUse(*where.electrode, where.slot);
      return AsText(Holder(where));
    case Get::HolderCount:
      // Needs where.component to be set.
      return std::to_string(CountMitsubishiHolders(*where.component));
    case Get::StartZSum:
      return StartZSum(*where.location);
  }
  // Reached only for a value outside the enum's listed ones.
  return "";
}

}  // namespace

void WriteLines(AtomicTextFile& file, std::span<const Field> fields, const Where& where) {
  for (const Field& field : fields) {
    // This field produces no line, and the loop goes on after the warning.
    if (field.get == Get::WarnEmptyStartZ) {
      WarnIfStartZEmpty(*where.location);
      continue;
    }
    // A throw from ValueOf leaves the lines already written in the file.
    file.WriteLine(std::string(field.key) + ValueOf(field, where));
  }
}

void WriteWords(AtomicTextFile& file, std::span<const Field> fields, const Where& where) {
  // Here a WarnEmptyStartZ field writes its bare key and shows no warning; the line is ended only
  // after every word succeeds.
  for (const Field& field : fields) file.Write(std::string(field.key) + ValueOf(field, where));
  file.WriteLine("");
}

std::string HolderName(int slot) {
  return "SPV::MTSB_HOLDER_" + std::to_string(slot);
}

bool SlotInUse(const SPVItem& electrode, int slot) {
  // The holder must convert with CDbl, and 0 marks the slot as empty.
  return Vb::CDbl(Param(electrode, HolderName(slot)).Value) != 0;
}

namespace {

// The keys of the locations with an empty Start Z, in tree order from this one on: the first
// few, then "..." when there are more. The warning comes once a run, so it names them at once.
std::string EmptyStartZNames(const SPVItem& from) {
  constexpr int kNamed = 3;
  std::string names;
  int found = 0;
  // Locations before the given one in the walk are skipped: reached turns true at the first one
  // that shares its parameters and then stays true.
  bool reached = false;
  Utils::detail::ForEachElectrode([&](const SPVItem& electrode) {
    Utils::detail::ForEachChild(electrode, [&](const SPVItem& location, long) {
      // Items share their parameters with the collection's copy of them.
      reached = reached || location.Params == from.Params;
      if (!reached || !IsEmptyText(Param(location, "SPV::MTSB_StartZ").Value)) return;
      // With five empty locations from here on, the text is "P:A, P:B, P:C, ...": the fourth adds
      // the ellipsis and the fifth adds nothing.
      if (++found <= kNamed) {
        if (found > 1) names += ", ";
        names += location.ParentName + ":" + Vb::Trim(location.ItemName);
      } else if (found == kNamed + 1) {
        names += ", ...";
      }
    });
  });
  return names;
}

}  // namespace

void WarnIfStartZEmpty(const SPVItem& location) {
  // Once gStartZWarned is set, later calls return at once, even for other empty locations.
  if (gStartZWarned || !IsEmptyText(Param(location, "SPV::MTSB_StartZ").Value)) return;
  std::string text = LoadLocalization::Text(kTextStartZEmpty);
  // The names follow on a new line only when at least one location was found.
  if (const std::string names = EmptyStartZNames(location); !names.empty()) text += "\n" + names;
  MainWindow().Message(text, MsgButtons::OK, MsgIcon::None);
  gStartZWarned = true;
}

// A number, 0 included, is never empty text.
bool IsEmptyText(const Variant& value) {
  return value.isEmpty() || (value.isText() && value.text().empty());
}

}  // namespace sparvo::Output::Mitsubishi

namespace sparvo::Output {

using namespace Mitsubishi;

// Walks the UCSs and then the electrodes of the component, counting each of the four slots whose
// holder is nonzero, and an exception from SlotInUse propagates out. Two electrodes, one using
// slots 1 and 3 and the other slot 1, give 3.
std::int32_t CountMitsubishiHolders(const SPVItem& component) {
  std::int32_t count = 0;
  EachChildItem(component, [&](const SPVItem& ucs) {
    return EachChildItem(ucs, [&](const SPVItem& electrode) {
      for (int slot = 1; slot <= kHolderSlots; ++slot) {
        if (SlotInUse(electrode, slot)) ++count;
      }
      // Returning true keeps the walk going over every electrode.
      return true;
    });
  });
  return count;
}

}  // namespace sparvo::Output
