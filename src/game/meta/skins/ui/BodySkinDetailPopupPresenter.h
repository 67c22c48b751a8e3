#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/meta/skins/ui/BodySkinDetailPopupView.h"
#include "game/meta/skins/ui/SkinDetailContentBuilder.h"
#include "game/meta/skins/ui/SkinDetailPopupData.h"
#include "game/meta/skins/ui/SkinDetailSprites.h"

#include <memory>
#include <optional>
#include <string>

namespace Quellmark::Ui {

// Shows one body skin; it changes nothing. A skin that cannot be shown closes the popup as soon as it
// would be drawn, and pictures of an earlier skin that arrive late are dropped.
class BodySkinDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<BodySkinDetailPopupView, SkinDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<BodySkinDetailPopupPresenter> Declared{
        "Quellmark.Ui", "BodySkinDetailPopupPresenter"};
    static constexpr std::string_view SkillIconSlot = "skill_icon";
    static constexpr std::string_view ShortageColor = "#FF3B30";

    BodySkinDetailPopupPresenter() = default;
    BodySkinDetailPopupPresenter(const BodySkinDetailPopupPresenter&) = default;

    void UpdateData(SkinDetailPopupData data);
    void RequestClose();
    void ToggleWeapon();

    const std::optional<SkinDetailContent>& Content() const { return _content; }
    bool ShowsPairedWeapon() const { return _showPairedWeapon; }

    // The shard line of a group not owned: the count, red below the cost, against the cost.
    static std::string ShardProgressLine(const ILocalizationService* localization, const SkinDetailContent& content);

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ResolveServices();
    void Apply();
    void ApplyPreview();
    void ClearView();
    void RequestSkillIcon(std::string address, std::int32_t skin);

    SkinDetailContentBuilder::Services Services() const;

    Contracts::ISkinCatalogService* _catalog = nullptr;
    Contracts::ISkinEquipService* _equip = nullptr;
    Contracts::ISkinShardService* _shards = nullptr;
    Contracts::ISkinSkillEffectService* _skills = nullptr;
    Tavrik::DataExtensions::IConfigsProvider* _configs = nullptr;
    ILocalizationService* _localization = nullptr;
    SkinDetailSprites _sprites;
    std::optional<SkinDetailContent> _content;
    bool _showPairedWeapon = false;
    bool _resolved = false;
};

} // namespace Quellmark::Ui
