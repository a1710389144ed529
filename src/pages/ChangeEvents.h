#pragma once

// The field events whose only work is to mark the set-up changed, as one table the window wires:
// every element of a control array shares its array's event. The Change events of the electrode
// stage fields are not here: their Validate events mark the change.

#include <span>
#include <string_view>

namespace sparvo::ui {

enum class FieldEvent {
  Change,  // the text changed, by typing or by code
  Click,   // an entry, option or tick chosen (or a click into the box)
};

struct MarkChangedEvent {
  std::string_view control;
  FieldEvent event;
};

std::span<const MarkChangedEvent> MarkChangedEvents();

}  // namespace sparvo::ui
