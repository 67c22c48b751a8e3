/*
 * Turns texts files into the localization table in two steps that meet on disk. BakeTextRows makes
 * one file of rows from each source, with RowOf checking every key, and GatherTextRows joins those
 * files into the one table. Since the gathering reads the baked files and not memory, sources that
 * did not change this time still take part. A key must be unique over all the files.
 */
#include "bake/BakeTexts.h"

#include "bake/BakeFiles.h"
#include "engine/core/Error.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <map>

namespace Bake {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

constexpr std::string_view TableFile = "configs/LocalizationConfigs.json";

// The language members of a texts file and the row fields they fill, in the table's column order.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> Languages{{
    {"ko", "Ko"},
    {"en", "En"},
    {"ja", "Ja"},
    {"zh-TW", "ZhTW"},
    {"de", "De"},
}};

Json RowOf(const std::string& key, const Json& texts, std::string_view sourceName)
{
    if (key.empty() || key.front() == '#')
        throw Engine::FormatError(fmt::format("{}: the key \"{}\" would be read as a comment", sourceName, key));
    if (!texts.is_object())
        throw Engine::FormatError(fmt::format("{}: \"{}\" is not an object of languages", sourceName, key));
    // Unknown members are looked for first, so a misspelt "zh-tw" is named itself and not reported
    // as a missing "zh-TW".
    for (const auto& [member, value] : texts.items())
        if (std::none_of(Languages.begin(), Languages.end(),
                         [&](const auto& language) { return language.first == member; }))
            throw Engine::FormatError(
                fmt::format("{}: \"{}\" has \"{}\", which is no language", sourceName, key, member));

    Json row{{"Key", key}};
    // Going by the table and not by the file gives each row the same column order; ordered_json
    // keeps the order of insertion.
    for (const auto& [member, field] : Languages)
    {
        auto text = texts.find(member);
        if (text == texts.end() || !text->is_string())
            throw Engine::FormatError(fmt::format("{}: \"{}\" has no {} text", sourceName, key, member));
        row[std::string(field)] = *text;
    }
    row["Note"] = "";
    return row;
}

// No rows still give valid JSON, an empty array over two lines.
std::string OneRowALine(const std::vector<Json>& rows)
{
    std::string text = "[";
    for (std::size_t i = 0; i < rows.size(); ++i)
        text += (i == 0 ? "\n" : ",\n") + rows[i].dump();
    return text + "\n]";
}

} // namespace

std::string BakeTextRows(std::string_view json, std::string_view sourceName)
{
    Json texts;
    try
    {
        texts = Json::parse(json);
    }
    catch (const Json::parse_error& error)
    {
        throw Engine::FormatError(fmt::format("{}: {}", sourceName, error.what()));
    }
    if (!texts.is_object())
        throw Engine::FormatError(fmt::format("{}: a texts file is an object of keys", sourceName));
    std::vector<Json> rows;
    rows.reserve(texts.size());
    for (const auto& [key, value] : texts.items())
        rows.push_back(RowOf(key, value, sourceName));
    return OneRowALine(rows) + "\n";
}

void GatherTextRows(const std::vector<fs::path>& rowFiles, const fs::path& outputFolder)
{
    std::vector<Json> rows;
    std::map<std::string, std::string> definedIn;
    for (const auto& file : rowFiles)
    {
        const std::string source = file.filename().string();
        for (auto& row : Json::parse(ReadFile(file)))
        {
            // emplace keeps the first entry, so on a clash place->second is the earlier file and
            // `source` the later one.
            auto [place, added] = definedIn.emplace(row.at("Key").get<std::string>(), source);
            if (!added)
                throw Engine::DuplicateKeyError(
                    fmt::format("the text key \"{}\" is defined in {} and in {}", place->first, place->second, source));
            rows.push_back(std::move(row));
        }
    }
    // Joined as text, since dumping the whole object would put all rows on one line or spread each
    // over several.
    std::string table = OneRowALine(rows);
    WriteFileAtomically(outputFolder / TableFile, "{\"_configs\":" + table + "}\n");
}

BakeKind TextsKind()
{
    return BakeKind{
        .Folder = "texts",
        .Extension = ".json",
        .OutputExtension = ".rows.json",
        .Version = "texts-1",
        .Bake =
            [](std::string_view bytes, std::string_view sourceName, const fs::path& outputFile) {
                WriteFileAtomically(outputFile, BakeTextRows(bytes, sourceName));
                // No sprite is returned, so Baker::Run adds nothing to the sprite manifest for a
                // texts file.
                return BakedFile{};
            },
        .Gather = &GatherTextRows,
    };
}

} // namespace Bake
