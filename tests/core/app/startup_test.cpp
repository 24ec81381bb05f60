// Start-up: the command line, the hand-over messages and who is the first copy.
#include "core/app/startup.h"

#include "core/platform/user.h"

#include <gtest/gtest.h>

namespace lumo::app {
namespace {

using Args = std::vector<std::string>;

TEST(Startup, ALongUserNameLeavesTheUserPartEmpty) {
    const std::string sixteen = "abcdefghijklmnop";
    ASSERT_EQ(sixteen.size(), 16u);
    const std::string user = platform::userNameFromSystem(sixteen);
    EXPECT_EQ(user, "");
    EXPECT_EQ(firstCopyServerName(user), "Lumo2_FileCom_");
    EXPECT_EQ(platform::handOverEventName(user), "Lumo2_Com_Event_");
    EXPECT_EQ(firstCopyServerName(platform::userNameFromSystem("abcdefghijklmno")), "Lumo2_FileCom_abcdefghijklmno");
    EXPECT_EQ(firstCopyServerName("ivanov", std::filesystem::path("/run/user/1000")),
              "/run/user/1000/Lumo2_FileCom_ivanov");
    // Two users never share a name.
    EXPECT_NE(firstCopyServerName("petrov"), firstCopyServerName("ivanov"));
}

TEST(Startup, FullAccessOnlyForTheSoleExactSwitch) {
    const struct {
        Args args;
        const char* sw;
        bool expected;
    } cases[] = {
        {{"/Pfx=7"}, "/Pfx=7", true},
        {{"/Pfx=7", "C:\\a.fls"}, "/Pfx=7", false},
        {{"C:\\a.fls", "/Pfx=7"}, "/Pfx=7", false},
        {{"/pfx=7"}, "/Pfx=7", false},
        {{"/PFX=7"}, "/Pfx=7", false},
        {{"/Pfx=7 "}, "/Pfx=7", false},
        {{}, "/Pfx=7", false},
        {{"/Полный"}, "/Полный", true},
        {{"/Pfx=7"}, "/Полный", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fullAccessOption(c.args, c.sw), c.expected) << ::testing::PrintToString(c.args);
}

TEST(Startup, SecondCopyMessageByCaseSensitiveExtension) {
    const struct {
        Args args;
        HandOverMessage expected;
    } cases[] = {
        {{}, {HandOverKind::Show, ""}},
        {{"/home/u/Archivs/Fls/1_2.fls"}, {HandOverKind::OpenLog, "/home/u/Archivs/Fls/1_2.fls"}},
        {{"C:\\Archivs\\Ust\\куст 5.ust"}, {HandOverKind::OpenSetpoints, "C:\\Archivs\\Ust\\куст 5.ust"}},
        {{"C:\\notes.txt"}, {HandOverKind::Show, ""}},
        {{"C:\\LOG.FLS"}, {HandOverKind::Show, ""}},
        {{"C:\\a.Ust"}, {HandOverKind::Show, ""}},
        {{".fls"}, {HandOverKind::Show, ""}},
        {{"a.fls"}, {HandOverKind::OpenLog, "a.fls"}},
        {{"a.fls", "b.ust"}, {HandOverKind::OpenLog, "a.fls"}},
        {{"/Pfx=7"}, {HandOverKind::Show, ""}},
    };
    for (const auto& c : cases) EXPECT_EQ(messageForArguments(c.args), c.expected) << ::testing::PrintToString(c.args);
}

TEST(Startup, MessageBytesAreWindows1251) {
    EXPECT_EQ(encodeHandOver({}), "s");
    EXPECT_EQ(encodeHandOver({HandOverKind::OpenLog, "C:\\Архив\\1.fls"}), "fC:\\\xC0\xF0\xF5\xE8\xE2\\1.fls");
    EXPECT_EQ(encodeHandOver({HandOverKind::OpenSetpoints, "/u/ё.ust"}), "u/u/\xB8.ust");
    EXPECT_EQ(decodeHandOver("fC:\\\xC0\xF0\xF5\xE8\xE2\\1.fls"),
              (HandOverMessage{HandOverKind::OpenLog, "C:\\Архив\\1.fls"}));
}

TEST(Startup, APathOutsideWindows1251ArrivesUnchanged) {
    const HandOverMessage m{HandOverKind::OpenLog, "/home/jörg/日本/x.fls"};
    const std::string bytes = encodeHandOver(m);
    EXPECT_EQ(bytes.substr(0, 4), "f\xEF\xBB\xBF");
    EXPECT_EQ(decodeHandOver(bytes), m);
}

TEST(Startup, WhatTheFirstCopyDoesWithAMessage) {
    const struct {
        std::string bytes;
        FirstCopyAction action;
        const char* path;
    } cases[] = {
        {"s", FirstCopyAction::BringToFront, ""},
        {"", FirstCopyAction::BringToFront, ""},
        {"x/a.fls", FirstCopyAction::BringToFront, ""},
        {"f/a/b.fls", FirstCopyAction::BringToFrontAndOpenLog, "/a/b.fls"},
        {"u/a/b.ust", FirstCopyAction::BringToFrontAndOpenSetpoints, "/a/b.ust"},
        {"f", FirstCopyAction::BringToFrontAndOpenLog, ""},
    };
    for (const auto& c : cases) {
        const ReceivedAction a = actionForMessage(c.bytes);
        EXPECT_EQ(a.action, c.action) << c.bytes;
        EXPECT_EQ(a.path, c.path) << c.bytes;
    }
    // Every message a second copy can send is understood as it was meant.
    for (const Args& args : {Args{"/a/b.fls"}, Args{"/a/b.ust"}, Args{"/a/b.txt"}, Args{}}) {
        const HandOverMessage sent = messageForArguments(args);
        EXPECT_EQ(decodeHandOver(encodeHandOver(sent)), sent);
    }
}

TEST(Startup, PendingFileOpensOnceOnTheFirstActivation) {
    PendingCommandLineFile log(Args{"/a/b.fls"});
    auto first = log.onActivation();
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, (HandOverMessage{HandOverKind::OpenLog, "/a/b.fls"}));
    EXPECT_FALSE(log.onActivation());
    EXPECT_FALSE(log.pending());

    PendingCommandLineFile capitals(Args{"/a/B.FLS"});
    EXPECT_FALSE(capitals.onActivation());
    EXPECT_FALSE(capitals.pending());

    PendingCommandLineFile setpoints(Args{"C:\\x\\a.ust"});
    EXPECT_EQ(setpoints.onActivation()->kind, HandOverKind::OpenSetpoints);

    PendingCommandLineFile none(Args{});
    EXPECT_FALSE(none.onActivation());
    EXPECT_TRUE(none.pending()) << "an empty argument keeps the flag";

    // A full stop in a folder name is no extension.
    EXPECT_EQ(fileKindByExtension("/a.fls/readme"), FileKind::None);
    EXPECT_EQ(fileKindByExtension("C:\\v1.ust\\x"), FileKind::None);
    EXPECT_EQ(fileKindByExtension("x.tar.fls"), FileKind::Log);
}

TEST(Startup, WhoIsTheFirstCopy) {
    using L = InstanceProbe::ListenResult;
    struct Fake {
        std::vector<L> listens;
        bool answering = false;
        int removed = 0;
        int listenCalls = 0;
        InstanceProbe probe() {
            return {[this] { return listens.at(static_cast<std::size_t>(listenCalls++)); },
                    [this] { return answering; }, [this] { ++removed; }};
        }
    };
    Fake first{{L::Listening}};
    EXPECT_EQ(decideStartRole(first.probe()), StartRole::FirstCopy);

    Fake second{{L::NameInUse}, true};
    EXPECT_EQ(decideStartRole(second.probe()), StartRole::SecondCopy);
    EXPECT_EQ(second.removed, 0);

    Fake afterCrash{{L::NameInUse, L::Listening}, false};
    EXPECT_EQ(decideStartRole(afterCrash.probe()), StartRole::FirstCopy);
    EXPECT_EQ(afterCrash.removed, 1);

    Fake stuck{{L::NameInUse, L::NameInUse}, false};
    EXPECT_EQ(decideStartRole(stuck.probe()), StartRole::Quit);

    Fake broken{{L::OtherError}};
    EXPECT_EQ(decideStartRole(broken.probe()), StartRole::Quit);
    EXPECT_EQ(broken.listenCalls, 1);
}

}  // namespace
}  // namespace lumo::app
