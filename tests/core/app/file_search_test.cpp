// The archive file search, its result list and the removal into the recycle folder.
#include "app_scratch.h"

#include "core/app/archive_tree.h"
#include "core/app/file_search.h"
#include "core/app/path_text.h"
#include "core/app/recycler.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lumo::app {
namespace {

namespace fs = std::filesystem;
using testing::Scratch;

std::vector<fs::path> sorted(std::vector<fs::path> v) {
    std::sort(v.begin(), v.end());
    return v;
}

TEST(FileSearch, ThreeFilesGiveFourRows) {
    Scratch dir;
    testing::writeBytes(dir / "a.fls", "1");
    testing::writeBytes(dir / "Куст 5/b.ust", "2");
    testing::writeBytes(dir / "Куст 5/deeper/c.fls", "3");
    testing::writeBytes(dir / "LOG.FLS", "x");
    testing::writeBytes(dir / "d.Ust", "x");
    testing::writeBytes(dir / "e.fls.bak", "x");
    testing::writeBytes(dir / "notes.txt", "x");
    fs::create_directories(dir / "empty");

    SearchResults results;
    results.begin(pathToUtf8(dir.path()));
    EXPECT_EQ(results.rows(), (std::vector<std::string>{" "}));
    EXPECT_EQ(results.columnCaption(), "Результат поиска на " + pathToUtf8(dir.path()));

    std::atomic<bool> stop{false};
    std::vector<std::string> folders;
    SearchProgress progress;
    progress.folderEntered = [&](const std::string& f) { folders.push_back(f); };
    progress.fileFound = [&](const fs::path& f) { results.addFile(f); };
    const FoundFiles out = searchLocation(Location::at(dir.path()), {}, stop, progress);
    results.finish();

    EXPECT_TRUE(out.ok());
    EXPECT_EQ(sorted(out.value()), sorted({dir / "a.fls", dir / "Куст 5/b.ust", dir / "Куст 5/deeper/c.fls"}));
    ASSERT_EQ(results.rowCount(), 4u);
    EXPECT_EQ(results.rowText(0), "[Найдено 3 файлов]");
    EXPECT_EQ(results.fileCount(), 3u);
    EXPECT_EQ(folders.front(), pathToUtf8(dir.path()) + "/");
    EXPECT_EQ(folders.size(), 4u) << "the folder, Куст 5, deeper and empty";
    // Depth first: the file in "deeper" comes right after b.ust, before nothing else of
    // "Куст 5" is left.
    const auto b = std::find(out->begin(), out->end(), dir / "Куст 5/b.ust");
    const auto c = std::find(out->begin(), out->end(), dir / "Куст 5/deeper/c.fls");
    EXPECT_LT(std::abs(b - c), 2);
}

TEST(FileSearch, NothingFoundAndExactExtensions) {
    Scratch dir;
    testing::writeBytes(dir / "LOG.FLS", "x");
    testing::writeBytes(dir / "x.Fls", "x");
    std::atomic<bool> stop{false};
    SearchResults results;
    results.begin("X");
    const FoundFiles found = searchFolder(dir.path(), stop);
    for (const fs::path& f : found.value()) results.addFile(f);
    results.finish();
    EXPECT_EQ(results.rows(), (std::vector<std::string>{"[Файлы *.fls, *.ust не найдены]"}));
    EXPECT_FALSE(isArchiveFileName("LOG.FLS"));
    EXPECT_TRUE(isArchiveFileName("a.b.ust"));
    EXPECT_FALSE(isArchiveFileName("fls"));
}

TEST(FileSearch, HiddenEntriesAndLinksAreNotWalked) {
    Scratch dir;
    testing::writeBytes(dir / ".hidden/a.fls", "x");
    testing::writeBytes(dir / ".b.fls", "x");
    testing::writeBytes(dir / "real/c.fls", "x");
    fs::create_directory_symlink(dir.path(), dir / "real/loop");
    fs::create_symlink(dir / "real/c.fls", dir / "link.fls");
    std::atomic<bool> stop{false};
    EXPECT_EQ(searchFolder(dir.path(), stop).value(), (std::vector<fs::path>{dir / "real/c.fls"}));
}

TEST(FileSearch, StopIsLookedAtOncePerFolder) {
    Scratch dir;
    testing::writeBytes(dir / "a.fls", "x");
    testing::writeBytes(dir / "one/b.fls", "x");
    testing::writeBytes(dir / "two/c.fls", "x");
    std::atomic<bool> stop{true};
    FoundFiles out = searchFolder(dir.path(), stop);
    EXPECT_TRUE(out.is(Fault::Stopped));
    EXPECT_TRUE(out->empty());

    // Released while the first folder is read: its own files still count, no sub-folder is read.
    stop = false;
    int entered = 0;
    SearchProgress progress;
    progress.folderEntered = [&](const std::string&) {
        ++entered;
        stop = true;
    };
    out = searchFolder(dir.path(), stop, progress);
    EXPECT_TRUE(out.is(Fault::Stopped));
    EXPECT_EQ(entered, 1);
    EXPECT_LE(out->size(), 1u);

    // And the summary says what was found until then.
    SearchResults results;
    results.begin("X");
    for (const fs::path& f : out.value()) results.addFile(f);
    results.finish();
    EXPECT_EQ(results.rowText(0), out->empty() ? "[Файлы *.fls, *.ust не найдены]" : "[Найдено 1 файлов]");
}

TEST(FileSearch, EveryReadyDriveInOrder) {
    Scratch one;
    Scratch two;
    testing::writeBytes(one / "a.fls", "x");
    testing::writeBytes(two / "b.ust", "x");
    std::atomic<bool> stop{false};
    const std::vector<DriveEntry> drives{{"A", one.path(), "Локальный диск", true},
                                         {"B", two.path(), "Локальный диск", false},
                                         {"C", two.path(), "Локальный диск", true}};
    EXPECT_EQ(searchLocation(Location::computerFolder(), drives, stop).value(),
              (std::vector<fs::path>{one / "a.fls", two / "b.ust"}));
}

TEST(FileSearch, ADriveInsideAnotherIsSearchedOnce) {
    Scratch root;
    testing::writeBytes(root / "a.fls", "x");
    testing::writeBytes(root / "home/ivan/b.fls", "x");
    std::atomic<bool> stop{false};
    const std::vector<DriveEntry> drives{{"/", root.path(), "Локальный диск", true},
                                         {"~", root / "home/ivan/", "Домашняя папка", true}};
    EXPECT_EQ(searchDrives(drives, stop).value(), (std::vector<fs::path>{root / "a.fls", root / "home/ivan/b.fls"}));
}

TEST(SearchResults, RowCommands) {
    SearchResults results;
    results.begin("Мой компьютер");
    results.addFile("/x/a.fls");
    results.addFile("/y/b.ust");
    results.addFile("/z/c.txt");
    results.finish();

    EXPECT_EQ(resultRowAction(results, 0).kind, RowActionKind::None);
    EXPECT_EQ(resultRowAction(results, 1).kind, RowActionKind::OpenLog);
    EXPECT_EQ(resultRowAction(results, 1).path, fs::path("/x/a.fls"));
    EXPECT_EQ(resultRowAction(results, 2).kind, RowActionKind::OpenSetpoints);
    EXPECT_EQ(resultRowAction(results, 3).kind, RowActionKind::None);
    EXPECT_EQ(resultRowAction(results, 9).kind, RowActionKind::None);

    const GoToFile summary = goToFile(results, 0);
    EXPECT_FALSE(summary.location);
    EXPECT_EQ(summary.message, "Ничего не выбрано");
    const GoToFile none = goToFile(results, std::nullopt);
    EXPECT_FALSE(none.location);
    EXPECT_FALSE(none.message);
    EXPECT_EQ(goToFile(results, 2).location, Location::at("/y"));

    results.removeRow(0);
    EXPECT_EQ(results.rowCount(), 4u) << "the summary row stays";
    results.removeRow(1);
    EXPECT_EQ(results.rows(), (std::vector<std::string>{"[Найдено 3 файлов]", "/y/b.ust", "/z/c.txt"}));
    results.clear();
    EXPECT_EQ(results.rowCount(), 0u);
}

TEST(Recycler, RemovesIntoTheRecycleFolderReplacingAnEarlierCopy) {
    Scratch root;
    Scratch elsewhere;
    ASSERT_TRUE(ensureArchiveTree(root.path()));
    const fs::path file = elsewhere / "журнал.fls";
    testing::writeBytes(file, "new content");
    testing::writeBytes(root / "Archivs/Recycler/журнал.fls", "old");
    EXPECT_EQ(removeQuestion(file), "Вы уверены, что хотите удалить файл " + pathToUtf8(file));

    const auto out = removeToRecycler(file, root.path());
    EXPECT_TRUE(out) << out.text();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(out.value(), root / "Archivs/Recycler/журнал.fls");
    EXPECT_EQ(testing::readBytes(out.value()), "new content");
    EXPECT_EQ(std::distance(fs::directory_iterator(root / "Archivs/Recycler"), fs::directory_iterator()), 1)
        << "no temporary file is left";
}

TEST(Recycler, CopyFailingKeepsTheFile) {
    Scratch root;
    Scratch elsewhere;
    // A file where the recycle folder should be: nothing can be copied into it.
    testing::writeBytes(root / "Archivs/Recycler", "in the way");
    const fs::path file = elsewhere / "a.fls";
    testing::writeBytes(file, "precious");

    const auto out = removeToRecycler(file, root.path());
    EXPECT_TRUE(out.is(Fault::CannotWrite));
    EXPECT_TRUE(out->empty()) << "no copy was made";
    EXPECT_NE(out.text().find("a.fls"), std::string::npos);
    EXPECT_EQ(testing::readBytes(file), "precious");

    // The result row stays too: only a removed file takes its row away.
    SearchResults results;
    results.begin("X");
    results.addFile(file);
    if (out) results.removeRow(1);
    EXPECT_EQ(results.rowCount(), 2u);
}

TEST(Recycler, AFileAlreadyInTheRecycleFolderIsNotLost) {
    Scratch root;
    ASSERT_TRUE(ensureArchiveTree(root.path()));
    const fs::path file = root / "Archivs/Recycler/a.fls";
    testing::writeBytes(file, "only copy");
    EXPECT_TRUE(removeToRecycler(file, root.path()).is(Fault::CannotWrite));
    EXPECT_EQ(testing::readBytes(file), "only copy");
}

TEST(Recycler, AMissingFileIsLeftAlone) {
    Scratch root;
    const auto out = removeToRecycler(root / "none.fls", root.path());
    EXPECT_TRUE(out.is(Fault::NotFound));
    EXPECT_EQ(out.text(), "");
    EXPECT_FALSE(fs::exists(root / "Archivs"));
}

}  // namespace
}  // namespace lumo::app
