/*
 * Builds a chooser that asks with a modal, non-editable Qt list dialog that has the first choice
 * preselected. It maps the chosen text back to its index in `choices`, and a cancelled dialog
 * gives no choice.
 */
#include "standin/PickDialog.h"

#include <QInputDialog>
#include <QStringList>

namespace sparvo::standin {

PickChooser PickDialog() {
  return [](const std::string& prompt,
            const std::vector<std::string>& choices) -> std::optional<std::size_t> {
    QStringList items;
    for (const auto& c : choices) items << QString::fromStdString(c);
    bool ok = false;
    const QString chosen =
        QInputDialog::getItem(nullptr, QStringLiteral("Torvelin E"), QString::fromStdString(prompt),
                              items, 0, false, &ok);
    if (!ok) return std::nullopt;
    // indexOf returns the first match, so duplicate choice texts always map to the earliest index.
    const auto index = items.indexOf(chosen);
    if (index < 0) return std::nullopt;
    return static_cast<std::size_t>(index);
  };
}

}  // namespace sparvo::standin
