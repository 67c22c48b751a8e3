/*
 * Checks which links may be opened and how one is handed to the desktop. A table tests the rule
 * directly, and the recording opener shows it sorting links into opened and refused. The desktop
 * opener runs against a small script, found through a replaced PATH, that logs its arguments.
 */
#include "engine/device/LinkOpener.h"
#include "support/ScopedEnvironment.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

TEST(LinkOpener, OpensOnlyWebAndMailLinks)
{
    const std::pair<std::string_view, bool> cases[] = {
        {"https://quellmark.example/terms", true},
        {"HTTP://quellmark.example", true},
        {"mailto:support@quellmark.example?subject=Hi%20there", true},
        {"https://", false},
        {"https:///etc/passwd", false},
        {"mailto:", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https://quellmark.example/a b", false},
        {"https://quellmark.example/\nsecond", false},
        {"", false},
    };
    for (auto [link, allowed] : cases)
        EXPECT_EQ(Engine::IsOpenableLink(link), allowed) << link;

    Engine::RecordingLinkOpener recording;
    EXPECT_TRUE(recording.Open("https://quellmark.example/privacy"));
    EXPECT_FALSE(recording.Open("file:///etc/passwd"));
    EXPECT_EQ(recording.Opened(), std::vector<std::string>{"https://quellmark.example/privacy"});
    EXPECT_EQ(recording.Refused(), std::vector<std::string>{"file:///etc/passwd"});
}

// A stand-in xdg-open on the PATH writes down how it was called.
TEST(LinkOpener, HandsTheLinkToXdgOpenAsOneArgumentWithoutAShell)
{
    Testing::TempFolder temp;
    std::filesystem::path log = temp / "calls";
    {
        // The block closes the stream before the script is run; Linux refuses to execute a file
        // that is still open for writing.
        std::ofstream script(temp / "xdg-open");
        script << "#!/bin/sh\nprintf '%s|%s\\n' \"$#\" \"$1\" >> '" << log.string() << "'\n";
    }
    std::filesystem::permissions(temp / "xdg-open", std::filesystem::perms::owner_all);
    Testing::ScopedEnvironment environment;
    // With the temporary folder as the whole PATH, the desktop's real xdg-open cannot be found by
    // name.
    environment.Set("PATH", temp.Path().string());

    // Holds a command substitution, backquotes, a semicolon and an ampersand, all of which a shell
    // would act on; they must arrive unchanged.
    const std::string link = "https://quellmark.example/?q=$(touch${IFS}pwned);`id`&a=1";
    {
        Engine::DesktopLinkOpener opener;
        EXPECT_TRUE(opener.Open(link));
        EXPECT_FALSE(opener.Open("file:///etc/passwd"));
        // The script runs in its own process, so the log is awaited for up to 200 times 10 ms, two
        // seconds.
        for (int i = 0; i < 200 && !std::filesystem::exists(log); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream in(log);
    std::string calls(std::istreambuf_iterator<char>(in), {});
    // The count of 1 shows that the link was not split, and the single line that the refused file
    // link never reached the script.
    EXPECT_EQ(calls, "1|" + link + "\n");
    EXPECT_FALSE(std::filesystem::exists(temp / "pwned"));
}

} // namespace
