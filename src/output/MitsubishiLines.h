#pragma once

// What the Mitsubishi EPX and NC writers share: the holder slots, the children of an item, the
// electrodes of a UCS, and
// one interpreter for their line tables (a line is a key and one value; an NC line is a row of
// such words with nothing between them).

#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "model/Globals.h"
#include "model/ItemModel.h"
#include "output/Output.h"
#include "util/TextFile.h"

namespace sparvo::Output::Mitsubishi {

// How a line or word gets its value.
enum class Get {
  Key,              // the key alone
  AsHeld,           // the print rule: text as it stands, a number as " 3 "
  Text,             // the value as text
  Quoted,           // the value as text between double quotes, nothing escaped
  Fixed3,           // "0.000"
  Fixed3PerUnit,    // the number divided by the unit factor, "0.000"
  FirstField,       // the text before the first ","
  FirstWord,        // the text before the first blank, "" without one
  Whole,            // "0"
  Coordinate,       // "0.000" in a millimetre document, "0.0000" in any other
  StageOffset,      // the attribute followed by the slot number, "0.0000"
  ElectrodeName,    // the electrode's name, quoted
  HolderQuoted,     // the slot's holder as text, quoted
  HolderTrimmed,    // the slot's holder as text, blanks trimmed
  HolderText,       // the slot's holder as text; one that is not a number fails
  HolderCount,      // the holder slots in use over the component
  StartZSum,        // start Z plus delta start Z, brought to a whole number
  WarnEmptyStartZ,  // no line: the empty start Z warning, once per run
};

// Whose parameter the attribute names.
enum class Of { Component, Electrode, Location };

struct Field {
  std::string_view key;
  Get get;
  Of of = Of::Component;
  std::string_view attribute = {};
};

// The items a table is written from; the slot is the holder slot 1 to 4 of the electrode.
struct Where {
  const SPVItem* component = nullptr;
  const SPVItem* electrode = nullptr;
  const SPVItem* location = nullptr;
  int slot = 0;
};

// Each field as a line of its own: its key and its value. Throws at the first value that cannot
// be had.
void WriteLines(AtomicTextFile& file, std::span<const Field> fields, const Where& where);
// The fields as words of one line, nothing between them. The words before a failure stay.
void WriteWords(AtomicTextFile& file, std::span<const Field> fields, const Where& where);

// Every electrode has four holder slots, taken in order 1 to 4.
inline constexpr int kHolderSlots = 4;

// "SPV::MTSB_HOLDER_" and the slot number.
std::string HolderName(int slot);
// A slot is in use when its holder is a number other than 0; any other value, the empty text
// included, throws.
bool SlotInUse(const SPVItem& electrode, int slot);

// Shows text 4762 when the location's "SPV::MTSB_StartZ" is empty and it was not shown in this
// run yet.
void WarnIfStartZEmpty(const SPVItem& location);

// Empty, or a text without characters.
bool IsEmptyText(const Variant& value);

// The writer's result; false when it throws, so that no failure escapes a writer.
template <class Write>
bool Guarded(Write&& write) {
  try {
    return write();
  } catch (const std::exception&) {
    return false;
  }
}

// Every electrode of the UCS with the electrode writer of one kind; false at the first that
// fails.
template <class WriteElectrode>
bool WriteUcsElectrodes(AtomicTextFile& file, const SPVItem& ucs, WriteElectrode writeElectrode) {
  return Guarded([&] {
    return EachChildItem(ucs,
                         [&](const SPVItem& electrode) { return writeElectrode(file, electrode); });
  });
}

}  // namespace sparvo::Output::Mitsubishi
