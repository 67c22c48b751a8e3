#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class JsonValue;
}

namespace Quellmark {

class IConfigAsset;

// The asset class of every config table the game knows, by table name: which row type it holds and
// how it registers in the config store.
namespace ConfigTables {

// A new, empty asset of the table, or null for a name the game has no table of.
std::shared_ptr<IConfigAsset> CreateAsset(std::string_view tableName);
// A new asset of the table read from its table JSON; null for an unknown table, a missing JSON or
// one that does not read (a FormatError is not thrown).
std::shared_ptr<IConfigAsset> AssetFromJson(std::string_view tableName, const Engine::JsonValue* json);
// The names of every table with an asset class.
std::vector<std::string_view> Names();

} // namespace ConfigTables

} // namespace Quellmark
