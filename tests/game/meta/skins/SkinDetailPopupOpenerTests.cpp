/*
 * Checks that opening the detail popup for a skin the catalogue cannot find ends in a toast. The
 * opener takes no services as arguments, so the test binds a toast recorder, fake texts and an
 * empty catalogue in the global installer before creating it, and unbinds them afterwards.
 */
#include "framework/services/MainInstaller.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/meta/skins/ui/SkinDetailPopupOpener.h"
#include "game/meta/support/MetaFakes.h"
#include "game/platform/FakeLocalization.h"
#include "game/platform/localization/LocalizationKeys.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;
using Tavrik::Services::MainInstaller;

// A catalogue that knows no skin.
class EmptyCatalog final : public Contracts::ISkinCatalogService
{
public:
    Contracts::SkinDefinitionRef GetBody(std::int32_t) const override { return {}; }
    Contracts::SkinDefinitionRef GetWeapon(std::int32_t) const override { return {}; }
    const std::vector<Contracts::SkinDefinitionRef>& GetAll(Data::Skins::SkinSlotType) const override { return _none; }
    const std::vector<Contracts::SkinDefinitionRef>& GetGroupHeads(Data::Skins::SkinSlotType) const override
    {
        return _none;
    }
    Contracts::SkinDefinitionRef TryGetByGroupRank(Data::Skins::SkinSlotType, std::string_view,
                                                   std::int32_t) const override
    {
        return {};
    }
    std::int32_t GetMaxRank(Data::Skins::SkinSlotType, std::string_view) const override { return 0; }

private:
    // A member, because the list getters return a reference that has to outlive the call.
    std::vector<Contracts::SkinDefinitionRef> _none;
};

TEST(SkinDetailPopupOpenerTest, AnIdTheCatalogueDoesNotKnowShowsTheNotFoundToast)
{
    auto toasts = std::make_shared<::Testing::RecordingToasts>();
    auto localization = std::make_shared<::Testing::FakeLocalization>();
    localization->Texts[LocalizationKeys::ToastSkinDetailNotFound] = "no such skin";
    // The cast makes the pointer the interface type it is bound under, while the test keeps its
    // own pointer to the recorder.
    MainInstaller::Bind<Contracts::IToastService>(std::static_pointer_cast<Contracts::IToastService>(toasts));
    MainInstaller::Bind<ILocalizationService>(std::static_pointer_cast<ILocalizationService>(localization));
    MainInstaller::Bind<Contracts::ISkinCatalogService>(
        std::static_pointer_cast<Contracts::ISkinCatalogService>(std::make_shared<EmptyCatalog>()));
    Ui::SkinDetailPopupOpener opener;
    for (std::int32_t id : {42, 0, -3})
        opener.Show(id, 0);
    // The bindings are global and would leak into later tests, so they go before the check. The
    // recorder stays alive through the local pointer.
    MainInstaller::Clean();
    // One toast for each of the three ids: unknown, zero and negative.
    EXPECT_EQ(toasts->Shown, (std::vector<std::string>(3, "no such skin")));
}

} // namespace
