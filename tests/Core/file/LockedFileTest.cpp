/*
 * A LockedFile is the proxy that a FileServer hands out, and these tests check its behaviour under
 * threads and its forwarding to the file it holds. The first test shares one server and one
 * archive among three threads, each with proxies of its own. The second follows a single proxy
 * through open, read, copy and close.
 */
#include "Core/file/FileServer.h"
#include "Core/file/LockedFile.h"
#include "tools/gdppack/ArchiveWriter.h"

#include "support/TempFolder.h"

#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using namespace tkx;
using testing_support::TempFolder;

// Two threads read entries of one archive through their own proxies while the main thread
// opens and deletes other proxies of the same archive: every read sees whole, correct bytes.
TEST(LockedFile, ThreadsReadOneArchiveWhileOtherProxiesAreDeleted)
{
    TempFolder folder;
    std::vector<gdppack::ArchiveEntry> entries;
    for (int i = 0; i < 8; ++i) {
        // Length and letter both identify the entry: number 3 is 1003 times 'd'. Bytes taken from
        // a neighbour would fail the comparison.
        const std::string text(1000 + i, static_cast<char>('a' + i));
        entries.push_back({"data/e" + std::to_string(i) + ".txt", {text.begin(), text.end()}, i % 2 == 0});
    }
    const std::string path = folder.Write("threads.gdp", gdppack::BuildArchive(entries));
    std::unique_ptr<FileServer> server(CreateFileServer());
    ASSERT_EQ(server->AddArchive(path.c_str()), 0);

    // Reader threads only count failures; the one assertion runs on the main thread after both
    // have ended.
    std::atomic<int> failures {0};
    // The two readers start at entries 0 and 3, so they mostly work at different places in the
    // archive. 200 rounds over 8 entries read each one 25 times.
    auto reader = [&](int first) {
        for (int round = 0; round < 200; ++round) {
            const int index = (first + round) % 8;
            std::unique_ptr<IFile> file(server->CreateFile());
            const std::string name = "data\\e" + std::to_string(index) + ".txt";
            if (!file->Open(name.c_str(), FILE_READ) || file->GetSize() != 1000u + index) {
                ++failures;
                continue;
            }
            std::string text(file->GetSize(), '\0');
            if (file->Read(text.data(), file->GetSize()) != text.size()
                || text != std::string(1000 + index, static_cast<char>('a' + index)))
                ++failures;
        }
    };
    std::thread one(reader, 0);
    std::thread two(reader, 3);
    for (int round = 0; round < 200; ++round) {
        // The four proxies die at the end of each round, so 800 are opened and deleted while the
        // readers run.
        std::unique_ptr<IFile> held[4];
        for (int i = 0; i < 4; ++i) {
            held[i].reset(server->CreateFile());
            held[i]->Open(("data/e" + std::to_string((round + i) % 8) + ".txt").c_str(), FILE_READ);
        }
    }
    // Both joins must come before the server and the folder leave scope, since the readers use
    // them by reference.
    one.join();
    two.join();
    EXPECT_EQ(failures.load(), 0);
}

TEST(LockedFile, ForwardsToTheHeldFileAndKeepsItAfterClose)
{
    TempFolder folder;
    const std::string path = folder.Write("plain.txt", "7 8");
    std::unique_ptr<FileServer> server(CreateFileServer());
    LockedFile proxy(*server);
    // The server has no names registered; the full path is enough to open the file.
    ASSERT_EQ(proxy.Open(path.c_str(), FILE_READ), 1);
    int32_t seven = 0;
    proxy.ReadInt(seven);
    EXPECT_EQ(seven, 7);
    EXPECT_EQ(proxy.Tell(), 1);
    std::unique_ptr<IFile> copy(proxy.CreateSameKind());
    EXPECT_EQ(dynamic_cast<LockedFile*>(copy.get()), nullptr);  // the held kind, not a proxy
    EXPECT_TRUE(copy->IsOpen());
    EXPECT_EQ(proxy.Close(), 0);
    EXPECT_FALSE(proxy.IsOpen());
    // Close leaves the held file in place, so GetError answers from it with 0 and not with the
    // error of an empty proxy.
    EXPECT_NE(proxy.GetHeld(), nullptr);
    EXPECT_EQ(proxy.GetError(), 0);
}
