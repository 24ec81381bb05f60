// The archive browser without a window: rows, order, find, navigation, double click,
// on a POSIX file system.
#include "app_scratch.h"

#include "core/app/browser.h"
#include "core/app/path_text.h"

#include <gtest/gtest.h>

#include <map>

#include <sys/stat.h>
#include <utime.h>
#include <ctime>

namespace lumo::app {
namespace {

namespace fs = std::filesystem;
using testing::Scratch;

std::vector<std::string> names(const FolderListing& listing) {
    std::vector<std::string> out;
    for (const FolderItem& item : listing.items()) out.push_back(item.displayName);
    return out;
}

TEST(FolderList, FoldersFirstThenFilesInNaturalOrder) {
    Scratch dir;
    for (const char* f : {"log10.fls", "log2.fls", "Beta.ust", "alpha.txt", "яблоко.fls", ".hidden"})
        testing::writeBytes(dir / f, "");
    fs::create_directories(dir / "zeta");
    fs::create_directories(dir / "Archivs");
    FolderListing listing;
    ASSERT_TRUE(listing.readFolder(dir.path()));
    EXPECT_EQ(names(listing), (std::vector<std::string>{"Archivs", "zeta", ".hidden", "alpha.txt", "Beta.ust",
                                                        "log2.fls", "log10.fls", "яблоко.fls"}));
    EXPECT_EQ(listing.item(0).kind, ItemKind::Folder);
    EXPECT_TRUE(listing.item(3).detailsWanted) << "details wait until the row is shown";
}

TEST(FolderList, RowTexts) {
    Scratch dir;
    testing::writeBytes(dir / "empty.fls", "");
    testing::writeBytes(dir / "k1024.ust", std::string(1024, 'x'));
    testing::writeBytes(dir / "k1025.dat", std::string(1025, 'x'));
    testing::writeBytes(dir / "README", "x");
    fs::create_directories(dir / "sub");
    fs::permissions(dir / "README", fs::perms::owner_write, fs::perm_options::remove);

    // 5 March 2024 14:07:09 local time.
    std::tm parts{};
    parts.tm_year = 124;
    parts.tm_mon = 2;
    parts.tm_mday = 5;
    parts.tm_hour = 14;
    parts.tm_min = 7;
    parts.tm_sec = 9;
    parts.tm_isdst = -1;
    const std::time_t when = std::mktime(&parts);
    const utimbuf times{when, when};
    ASSERT_EQ(utime((dir / "empty.fls").c_str(), &times), 0);

    FolderListing listing;
    ASSERT_TRUE(listing.readFolder(dir.path()));
    const auto locale = text::Locale::ruRU();
    const auto row = [&](const char* name) {
        for (std::size_t i = 0; i < listing.size(); ++i) {
            if (listing.item(i).displayName == name) return i;
        }
        ADD_FAILURE() << name;
        return std::size_t{0};
    };
    const auto cells = [&](const char* name) {
        std::vector<std::string> out;
        for (Column c : {Column::Name, Column::Size, Column::Type, Column::Attributes})
            out.push_back(listing.cellText(row(name), c, locale));
        return out;
    };
    using Cells = std::vector<std::string>;
    EXPECT_EQ(cells("sub"), (Cells{"sub", "", "Папка с файлами", ""}));
    EXPECT_EQ(cells("empty.fls"), (Cells{"empty.fls", "1KB", "Файл \"FLS\"", ""}));
    EXPECT_EQ(cells("k1024.ust"), (Cells{"k1024.ust", "1KB", "Файл \"UST\"", ""}));
    EXPECT_EQ(cells("k1025.dat"), (Cells{"k1025.dat", "2KB", "Файл \"DAT\"", ""}));
    EXPECT_EQ(cells("README"), (Cells{"README", "1KB", "Файл", "R"}));
    EXPECT_EQ(listing.cellText(row("empty.fls"), Column::Modified, locale), "05.03.2024 14:07:09");
    EXPECT_EQ(listing.cellText(row("empty.fls"), Column::Modified, text::Locale::C()), "2024-03-05 14:07:09");
    EXPECT_FALSE(listing.item(row("empty.fls")).detailsWanted);
}

TEST(FolderList, Formats) {
    EXPECT_EQ(sizeText(0), "1KB");
    EXPECT_EQ(sizeText(1), "1KB");
    EXPECT_EQ(sizeText(2048), "2KB");
    EXPECT_EQ(sizeText(2049), "3KB");
    EXPECT_EQ(sizeText(524288), "512KB");
    EXPECT_EQ(attributesText({true, true, true, true}), "RHSA");
    EXPECT_EQ(attributesText({false, true, false, true}), "HA");
    EXPECT_EQ(modifiedText(std::nullopt, text::Locale::ruRU()), "");
    EXPECT_EQ(modifiedText(LocalDateTime{2024, 13, 1, 0, 0, 0}, text::Locale::ruRU()), "");
    EXPECT_EQ(fileTypeName("a.Fls"), "Файл \"FLS\"");
    EXPECT_EQ(fileTypeName("a."), "Файл");
    EXPECT_EQ(fileTypeName(".profile"), "Файл");
}

TEST(FolderList, UnreadableFolderKeepsTheListing) {
    Scratch dir;
    testing::writeBytes(dir / "a.fls", "");
    FolderListing listing;
    ASSERT_TRUE(listing.readFolder(dir.path()));
    const Outcome read = listing.readFolder(dir / "missing");
    EXPECT_TRUE(read.is(Fault::CannotRead));
    EXPECT_NE(read.text().find("missing"), std::string::npos);
    EXPECT_EQ(listing.folder(), dir.path());
    EXPECT_EQ(listing.size(), 1u);
}

std::vector<FolderItem> items(std::initializer_list<const char*> list) {
    std::vector<FolderItem> out;
    for (const char* n : list) {
        FolderItem item;
        item.displayName = n;
        out.push_back(item);
    }
    return out;
}

TEST(FolderList, IncrementalFind) {
    const auto list = items({"Archivs", "beta.fls", "Журнал.fls", "zeta", "журнал2.fls"});
    EXPECT_EQ(findByPrefix(list, "z", 0, false), 3u) << "the first letter of the last Latin entry";
    EXPECT_EQ(findByPrefix(list, "ARCH", 0, false), 0u);
    EXPECT_EQ(findByPrefix(list, "b", 2, false), std::nullopt);
    EXPECT_EQ(findByPrefix(list, "b", 2, true), 1u);
    EXPECT_EQ(findByPrefix(list, "ж", 0, false), 4u) << "Cyrillic letters are not folded";
    EXPECT_EQ(findByPrefix(list, "Ж", 0, false), 2u);
    EXPECT_EQ(findByPrefix(list, "журнал2", 0, false), 4u);
    EXPECT_EQ(findByPrefix(list, "журнал2.flsx", 0, false), std::nullopt);
    EXPECT_EQ(findByPrefix(list, "a", 9, true), 0u);
}

TEST(Browser, ComputerFolderListsTheDrivesAndCannotGoUp) {
    const std::vector<DriveEntry> drives{{"/", "/", "Локальный диск", true},
                                         {"/media/usb", "/media/usb", "Съёмный диск", true}};
    Browser b;
    ASSERT_TRUE(b.browse(Location::computerFolder(), drives));
    EXPECT_EQ(b.pathText(), "Мой компьютер");
    EXPECT_TRUE(b.listing().isComputer());
    EXPECT_EQ(names(b.listing()), (std::vector<std::string>{"/", "/media/usb"}));
    EXPECT_EQ(b.listing().cellText(1, Column::Type, text::Locale::C()), "Съёмный диск");
    EXPECT_EQ(b.listing().cellText(1, Column::Size, text::Locale::C()), "");
    const Outcome up = b.up();
    EXPECT_TRUE(up.is(Fault::NotFound)) << "beep";
    EXPECT_EQ(up.text(), "");
    EXPECT_EQ(b.pathText(), "Мой компьютер");
    EXPECT_EQ(rowAction(b.listing().item(1)).kind, RowActionKind::Enter);
    EXPECT_EQ(rowAction(b.listing().item(1)).path, fs::path("/media/usb"));
}

TEST(Browser, NavigationAndTheVisitedList) {
    Scratch dir;
    fs::create_directories(dir / "a/b");
    Browser b;
    ASSERT_TRUE(b.browse(Location::computerFolder(), {}));
    ASSERT_TRUE(b.browse(Location::at(dir / "a/b"), {}));
    EXPECT_EQ(b.pathText(), pathToUtf8(dir / "a/b"));
    ASSERT_TRUE(b.up());
    EXPECT_EQ(b.location(), Location::at(dir / "a"));
    ASSERT_TRUE(b.browse(Location::at(dir / "a/b"), {}));
    std::vector<std::string> texts;
    for (const auto& e : b.history().entries()) texts.push_back(e.text);
    EXPECT_EQ(texts, (std::vector<std::string>{pathToUtf8(dir / "a"), pathToUtf8(dir / "a/b"), "Мой компьютер"}));
    EXPECT_EQ(b.historyIndex(), 1u);

    EXPECT_TRUE(b.browse(Location::at(dir / "none"), {}).is(Fault::CannotRead));
    EXPECT_EQ(b.location(), Location::at(dir / "a/b")) << "stays where it was";

    EXPECT_EQ(parentOf(Location::at("/")), Location::computerFolder());
    EXPECT_EQ(parentOf(Location::at("/srv")), Location::at("/"));
    EXPECT_EQ(parentOf(Location::at("/srv/x/")), Location::at("/srv"));
    EXPECT_EQ(parentOf(Location::computerFolder()), std::nullopt);
}

TEST(Browser, TypedPaths) {
    Scratch dir;
    EXPECT_EQ(parseTypedPath("Мой компьютер"), Location::computerFolder());
    EXPECT_EQ(parseTypedPath("  " + pathToUtf8(dir.path()) + " "), Location::at(dir.path()));
    EXPECT_EQ(parseTypedPath(pathToUtf8(dir / "nowhere")), std::nullopt);
    EXPECT_EQ(parseTypedPath("relative"), std::nullopt);
    EXPECT_EQ(parseTypedPath(""), std::nullopt);
    testing::writeBytes(dir / "file", "");
    EXPECT_EQ(parseTypedPath(pathToUtf8(dir / "file")), std::nullopt);
}

TEST(Browser, DoubleClickOnAFile) {
    Scratch dir;
    for (const char* f : {"a.fls", "LOG.FLS", "b.ust", "c.txt"}) testing::writeBytes(dir / f, "");
    FolderListing listing;
    ASSERT_TRUE(listing.readFolder(dir.path()));
    std::map<std::string, RowAction> actions;
    for (const FolderItem& item : listing.items()) actions[item.displayName] = rowAction(item);
    EXPECT_EQ(actions["a.fls"].kind, RowActionKind::OpenLog);
    EXPECT_EQ(actions["a.fls"].path, dir / "a.fls");
    // The type name is the same for LOG.FLS, and the file opened is the one clicked.
    EXPECT_EQ(actions["LOG.FLS"].kind, RowActionKind::OpenLog);
    EXPECT_EQ(actions["LOG.FLS"].path, dir / "LOG.FLS");
    EXPECT_EQ(actions["b.ust"].kind, RowActionKind::OpenSetpoints);
    EXPECT_EQ(actions["c.txt"].kind, RowActionKind::None);
}

TEST(ComputerFolder, MountPointsOfRealFileSystems) {
    const std::string mounts =
        "overlay / overlay rw 0 0\n"
        "proc /proc proc rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "/dev/sda1 /boot/efi vfat rw 0 0\n"
        "/dev/sdb1 /media/ivan/USB\\040DISK vfat rw 0 0\n"
        "tmpfs /run tmpfs rw 0 0\n"
        "/dev/sda3 /etc/hosts ext4 rw 0 0\n"
        "/dev/sdc1 /run/media/ivan/CARD exfat rw 0 0\n"
        "/dev/sda2 /home ext4 rw 0 0\n"
        "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
        "/dev/sda4 /data ext4 rw 0 0\n";
    const auto drives = drivesFromMounts(mounts, "/home/ivan");
    std::vector<std::string> roots;
    std::vector<std::string> types;
    for (const DriveEntry& d : drives) {
        roots.push_back(d.displayName);
        types.push_back(d.typeName);
    }
    EXPECT_EQ(roots, (std::vector<std::string>{"/", "/home/ivan", "/home", "/media/ivan/USB DISK",
                                               "/run/media/ivan/CARD", "/data"}));
    EXPECT_EQ(types, (std::vector<std::string>{"Локальный диск", "Домашняя папка", "Локальный диск", "Съёмный диск",
                                               "Съёмный диск", "Локальный диск"}));
    EXPECT_EQ(drivesFromMounts("", "/").size(), 1u);
}

TEST(ComputerFolder, ThisMachineHasItsRoot) {
    const auto drives = computerDrives();
    ASSERT_FALSE(drives.empty());
    EXPECT_EQ(drives.front().root, fs::path("/"));
    EXPECT_TRUE(drives.front().ready);
}

}  // namespace
}  // namespace lumo::app
