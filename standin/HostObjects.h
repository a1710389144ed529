#pragma once

// The stand-in host's objects: the electrode tree, the application, the document, the data
// folder and the service objects, answering the host interfaces (host/HostInterfaces.h) from an
// open document. Geometry members throw HostError("not available") until the host has geometry.

#include <cstdint>
#include <memory>
#include <string>

#include "host/HostInterfaces.h"
#include "standin/Document.h"

namespace sparvo::standin {

// What the host's objects share while a document is open.
struct HostState {
  std::shared_ptr<Document> document;
  std::string prompt;                         // the prompt line's text
  std::int16_t selectionMode = 0;             // the last SetSelectionMode
  std::shared_ptr<IZorEntityList> selection;  // the entities the host has selected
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
  const HostState& state() const { return *state_; }

 private:
  std::shared_ptr<HostState> state_;
  std::unique_ptr<IZorObjectFactory> factory_;
};

// The tree object of a document node, taken as the interface of its level.
std::shared_ptr<IZorTreeNode> MakeTreeObject(std::shared_ptr<Document> document, TreeNode& node);

}  // namespace sparvo::standin
