// Expected values for the common pages and the AGIE, Mitsubishi and Makino pages.
#include "ui_main/EveryFieldTable.h"

namespace sparvo::every_field {

std::vector<Field> CommonFields() { return {}; }

std::vector<Field> AgieFields() { return {}; }

std::vector<Field> MitsubishiFields() { return {}; }

std::vector<Field> MakinoFields() { return {}; }

}  // namespace sparvo::every_field
