#include "ui/main/ElecTree.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>

#include <array>

#include "host/HostInterfaces.h"
#include "model/Globals.h"
#include "pages/FieldRules.h"
#include "ui/form/Form.h"
#include "util/Attempt.h"
#include "util/Vb.h"

namespace sparvo {

namespace {

constexpr int kTagRole = Qt::UserRole;

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The tree's images by level; the style reads them from files, so a build makes them once.
std::array<QIcon, ui::kNodeLevelCount> LevelImages() {
  QStyle* style = QApplication::style();
  return {style->standardIcon(QStyle::SP_ComputerIcon), style->standardIcon(QStyle::SP_DirIcon),
          style->standardIcon(QStyle::SP_FileIcon), style->standardIcon(QStyle::SP_ArrowDown)};
}

// The host entity of the item reports itself selected; an error or a null answer is no.
bool HostSelected(const SPVItem& item) {
  if (!item.IThis) return false;
  const auto answer = ResultOrNothing([&] { return item.IThis->Selected(); });
  if (!answer || answer->isNull() || answer->isEmpty()) return false;
  if (answer->isBool()) return answer->boolean();
  return Vb::IsNumeric(*answer) && Vb::CDbl(*answer) != 0.0;
}

// The right button let go over the tree's viewport.
class PopupHook : public QObject {
 public:
  PopupHook(QTreeWidget& tree, ElecTreeEvents& events)
      : QObject(&tree), tree_(tree), events_(events) {
    tree.viewport()->installEventFilter(this);
  }
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    const QPoint at = mouse->position().toPoint();
    if (mouse->button() == Qt::RightButton && tree_.itemAt(at)) {
      ui::RunHandler([&] { events_.PopupAsked(at); });
    }
    return false;
  }

 private:
  QTreeWidget& tree_;
  ElecTreeEvents& events_;
};

}  // namespace

ElecTree::ElecTree(QTreeWidget& widget, ElecTreeEvents& events) : widget_(widget), events_(events) {
  QObject::connect(&widget, &QTreeWidget::currentItemChanged, &connections_,
                   [this](QTreeWidgetItem* node) {
                     if (!selecting_ && node) ui::RunHandler([&] { events_.NodeChosen(node); });
                   });
  new PopupHook(widget, events);
}

QTreeWidgetItem* ElecTree::Build() {
  QTreeWidgetItem* chosen = nullptr;
  const auto images = LevelImages();
  std::array<QString, ui::kNodeLevelCount> tags;
  for (int level = 0; level < ui::kNodeLevelCount; ++level) {
    tags[static_cast<std::size_t>(level)] = Q(ui::NodeTag(static_cast<ui::NodeLevel>(level)));
  }
  // The nodes are made apart from the widget, which takes them all at the end: a node added to
  // the widget one by one would tell its views of each node and of each of its texts.
  QTreeWidgetItem* root = nullptr;
  const auto addNode = [&](QTreeWidgetItem* parent, const std::string& key, ui::NodeLevel level) {
    const auto item = gItems->Item(Vb::Trim(key));
    auto* node = new QTreeWidgetItem();
    if (parent) parent->addChild(node);
    const auto index = static_cast<std::size_t>(level);
    node->setText(0, Q(Vb::Trim(item->ItemName)));
    node->setData(0, kTagRole, tags[index]);
    node->setIcon(0, images[index]);
    // Every entity is asked; only the first selected one counts.
    if (HostSelected(*item) && !chosen) chosen = node;
    return std::pair{node, item};
  };
  // Adding the nodes makes the first one current: no choice of the user's.
  selecting_ = true;
  struct EndBuild {
    ElecTree& tree;
    QTreeWidgetItem*& root;
    ~EndBuild() {
      // What was made before a failure is shown, as it was made.
      if (root) tree.widget_.addTopLevelItem(root);
      tree.selecting_ = false;
      tree.widget_.expandAll();
    }
  } endBuild{*this, root};
  const auto [rootNode, component] = addNode(nullptr, gRootName, ui::NodeLevel::Component);
  root = rootNode;
  for (const auto& ucsRelation : *component->Relations) {
    const auto [ucsNode, ucs] = addNode(root, ucsRelation->ItemName, ui::NodeLevel::Ucs);
    for (const auto& elecRelation : *ucs->Relations) {
      const auto [elecNode, electrode] =
          addNode(ucsNode, elecRelation->ItemName, ui::NodeLevel::Electrode);
      for (const auto& locRelation : *electrode->Relations) {
        addNode(elecNode, locRelation->ItemName, ui::NodeLevel::Location);
      }
    }
  }
  return chosen ? chosen : root;
}

void ElecTree::Select(QTreeWidgetItem* node) {
  selecting_ = true;
  struct EndSelect {
    bool& selecting;
    ~EndSelect() { selecting = false; }
  } endSelect{selecting_};
  // Current and selected both: a mouse press has moved only the current node so far.
  widget_.setCurrentItem(node);
}

QTreeWidgetItem* ElecTree::Current() const {
  return widget_.currentItem();
}

std::string ElecTree::Tag(const QTreeWidgetItem* node) {
  return node ? node->data(0, kTagRole).toString().toStdString() : std::string();
}

std::string ElecTree::Text(const QTreeWidgetItem* node) {
  return node ? node->text(0).toStdString() : std::string();
}

std::string ElecTree::Key(const QTreeWidgetItem* node) {
  return ui::ShownItemKey(Tag(node), Text(node), Text(node ? node->parent() : nullptr));
}

std::optional<std::pair<ui::NodeLevel, std::string>> ElecTree::LevelAndKey(
    const QTreeWidgetItem* node) {
  if (!node) return std::nullopt;
  const auto level = ui::FindNodeLevel(Tag(node));
  if (!level) return std::nullopt;
  return std::pair{*level, Key(node)};
}

}  // namespace sparvo
