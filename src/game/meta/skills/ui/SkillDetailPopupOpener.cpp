/*
 * Opens the detail popup for a skill config id, after loading its icon and grade frame. Both
 * sprites go through one scope that the opener keeps between calls, with a slot for each image, so
 * a newer request replaces an older one, which then ends without opening a popup.
 */
#include "game/meta/skills/ui/SkillDetailPopupOpener.h"

#include "engine/core/Error.h"
#include "framework/data/IConfigsProvider.h"
#include "framework/services/MainInstaller.h"
#include "framework/ui/IUiService.h"
#include "game/contracts/IAssetCatalogAccess.h"
#include "game/data/configs/AddressableKeys.h"
#include "game/data/configs/SkillConfigs.h"
#include "game/meta/skills/ui/SkillCollectionDetailPopupPresenter.h"
#include "game/platform/assets/AssetHandleScopes.h"

namespace Quellmark::Ui {

using Tavrik::Services::MainInstaller;

SkillDetailPopupOpener::SkillDetailPopupOpener() = default;

SkillDetailPopupOpener::~SkillDetailPopupOpener()
{
    // A running ShowAsync may share the scope, so it is disposed of here rather than left to its
    // last holder.
    if (_sprites)
        _sprites->Dispose();
}

void SkillDetailPopupOpener::Show(std::int32_t skillConfigId)
{
    // Ids of 0 and below are ignored. The task is not waited for, so the caller returns at once.
    if (skillConfigId > 0)
        (void)ShowAsync(skillConfigId);
}

Engine::Task<> SkillDetailPopupOpener::ShowAsync(std::int32_t skillConfigId)
{
    auto ui = MainInstaller::ResolveOrNull<Tavrik::UiService::IUiService>();
    auto configs = MainInstaller::ResolveOrNull<Tavrik::DataExtensions::IConfigsProvider>();
    if (!ui || !configs)
        co_return;
    // Created on first need and tried again on the next call if there is no catalog. Without a
    // scope the popup still opens, with null sprites.
    if (!_sprites)
        if (auto catalog = MainInstaller::ResolveOrNull<IAssetCatalogAccess>())
            _sprites = std::make_shared<SpriteHandleScope>(catalog->Catalog());
    SkillCollectionDetailData data;
    data.SkillId = SkillId::FromConfigId(skillConfigId);
    if (_sprites)
    {
        const auto row = configs->TryGetConfig<SkillConfig>(skillConfigId);
        // The local copy keeps the scope object alive across the waits, even if the opener is
        // destroyed meanwhile.
        auto sprites = _sprites;
        auto icon = sprites->LoadOrReplaceAsync(std::string(IconSlot), row ? row->IconAddressable : std::string());
        auto frame =
            sprites->LoadOrReplaceAsync(std::string(FrameSlot), AddressableKeys::SkillGradeFrame(data.SkillId.Grade));
        try
        {
            data.IconSprite = co_await icon;
            data.GradeFrameSprite = co_await frame;
        }
        catch (const Engine::CancelledError&)
        {
            // A later tap took the slots over; it opens its own page.
            co_return;
        }
    }
    (void)co_await ui->OpenUiAsync<SkillCollectionDetailPopupPresenter>(std::move(data));
}

} // namespace Quellmark::Ui
