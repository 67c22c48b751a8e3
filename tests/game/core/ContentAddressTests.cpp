// Every template, effect and sound that the game asks for by address is in the baked content. A missing
// one loads as none, and the callers take that quietly: a pool is skipped, an effect plays nothing, a
// spawn that wanted the pool fails. So the addresses are gathered the way the game gathers them, and
// each failure lists everything that is missing at once.
#include "engine/animation/AnimationSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetFiles.h"
#include "engine/assets/Template.h"
#include "engine/async/Clock.h"
#include "engine/async/Loop.h"
#include "engine/core/JsonValue.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/text/TextSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/data/ConfigsProvider.h"
#include "game/battle/bounty/BountyIndicatorView.h"
#include "game/battle/effects/DamageTextService.h"
#include "game/battle/effects/EnemyBarViews.h"
#include "game/battle/effects/LaserLineFacade.h"
#include "game/battle/effects/ParticleEffectFacade.h"
#include "game/battle/effects/TrailEffectFacade.h"
#include "game/battle/enemies/EnemyFacade.h"
#include "game/battle/enemies/EnemyProjectileFacade.h"
#include "game/battle/skills/objects/GroundZoneFacade.h"
#include "game/battle/skills/objects/IcicleFacade.h"
#include "game/battle/skills/objects/MineFacade.h"
#include "game/battle/skills/objects/PsionicStormFacade.h"
#include "game/battle/skills/objects/SnowballRollingFacade.h"
#include "game/battle/skills/projectiles/ProjectileFacade.h"
#include "game/battle/skills/views/CircleAreaVfxFacade.h"
#include "game/battle/units/UnitFacade.h"
#include "game/battle/units/VoidlingFacade.h"
#include "game/core/GameScreens.h"
#include "game/core/PoolInstaller.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/ConfigAsset.h"
#include "game/data/configs/ConfigTables.h"
#include "game/data/configs/loading/ChartingCatalog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Engine::AssetKind;

fs::path SourceRoot()
{
    const char* sourceRoot = std::getenv("QUELLMARK_SOURCE_DIR");
    return fs::path(sourceRoot ? sourceRoot : ".");
}

// The game's own content: the sources beside the tests and the bake's output beside this program.
std::shared_ptr<Engine::AssetCatalog> GameCatalog()
{
    const fs::path baked = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "content";
    return Engine::AssetCatalog::Gather({.Sources = SourceRoot() / "content", .Baked = baked});
}

// Every table that start-up loads, read from the content as the game reads it.
std::shared_ptr<Tavrik::DataExtensions::ConfigsProvider> GameConfigs(const Engine::AssetCatalog& catalog)
{
    auto configs = std::make_shared<Tavrik::DataExtensions::ConfigsProvider>();
    for (const auto address : Quellmark::AddressableKeys::AllConfigKeys)
    {
        const auto* entry = catalog.Find(address);
        if (!entry)
            continue;
        const auto json = Engine::JsonValue::Parse(Engine::ReadTextFile(entry->File));
        if (auto asset = Quellmark::ConfigTables::AssetFromJson(
                Quellmark::ChartingTableNames::FromAddressableKey(address), &json))
            asset->RegisterTo(*configs);
    }
    return configs;
}

const Engine::JsonArray& RowsOf(const Engine::JsonValue& table)
{
    static const Engine::JsonArray none;
    const auto* rows = table.IsObject() ? table.Find("_configs") : nullptr;
    return rows && rows->IsArray() ? rows->AsArray() : none;
}

// The file of each sound id, as the sound table gives it.
std::map<std::string, std::string, std::less<>> SoundFiles(const Engine::AssetCatalog& catalog)
{
    std::map<std::string, std::string, std::less<>> files;
    const auto table = Engine::JsonValue::Parse(Engine::ReadTextFile(catalog.Find("Configs/AudioConfigs")->File));
    for (const auto& row : RowsOf(table))
        files.emplace(row.Find("Id")->AsString(), row.Find("Addressable")->AsString());
    return files;
}

std::string KindName(Quellmark::Contracts::PrefabLoadType kind)
{
    static constexpr std::string_view Names[] = {
        "Enemy",     "Projectile", "EnemyProjectile", "Vfx",    "Mine",     "GroundZone",    "Trail",           "Unit",
        "LaserLine", "Snowball",   "PsionicStorm",    "Icicle", "Voidling", "CircleAreaVfx", "AttachedSkillVfx"};
    const auto index = static_cast<std::size_t>(kind);
    return index < std::size(Names) ? std::string(Names[index]) : std::to_string(index);
}

// One line per address that the catalog lacks or holds as another kind, with who asked for it.
class MissingList
{
public:
    explicit MissingList(const Engine::AssetCatalog& catalog)
        : _catalog(catalog)
    {}

    void Expect(std::string_view address, AssetKind kind, std::string_view askedBy)
    {
        const auto* entry = _catalog.Find(address);
        if (entry && entry->Kind == kind)
            return;
        _lines.insert(std::string(address) + (entry ? " (not a " : " (no ") + std::string(EnumToString(kind)) +
                      ", asked for by " + std::string(askedBy) + ")");
    }

    std::string Text() const
    {
        std::string text;
        for (const auto& line : _lines)
            text += "\n  " + line;
        return text;
    }
    bool Empty() const { return _lines.empty(); }

private:
    const Engine::AssetCatalog& _catalog;
    std::set<std::string> _lines;
};

// Whether a built template carries the view that the pool of its kind holds; a pool skips one without it,
// quietly, as it skips a template that is not there.
bool HasViewOfKind(const Engine::SceneObject& sample, Quellmark::Contracts::PrefabLoadType kind)
{
    using namespace Quellmark;
    using Kind = Contracts::PrefabLoadType;
    switch (kind)
    {
    case Kind::Enemy: return static_cast<bool>(sample.GetComponent<EnemyFacade>());
    case Kind::Projectile: return static_cast<bool>(sample.GetComponent<ProjectileFacade>());
    case Kind::EnemyProjectile: return static_cast<bool>(sample.GetComponent<EnemyProjectileFacade>());
    case Kind::Vfx: return static_cast<bool>(sample.GetComponent<ParticleEffectFacade>());
    case Kind::Mine: return static_cast<bool>(sample.GetComponent<MineFacade>());
    case Kind::GroundZone: return static_cast<bool>(sample.GetComponent<GroundZoneFacade>());
    case Kind::Trail: return static_cast<bool>(sample.GetComponent<TrailEffectFacade>());
    case Kind::Unit: return static_cast<bool>(sample.GetComponent<UnitFacade>());
    case Kind::LaserLine: return static_cast<bool>(sample.GetComponent<LaserLineFacade>());
    case Kind::Snowball: return static_cast<bool>(sample.GetComponent<SnowballRollingFacade>());
    case Kind::PsionicStorm: return static_cast<bool>(sample.GetComponent<PsionicStormFacade>());
    case Kind::Icicle: return static_cast<bool>(sample.GetComponent<IcicleFacade>());
    case Kind::Voidling: return static_cast<bool>(sample.GetComponent<VoidlingFacade>());
    case Kind::CircleAreaVfx: return static_cast<bool>(sample.GetComponent<CircleAreaVfxFacade>());
    case Kind::AttachedSkillVfx: return static_cast<bool>(sample.GetComponent<AttachedSkillVfxFacade>());
    }
    return false;
}

// The pools that the battle fills load each template that the tables and the battle's own lists name;
// the views over the board, the debuff effects and the effect scales come beside them.
TEST(ContentAddressTest, EveryTemplateThatTheBattlePoolsLoadIsInTheContent)
{
    auto catalog = GameCatalog();
    ASSERT_TRUE(catalog->Find("fx_glow")) << "bake the content first";
    const auto configs = GameConfigs(*catalog);
    const auto entries = Quellmark::Core::PoolInstaller::CollectLoadEntries(*configs);
    // A table without rows would leave its keys out and this test blind to them.
    ASSERT_GT(entries.size(), 100u);

    MissingList missing(*catalog);
    for (const auto& entry : entries)
        missing.Expect(entry.Key, AssetKind::Template, "the pool of " + KindName(entry.Kind));
    using namespace Quellmark;
    for (const auto key : {DamageTextService::PrefabKey, EnemyHpBarView::PrefabKey, EnemyCooldownBarView::PrefabKey,
                           BountyIndicatorView::PrefabKey})
        missing.Expect(key, AssetKind::Template, "the views over the board");
    for (const auto key :
         {AddressableKeys::DebuffVfxSlow, AddressableKeys::DebuffVfxStun, AddressableKeys::DebuffVfxBurn,
          AddressableKeys::DebuffVfxFreeze, AddressableKeys::DebuffVfxFrostbite, AddressableKeys::DebuffVfxBlind,
          AddressableKeys::DebuffVfxElectrocute, AddressableKeys::DebuffVfxScorch})
        missing.Expect(key, AssetKind::Template, "the debuff effects");
    // The effect scale table is not checked: without it every effect keeps the size of its template, which
    // is how this game draws them.
    EXPECT_TRUE(missing.Empty()) << "missing from the content:" << missing.Text();

    // Each template that is there builds with the view of its pool: the tesla wheel's tip orbs and volley
    // spawn from the projectile pool, so an orb drawn as a plain effect would never spawn either.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    auto window = Engine::Window::Open({.Title = "pool views", .Width = 64, .Height = 64, .VSync = false});
    Engine::Loop loop(std::make_unique<Engine::VirtualClock>());
    Engine::SceneManager scenes(loop);
    Engine::AnimationSystem animation(loop);
    Engine::TextSystem text;
    Engine::Ui::UiSystem ui(&text);
    Quellmark::Core::GameScreens::Register();
    std::set<std::string> withoutView;
    for (const auto& entry : entries)
    {
        if (!catalog->Find(entry.Key))
            continue;
        auto load = catalog->LoadAsync<Engine::Template>(entry.Key);
        for (int i = 0; i < 5 && !load.IsCompleted(); ++i)
            loop.RunFrame();
        ASSERT_TRUE(load.IsCompleted() && load.Result()) << entry.Key;
        auto sample = load.Result()->Instantiate();
        if (!HasViewOfKind(*sample, entry.Kind))
            withoutView.insert(entry.Key + " in the pool of " + KindName(entry.Kind));
        sample->Destroy();
    }
    std::string list;
    for (const auto& line : withoutView)
        list += "\n  " + line;
    EXPECT_TRUE(withoutView.empty()) << "templates without the view of their pool:" << list;
}

// A string literal in the code.
struct Literal
{
    std::string Text;
    std::string Where;
};

std::vector<Literal> LiteralsOfTheCode()
{
    std::vector<Literal> literals;
    const fs::path src = SourceRoot() / "src";
    for (const auto& file : fs::recursive_directory_iterator(src))
    {
        const auto extension = file.path().extension();
        if (!file.is_regular_file() || (extension != ".h" && extension != ".cpp"))
            continue;
        const std::string text = Engine::ReadTextFile(file.path());
        int line = 1;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            if (text[i] == '\n')
                ++line;
            if (text[i] != '"' || (i > 0 && text[i - 1] == '\''))
                continue;
            const auto close = text.find_first_of("\"\n", i + 1);
            if (close == std::string::npos || text[close] != '"')
                continue;
            literals.push_back({text.substr(i + 1, close - i - 1),
                                file.path().lexically_relative(src).generic_string() + ":" + std::to_string(line)});
            i = close;
        }
    }
    return literals;
}

bool StartsWith(std::string_view text, std::string_view start)
{
    return text.substr(0, start.size()) == start;
}

// Names in the form of an address that are none: the children of the bunker that show its damage, found
// by name in its template.
const std::set<std::string, std::less<>> NotAddresses{
    "VFX_UI_Smoke_33",
    "VFX_UI_Smoke_66",
};

// Every template and effect that the code names by a fixed address, and every sound that it plays by a
// fixed id, wherever it is written; an address that the code completes (one ending in "/" or "_") is a
// prefix and is checked where its rows complete it.
TEST(ContentAddressTest, EveryTemplateAndSoundThatTheCodeNamesIsInTheContent)
{
    auto catalog = GameCatalog();
    ASSERT_TRUE(catalog->Find("fx_glow")) << "bake the content first";
    const auto soundFiles = SoundFiles(*catalog);

    MissingList missing(*catalog);
    std::size_t checked = 0;
    for (const auto& literal : LiteralsOfTheCode())
    {
        const std::string& text = literal.Text;
        if (text.empty() || text.back() == '/' || text.back() == '_' || NotAddresses.contains(text) ||
            text.find_first_of(" {}%") != std::string::npos)
            continue;
        if (StartsWith(text, "Sfx_") || StartsWith(text, "Bgm_"))
        {
            ++checked;
            const auto sound = soundFiles.find(text);
            missing.Expect(sound == soundFiles.end() ? text + " (no sound row)" : sound->second, AssetKind::AudioClip,
                           literal.Where);
        }
        else if (text.find("Prefabs/") != std::string::npos || text.find("VFX_") != std::string::npos)
        {
            ++checked;
            missing.Expect(text, AssetKind::Template, literal.Where);
        }
    }
    EXPECT_GT(checked, 100u);
    EXPECT_TRUE(missing.Empty()) << "missing from the content:" << missing.Text();
}

// A row's sound is an id of the sound table, whose file the bake made.
TEST(ContentAddressTest, EverySoundThatARowNamesIsInTheContent)
{
    auto catalog = GameCatalog();
    MissingList missing(*catalog);
    const auto soundFiles = SoundFiles(*catalog);
    for (const auto& [id, file] : soundFiles)
        missing.Expect(file, AssetKind::AudioClip, "sound " + id);
    for (const auto* entry : catalog->Entries())
    {
        if (entry->Kind != AssetKind::ConfigTable)
            continue;
        const auto table = Engine::JsonValue::Parse(Engine::ReadTextFile(entry->File));
        for (const auto& row : RowsOf(table))
            for (const auto& member : row.AsObject())
                if (member.Name.ends_with("SfxId") && member.Value.IsString() && !member.Value.AsString().empty() &&
                    !soundFiles.contains(member.Value.AsString()))
                    missing.Expect(member.Value.AsString() + " (no sound row)", AssetKind::AudioClip,
                                   entry->Address + "." + member.Name);
    }
    EXPECT_TRUE(missing.Empty()) << "missing from the content:" << missing.Text();
}

} // namespace
