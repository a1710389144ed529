#pragma once

// The stand-in host's objects: the electrode tree, the application, the document, the data
// folder and the service objects, answering the host interfaces (host/HostInterfaces.h) from an
// open document; the geometry objects are in GeometryObjects.h.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/HostInterfaces.h"
#include "standin/Document.h"
#include "standin/ToolObjects.h"

namespace sparvo::standin {

class Scene;

// Lets the user choose one of the named choices of a pick; nothing when the user ends the pick
// without choosing.
using PickChooser = std::function<std::optional<std::size_t>(
    const std::string& prompt, const std::vector<std::string>& choices)>;

// What the host's objects share while a document is open.
struct HostState {
  std::shared_ptr<Document> document;
  std::string prompt;                         // the prompt line's text
  std::int16_t selectionMode = 0;             // the last SetSelectionMode
  std::shared_ptr<IZorEntityList> selection;  // the entities the host has selected
  // Scripted picks, answered before the chooser is asked: the name of a choice, or nothing for
  // a pick the user ends without choosing.
  std::deque<std::optional<std::string>> picks;
  // Asked when no scripted pick is left; without one a pick ends without a choice.
  PickChooser chooser;
  // The procedures deleted or removed, in order: "<model>: <kind>".
  std::vector<std::string> removedProcedures;
  std::shared_ptr<Scene> scene;  // the geometry, built on first use
  // The tool stack of the document's view, the top last.
  std::vector<std::shared_ptr<PushedTool>> tools;
  // Every feature guide handed out, the newest last.
  std::vector<std::shared_ptr<HostGuide>> guides;
  // Shows a displayed guide on screen; without one a guide is up without a window.
  GuideViewFactory guideView;
};

// One open document and the host objects that answer for it.
class HostSession {
 public:
  explicit HostSession(std::shared_ptr<Document> document);

  // The root of the electrode tree, the object an entry call is given.
  std::shared_ptr<IZorTreeRoot> TreeRoot() const;
  // The class registry handed to the add-in; it lives as long as the session.
  IZorObjectFactory& Factory() const { return *factory_; }

  Document& document() const { return *state_->document; }
  HostState& state() const { return *state_; }

 private:
  std::shared_ptr<HostState> state_;
  std::unique_ptr<IZorObjectFactory> factory_;
};

// A new, empty entity list.
std::shared_ptr<IZorEntityList> MakeEntityList();

// The tree object of a document node, taken as the interface of its level.
std::shared_ptr<IZorTreeNode> MakeTreeObject(std::shared_ptr<Document> document, TreeNode& node);

}  // namespace sparvo::standin
