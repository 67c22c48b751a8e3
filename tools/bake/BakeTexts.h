#pragma once

#include "bake/BakeKind.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Bake {

// Turns a texts file, an object of keys each with its text in "ko", "en", "ja", "zh-TW" and "de", into
// the rows of the localization table: a JSON array of {Key, Ko, En, Ja, ZhTW, De, Note}, one row a
// line, in the file's order. Throws Engine::FormatError naming `sourceName` and the key for a key that
// is empty or starts with "#" (the table reads those as comments), a missing language, a language
// that is not text, or a member that is no language.
std::string BakeTextRows(std::string_view json, std::string_view sourceName);

// Writes configs/LocalizationConfigs.json, the localization table, from the rows of every texts file in
// order. Throws Engine::DuplicateKeyError naming both files when two files define one key.
void GatherTextRows(const std::vector<std::filesystem::path>& rowFiles, const std::filesystem::path& outputFolder);

// Texts: texts/*.json to texts/*.rows.json, gathered into configs/LocalizationConfigs.json.
BakeKind TextsKind();

} // namespace Bake
