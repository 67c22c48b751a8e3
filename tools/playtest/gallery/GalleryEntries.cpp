/*
 * Keeps the gallery's entries in one map for the whole program, keyed by name. Registrar objects
 * in the entries' own files add to it through Register during static initialization, and Find and
 * Names read it once a command asks for an entry. GalleryText stands apart from the map and
 * resolves the localization service anew on each call.
 */
#include "gallery/GalleryEntries.h"

#include "framework/services/MainInstaller.h"
#include "game/platform/localization/ILocalizationService.h"

#include <map>

namespace Playtest {

namespace {

std::map<std::string, GalleryEntry, std::less<>>& Entries()
{
    // Made on first use, because registrars in other files may run before this file's own statics
    // are set up.
    static std::map<std::string, GalleryEntry, std::less<>> entries;
    return entries;
}

} // namespace

std::string GalleryText(std::string_view key)
{
    return Tavrik::Services::MainInstaller::Resolve<Quellmark::ILocalizationService>()->Get(key);
}

void GalleryEntries::Register(std::string name, GalleryEntry entry)
{
    // A name registered twice keeps the later entry.
    Entries().insert_or_assign(std::move(name), std::move(entry));
}

const GalleryEntry* GalleryEntries::Find(std::string_view name)
{
    const auto found = Entries().find(name);
    // The pointer leads into the map and stays good while other entries are added; an unknown name
    // gives null.
    return found != Entries().end() ? &found->second : nullptr;
}

std::vector<std::string> GalleryEntries::Names()
{
    std::vector<std::string> names;
    for (const auto& [name, entry] : Entries())
        names.push_back(name);
    return names;
}

GalleryEntries::Registrar::Registrar(std::string name, GalleryEntry entry)
{
    GalleryEntries::Register(std::move(name), std::move(entry));
}

} // namespace Playtest
