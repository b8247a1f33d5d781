/*
 * The tests drive a FileServer through its public calls and compare what it answers with what lies
 * on disk. A test writes files and archives into a temporary folder, registers them through a
 * source list or AddFile, then reads them back through a file made by CreateFile. Two states are
 * checked apart: the names the server has registered, and the files that exist. Later tests cover
 * the folder functions that work on the disk without a server, and a LockedFile that holds no
 * file.
 */
#include "Core/file/FileServer.h"
#include "Core/file/Folders.h"
#include "Core/file/LockedFile.h"
#include "tools/gdppack/ArchiveWriter.h"

#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>

using namespace tkx;
using test::TempFolder;

namespace {
// Data sources name paths relative to the working folder: each test runs in a fresh folder.
class FileServerTest : public testing::Test {
protected:
    // The server is made before the working folder changes, so creating it reads nothing from the
    // test's folder.
    FileServerTest() : m_server(CreateFileServer())
    {
        // Saved before the switch, because the destructor has to return to it.
        m_previous = std::filesystem::current_path();
        std::filesystem::current_path(m_folder.path().string());
    }
    // The body of a destructor runs before the members are destroyed, so the process has left the
    // temporary folder by the time m_folder goes.
    ~FileServerTest() override { std::filesystem::current_path(m_previous); }

    // Entry names pass through ArchiveName, and the text is stored as its bare bytes with no
    // terminator. The archive lands in the temporary folder under the given name.
    void WriteArchive(const std::string& name, const std::vector<std::pair<std::string, std::string>>& files)
    {
        std::vector<gdppack::ArchiveEntry> entries;
        for (const auto& [path, text] : files)
            entries.push_back({gdppack::ArchiveName(path), {text.begin(), text.end()}, true});
        m_folder.Write(name, gdppack::BuildArchive(entries));
    }

    // Overwrites sources.txt on each call and returns the server's code: 0 for a list that was
    // taken, -1 for one that was refused. A second call needs Clear first.
    int Load(const std::string& list)
    {
        m_folder.Write("sources.txt", list);
        return m_server->LoadDataSources("sources.txt");
    }

    // The whole text of a data file, or "<closed>" / "<missing>".
    std::string Read(const char* path)
    {
        // CreateFile hands over a raw pointer that the caller owns.
        std::unique_ptr<IFile> file(m_server->CreateFile());
        if (!file->Open(path, FILE_READ))
            return "<missing>";
        // Open can succeed for a registered name whose file is gone from the disk. The file object
        // then exists but is not open, which is a different result from an unknown name.
        if (!file->IsOpen())
            return "<closed>";
        std::string text(file->GetSize(), '\0');
        // Cut to the count really read, so a short read shows up as a shorter text and not as
        // trailing zero bytes.
        text.resize(file->Read(text.data(), file->GetSize()));
        return text;
    }

    TempFolder m_folder;
    std::filesystem::path m_previous;
    std::unique_ptr<FileServer> m_server;
};
}  // namespace

// One list mixes all the line kinds: the flag "1", a folder, an archive with "M" and a single
// file, with CRLF line ends.
TEST_F(FileServerTest, LoadsFlagFoldersArchivesAndFiles)
{
    m_folder.Write("data/a.txt", "alpha");
    m_folder.Write("data/sub/B.txt", "bravo");
    m_folder.Write("readme.txt", "read me");
    WriteArchive("data/sound.gdp", {{"sound/x.wav", "wave"}});
    EXPECT_EQ(Load("1\r\ndata\r\ndata\\sound.gdp M\r\nreadme.txt\r\n"), 0);
    EXPECT_TRUE(m_server->GetMapFiles());
    EXPECT_EQ(Read("data\\a.txt"), "alpha");
    // The folder is added with its subfolders, and B.txt on disk is found by a lower-case name.
    EXPECT_EQ(Read("data\\sub\\b.txt"), "bravo");
    // An entry is addressed by its name inside the archive; the folder that holds the archive
    // plays no part.
    EXPECT_EQ(Read("sound\\x.wav"), "wave");
    EXPECT_EQ(Read("readme.txt"), "read me");
    EXPECT_EQ(Load("1\ndata\n"), -1);  // loaded already: nothing changes
    // readme.txt is not in the second list, so finding it shows that the first set of names is
    // still in place.
    EXPECT_TRUE(m_server->FileExists("readme.txt"));
}

TEST_F(FileServerTest, ListLinesWithoutAFlagLine)
{
    m_folder.Write("data/a.txt", "alpha");
    // A real file with a space in its name, next to an archive whose name is the part before the
    // space.
    m_folder.Write("pack.gdp X", "");
    WriteArchive("pack.gdp", {{"p.txt", "packed"}});
    EXPECT_EQ(Load("data\npack.gdp X\n"), 0);
    EXPECT_FALSE(m_server->GetMapFiles());
    EXPECT_TRUE(m_server->FileExists("data/a.txt"));
    EXPECT_TRUE(m_server->FileExists("pack.gdp X"));  // one file name, not an archive
    EXPECT_FALSE(m_server->FileExists("p.txt"));

    // Without Clear the next Load would return -1, as in the test above.
    m_server->Clear();
    // There is no data/pack.gdp, yet the result is 0: an absent archive does not fail the list,
    // and the line after it is still loaded.
    EXPECT_EQ(Load("0\ndata\\pack.gdp M\npack.gdp\n"), 0);
    EXPECT_FALSE(m_server->GetMapFiles());  // "M" maps one archive only
    EXPECT_EQ(Read("p.txt"), "packed");
}

// A missing list gives 2 and an empty one -1, and neither blocks a later load. A list of nothing
// but line ends gives 0 and counts as loaded, so the next Load is refused.
TEST_F(FileServerTest, EmptyAndMissingLists)
{
    EXPECT_EQ(m_server->LoadDataSources("missing.txt"), 2);
    EXPECT_EQ(Load(""), -1);
    EXPECT_EQ(Load("\r\n\n\r"), 0);
    EXPECT_EQ(Load("data\n"), -1);
    // Reset accepts the very list that Load has just refused, because it replaces what is loaded.
    // The folder "data" does not exist here, which does not fail it either.
    EXPECT_EQ(m_server->Reset("sources.txt"), 0);
}

TEST_F(FileServerTest, LooseFilesBeatArchivesAndTheFirstArchiveWins)
{
    m_folder.Write("data/x.txt", "loose");
    WriteArchive("one.gdp", {{"data/x.txt", "archived"}, {"data/y.txt", "first"}});
    WriteArchive("two.gdp", {{"data/y.txt", "second"}, {"data/z.txt", "only two"}});
    // The folder comes last in the list and still wins for data/x.txt, so loose files do not
    // depend on list order. Among archives order decides: data/y.txt comes from two.gdp, which is
    // listed first.
    ASSERT_EQ(Load("two.gdp\none.gdp\ndata\n"), 0);
    EXPECT_EQ(Read("data\\x.txt"), "loose");
    EXPECT_EQ(Read("DATA/Y.TXT"), "second");
    EXPECT_EQ(Read("data/z.txt"), "only two");
    EXPECT_EQ(Read("data/none.txt"), "<missing>");
}

TEST_F(FileServerTest, RelativePathsReadOnlyRegisteredFiles)
{
    m_folder.Write("data/Mixed.TXT", "mixed");
    // Write returns the full path, which is used below to go round the registered names.
    const std::string outside = m_folder.Write("other/x.txt", "outside");
    ASSERT_EQ(Load("data\n"), 0);
    EXPECT_EQ(Read("other\\x.txt"), "<missing>");
    EXPECT_FALSE(m_server->FileExists("other\\x.txt"));
    // A full path is opened straight from the disk, though the same file was refused by its
    // relative name just before.
    EXPECT_EQ(Read(outside.c_str()), "outside");
    EXPECT_TRUE(m_server->FileExists(outside.c_str()));
    for (const char* spelling : {"data\\mixed.txt", "DATA/MIXED.TXT", "Data\\Mixed.txt"})
        EXPECT_EQ(Read(spelling), "mixed") << spelling;
}

// A leading ':' stands for the root. MakeFullPath puts the root in front and lowers the case of
// the rest, so ":Data\X.txt" becomes the root followed by data/x.txt.
TEST_F(FileServerTest, RootPathsAndFullPaths)
{
    m_server->SetRoot(m_folder.path().string().c_str());
    EXPECT_EQ(std::string(m_server->GetRoot().c_str()).back(), '/');
    CStr full;
    m_server->MakeFullPath(":Data\\X.txt", full);
    CStr expected((m_folder.path().string() + "/data/x.txt").c_str());
    // MakeFullPath uses the engine's slash direction, so the expected path has to be brought to
    // the same form before the comparison.
    expected.NormalizePathSlashes();
    EXPECT_STREQ(full.c_str(), expected.c_str());
    m_folder.Write("data/x.txt", "rooted");
    EXPECT_EQ(m_server->AddFile(":data\\x.txt"), 0);
    EXPECT_EQ(Read(":data\\x.txt"), "rooted");
    // AddFile reports a missing file with 2, the same code LoadDataSources gives for a missing
    // list.
    EXPECT_EQ(m_server->AddFile(":data\\none.txt"), 2);
}

// Opening for writing registers the name, so the file can be read by its relative path without any
// list or AddFile call.
TEST_F(FileServerTest, WrittenFilesRegisterThemselves)
{
    ASSERT_TRUE(CreateWindowsFolder("data\\Profiles"));
    {
        // The inner block destroys the writer before the file is read back.
        std::unique_ptr<IFile> file(m_server->CreateFile());
        ASSERT_TRUE(file->Open("data\\Profiles\\New.xml", FILE_WRITE));
        file->WriteText("<profile/>");
    }
    EXPECT_EQ(Read("data\\profiles\\new.xml"), "<profile/>");
    EXPECT_TRUE(std::filesystem::exists(m_folder / "data/Profiles/New.xml"));  // the case given

    std::unique_ptr<IFile> failed(m_server->CreateFile());
    EXPECT_FALSE(failed->Open("nofolder\\new.txt", FILE_WRITE));
    // The name is registered even though the open failed. A later read therefore finds the name
    // but no file, and Read gives "<closed>" where an unknown name would give "<missing>".
    EXPECT_TRUE(m_server->FileExists("nofolder\\new.txt"));
    EXPECT_EQ(Read("nofolder\\new.txt"), "<closed>");
}

// WindowsDeleteDir works on the disk and does not tell the server. Callers must expect names that
// still exist for FileExists but open as closed files.
TEST_F(FileServerTest, DeletedTreesLeaveTheirNamesRegistered)
{
    m_folder.Write("save/slot1/game.sav", "saved");
    m_folder.Write("save/slot1/deep/more.sav", "more");
    ASSERT_EQ(Load("save\n"), 0);
    ASSERT_EQ(Read("save\\slot1\\game.sav"), "saved");
    EXPECT_TRUE(WindowsDeleteDir("save\\slot1"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "save/slot1"));
    EXPECT_TRUE(m_server->FileExists("save\\slot1\\game.sav"));
    EXPECT_EQ(Read("save\\slot1\\game.sav"), "<closed>");
    // The folder is gone after the first call, and deleting a missing folder reports failure.
    EXPECT_FALSE(WindowsDeleteDir("save\\slot1"));
}

TEST_F(FileServerTest, DeleteTreeRemovesLinksWithoutFollowingThem)
{
    m_folder.Write("keep/precious.txt", "precious");
    m_folder.Write("doomed/file.txt", "");
    // The link points out of the doomed tree. A delete that walked through it would empty the keep
    // folder.
    std::filesystem::create_directory_symlink(m_folder / "keep", m_folder / "doomed/link");
    EXPECT_TRUE(WindowsDeleteDir("doomed"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "doomed"));
    EXPECT_EQ(test::ReadWholeFile(m_folder / "keep/precious.txt"), "precious");
}

// Walk of the list: data, then data/more (a link to extra), then data/more/back, which leads to
// data again. Data is still being added at that point, so the link is skipped with one message.
TEST_F(FileServerTest, LinksInsideADataFolderAreFollowedAndLoopsEndedAtOnce)
{
    m_folder.Write("extra/deep/y.txt", "behind a folder link");
    m_folder.Write("data/real.txt", "behind a file link");
    std::filesystem::create_directory_symlink(m_folder / "extra", m_folder / "data/more");
    std::filesystem::create_symlink(m_folder / "data/real.txt", m_folder / "data/alias.txt");
    std::filesystem::create_directory_symlink(m_folder / "data", m_folder / "extra/back");
    test::LogCapture log;
    ASSERT_EQ(Load("data\n"), 0);
    // Linked files are registered under the path through the link, not under the path of the
    // target.
    EXPECT_EQ(Read("data\\more\\deep\\y.txt"), "behind a folder link");
    EXPECT_EQ(Read("data\\alias.txt"), "behind a file link");
    EXPECT_EQ(log.texts(), std::vector<std::string> {
                               "FileServer: \"data\\more\\back\" leads back into a folder being added; skipped"});
}

// Names inside the engine are windows-1251; on disk they are UTF-8.
TEST_F(FileServerTest, CyrillicNamesResolveInAnyCaseAndReadOnDisk)
{
    const std::string player = "\xC8\xE3\xF0\xEE\xEA";         // the player's name, capital first
    const std::string otherCase = "\xE8\xC3\xD0\xCE\xCA";       // the same name, cases swapped
    ASSERT_TRUE(CreateWindowsFolder(("data\\profiles\\" + player).c_str()));
    {
        std::unique_ptr<IFile> file(m_server->CreateFile());
        ASSERT_TRUE(file->Open(("data\\profiles\\" + player + "\\new.xml").c_str(), FILE_WRITE));
        file->WriteText("<profile/>");
    }
    // All three parts of the path differ in case from what was created, the Cyrillic one included.
    EXPECT_EQ(Read(("DATA\\Profiles\\" + otherCase + "\\NEW.XML").c_str()), "<profile/>");
    EXPECT_TRUE(std::filesystem::exists(m_folder / "data/profiles/Игрок/new.xml"));

    m_folder.Write("data/Карта/Уровень.txt", "level");
    m_folder.Write("data/日本.txt", "no windows-1251 spelling");
    test::LogCapture log;
    // The file that cannot be spelled costs one log message, and the load still returns 0.
    ASSERT_EQ(Load("data\n"), 0);
    EXPECT_EQ(Read("data\\\xEA\xC0\xD0\xD2\xC0\\\xF3\xD0\xCE\xC2\xC5\xCD\xDC.TXT"), "level");
    ASSERT_EQ(log.texts().size(), 1u);
    // The message quotes the name in its UTF-8 form, since there is no other spelling to show.
    EXPECT_NE(log.texts()[0].find("\"日本.txt\""), std::string::npos) << log.texts()[0];
    EXPECT_NE(log.texts()[0].find("has no windows-1251 spelling"), std::string::npos);
}

TEST_F(FileServerTest, CreateFolderPathKeepsTheWorkingFolder)
{
    const auto before = std::filesystem::current_path();
    // A leading backslash does not mean the root of the disk here: the folders appear below the
    // working folder.
    EXPECT_TRUE(CreateWindowsFolder("\\a\\b"));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "a/b"));
    EXPECT_EQ(std::filesystem::current_path(), before);
    // "A" must match the existing "a"; on a case-sensitive disk a second folder would otherwise
    // appear and a/b/c would be missing.
    EXPECT_TRUE(CreateWindowsFolder("A/b/c"));  // existing parts in any case
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "a/b/c"));
    EXPECT_FALSE(CreateWindowsFolder(""));
    m_folder.Write("file", "");
    // A plain file cannot serve as a parent folder, so the call fails.
    EXPECT_FALSE(CreateWindowsFolder("file\\sub"));
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// CopyDir works on one level. Files directly in the destination are removed and their names
// forgotten, src/inner is left out, and the destination's own subfolder stays.
TEST_F(FileServerTest, CopyDirReplacesTheFilesOfTheDestination)
{
    m_folder.Write("src/one.txt", "1");
    m_folder.Write("src/two.txt", "2");
    m_folder.Write("src/inner/skip.txt", "not copied");
    m_folder.Write("dst/stale.txt", "stale");
    m_folder.Write("dst/own/kept.txt", "kept");
    // Registered first, so the check below can tell a forgotten name from one that was never
    // known.
    ASSERT_EQ(m_server->AddFile("dst\\stale.txt"), 0);
    EXPECT_TRUE(m_server->CopyDir("src", "dst"));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder / "dst"))
        names.push_back(entry.path().filename().string());
    // directory_iterator gives no fixed order, so the names are sorted before comparing.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string> {"one.txt", "own", "two.txt"}));
    EXPECT_FALSE(m_server->FileExists("dst\\stale.txt"));
    // Reading by relative path works only for registered names, so CopyDir has registered the
    // copies.
    EXPECT_EQ(Read("dst\\two.txt"), "2");
    // The parent folder "missing" does not exist, and CopyDir does not create it.
    EXPECT_FALSE(m_server->CopyDir("src", "missing\\dst"));
}

TEST_F(FileServerTest, ListsSubFoldersByMask)
{
    m_folder.Write("profiles/Alice/p.xml", "");
    m_folder.Write("profiles/bob/p.xml", "");
    m_folder.Write("profiles/file.txt", "");
    Vector<CStr> names;
    // The mask "*.*" matches names without a dot, as on Windows. file.txt is left out because it
    // is not a folder.
    ASSERT_TRUE(WindowsGetSubDirs("profiles", names, "*.*"));
    ASSERT_EQ(names.size(), 2u);
    EXPECT_STREQ(names[0].c_str(), "Alice");
    EXPECT_STREQ(names[1].c_str(), "bob");
    ASSERT_TRUE(WindowsGetSubDirs("profiles", names, "a*"));
    // One name and not three: the vector is emptied at the start of a call, and also when the
    // folder is missing.
    EXPECT_EQ(names.size(), 1u);
    EXPECT_FALSE(WindowsGetSubDirs("nothing", names, "*.*"));
    EXPECT_TRUE(names.empty());
    EXPECT_TRUE(IsDirectory("PROFILES"));
    EXPECT_TRUE(FileExists("profiles/FILE.txt"));
    EXPECT_FALSE(FileExists("profiles"));
}

// An open archive entry keeps what it needs to read, so Reset can drop all the names while the
// entry is in use.
TEST_F(FileServerTest, EntryStaysReadableAcrossAReset)
{
    WriteArchive("pack.gdp", {{"data/t.txt", "still here"}});
    ASSERT_EQ(Load("pack.gdp\n"), 0);
    std::unique_ptr<IFile> file(m_server->CreateFile());
    ASSERT_TRUE(file->Open("data\\t.txt", FILE_READ));
    m_folder.Write("sources.txt", "\n");
    EXPECT_EQ(m_server->Reset("sources.txt"), 0);
    EXPECT_FALSE(m_server->FileExists("data\\t.txt"));
    CStr token;
    file->ReadToken(token);
    EXPECT_STREQ(token.c_str(), "still");
    // Starts with one element, so an empty result shows that the call clears the vector. The
    // archive entry that is still open is not listed.
    Vector<CStr> open {CStr("x")};
    m_server->ListOpenFiles(open);
    EXPECT_TRUE(open.empty());
}

// Each call on an empty proxy returns a fixed failure value and leaves its output arguments alone,
// which is why text and value are preset. ReadInt still returns the proxy, so chained calls keep
// working.
TEST_F(FileServerTest, ProxyWithoutAFileDoesNothing)
{
    LockedFile proxy(*m_server);
    char byte = 0;
    CStr text("kept");
    int32_t value = 5;
    EXPECT_EQ(proxy.GetError(), 4312);
    EXPECT_EQ(proxy.IsEof(), -1);
    EXPECT_EQ(proxy.Read(&byte, 1), 0u);
    EXPECT_EQ(proxy.Seek(0, SEEK_FROM_START), -1);
    EXPECT_EQ(proxy.Tell(), -1);
    EXPECT_EQ(proxy.Close(), -1);
    EXPECT_EQ(proxy.CreateSameKind(), nullptr);
    EXPECT_EQ(proxy.ReadLine(text), 0);
    EXPECT_EQ(&proxy.ReadInt(value), &proxy);
    EXPECT_STREQ(text.c_str(), "kept");
    EXPECT_EQ(value, 5);
    EXPECT_FALSE(proxy.Open("nothing.txt", FILE_READ));
    // A failed open leaves the proxy without a file, so the error is still the one of an empty
    // proxy.
    EXPECT_EQ(proxy.GetError(), 4312);
}

// Unlike WindowsDeleteDir, this call goes through the server, so the names disappear with the
// files. It handles one level: cache/sub/b.bin stays on disk.
TEST_F(FileServerTest, DeleteFilesInDirForgetsTheirNames)
{
    m_folder.Write("cache/a.bin", "a");
    m_folder.Write("cache/sub/b.bin", "b");
    ASSERT_EQ(Load("cache\n"), 0);
    m_server->DeleteFilesInDir("cache");
    EXPECT_FALSE(m_server->FileExists("cache\\a.bin"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "cache/a.bin"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "cache/sub/b.bin"));
}
