#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "game/contracts/GameForward.h"
#include "game/data/records/SkinRecords.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Engine {
struct Sprite;
namespace Ui {
class Image;
}
} // namespace Engine

namespace Quellmark {
struct SkinEquippedMessage;
namespace Contracts {
class ISkinCatalogService;
} // namespace Contracts
} // namespace Quellmark

namespace Quellmark::Ui {

// Dresses the lobby's bunker in the equipped body and weapon skins, and follows every equip change
// while it is enabled. A skin without a picture, or none, shows the figure's own pictures. Loads may
// finish in any order: the newest change of a slot wins.
class LobbyBunkerSkinView final : public Engine::TemplateBound<LobbyBunkerSkinView>
{
public:
    static void DescribeReferences(Engine::ReferenceList<LobbyBunkerSkinView>& list);

    LobbyBunkerSkinView() = default;
    LobbyBunkerSkinView(const LobbyBunkerSkinView& other);

    // For a figure built in code; a template names the two images itself. Before the first enabling.
    void SetImages(Engine::Handle<Engine::Ui::Image> body, Engine::Handle<Engine::Ui::Image> weapon);
    void SetBodySkin(std::int32_t skinId);
    void SetWeaponSkin(std::int32_t skinId);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // What one of the two images shows besides its skin: its own picture and the count of changes.
    struct Slot
    {
        std::shared_ptr<Engine::Sprite> Default;
        std::int32_t Generation = 0;
    };

    void CacheDefaults();
    void SetSkin(Data::Skins::SkinSlotType type, std::int32_t skinId);
    Engine::Task<> LoadSkinAsync(Data::Skins::SkinSlotType type, std::string address, std::int32_t generation);
    Slot& SlotOf(Data::Skins::SkinSlotType type);
    const Engine::Handle<Engine::Ui::Image>& ImageOf(Data::Skins::SkinSlotType type) const;
    void ShowDefault(Data::Skins::SkinSlotType type);
    void OnSkinEquipped(const SkinEquippedMessage& message);

    Engine::Handle<Engine::Ui::Image> _bodyImage;
    Engine::Handle<Engine::Ui::Image> _weaponImage;
    Slot _body;
    Slot _weapon;
    bool _defaultsCached = false;
    std::shared_ptr<Contracts::ISkinEquipService> _equip;
    std::shared_ptr<Contracts::ISkinCatalogService> _catalogue;
    std::shared_ptr<Tavrik::Services::IMessageBrokerService> _broker;
};

} // namespace Quellmark::Ui
