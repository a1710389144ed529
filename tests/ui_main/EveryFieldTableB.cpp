// Expected values for the Ingersoll, Charmilles and DPC pages.
#include "ui_main/EveryFieldTable.h"

namespace sparvo::every_field {

std::vector<Field> IngersollFields() { return {}; }

std::vector<Field> CharmillesFields() { return {}; }

std::vector<Field> DpcFields() { return {}; }

}  // namespace sparvo::every_field
