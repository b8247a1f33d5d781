// Grid inventories, in one run. A 15 x 35 cargo is filled until the first refusal with a seeded
// stream of 1 x 1, 1 x 2, 2 x 2 and 2 x 3 object items, as a GeomRepository, as an
// IzvratRepository (map 15 x 35) and as an occupancy bitmap with the same first fit written
// here; the three layouts must agree. Then a refused CanPlaceItem of a 3 x 3 item into the full
// cargo, a 200 x 2000 chest taking 300 items one by one, and Rearrange(1) of 100 items. Prints
// mean and worst microseconds and the ratios against the targets; it reports and never fails,
// unless the layouts differ.
//
// --show prints a 13 x 13 cargo map with a 10 x 10 area, two blocked slot rectangles and seeded
// items ('#' blocked, '.' free, a letter per item), before and after Rearrange(1).
#include "Core/Random.h"
#include "GameLogic/GeomRepository.h"
#include "GameLogic/IzvratRepository.h"
#include "GameLogic/Objects/Base/ObjContainer.h"
#include "GameLogic/Objects/Base/ObjServices.h"
#include "GameLogic/Objects/Base/PrototypeManager.h"
#include "GameLogic/ResourceManager.h"
#include "support/PlainObj.h"
#include "support/TempFolder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

namespace {

using ai::GeomRepository;
using ai::GeomRepositoryItem;
using ai::IzvratRepository;
using ai::ObjId;
using Clock = std::chrono::steady_clock;
using Places = std::vector<std::pair<int, int>>;

// The item sizes of the stream; prototype and resource type k have size k.
struct Size {
    int w;
    int h;
    const char* name;
};
constexpr Size kSizes[] = {{1, 1, "ONE"}, {1, 2, "TALL"}, {2, 2, "SQUARE"}, {2, 3, "WIDE"}, {3, 3, "BIG"}};
constexpr int kStreamKinds = 4;
constexpr int kBigKind = 4;
constexpr int kRounds = 20;

double Microseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::micro>(to - from).count();
}

// Resource types and prototypes of the five sizes, a container made global.
struct Setup {
    Setup()
    {
        std::string types = "<ResourceTypes>";
        std::string objects = "<Prototypes>";
        for (const Size& size : kSizes) {
            types += "<Type Name='" + std::string(size.name) + "' geomsize='" + std::to_string(size.w) + " " +
                     std::to_string(size.h) + "'/>";
            objects += "<Item Class='PlainObj' Name='" + std::string(size.name) + "' ResourceType='" + size.name + "'/>";
        }
        resources.LoadResourceTypes(folder.Write("Types.xml", types + "</ResourceTypes>").c_str());
        ai::GetObjServices().resourceTypes = &resources;
        prototypes.LoadFromFile(folder.Write("Objects.xml", objects + "</Prototypes>").c_str());
        ai::SetPrototypeManager(&prototypes);
        container.SetGlobal();
    }
    ~Setup()
    {
        container.Clear(true);
        ai::SetPrototypeManager(nullptr);
        ai::GetObjServices().resourceTypes = nullptr;
    }
    // New objects of the kinds, in order.
    std::vector<ObjId> Make(const std::vector<int>& kinds)
    {
        std::vector<ObjId> ids;
        for (int kind : kinds)
            ids.push_back(container.CreateObject(kind, "", ai::INVALID_ID));
        return ids;
    }

    test::TempFolder folder;
    ai::ResourceManager resources;
    ai::PrototypeManager prototypes{&test::MakePlainRecord};
    ai::ObjContainer container;
};

std::vector<int> Stream(unsigned seed, size_t count)
{
    tkx::SRand(seed);
    std::vector<int> kinds;
    for (size_t i = 0; i < count; ++i)
        kinds.push_back(tkx::RandomBelow(kStreamKinds));
    return kinds;
}

// The first fit of the repositories on a grid of occupied flags.
class Bitmap {
public:
    Bitmap(int width, int height) : m_width(width), m_height(height), m_cells(size_t(width) * height, 0) {}
    bool Fits(int x, int y, const Size& size) const
    {
        for (int row = y; row < y + size.h; ++row)
            for (int column = x; column < x + size.w; ++column)
                if (m_cells[size_t(row) * m_width + column])
                    return false;
        return true;
    }
    bool Add(const Size& size, std::pair<int, int>& place)
    {
        for (int y = 0; y <= m_height - size.h; ++y)
            for (int x = 0; x <= m_width - size.w; ++x)
                if (Fits(x, y, size)) {
                    for (int row = y; row < y + size.h; ++row)
                        std::fill_n(m_cells.begin() + (size_t(row) * m_width + x), size.w, 1);
                    place = {x, y};
                    return true;
                }
        return false;
    }
    // Every position tried; true when one fits.
    bool CanPlace(const Size& size) const
    {
        bool fits = false;
        for (int y = 0; y <= m_height - size.h; ++y)
            for (int x = 0; x <= m_width - size.w; ++x)
                fits = Fits(x, y, size) || fits;
        return fits;
    }

private:
    int m_width;
    int m_height;
    std::vector<uint8_t> m_cells;
};

// Microseconds of each addition in order, summed over the rounds, and the worst single one.
struct Timings {
    std::vector<double> total;
    double worst = 0.0;
    int rounds = 0;

    void Add(size_t index, double us)
    {
        if (total.size() <= index)
            total.resize(index + 1, 0.0);
        total[index] += us;
        worst = std::max(worst, us);
    }
    // The mean over the additions from the index on.
    double Mean(size_t from = 0) const
    {
        double sum = 0.0;
        for (size_t i = from; i < total.size(); ++i)
            sum += total[i];
        return total.size() > from ? sum / double(rounds * (total.size() - from)) : 0.0;
    }
};

// AddItem of each object in turn until the first refusal; the places of the items.
Places FillRepository(GeomRepository& repository, const std::vector<ObjId>& objects, Timings& timings)
{
    for (size_t i = 0; i < objects.size(); ++i) {
        GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(objects[i]);
        const Clock::time_point start = Clock::now();
        const bool added = repository.AddItem(item, 0);
        const Clock::time_point end = Clock::now();
        if (!added)
            break;
        timings.Add(i, Microseconds(start, end));
    }
    Places places;
    for (const GeomRepositoryItem& item : repository.GetItems())
        places.emplace_back(item.m_posX, item.m_posY);
    return places;
}

Places FillBitmap(Bitmap& bitmap, const std::vector<int>& kinds, Timings& timings)
{
    Places places;
    for (size_t i = 0; i < kinds.size(); ++i) {
        std::pair<int, int> place;
        const Clock::time_point start = Clock::now();
        const bool added = bitmap.Add(kSizes[kinds[i]], place);
        const Clock::time_point end = Clock::now();
        if (!added)
            break;
        timings.Add(i, Microseconds(start, end));
        places.push_back(place);
    }
    return places;
}

// Rounds of filling the repository from empty; its layout.
Places TimeFills(Setup& setup, GeomRepository& repository, const std::vector<ObjId>& objects, Timings& timings)
{
    Places places;
    for (int round = 0; round < kRounds; ++round) {
        repository.Clear(false);
        setup.container.DeleteMarkedObjects();
        places = FillRepository(repository, objects, timings);
        ++timings.rounds;
    }
    return places;
}

Places TimeBitmapFills(int width, int height, const std::vector<int>& kinds, Timings& timings)
{
    Places places;
    for (int round = 0; round < kRounds; ++round) {
        Bitmap bitmap(width, height);
        places = FillBitmap(bitmap, kinds, timings);
        ++timings.rounds;
    }
    return places;
}

// The mean microseconds of a call repeated.
double TimeCalls(int repeats, const std::function<void()>& call)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < repeats; ++i)
        call();
    return Microseconds(start, Clock::now()) / repeats;
}

void PrintFillRow(const char* name, const Timings& timings)
{
    std::printf("  %-18s %10.3f %10.3f %14.3f\n", name, timings.Mean(), timings.worst, timings.Mean(40));
}

int Benchmark()
{
    Setup setup;
    const std::vector<int> kinds = Stream(17, 15 * 35);
    GeomRepository geom(15, 35);
    IzvratRepository izvrat;
    izvrat.SetMaxSize(15, 35);
    izvrat.SetSize(15, 35);
    Timings geomTimes;
    Timings izvratTimes;
    Timings bitmapTimes;
    const Places geomPlaces = TimeFills(setup, geom, setup.Make(kinds), geomTimes);
    const Places izvratPlaces = TimeFills(setup, izvrat, setup.Make(kinds), izvratTimes);
    const Places bitmapPlaces = TimeBitmapFills(15, 35, kinds, bitmapTimes);
    const bool equal = geomPlaces == bitmapPlaces && izvratPlaces == bitmapPlaces;
    std::printf("First fit into a 15 x 35 cargo until the first refusal: %zu items, %d rounds, layouts %s\n",
                bitmapPlaces.size(), kRounds, equal ? "equal" : "DIFFER");
    std::printf("  %-18s %10s %10s %14s\n", "us per AddItem", "mean", "worst", "mean from 41");
    PrintFillRow("bitmap", bitmapTimes);
    PrintFillRow("IzvratRepository", izvratTimes);
    PrintFillRow("GeomRepository", geomTimes);
    std::printf("  Izvrat / bitmap %.2f (target <= 2), Izvrat / Geom from item 41 %.3f (target <= 0.5)\n",
                izvratTimes.Mean() / bitmapTimes.Mean(), izvratTimes.Mean(40) / geomTimes.Mean(40));

    Bitmap full(15, 35);
    for (int kind : kinds) {
        std::pair<int, int> place;
        if (!full.Add(kSizes[kind], place))
            break;
    }
    const GeomRepositoryItem big = GeomRepositoryItem::MakeObjectItem(setup.Make({kBigKind})[0]);
    bool fits = false;
    const double bitmapScan = TimeCalls(20000, [&] { fits = full.CanPlace(kSizes[kBigKind]) || fits; });
    const double izvratScan = TimeCalls(20000, [&] { fits = izvrat.CanPlaceItem(big) || fits; });
    const double geomScan = TimeCalls(200, [&] { fits = geom.CanPlaceItem(big) || fits; });
    std::printf("Refused 3 x 3 CanPlaceItem into the full cargo (%s): us bitmap %.3f, Izvrat %.3f, Geom %.3f\n",
                fits ? "FITS" : "refused", bitmapScan, izvratScan, geomScan);
    std::printf("  Izvrat / bitmap %.2f (target <= 2), Izvrat / Geom %.3f (target <= 0.5)\n", izvratScan / bitmapScan,
                izvratScan / geomScan);

    const std::vector<int> chestKinds = Stream(23, 300);
    GeomRepository chest(200, 2000);
    Timings chestTimes;
    Timings chestBitmapTimes;
    const Places chestPlaces = TimeFills(setup, chest, setup.Make(chestKinds), chestTimes);
    const Places chestBitmapPlaces = TimeBitmapFills(200, 2000, chestKinds, chestBitmapTimes);
    std::printf("Chest 200 x 2000 taking 300 items one by one (%zu placed, layouts %s): us per AddItem\n",
                chestPlaces.size(), chestPlaces == chestBitmapPlaces ? "equal" : "DIFFER");
    std::printf("  bitmap mean %.3f worst %.3f; GeomRepository mean %.3f worst %.3f\n", chestBitmapTimes.Mean(),
                chestBitmapTimes.worst, chestTimes.Mean(), chestTimes.worst);

    const std::vector<int> hundred(kinds.begin(), kinds.begin() + 100);
    GeomRepository sortedGeom(15, 35);
    IzvratRepository sortedIzvrat;
    sortedIzvrat.SetMaxSize(15, 35);
    sortedIzvrat.SetSize(15, 35);
    Timings unused;
    FillRepository(sortedGeom, setup.Make(hundred), unused);
    FillRepository(sortedIzvrat, setup.Make(hundred), unused);
    bool sorted = true;
    const double geomSort = TimeCalls(50, [&] { sorted = sortedGeom.Rearrange(ai::SORT_STYLE_BY_TYPE) && sorted; });
    const double izvratSort =
        TimeCalls(50, [&] { sorted = sortedIzvrat.Rearrange(ai::SORT_STYLE_BY_TYPE) && sorted; });
    std::printf("Rearrange(1) of %d and %d items (%s): us per call GeomRepository %.1f, IzvratRepository %.1f\n",
                sortedGeom.GetItemsCount(), sortedIzvrat.GetItemsCount(), sorted ? "placed" : "REFUSED", geomSort,
                izvratSort);
    return equal && chestPlaces == chestBitmapPlaces ? 0 : 1;
}

void PrintCargo(const IzvratRepository& cargo)
{
    for (int y = 0; y < cargo.GetMaxHeight(); ++y) {
        std::string row;
        for (int x = 0; x < cargo.GetMaxWidth(); ++x) {
            const int cell = cargo.GetCell(x, y);
            row += cell == ai::CELL_BLOCKED ? '#' : cell == ai::CELL_FREE ? '.' : char(cell < 26 ? 'A' + cell : 'a' + cell - 26);
        }
        std::printf("  %s\n", row.c_str());
    }
}

void Show()
{
    Setup setup;
    IzvratRepository cargo;
    cargo.SetMaxSize(13, 13);
    cargo.SetSize(10, 10);
    const ai::GridRect area = cargo.GetArea();
    // A 1 x 2 slot at basket cell (1, 1) and a 2 x 3 slot at (6, 5), each with its border.
    cargo.BlockCells({area.x + 0, area.y + 0, 3, 4});
    cargo.BlockCells({area.x + 5, area.y + 4, 4, 5});
    // Fourteen seeded items, whose grouped layout fits; an item that finds no place is left out.
    for (ObjId object : setup.Make(Stream(11, 14))) {
        GeomRepositoryItem item = GeomRepositoryItem::MakeObjectItem(object);
        cargo.AddItem(item, 0);
    }
    std::printf("Cargo map 13 x 13, area 10 x 10 at (%d, %d), %d items:\n", area.x, area.y, cargo.GetItemsCount());
    PrintCargo(cargo);
    const bool sorted = cargo.Rearrange(ai::SORT_STYLE_BY_TYPE);
    std::printf("After Rearrange(1) (%s):\n", sorted ? "true" : "false");
    PrintCargo(cargo);
    std::printf("Items:");
    for (int i = 0; i < cargo.GetItemsCount(); ++i) {
        const Size& size = kSizes[cargo.GetItem(i).m_resourceType];
        std::printf(" %c %dx%d", char(i < 26 ? 'A' + i : 'a' + i - 26), size.w, size.h);
    }
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--show") == 0) {
        Show();
        return 0;
    }
    return Benchmark();
}
