/*
 * Drives the bunker's skin view through its two inputs, equip messages and being enabled, and
 * compares the picture on the body with the one expected. A single double stands behind both the
 * equip service and the skin catalog. Sprites load over frames of the fixture's loop, so a check
 * made right after a message sees the state before a load can finish, and one made after Settle
 * sees the final state. The equipped skin lives in two places, the double's Body and the message,
 * and a test sets each on its own.
 */
#include "game/ui/lobby/milestones/LobbyBunkerSkinView.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/services/MainInstaller.h"
#include "framework/services/MessageBrokerService.h"
#include "game/contracts/ISkinCatalogService.h"
#include "game/contracts/ISkinEquipService.h"
#include "game/data/messages/ProgressionMessages.h"
#include "game/platform/assets/AssetCatalogAccess.h"
#include "support/SpriteCatalogTest.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace Quellmark;
using Data::Skins::SkinSlotType;
using Tavrik::Services::MainInstaller;
using Ui::LobbyBunkerSkinView;

// Two body skins with pictures and one without; nothing equipped.
class SkinDouble final : public Contracts::ISkinEquipService, public Contracts::ISkinCatalogService
{
public:
    SkinDouble()
    {
        for (auto [id, address] : {std::pair{1, "skinA"}, std::pair{2, "skinB"}, std::pair{3, ""}})
        {
            SkinConfig row;
            row.Id = id;
            row.DisplaySpriteAddress = address;
            _bodies[id] = std::make_shared<Contracts::SkinDefinition>(row);
        }
    }
    bool IsOwned(std::int32_t) const override { return true; }
    bool Grant(std::int32_t) override { return false; }
    bool Revoke(std::int32_t) override { return false; }
    // Slots other than Body report 0, the value that stands for nothing equipped.
    std::int32_t GetEquipped(SkinSlotType slot) const override { return slot == SkinSlotType::Body ? Body : 0; }
    bool IsEquipped(std::int32_t skinId) const override { return skinId == Body; }
    bool Equip(SkinSlotType, std::int32_t) override { return false; }
    void Unequip(SkinSlotType) override {}
    std::optional<std::int32_t> TryRankUp(std::int32_t) override { return std::nullopt; }
    bool IsNewUnseen(std::int32_t) const override { return false; }
    void MarkViewed(std::int32_t) override {}

    Contracts::SkinDefinitionRef GetBody(std::int32_t id) const override
    {
        // An id without a row, 0 included, gives a null definition instead of an error.
        auto found = _bodies.find(id);
        return found != _bodies.end() ? found->second : nullptr;
    }
    Contracts::SkinDefinitionRef GetWeapon(std::int32_t) const override { return nullptr; }
    const std::vector<Contracts::SkinDefinitionRef>& GetAll(SkinSlotType) const override { return _none; }
    const std::vector<Contracts::SkinDefinitionRef>& GetGroupHeads(SkinSlotType) const override { return _none; }
    Contracts::SkinDefinitionRef TryGetByGroupRank(SkinSlotType, std::string_view, std::int32_t) const override
    {
        return nullptr;
    }
    std::int32_t GetMaxRank(SkinSlotType, std::string_view) const override { return 0; }

    // Open to the tests; writing it tells nobody, so the view learns of it only when it asks the
    // service.
    std::int32_t Body = 0;

private:
    std::map<std::int32_t, Contracts::SkinDefinitionRef> _bodies;
    // The list getters return references, so the empty list has to be a member that outlives the
    // call.
    std::vector<Contracts::SkinDefinitionRef> _none;
};

class LobbyBunkerSkinViewTest : public Testing::SpriteCatalogTest
{
protected:
    LobbyBunkerSkinViewTest()
    {
        auto catalog = MakeCatalog({{"skinA", "skins"}, {"skinB", "skins"}});
        MainInstaller::Bind<IAssetCatalogAccess>(
            std::shared_ptr<IAssetCatalogAccess>(std::make_shared<AssetCatalogAccess>(catalog)));
        MainInstaller::Bind<Tavrik::Services::IMessageBrokerService>(_broker);
        MainInstaller::Bind<Contracts::ISkinEquipService>(std::shared_ptr<Contracts::ISkinEquipService>(_skins));
        MainInstaller::Bind<Contracts::ISkinCatalogService>(std::shared_ptr<Contracts::ISkinCatalogService>(_skins));
        // The root is switched off before the view is added, so the view gets its images before
        // its first enable, and each test picks the moment of that enable.
        _root->SetActive(false);
        _body = _root->AddComponent<Engine::Ui::Image>();
        // The body already carries this sprite when the view receives it; it is the picture the
        // tests expect back when no skin shows.
        _body->SetSprite(_default);
        _view = _root->AddComponent<LobbyBunkerSkinView>();
        _view->SetImages(_body, {});
    }
    ~LobbyBunkerSkinViewTest() override
    {
        // The view is destroyed while its services are still bound; only then is the installer
        // emptied for the next test.
        _root->Destroy();
        _scenes.DestroyDoomed();
        MainInstaller::Clean();
    }

    void Equip(std::int32_t skinId)
    {
        // Publishes the message only and leaves the double's Body as it was, so a test can tell
        // which of the two the view followed.
        _broker->Publish(SkinEquippedMessage{.Slot = SkinSlotType::Body, .SkinId = skinId});
    }
    void Settle() { _loop.RunFrames(10); }
    // The picture on the body: "default", or the name of the skin's sprite.
    std::string Shown() const
    {
        // Compared by pointer, since the default sprite is given no name to know it by.
        if (_body->Sprite() == _default)
            return "default";
        return _body->Sprite() ? _body->Sprite()->Name : "none";
    }

    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker =
        std::make_shared<Tavrik::Services::MessageBrokerService>();
    std::shared_ptr<SkinDouble> _skins = std::make_shared<SkinDouble>();
    std::shared_ptr<Engine::Sprite> _default = std::make_shared<Engine::Sprite>();
    Engine::Handle<Engine::SceneObject> _root = Engine::SceneObject::Create("bunker");
    Engine::Handle<Engine::Ui::Image> _body;
    Engine::Handle<LobbyBunkerSkinView> _view;
};

TEST_F(LobbyBunkerSkinViewTest, TheLastChangeWinsWhateverOrderTheLoadsFinishIn)
{
    // Set before the enable, so the view's first load is for skin 1.
    _skins->Body = 1;
    _root->SetActive(true);
    // Skin 1's load is still running when skin 2 is put on.
    Equip(2);
    Settle();
    // The double still reports skin 1 here, so skinB can only come from the message.
    ASSERT_EQ(Shown(), "skinB");

    // Taking the skin off must win over the load just started for skin 1: the default shows at
    // once, and still shows ten frames later, when a late result would have replaced it.
    Equip(1);
    Equip(0);
    EXPECT_EQ(Shown(), "default");
    Settle();
    EXPECT_EQ(Shown(), "default");

    Equip(3);
    EXPECT_EQ(Shown(), "default");
    // A change to a skin with no picture must not block the next one, so skin 1 has to load as
    // usual.
    Equip(1);
    Settle();
    EXPECT_EQ(Shown(), "skinA");
}

TEST_F(LobbyBunkerSkinViewTest, ChangesWhileDisabledShowOnTheNextEnable)
{
    _root->SetActive(true);
    // The view has been enabled once with nothing equipped, so the test covers a return to the
    // lobby and not a first start.
    _root->SetActive(false);
    // Both sources change while the view is off. Frames pass without any effect on the picture,
    // and the next enable has to pick up skin 2.
    _skins->Body = 2;
    Equip(2);
    Settle();
    EXPECT_EQ(Shown(), "default");
    _root->SetActive(true);
    Settle();
    EXPECT_EQ(Shown(), "skinB");
}

} // namespace
