// Linking of parser nodes in place. The parser's own insert-before and insert-after link copies
// of the node, which would leave the caller's handles pointing at the unlinked original; these
// operations move the node itself.
#pragma once

class TiXmlNode;

namespace tkx::cmn {

// Detaches the node from its parent and siblings; nothing for an unlinked node.
void UnlinkNode(TiXmlNode* node);
// Links an unlinked node under the parent behind previous, or as the first child when previous
// is null. previous must be a child of the parent.
void LinkNodeAfter(TiXmlNode* parent, TiXmlNode* previous, TiXmlNode* node);

}  // namespace tkx::cmn
