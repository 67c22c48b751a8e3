/*
 * Reads the glossary rows from the configs once into a cache shared by the whole process and
 * answers lookups from it. `Built` fills the rows and the index by id; `NameIndex` adds a
 * language's index of names when a lookup first needs it. Names lead to ids and ids to rows, so
 * `FindRow` ends both paths. Callers get copies, not references into the cache.
 */
#include "game/ui/kit/glossary/GlossaryProvider.h"

#include "engine/core/Error.h"
#include "engine/core/Utf8.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "game/data/configs/LocalizationConfigs.h"
#include "game/data/configs/TutorialConfigs.h"

#include <map>
#include <vector>

namespace Quellmark {

namespace {

// `is_transparent` lets `find` take a `string_view` without building a string. Keys that differ
// only in case are one key.
struct CaseBlindLess
{
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const { return Engine::Utf8::CompareIgnoreCase(a, b) < 0; }
};

struct Caches
{
    bool Built = false;
    std::vector<GlossaryConfig> Rows;
    // Holds positions in `Rows`, not pointers, which would dangle as the vector grows.
    std::map<std::string, std::size_t, CaseBlindLess> ByTermId;
    std::map<Language, std::map<std::string, std::string, CaseBlindLess>> NameIndexByLanguage;
};

Caches& State()
{
    static Caches caches;
    return caches;
}

Caches& Built()
{
    auto& caches = State();
    if (caches.Built)
        return caches;
    // Set before the provider is looked up, so a failed attempt counts too: the provider must be
    // registered before the first lookup, or the glossary stays empty until a reset.
    caches.Built = true;
    auto provider = Tavrik::Services::MainInstaller::TryResolve<Tavrik::DataExtensions::IConfigsProvider>();
    if (!provider || !*provider)
        return caches;
    std::vector<GlossaryConfig> rows;
    try
    {
        rows = (*provider)->GetConfigsList<GlossaryConfig>();
    }
    catch (const Engine::KeyNotFoundError&)
    {
        // An empty table registers nothing.
    }
    for (auto& row : rows)
    {
        if (row.TermId.empty())
            continue;
        // A later row with the same id takes the earlier one's place, so the stored position stays
        // right: of "Burn", "Ice", "burn", the third ends up at position 0.
        if (auto found = caches.ByTermId.find(row.TermId); found != caches.ByTermId.end())
        {
            caches.Rows[found->second] = std::move(row);
            continue;
        }
        caches.ByTermId.emplace(row.TermId, caches.Rows.size());
        caches.Rows.push_back(std::move(row));
    }
    return caches;
}

const std::map<std::string, std::string, CaseBlindLess>& NameIndex(Caches& caches, Language language)
{
    auto found = caches.NameIndexByLanguage.find(language);
    if (found != caches.NameIndexByLanguage.end())
        return found->second;
    // References into a `std::map` survive later insertions, so the returned index stays valid
    // when other languages are added.
    auto& index = caches.NameIndexByLanguage[language];
    for (const auto& row : caches.Rows)
    {
        const auto& name = row.GetName(language);
        if (!name.empty())
            index.emplace(name, row.TermId); // the first row keeps a shared name
    }
    return index;
}

const GlossaryConfig* FindRow(Caches& caches, std::string_view termId)
{
    auto found = caches.ByTermId.find(termId);
    return found == caches.ByTermId.end() ? nullptr : &caches.Rows[found->second];
}

} // namespace

std::optional<GlossaryProvider::Resolved> GlossaryProvider::TryResolveMarker(std::string_view token, Language language)
{
    if (token.empty())
        return std::nullopt;
    auto& caches = Built();
    // An id goes before a name: a token that is one row's id and another row's name gives the
    // first.
    const auto* row = FindRow(caches, token);
    if (!row)
    {
        const auto& index = NameIndex(caches, language);
        if (auto named = index.find(token); named != index.end())
            row = FindRow(caches, named->second);
    }
    if (!row)
        return std::nullopt;
    return Resolved{row->GetName(language), row->TermId};
}

std::optional<GlossaryConfig> GlossaryProvider::TryGetByTermId(std::string_view termId)
{
    if (const auto* row = FindRow(Built(), termId))
        return *row;
    return std::nullopt;
}

void GlossaryProvider::ResetForTests()
{
    State() = Caches{};
}

} // namespace Quellmark
