// Workshop as data: the repositories of the level data, the articles and the initial object ids
// of saved games.
#include "Core/TextConvert.h"
#include "Core/xml/XmlNode.h"
#include "GameLogic/GameLogicEnums.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/Objects/Base/GameXml.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Workshop.h"

namespace ai {

namespace {

// Shared by SaveRuntimeToXml and LoadRuntimeFromXml; with another text the ids in existing saved
// games would not be found.
constexpr const char* kInitialObjectsAttribute = "OriginalObjectsInRepository";

bool IsLoadingSavedGame()
{
    // In a saved game the repositories can also hold objects that were traded in, and rebuilding
    // the list from them would make those count as initial. Without an object container the load
    // counts as level data.
    return theObjects && theObjects->GetSaveMode() == SAVE_MODE_SAVED_GAME;
}

}  // namespace

void Workshop::LoadFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Building::LoadFromXml(file, element);
    if (!element)
        return;
    for (int type = 0; type < RT_INVALID; ++type) {
        const ref_ptr<tkx::cmn::XmlNode> child = FirstChildElement(file, element, GetRepositoryTypeName(type).c_str());
        if (!child->IsType(tkx::cmn::XML_ELEMENT))
            continue;
        ref_ptr<GeomRepository> repository = NewRepository();
        if (!repository)
            continue;
        repository->LoadFromXml(file, child.get());
        // The sort style is set after the items are read, and only for guns and gadgets; the other
        // types keep the repository's default.
        if (type == RT_GUNS_AND_GADGETS)
            repository->SetSortStyle(SORT_STYLE_BY_TYPE, true);
        m_repositories[type] = repository;
    }
    // A shop always has a place for the guns and gadgets it buys.
    if (GetBuildingType() == BT_SHOP && !GetRepository(RT_GUNS_AND_GADGETS))
        if (ref_ptr<GeomRepository> repository = NewRepository()) {
            repository->SetSortStyle(SORT_STYLE_BY_TYPE, true);
            m_repositories[RT_GUNS_AND_GADGETS] = repository;
        }
    // A saved game brings the initial ids in its run-time data.
    if (!IsLoadingSavedGame())
        RebuildInitialObjectIds();
}

void Workshop::SaveToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* element)
{
    Building::SaveToXml(file, element);
    for (const auto& [type, held] : m_repositories) {
        GeomRepository* repository = held.get();
        // Only repositories that exist get an element. LoadFromXml looks for the same names, so
        // the type number itself is never written.
        ref_ptr<tkx::cmn::XmlNode> child = NewElement(file, GetRepositoryTypeName(type).c_str());
        repository->SaveToXml(file, child.get());
        element->AppendChild(child.get());
    }
}

void Workshop::SaveRuntimeToXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Building::SaveRuntimeToXml(file, runtime);
    tkx::Vector<Article> articles;
    CollectArticles(articles);
    WriteArticleList(articles, file, runtime, true);
    // Written even when the list is empty. The repositories alone cannot tell which of their
    // objects came with the level, so this list has to be saved beside them.
    runtime->SetAttribute(kInitialObjectsAttribute, tkx::IntListToStr(m_initialObjectIds).c_str());
}

void Workshop::LoadRuntimeFromXml(tkx::cmn::XmlFile* file, tkx::cmn::XmlNode* runtime)
{
    Building::LoadRuntimeFromXml(file, runtime);
    tkx::Vector<Article> articles;
    ReadArticleList(articles, file, runtime, true);
    // The loaded articles replace those already stocked and are not merged with them. If the list
    // names a prototype twice, emplace keeps the first entry.
    m_articles.clear();
    for (const Article& article : articles)
        m_articles.emplace(article.GetPrototypeId(), article);
    // Cleared before the attribute is looked for, so data without it leave an empty list, and
    // RemoveNonInitialObjects then treats every object in the repositories as added later.
    m_initialObjectIds.clear();
    if (runtime)
        if (const char* ids = runtime->GetAttribute(kInitialObjectsAttribute))
            tkx::ParseIntList(ids, m_initialObjectIds);
}

}  // namespace ai
