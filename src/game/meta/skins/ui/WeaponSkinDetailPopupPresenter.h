/*
 * Declares the presenter of the weapon skin popup, which keeps the built content between the
 * moment data is set and the moment the view exists. Services are looked up on first use and held
 * as borrowed pointers.
 */
#pragma once

#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/meta/skins/ui/SkinDetailContentBuilder.h"
#include "game/meta/skins/ui/SkinDetailPopupData.h"
#include "game/meta/skins/ui/SkinDetailSprites.h"
#include "game/meta/skins/ui/WeaponSkinDetailPopupView.h"

#include <memory>
#include <optional>
#include <string>

namespace Quellmark::Ui {

// Shows one weapon skin; it changes nothing. A weapon has no skin skill, and its hit-point value is
// not shown. Pictures of an earlier skin that arrive late are dropped.
class WeaponSkinDetailPopupPresenter final
    : public Tavrik::UiService::ViewPresenter<WeaponSkinDetailPopupView, SkinDetailPopupData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<WeaponSkinDetailPopupPresenter> Declared{
        "Quellmark.Ui", "WeaponSkinDetailPopupPresenter"};
    // Besides naming a loader request, the slot decides which image gets the sprite; RequestSprite
    // treats any slot other than this one as the preview.
    static constexpr std::string_view IconSlot = "icon";
    static constexpr std::string_view PreviewSlot = "preview";

    WeaponSkinDetailPopupPresenter() = default;
    WeaponSkinDetailPopupPresenter(const WeaponSkinDetailPopupPresenter&) = default;

    // Swaps the skin, in place if the popup is open, by way of SetData.
    void UpdateData(SkinDetailPopupData data);
    void RequestClose();

    // Empty when no data was set or none could be built from it.
    const std::optional<SkinDetailContent>& Content() const { return _content; }

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void ResolveServices();
    void Apply();
    void ClearView();
    void RequestSprite(std::string_view slot, std::string address, std::int32_t skin);

    Contracts::ISkinCatalogService* _catalog = nullptr;
    Contracts::ISkinEquipService* _equip = nullptr;
    Contracts::ISkinShardService* _shards = nullptr;
    ILocalizationService* _localization = nullptr;
    SkinDetailSprites _sprites;
    // Survives closing, since OnClosed stops just the sprites.
    std::optional<SkinDetailContent> _content;
    bool _resolved = false;
};

} // namespace Quellmark::Ui
