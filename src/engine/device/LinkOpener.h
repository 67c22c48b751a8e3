#pragma once

#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace Engine {

// Opens a web page or a mail draft in the system's own program. Only http, https and mailto links
// are opened; anything else, which could start a program or read a file, is refused.
class ILinkOpener
{
public:
    virtual ~ILinkOpener() = default;

    // False when the link is refused or could not be handed over.
    virtual bool Open(std::string_view link) = 0;
};

// Whether the link has one of the allowed schemes and nothing that a handler could misread: no
// white space or control characters, and for web links a host.
bool IsOpenableLink(std::string_view link);

// Hands the link to xdg-open as its single argument, spawned directly with no shell between.
class DesktopLinkOpener final : public ILinkOpener
{
public:
    ~DesktopLinkOpener() override;

    bool Open(std::string_view link) override;

private:
    void ReapFinished();

    std::vector<pid_t> _running;
};

// Records the links it was asked to open; opens nothing.
class RecordingLinkOpener final : public ILinkOpener
{
public:
    bool Open(std::string_view link) override;

    const std::vector<std::string>& Opened() const { return _opened; }
    const std::vector<std::string>& Refused() const { return _refused; }

private:
    std::vector<std::string> _opened;
    std::vector<std::string> _refused;
};

} // namespace Engine
