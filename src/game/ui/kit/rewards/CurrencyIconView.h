#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Lifetime.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/data/types/MetaTypes.h"
#include "game/data/types/RewardItem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
struct Sprite;
} // namespace Engine
namespace Engine::Ui {
class Button;
class CanvasGroup;
class Image;
class Label;
} // namespace Engine::Ui

namespace Quellmark {

enum class Language : std::int32_t;
class SpriteHandleScope;
struct CurrencyDescriptorConfig;
struct RandomBoxConfig;

// The one widget that shows a reward or a currency anywhere in the game: a kind with its amount, a
// unit, a relic, a skill, an Ark module, a random box, a skin or a custom icon, in the frame of its
// rarity, with an optional name, a badge for new rewards and the badge of the box it came out of. A
// tap raises one event, chosen by the kind shown; the screen decides what it opens. Each setter
// replaces everything shown before, and the newest icon request wins over loads still on their way.
class CurrencyIconView final : public Engine::TemplateBound<CurrencyIconView>
{
public:
    static constexpr std::string_view AmountFormat = "{0:N0}";
    static constexpr std::string_view IconSlotKey = "icon";
    static constexpr std::string_view SourceBadgeSlotKey = "source_badge";
    static constexpr std::string_view UnitIconAddressPrefix = "Sprites/Units/";

    static void DescribeReferences(Engine::ReferenceList<CurrencyIconView>& list);

    void SetData(StageRewardType type, std::int32_t amount);
    void SetData(const RewardItem& item);
    // The setters below with an id do nothing at all for an id below 1.
    // A unit shows no amount unless a screen counts its units: `amount` above 0 shows beside it.
    void SetUnitData(std::int32_t unitConfigId, std::string iconAddressOverride = {}, std::int32_t amount = 0);
    void SetSkillData(std::int32_t skillConfigId, std::int32_t amount);
    void SetRelicData(std::int32_t relicConfigId, std::int32_t amount);
    void SetArkModuleData(std::int32_t arkModuleId, std::string iconAddressOverride = {});
    void SetRandomBoxData(std::int32_t boxId, std::int32_t amount);
    void SetSkinData(std::int32_t skinId, std::int32_t amount);
    void SetCustomData(std::string iconAddressable, std::string displayName, std::int32_t amount);

    void SetRarity(RewardRarity rarity);
    // Make a tap on an icon filled by SetCustomData raise SkinClicked or SkillClicked; call after it.
    void SetSkinClickTarget(std::int32_t skinId);
    void SetSkillClickTarget(std::int32_t skillConfigId);
    void SetShowName(bool show);
    void SetShowAmount(bool show);
    // Takes effect at the next setter.
    void SetShowZeroAmount(bool show) { _showZeroAmount = show; }

    // Counts the shown amount up (or down) to `targetAmount`; the current amount is the target at once.
    Engine::Task<> PlayAmountCountUpAsync(std::int32_t targetAmount, float duration, Engine::OwnerRef owner);
    // Lays the labels out again after a screen snapped an entrance to its end.
    void RebuildTextMeshes();
    Engine::Task<> GetIconLoadTask() const { return _iconLoadTask; }

    // The display row of a kind from the currency descriptor table, shared by every icon; none for a
    // kind without a row. Throws when no config provider is bound.
    static std::optional<CurrencyDescriptorConfig> TryGetDescriptor(StageRewardType type);
    // None without a config provider or a row for the id.
    static std::optional<RandomBoxConfig> TryGetRandomBox(std::int32_t boxId);

    StageRewardType CurrentType() const { return _currentType; }
    std::int32_t CurrentAmount() const { return _currentAmount; }
    std::int32_t CurrentUnitConfigId() const { return _currentUnitConfigId; }
    std::int32_t CurrentRelicId() const { return _currentRelicId; }
    std::int32_t CurrentSkillConfigId() const { return _currentSkillConfigId; }
    std::int32_t CurrentArkModuleId() const { return _currentArkModuleId; }
    std::int32_t CurrentRandomBoxId() const { return _currentRandomBoxId; }
    std::int32_t CurrentSkinId() const { return _currentSkinId; }
    std::int32_t CurrentSourceBoxId() const { return _currentSourceBoxId; }
    // The name of what is shown, in the player's language, whether or not the tile draws it; empty
    // where the kind has none (a relic or a box given by its picture alone).
    const std::string& CurrentDisplayName() const { return _currentDisplayName; }
    const Engine::Handle<Engine::Ui::CanvasGroup>& AppearCanvasGroup() const { return _appearCanvasGroup; }

    // A tap raises exactly one of these, with the id of the kind shown (Clicked for a plain kind).
    Engine::CallbackList<void(StageRewardType)> Clicked;
    Engine::CallbackList<void(std::int32_t)> UnitClicked;
    Engine::CallbackList<void(std::int32_t)> RelicClicked;
    Engine::CallbackList<void(std::int32_t)> SkillClicked;
    Engine::CallbackList<void(std::int32_t)> ArkModuleClicked;
    Engine::CallbackList<void(std::int32_t)> RandomBoxClicked;
    Engine::CallbackList<void(std::int32_t)> SkinClicked;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLanguageChanged(const Language& previous, const Language& current);

private:
    struct Display
    {
        StageRewardType Type = StageRewardType::None;
        std::int32_t Amount = 0;
        std::string DisplayName;
        std::string IconAddress;
        bool ApplyName = false;
        float IconScale = 1;
    };

    void ReadTemplate();
    void ApplyDisplay(Display display);
    void ApplySourceBadge(std::int32_t sourceBoxId);
    void ShowAmount(std::int32_t amount);
    void OnButtonClicked();
    Engine::Task<> LoadIconAsync(std::int32_t generation, std::string address);
    Engine::Task<> LoadSourceBadgeAsync(std::int32_t generation, std::string address);
    static float ScaleOf(StageRewardType type);

    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _amountText;
    Engine::Handle<Engine::Ui::Button> _button;
    Engine::Handle<Engine::Ui::Image> _rarityFrameImage;
    Engine::Handle<Engine::SceneObject> _newBadge;
    Engine::Handle<Engine::Ui::Image> _sourceBadgeIcon;
    // Its child images, in rarity order, are the frame table; a child without a sprite is no frame.
    Engine::Handle<Engine::SceneObject> _rarityFrameSprites;
    Engine::Handle<Engine::Ui::CanvasGroup> _appearCanvasGroup;
    std::vector<std::shared_ptr<Engine::Sprite>> _frameTable;

    bool _templateRead = false;
    bool _showName = false;
    bool _showAmount = true;
    bool _showZeroAmount = false;

    StageRewardType _currentType = StageRewardType::None;
    std::int32_t _currentAmount = 0;
    // Set once an amount was written, which a change of language writes again in its number form.
    bool _amountWritten = false;
    std::shared_ptr<ILocalizationService> _localization;
    std::int32_t _currentUnitConfigId = 0;
    std::int32_t _currentRelicId = 0;
    std::int32_t _currentSkillConfigId = 0;
    std::int32_t _currentArkModuleId = 0;
    std::int32_t _currentRandomBoxId = 0;
    std::int32_t _currentSkinId = 0;
    std::int32_t _currentSourceBoxId = 0;
    std::string _currentDisplayName;
    std::int32_t _iconLoadGeneration = 0;
    Engine::Task<> _iconLoadTask;
    std::shared_ptr<SpriteHandleScope> _sprites;
};

} // namespace Quellmark
