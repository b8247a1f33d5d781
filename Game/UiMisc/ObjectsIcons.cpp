/*
 * Fills two maps of texture handle pairs from icon files and gives each handle back to the device
 * before its slot or entry goes away. Load has SetIconTexture fill a fresh pair for each item,
 * then passes its ownership to AddIcon, which picks the map by the global flag. Replacing an entry
 * and clearing a map both go through ReleasePair, so device references and map entries stay in
 * step. GetIcon hands out a bare handle without adding a reference, so it holds only until its
 * entry is replaced or cleared.
 */
#include "Game/UiMisc/ObjectsIcons.h"

#include "Core/Log.h"
#include "Core/xml/XmlFile.h"
#include "Core/xml/XmlNode.h"
#include "Core/xml/XmlRead.h"
#include "Engine/WaitForRenderThread.h"
#include "dxrender9/IDevice.h"

namespace {

// LoadTexture's usage of interface images, and the clamp addressing on both axes.
constexpr int kIconTextureUsage = 4;
constexpr int kAddressU = 3, kAddressV = 4, kAddressClamp = 3;

}  // namespace

bool ObjectsIcons::SetIconTexture(int variant, IconPair& pair, const CStr& fileName)
{
    if (variant != 0 && variant != 1)
        return false;
    // The wait must come before the release, since the render thread may still be using the old
    // texture.
    tkx::WaitForRenderThread();
    int& handle = pair.textures[variant];
    if (handle >= 0 && m_device)
        m_device->ReleaseTexture(handle);
    // Reset before any early return: a failed load must not leave a handle that ReleasePair would
    // release a second time.
    handle = -1;
    if (fileName.IsEmpty() || !m_device)
        return false;
    m_device->LoadTexture(&handle, fileName, kIconTextureUsage);
    if (handle < 0) {
        handle = -1;
        return false;
    }
    m_device->SetTextureParam(handle, kAddressU, kAddressClamp);
    m_device->SetTextureParam(handle, kAddressV, kAddressClamp);
    return true;
}

void ObjectsIcons::ReleasePair(IconPair& pair)
{
    tkx::WaitForRenderThread();
    for (int& handle : pair.textures) {
        if (handle >= 0 && m_device)
            m_device->ReleaseTexture(handle);
        // With the slot at -1, a second call on the same pair releases nothing.
        handle = -1;
    }
}

bool ObjectsIcons::Load(const CStr& fileName, bool global)
{
    const tkx::cmn::XmlDocumentRead read = tkx::cmn::ReadXmlDocument(fileName.c_str());
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotOpen) {
        tkx::LogLine(tkx::LOG_INFO, "Can't open file " + fileName + " for read.");
        return false;
    }
    if (read.status == tkx::cmn::XmlDocumentRead::Status::CannotParse) {
        tkx::LogLine(tkx::LOG_INFO, "Error: cannot parse " + fileName + " (" + read.parseError + ") ");
        return false;
    }
    tkx::cmn::XmlFile* document = read.document.get();
    ref_ptr<tkx::cmn::XmlNode> root(document->CreateNode(tkx::cmn::XML_EMPTY));
    if (!document->FirstChild(root.get(), "icons")) {
        tkx::LogLine(tkx::LOG_INFO, "ObjectsIcons::LoadFromXml error - cannot find root node icons");
        return false;
    }
    bool result = true;
    ref_ptr<tkx::cmn::XmlNode> item(document->CreateNode(tkx::cmn::XML_EMPTY));
    // One node serves as the cursor: NextSibling starts from it and stores the next element in it,
    // so "continue" in the body still moves on.
    for (bool found = root->FirstChild(item.get(), "Item"); found; found = item->NextSibling(item.get(), "Item")) {
        CStr id, file, file1;
        tkx::cmn::ReadXmlString(id, item.get(), "id");
        if (id.IsEmpty()) {
            tkx::LogLine(tkx::LOG_INFO, "ObjectsIcons::Load error - empty string id for icon");
            result = false;
            continue;
        }
        tkx::cmn::ReadXmlString(file, item.get(), "file");
        tkx::cmn::ReadXmlString(file1, item.get(), "file1");
        auto pair = std::make_unique<IconPair>();
        // A missing image does not fail the load. An item with only "file" is entered as {handle,
        // -1}, and GetIcon(id, 1) then gives -1.
        SetIconTexture(0, *pair, file);
        SetIconTexture(1, *pair, file1);
        if (!AddIcon(id, std::move(pair), global))
            result = false;
    }
    if (!result)
        tkx::LogLine(tkx::LOG_INFO, "ObjectsIcons inited with errors");
    return result;
}

bool ObjectsIcons::AddIcon(const CStr& id, std::unique_ptr<IconPair> pair, bool global)
{
    // IconPair has no destructor that frees textures, so a refused pair is released here before it
    // is dropped.
    if (!pair || id.IsEmpty()) {
        if (pair)
            ReleasePair(*pair);
        return false;
    }
    IconMap& icons = global ? m_globalIcons : m_levelIcons;
    // emplace does not overwrite an existing key, so the old pair is released and erased first.
    // The last item of an id wins.
    if (const auto found = icons.find(id); found != icons.end()) {
        tkx::LogLine(tkx::LOG_INFO, "ObjectsIcons::AddIcon warning - ico with id " + id + " already exists and wiil be replaced");
        ReleasePair(*found->second);
        icons.erase(found);
    }
    icons.emplace(id, std::move(pair));
    return true;
}

int ObjectsIcons::GetIcon(const CStr& id, int variant) const
{
    if (variant != 0 && variant != 1)
        return -1;
    // A pair found in the level map ends the search even if the variant is -1: a level pair {7,
    // -1} hides the global variant 1.
    for (const IconMap* icons : {&m_levelIcons, &m_globalIcons})
        if (const auto found = icons->find(id); found != icons->end() && found->second)
            return found->second->textures[variant];
    return -1;
}

void ObjectsIcons::ClearMap(IconMap& icons)
{
    // AddIcon stores no null pair, so the dereference holds. Handles go first, because clear()
    // frees only the pairs' memory.
    for (auto& [id, pair] : icons)
        ReleasePair(*pair);
    icons.clear();
}

void ObjectsIcons::Clear(bool full)
{
    ClearMap(m_levelIcons);
    if (full)
        ClearMap(m_globalIcons);
}
