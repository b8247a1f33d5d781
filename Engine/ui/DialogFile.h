// Dialog files: XML documents (root "Prefabs") holding one window tree each, read into windows
// by the window classes' ReadFromXmlNode and written back by their WriteToXmlNode. The first
// "Node" under the root is the dialog's top window; further top-level nodes are reached only
// through "extern" references of child nodes (Core/clazz/ObjectTree.h carries the tree format).
//
// The game's interface manager either loads a new tree (LoadDialog) or creates a window of its
// own class and fills it from the file (LoadExistingDialog). The vector helpers below are the
// number forms the window keys use ("org" is a vec4, "clientEdges" a float list).
#pragma once
#include "Core/KernelAllocator.h"
#include "Core/stringtkx.h"

#include <cstdint>

namespace tkx::cmn {
class XmlNode;
}
class Object;
class Wnd;

// The dialog's top window, made by the class its node names and read from the file: not
// attached to any parent, count 0, owned by the caller. Null when the file can't be read, its
// root, first node or class is missing, or the class is not registered. A read that stops
// early still gives the window.
Object* LoadDialog(const CStr& path);
// Reads the file's top node into the window; a node of a class that is neither the window's
// nor one of its bases only warns. False only when the file can't be opened or parsed.
bool LoadExistingDialog(Wnd* window, const CStr& path);

struct Vec4 {
    float v[4] = {0, 0, 0, 0};
};
struct Vec2 {
    float v[2] = {0, 0};
};

// "%f %f %f %f": a null or empty text, and numbers missing at the end, give 0.
Vec4 ParseVec4(const char* text);
// "%f %f" likewise.
Vec2 ParseVec2(const char* text);
// "%.3f %.3f %.3f %.3f" and "%.3f %.3f".
CStr FormatVec4(const Vec4& value);
CStr FormatVec2(const Vec2& value);
// The numbers split at "(", ")", ",", " ", ";" and tabs; a piece that does not read is 0.
tkx::Vector<float> ParseFloatList(const char* text);
// Each number "%.3f", one blank between them.
CStr FormatFloatList(const float* values, int count);

// A colour key: "%08x", or "%x" (the list boxes' form) when not padded.
void WriteDialogColour(tkx::cmn::XmlNode* node, const char* name, uint32_t colour, bool padded = true);
// The font named by the name key at the size of the size key (0 when absent): a font of the fonts
// file of that name, else another size of it, else any font; -1 when none can be had. False, the
// id unchanged, when the name key is absent.
bool ReadDialogFont(int& font, const tkx::cmn::XmlNode* node, const char* nameKey, const char* sizeKey);
