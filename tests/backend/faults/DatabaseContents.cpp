/*
 * Turns a database file and a server answer into plain text that can be compared between runs,
 * with random link ids masked. The ids gathered while reading the database are meant to be handed
 * to the answer's conversion, so both mask the same values. A separate guard uses up the process's
 * file descriptors for as long as it lives.
 */
#include "backend/faults/DatabaseContents.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>

#include <unistd.h>

namespace Testing::ServerFaults {

Contents ReadContents(const std::filesystem::path& file, const std::set<std::string>& leaveOut)
{
    Contents contents;
    sqlite3* connection = nullptr;
    // Names the "unix" storage explicitly, so whichever storage is registered as the default is
    // bypassed. Without the create flag, a missing file is an error and not a new empty database.
    if (sqlite3_open_v2(file.c_str(), &connection, SQLITE_OPEN_READWRITE, "unix") != SQLITE_OK)
    {
        // SQLite may hand back a connection even when opening fails, and it has to be closed too.
        sqlite3_close(connection);
        contents.Text = "cannot be opened";
        return contents;
    }
    // Runs a query and writes each row as "column=value|" for every column. A query that cannot be
    // prepared yields one row with the error, so the failure shows up in the compared text.
    auto rows = [&](const std::string& sql) {
        std::vector<std::string> out;
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(connection, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
            return std::vector<std::string>{std::string("cannot read: ") + sqlite3_errmsg(connection)};
        while (sqlite3_step(statement) == SQLITE_ROW)
        {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
            {
                const std::string name = sqlite3_column_name(statement, column);
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
                std::string value = text ? text : "NULL";
                if (name == "link_id")
                {
                    contents.LinkIds.push_back(value);
                    value = "<link>";
                }
                row += fmt::format("{}={}|", name, value);
            }
            out.push_back(std::move(row));
        }
        sqlite3_finalize(statement);
        return out;
    };
    const auto integrity = rows("PRAGMA integrity_check");
    // A sound database answers with the single row "ok", which the helper writes as
    // "integrity_check=ok|".
    contents.Whole = integrity.size() == 1 && integrity.front() == "integrity_check=ok|";
    for (const std::string& table : rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"))
    {
        // Strips "name=" in front and "|" behind: "name=accounts|" has 14 characters, so 8 are
        // taken from position 5, giving "accounts".
        const std::string name = table.substr(5, table.size() - 6);
        if (leaveOut.contains(name))
            continue;
        auto tableRows = rows(fmt::format("SELECT * FROM \"{}\"", name));
        // SQLite promises no order without ORDER BY. The link_id column is already masked here, so
        // its random value does not decide the order.
        std::ranges::sort(tableRows);
        contents.Text += "## " + name + "\n";
        for (const std::string& row : tableRows)
            contents.Text += row + "\n";
    }
    sqlite3_close(connection);
    // A link's id stands in the answers kept with it too.
    for (const std::string& id : contents.LinkIds)
        for (std::size_t at; (at = contents.Text.find(id)) != std::string::npos;)
            contents.Text.replace(at, id.size(), "<link>");
    return contents;
}

// Link ids are replaced by the same "<link>" as in the database's text.
std::optional<std::string> AnswerText(const std::optional<Quellmark::Server::UntypedServerResponse>& answer,
                                      const std::vector<std::string>& linkIds)
{
    if (!answer)
        return std::nullopt;
    std::string text = fmt::format("{} {} {} {}", answer->Code, answer->HasError, answer->Message,
                                   answer->Data ? answer->Data->ToText() : "null");
    for (const std::string& id : linkIds)
        for (std::size_t at; (at = text.find(id)) != std::string::npos;)
            text.replace(at, id.size(), "<link>");
    return text;
}

NoDescriptors::NoDescriptors()
{
    ::getrlimit(RLIMIT_NOFILE, &_before);
    int highest = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        highest = std::max(highest, std::stoi(entry.path().filename().string()));
    rlimit lowered = _before;
    // The limit is one above the highest number allowed: with 11 as the highest open, it becomes
    // 19 and numbers up to 18 remain. Lowering it first keeps the copies few. Only the soft limit
    // changes, so it can be raised again.
    lowered.rlim_cur = static_cast<rlim_t>(highest + 8);
    ::setrlimit(RLIMIT_NOFILE, &lowered);
    // Each dup takes the lowest free number, filling gaps as well, until it fails at the limit.
    for (int copy; (copy = ::dup(STDIN_FILENO)) >= 0;)
        _copies.push_back(copy);
}

NoDescriptors::~NoDescriptors()
{
    for (int copy : _copies)
        ::close(copy);
    ::setrlimit(RLIMIT_NOFILE, &_before);
}

} // namespace Testing::ServerFaults
