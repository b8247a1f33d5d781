#include "Core/xml/NodeLinks.h"

#include <tinyxml.h>

namespace tkx::cmn {

namespace {

// The parser keeps a node's links protected; a derived class may name them as members of the
// base and apply them to any node.
struct Links : TiXmlNode {
    static TiXmlNode*& Parent(TiXmlNode* node) { return node->*(&Links::parent); }
    static TiXmlNode*& First(TiXmlNode* node) { return node->*(&Links::firstChild); }
    static TiXmlNode*& Last(TiXmlNode* node) { return node->*(&Links::lastChild); }
    static TiXmlNode*& Prev(TiXmlNode* node) { return node->*(&Links::prev); }
    static TiXmlNode*& Next(TiXmlNode* node) { return node->*(&Links::next); }
};

}  // namespace

void UnlinkNode(TiXmlNode* node)
{
    TiXmlNode* parent = Links::Parent(node);
    if (!parent)
        return;
    TiXmlNode* prev = Links::Prev(node);
    TiXmlNode* next = Links::Next(node);
    (prev ? Links::Next(prev) : Links::First(parent)) = next;
    (next ? Links::Prev(next) : Links::Last(parent)) = prev;
    Links::Parent(node) = nullptr;
    Links::Prev(node) = nullptr;
    Links::Next(node) = nullptr;
}

void LinkNodeAfter(TiXmlNode* parent, TiXmlNode* previous, TiXmlNode* node)
{
    TiXmlNode* next = previous ? Links::Next(previous) : Links::First(parent);
    Links::Parent(node) = parent;
    Links::Prev(node) = previous;
    Links::Next(node) = next;
    (previous ? Links::Next(previous) : Links::First(parent)) = node;
    (next ? Links::Prev(next) : Links::Last(parent)) = node;
}

}  // namespace tkx::cmn
