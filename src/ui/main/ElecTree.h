#pragma once

// The electrode tree of the main window: one node per item, in the items' order, and the user's
// choices on it. The tree tells its window of them through ElecTreeEvents alone; what a switch
// does, and in which order, is NodeSwitch's.

#include <QObject>

#include <optional>
#include <string>
#include <utility>

#include "ui/layout/MachineLayout.h"

class QPoint;
class QTreeWidget;
class QTreeWidgetItem;

namespace sparvo {

class ElecTreeEvents {
 public:
  // The user made another node the selected one (mouse, keys).
  virtual void NodeChosen(QTreeWidgetItem* node) = 0;
  // The right button was let go over a node at `at` (viewport coordinates); nothing is selected.
  virtual void PopupAsked(const QPoint& at) = 0;

 protected:
  ~ElecTreeEvents() = default;
};

class ElecTree {
 public:
  ElecTree(QTreeWidget& widget, ElecTreeEvents& events);
  ElecTree(const ElecTree&) = delete;
  ElecTree& operator=(const ElecTree&) = delete;

  // Adds the nodes of the component, its UCSs, their electrodes and the electrodes' locations,
  // and returns the first node whose host entity is selected, else the component's. An item
  // missing from the items ends the build there (the error is thrown): the nodes built so far
  // stay and are chosen as any.
  QTreeWidgetItem* Build();
  // Makes the node the current and selected one; the window's own selections choose nothing.
  void Select(QTreeWidgetItem* node);
  QTreeWidgetItem* Current() const;

  // A node's tag ("Component", "Ucs", "Electrode", "Location"), its trimmed text, and the key
  // of its item (a location's is its electrode's text, ":" and its own).
  static std::string Tag(const QTreeWidgetItem* node);
  static std::string Text(const QTreeWidgetItem* node);
  static std::string Key(const QTreeWidgetItem* node);
  // The node's level and item key; nullopt for no node or an unknown tag.
  static std::optional<std::pair<ui::NodeLevel, std::string>> LevelAndKey(
      const QTreeWidgetItem* node);

 private:
  QTreeWidget& widget_;
  ElecTreeEvents& events_;
  bool selecting_ = false;
  QObject connections_;  // the tree's signals reach this object only while it lives
};

}  // namespace sparvo
