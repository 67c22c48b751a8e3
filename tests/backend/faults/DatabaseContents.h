#pragma once

#include "game/server/wire/ServerResponse.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace Testing::ServerFaults {

// What the database holds, table by table, each row as its columns' values, in a fixed order; the ids
// of the links it made, which are random, stand masked.
struct Contents
{
    std::string Text;
    std::vector<std::string> LinkIds;
    bool Whole = false;
};

Contents ReadContents(const std::filesystem::path& file, const std::set<std::string>& leaveOut = {});

// An answer as the game reads it, the server's time aside; none when it did not come whole.
std::optional<std::string> AnswerText(const std::optional<Quellmark::Server::UntypedServerResponse>& answer,
                                      const std::vector<std::string>& linkIds);

// While alive, the process has no descriptor left to open: its limit is lowered to those open and the
// rest are taken. Everything is given back when it ends.
class NoDescriptors final
{
public:
    NoDescriptors();
    ~NoDescriptors();
    NoDescriptors(const NoDescriptors&) = delete;
    NoDescriptors& operator=(const NoDescriptors&) = delete;

private:
    rlimit _before{};
    std::vector<int> _copies;
};

} // namespace Testing::ServerFaults
