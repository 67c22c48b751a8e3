/*
 * Starts from the defaults in ServerSettings and overwrites one field for each key found in the
 * JSON file of the given folder. With no file the defaults come back as they are. Content that
 * cannot be opened, parsed or matched to a setting ends in Refuse, which throws a ServerError.
 */
#include "backend/ServerSettingsFile.h"

#include "backend/Server.h"
#include "engine/core/JsonValue.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace Backend {
namespace {

constexpr std::size_t MinBodyBytes = 64 * 1024;

[[noreturn]] void Refuse(const std::filesystem::path& file, std::string_view what)
{
    throw ServerError(fmt::format("{}: {}", file.string(), what));
}

} // namespace

ServerSettings ServerSettings::Read(const std::filesystem::path& folder)
{
    ServerSettings settings;
    std::filesystem::path file = folder / FileName;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return settings;
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    // A failed open has set the stream's own state, so it is caught here, after the copy.
    if (!stream)
        Refuse(file, "cannot be read");

    Engine::JsonValue json;
    try
    {
        json = Engine::JsonValue::Parse(text.str());
    }
    catch (const Engine::FormatError& parseError)
    {
        Refuse(file, parseError.what());
    }
    if (!json.IsObject())
        Refuse(file, "does not hold a JSON object");
    for (const Engine::JsonMember& member : json.AsObject())
    {
        // The type tests sit in the conditions, so a known key with an unfit value, such as a
        // maxBodyBytes of 0, drops to the wrong-type branch. A maxBodyBytes of 1000 is raised to
        // 65536.
        if (member.Name == "passphrase" && member.Value.IsString())
            settings.Passphrase = member.Value.AsString();
        else if (member.Name == "allowLoginByGamerId" && member.Value.IsBool())
            settings.AllowLoginByGamerId = member.Value.AsBool();
        else if (member.Name == "maxBodyBytes" && member.Value.IsInteger() && member.Value.AsInt64() > 0)
            settings.MaxBodyBytes = std::max(MinBodyBytes, static_cast<std::size_t>(member.Value.AsInt64()));
        else if (member.Name == "passphrase" || member.Name == "allowLoginByGamerId" || member.Name == "maxBodyBytes")
            Refuse(file, fmt::format("\"{}\" has a value of the wrong type", member.Name));
        else
            Refuse(file, fmt::format("\"{}\" is not a setting", member.Name));
    }
    return settings;
}

} // namespace Backend
