/*
 * Loads the card cell and the unit popup from the content and gives each a picture that exists,
 * then one that does not. After the second the image must show nothing, where an icon left over
 * would pass for the wrong card or unit.
 */
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/modes/ark/ui/deck/ArkCardSlotView.h"
#include "game/modes/ark/ui/deck/ArkUnitEditPopupView.h"
#include "game/ui/kit/KitScreenTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Quellmark;

// A picture that the content lacks shows nothing, not the picture of what the cell or the header
// showed before it.
class ArkDeckIconTest : public Testing::KitScreenTest
{
protected:
    ArkDeckIconTest() { UseRewardIcons(); }

    // Runs before the base fixture is torn down, while the scenes still stand. A root may be gone
    // already, so each handle is checked, and the last call clears away what was marked for
    // destruction.
    ~ArkDeckIconTest() override
    {
        for (auto& root : roots)
            if (root)
                root->Destroy();
        scenes.DestroyDoomed();
    }

    // Two frames let the load finish before its result is read. The root is kept so that the
    // destructor can remove it.
    Engine::Handle<Engine::SceneObject> Make(const char* address)
    {
        auto instance = catalog->InstantiateAsync(address);
        loop.RunFrames(2);
        roots.push_back(instance.Result());
        return roots.back();
    }

    // Looks an image up by its object's id and gives an empty handle if there is none, which is
    // why the tests assert the handle before using it.
    static Engine::Handle<Engine::Ui::Image> ImageWithId(const Engine::SceneObject& root, std::string_view id)
    {
        for (const auto& image : root.GetComponentsInChildren<Engine::Ui::Image>(true))
            if (image->Owner().Id() == id)
                return image;
        return {};
    }

    // An inactive object and an image without a sprite both count as showing nothing, so a view
    // may hide its icon either way.
    static std::string Shown(const Engine::Handle<Engine::Ui::Image>& image)
    {
        return image->Owner().IsActiveSelf() && image->Sprite() ? image->Sprite()->Name : std::string();
    }

    std::vector<Engine::Handle<Engine::SceneObject>> roots;
};

TEST_F(ArkDeckIconTest, AMissingPictureHidesTheCardsAndTheHeadersIconInsteadOfKeepingTheLastOne)
{
    auto cellRoot = Make("ark/deck/ArkCardInventorySlot");
    auto cell = cellRoot->GetComponent<Ui::ArkCardSlotView>();
    const auto icon = ImageWithId(*cellRoot, "cardIconImage");
    ASSERT_TRUE(cell && icon);
    cell->SetCard(100111, ArkCardType::Common, 1, "a", "", {}, "Sprites/ArkCards/100111");
    loop.RunFrames(3);
    // Proves that the first picture was really there. Without it the empty result further down
    // would also pass for a cell that never shows anything.
    EXPECT_NE(Shown(icon), "");
    cell->SetCard(100112, ArkCardType::Common, 1, "b", "", {}, "Sprites/ArkCards/nothing");
    loop.RunFrames(3);
    EXPECT_EQ(Shown(icon), "");

    auto popupRoot = Make("ark/deck/ArkUnitEditPopup");
    auto popup = popupRoot->GetComponent<Ui::ArkUnitEditPopupView>();
    const auto header = ImageWithId(*popupRoot, "unitIconImage");
    ASSERT_TRUE(popup && header);
    popup->SetHeader("seven", "Sprites/Units/7");
    loop.RunFrames(3);
    EXPECT_NE(Shown(header), "");
    popup->SetHeader("none", "Sprites/Units/999");
    loop.RunFrames(3);
    EXPECT_EQ(Shown(header), "");
}

} // namespace
