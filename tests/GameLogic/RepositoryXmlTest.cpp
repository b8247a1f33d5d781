// Grid inventories as XML: the Item elements of level data and saved games, the places they are
// restored to, the items that do not fit and the elements that are not items.
#include "RepositoryWorldFixture.h"

#include "GameLogic/IzvratRepository.h"
#include "support/LogCapture.h"
#include "support/PrototypeObjectLoader.h"
#include "support/XmlTestUtil.h"

#include <gmock/gmock.h>

namespace repositoryxmltest {
namespace {

using ai::GeomRepository;
using test::Crate;

// Tests here follow one of two paths. Some fill a repository with crates, write it with Saved,
// empty the world with ClearWorld and read the same element back; others hand literal XML to Load.
// Both paths end by comparing the held ids, the cells and the captured log lines with what is
// expected. The constructor loads just the chest and crate prototypes, so the objects in the
// container are those a test makes itself.
class RepositoryXml : public repositoryworld::RepositoryWorld {
protected:
    RepositoryXml() { LoadWith(""); }
    // Some tests switch the container to the saved-game mode. This destructor runs before the base
    // class tears the world down, so level mode is back by then.
    ~RepositoryXml() override { container->SetSaveMode(ai::SAVE_MODE_LEVEL); }

    // The repository written into a new element "Repository", in a new save pass of its objects.
    test::XmlHeld<tkx::cmn::XmlNode> Saved(GeomRepository& repository)
    {
        // An id whose object is gone is skipped here rather than failing, so a test can still save
        // a repository that holds a stale id and watch how SaveToXml reports it.
        for (const ai::ObjId id : HeldIds(repository))
            if (ai::Obj* obj = container->GetEntityByObjId(id))
                obj->ResetSavedFlag();
        auto element = test::NewHandle(*document, tkx::cmn::XML_ELEMENT, "Repository");
        repository.SaveToXml(document.get(), element.get());
        return element;
    }
    // Loads the repository from the text's element: the text is parsed before the file is handed
    // on, whatever order a compiler gives a call's arguments.
    void Load(GeomRepository& repository, const std::string& text)
    {
        parsed = test::ParseDocument(text);
        parsedElement = test::NewHandle(*parsed);
        // The new handle refers to nothing useful until FirstChild points it at the text's root
        // element, which is the element LoadFromXml then reads.
        parsed->FirstChild(parsedElement.get());
        repository.LoadFromXml(parsed.get(), parsedElement.get());
    }
    static int Count(const tkx::cmn::XmlNode* element, const char* name)
    {
        int count = 0;
        auto child = test::NewHandle(*test::NewDocument());
        // The handle walks along by itself: child is both the node asked for its sibling and the
        // handle that receives it. Children of other names are passed over.
        for (bool found = element->FirstChild(child.get(), name); found; found = child->NextSibling(child.get(), name))
            ++count;
        return count;
    }
    // The objects of the container once the removed ones are gone.
    int LiveObjects()
    {
        container->DeleteMarkedObjects();
        return container->GetCount();
    }
    // Empties the repository and the container, as a fresh start before a saved game is read.
    void ClearWorld(GeomRepository& repository)
    {
        // The repository lets go of its items while their objects still exist; the container is
        // cleared afterwards.
        repository.Clear(false);
        container->Clear(true);
    }

    test::PrototypeObjectLoader loader;
    // Saved creates its elements in this document, so a test that reads one back passes the same
    // document along with it.
    test::XmlHeld<tkx::cmn::XmlFile> document = test::NewDocument();
    test::XmlHeld<tkx::cmn::XmlFile> parsed;
    test::XmlHeld<tkx::cmn::XmlNode> parsedElement;
};

// A 2 x 2 barrel stored at (3, 4) needs columns 3 to 4 and rows 4 to 5, which a 4 x 4 repository
// lacks. A saved game insists on the stored cell and gives the object up, while level data falls
// back to the first free place, here (0, 0), without a log line.
TEST_F(RepositoryXml, AnItemThatDoesNotFitItsStoredCellIsLostOnlyInASavedGame)
{
    const struct {
        int saveMode;
        bool kept;
    } cases[] = {{ai::SAVE_MODE_SAVED_GAME, false}, {ai::SAVE_MODE_LEVEL, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saveMode);
        container->SetSaveMode(c.saveMode);
        GeomRepository cargo(6, 6);
        ai::GeomRepositoryItem item = ItemOf(New<Crate>("barrel"));
        ASSERT_TRUE(cargo.AddItemAt(item, 3, 4));
        const auto element = Saved(cargo);
        const ai::ObjId id = cargo.GetItem(0).GetObjectId();
        // The expected error line contains the object's description, so it has to be read before
        // ClearWorld deletes the crate.
        const std::string description = container->GetEntityByObjId(id)->Describe().c_str();
        ClearWorld(cargo);

        test::LogCapture log;
        GeomRepository small(4, 4);
        small.LoadFromXml(document.get(), element.get());
        if (c.kept) {
            EXPECT_EQ(Places(small), (std::vector<std::pair<int, int>>{{0, 0}}));
            EXPECT_TRUE(log.texts().empty());
        } else {
            EXPECT_TRUE(small.GetItems().empty());
            EXPECT_EQ(LiveObjects(), 0) << "the object is removed";
            EXPECT_EQ(log.texts(), std::vector<std::string>{"Error: couldn'n add " + description +
                                                            " to repository: out of space "});
        }
        // Empties the container for the next case, and takes the items out of small before it goes
        // out of scope.
        ClearWorld(small);
    }
}

// A refused element logs twice: first the reason it could not be read, then the failed adding of
// the invalid item. The second line says "out of space" even though the 4 x 4 repository is empty.
// A missing Amount is reported as -1. The last case is a proper stack of 3 and logs nothing.
TEST_F(RepositoryXml, ElementsThatAreNoItemsAreLoggedAndRefused)
{
    const struct {
        const char* item;
        std::vector<std::string> lines;
    } cases[] = {
        {"<Item ResourceType='GOODS'/>",
         {"Error: amount of resource is invalid: -1", "Error: couldn'n add INVALID ITEM to repository: out of space "}},
        {"<Item Prototype='nothing' PosX='1' PosY='1'/>",
         {"Error: No prototype 'nothing' registered",
          "Error: invalid repository item in save file, prototype = 'nothing'",
          "Error: couldn'n add INVALID ITEM to repository: out of space "}},
        {"<Item PosX='0' PosY='0'/>",
         {"Error: invalid repository item in save file, prototype = ''",
          "Error: couldn'n add INVALID ITEM to repository: out of space "}},
        {"<Item ResourceType='GOODS' Amount='3'/>", {}},
    };
    for (const auto& c : cases) {
        // A new capture and a new repository for each case keep the lines and the item count of
        // one element apart from those of the next.
        test::LogCapture log;
        GeomRepository ground(4, 4);
        Load(ground, std::string("<Repository>") + c.item + "</Repository>");
        EXPECT_EQ(log.texts(), c.lines) << c.item;
        // No expected lines marks the valid element, which must leave one item; the refused ones
        // leave none.
        EXPECT_EQ(ground.GetItemsCount(), c.lines.empty() ? 1 : 0) << c.item;
    }
}

// The repository holds a stack of two GOODS and one scrap crate, yet a single Item element is
// written: the stack has no object behind it. SortStyle is set before saving and still does not
// appear as an attribute, though loading accepts it.
TEST_F(RepositoryXml, OnlyObjectItemsAreWrittenAndTheSortStyleIsOnlyRead)
{
    GeomRepository ground(4, 4);
    ai::GeomRepositoryItem stack = ai::GeomRepositoryItem::MakeResourceItem(sizedTypes.GetResourceId("GOODS"), 2);
    ASSERT_TRUE(ground.AddItem(stack, 0));
    Hold(ground, New<Crate>("scrap"));
    ground.SetSortStyle(ai::SORT_STYLE_BY_TYPE, false);
    const auto element = Saved(ground);
    EXPECT_EQ(Count(element.get(), "Item"), 1);
    EXPECT_EQ(test::AttributesOf(element.get()).count("SortStyle"), 0u);

    GeomRepository read(4, 4);
    Load(read, "<Repository SortStyle='1'><Item ResourceType='GOODS' Amount='3'/></Repository>");
    EXPECT_EQ(read.GetSortStyle(), ai::SORT_STYLE_BY_TYPE);
    // The second load goes into the repository that already holds the stack of 3. The empty
    // element drops that stack but leaves the sort style alone.
    Load(read, "<Repository/>");
    EXPECT_EQ(read.GetSortStyle(), ai::SORT_STYLE_BY_TYPE) << "kept without the attribute";
    EXPECT_TRUE(read.GetItems().empty());
}

// The cells are chosen so that packing from the first free place could not reproduce them: nothing
// lies at (0, 0), and the first barrel starts at column 4. Equal places therefore mean that the
// stored cells were used. None of the four crates overlap in the 6 x 6 grid.
TEST_F(RepositoryXml, ASavedCargoComesBackCellForCell)
{
    container->SetSaveMode(ai::SAVE_MODE_SAVED_GAME);
    ai::IzvratRepository cargo;
    ASSERT_TRUE(cargo.SetSize(6, 6));
    const struct {
        const char* prototype;
        int x, y;
    } items[] = {{"barrel", 4, 0}, {"scrap", 0, 5}, {"barrel", 1, 2}, {"scrap", 3, 3}};
    for (const auto& placed : items) {
        ai::GeomRepositoryItem item = ItemOf(New<Crate>(placed.prototype));
        ASSERT_TRUE(cargo.AddItemAt(item, placed.x, placed.y));
    }
    // Ids and places are copied out now because ClearWorld empties both the cargo and the
    // container. The restored objects must come back under the same ids, not new ones.
    const std::vector<ai::ObjId> ids = HeldIds(cargo);
    const auto places = Places(cargo);
    const auto element = Saved(cargo);
    ClearWorld(cargo);

    ai::IzvratRepository restored;
    ASSERT_TRUE(restored.SetSize(6, 6));
    restored.LoadFromXml(document.get(), element.get());
    EXPECT_EQ(HeldIds(restored), ids);
    EXPECT_EQ(Places(restored), places);
    for (const ai::ObjId id : ids)
        EXPECT_EQ(container->GetEntityByObjId(id)->GetParentRepository(), &restored);
    EXPECT_TRUE(asserts.texts().empty());
}

// Deleting the scrap crate leaves its item in the repository, which then names an id the container
// no longer knows. Saving reports that id, raises one assert and goes on to write the barrel.
TEST_F(RepositoryXml, AVanishedObjectIsReportedAndNotWritten)
{
    GeomRepository ground(4, 4);
    Crate* scrap = New<Crate>("scrap");
    Hold(ground, scrap);
    Hold(ground, New<Crate>("barrel"));
    const ai::ObjId vanished = scrap->GetId();
    scrap->Remove();
    container->DeleteMarkedObjects();
    // The capture starts after the deletion, so it holds what saving logs.
    test::LogCapture log;
    const auto element = Saved(ground);
    EXPECT_EQ(Count(element.get(), "Item"), 1);
    EXPECT_THAT(log.texts(), ::testing::Contains("Error: invalid object in repository item, objId = " +
                                                 std::to_string(vanished)));
    EXPECT_EQ(asserts.texts(), std::vector<std::string>{"!\"Error occured, see log\""});
}

// Loading replaces the contents instead of adding to them. The two crates held before are marked
// as removed and lose their parent repository, and the one item left is the crate named in the
// XML.
TEST_F(RepositoryXml, LoadingOverHeldItemsRemovesTheirObjects)
{
    GeomRepository ground(4, 4);
    Crate* held[] = {New<Crate>("scrap"), New<Crate>("barrel")};
    for (Crate* crate : held)
        Hold(ground, crate);
    test::LogCapture log;
    Load(ground, "<Repository><Item Prototype='scrap' Name='loaded'/></Repository>");
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Repository loaded over 2 items: their objects are removed"});
    // The old crates may still be read through their pointers, since a removed object is just
    // flagged until DeleteMarkedObjects runs.
    for (Crate* crate : held) {
        EXPECT_TRUE(IsRemoved(crate));
        EXPECT_EQ(crate->GetParentRepository(), nullptr);
    }
    EXPECT_EQ(HeldIds(ground), std::vector<ai::ObjId>{container->GetObjIdByName("loaded")});
}

}  // namespace
}  // namespace repositoryxmltest
