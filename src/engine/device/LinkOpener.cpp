/*
 * Checks links against a short list of schemes and starts xdg-open for those that pass. The
 * desktop opener does not wait for the program: it remembers the process id and collects finished
 * children on later calls and on destruction. The recording opener applies the same check and
 * sorts links into opened and refused.
 */
#include "engine/device/LinkOpener.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace Engine {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    // The size test comes first so that the comparison cannot run past the end of a shorter text.
    // The casts are needed because tolower is undefined for negative char values.
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

} // namespace

bool IsOpenableLink(std::string_view link)
{
    bool clean = std::none_of(link.begin(), link.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte == 0x7F;
    });
    if (!clean)
        return false;
    for (std::string_view web : {"http://", "https://"})
        if (StartsWithIgnoringCase(link, web))
        {
            std::string_view rest = link.substr(web.size());
            return !rest.empty() && rest.front() != '/';
        }
    // "mailto:" is 7 characters long, so something must follow it.
    return StartsWithIgnoringCase(link, "mailto:") && link.size() > 7;
}

DesktopLinkOpener::~DesktopLinkOpener()
{
    ReapFinished();
}

bool DesktopLinkOpener::Open(std::string_view link)
{
    ReapFinished();
    if (!IsOpenableLink(link))
    {
        Log::Warning("Refused to open a link that is not http, https or mailto");
        return false;
    }
    std::string program = "xdg-open";
    // A writable, null-terminated copy, which argv needs and a string_view does not provide.
    std::string argument(link);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The spawn call returns its error number directly instead of setting errno.
    if (int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ))
    {
        Log::Warning("Cannot start xdg-open to open a link: {0}", std::strerror(error));
        return false;
    }
    _running.push_back(pid);
    return true;
}

void DesktopLinkOpener::ReapFinished()
{
    // waitpid gives 0 while the child still runs, which keeps it in the list. A process id or -1
    // drops it. Without this, finished children would stay as zombies.
    std::erase_if(_running, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool RecordingLinkOpener::Open(std::string_view link)
{
    if (!IsOpenableLink(link))
    {
        _refused.emplace_back(link);
        return false;
    }
    _opened.emplace_back(link);
    return true;
}

} // namespace Engine
