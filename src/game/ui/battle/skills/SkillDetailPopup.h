#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/scene/Handle.h"
#include "framework/FrameworkForward.h"
#include "framework/services/TypeKey.h"
#include "framework/ui/ViewPresenter.h"
#include "game/contracts/GameForward.h"
#include "game/ui/battle/skills/SkillDetailData.h"

#include <memory>
#include <string>
#include <string_view>

namespace Engine {
struct Sprite;
}
namespace Engine::Ui {
class Image;
class Label;
class RectTransform;
} // namespace Engine::Ui

namespace Quellmark {
class GlossaryLinkTextView;
class ISkillService;
} // namespace Quellmark

namespace Quellmark::Ui {

class ActionBarPresenter;

// The panel of the skill detail: name, description, base damage and cooldown with what the current
// bonuses add, on the grade's background with the skill's icon.
class SkillDetailView final : public Engine::TemplateBound<SkillDetailView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillDetailView> Declared{"Quellmark.Ui", "SkillDetailView"};

    static void DescribeReferences(Engine::ReferenceList<SkillDetailView>& list);
    void Awake() override;

    void SetData(const std::string& skillName, const std::string& description, const std::string& damage,
                 const std::string& cooldown, const std::string& damageBonusText, const std::string& cooldownBonusText,
                 std::shared_ptr<Engine::Sprite> background, std::shared_ptr<Engine::Sprite> icon);
    void SetPanelAnchoredY(float y);
    float PanelAnchoredY() const;
    void Show();
    void Hide();

    // Writes a non-empty text and shows the label exactly when there is one.
    static void ApplyBonusText(const Engine::Handle<Engine::Ui::Label>& label, const std::string& text);

private:
    Engine::Handle<Engine::Ui::Label> _nameText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<GlossaryLinkTextView> _descriptionGlossary;
    Engine::Handle<Engine::Ui::Label> _damageText;
    Engine::Handle<Engine::Ui::Label> _cooldownText;
    Engine::Handle<Engine::Ui::Label> _damageBonusText;
    Engine::Handle<Engine::Ui::Label> _cooldownBonusText;
    Engine::Handle<Engine::Ui::Image> _backgroundImage;
    Engine::Handle<Engine::Ui::Image> _iconImage;
    Engine::Handle<Engine::Ui::RectTransform> _panelRect;
};

// The skill detail that the skill grid opens above the bottom panel and updates in place while its
// cell stays selected; it rides up with an open action-bar panel.
class SkillDetailPopupPresenter final : public Tavrik::UiService::ViewPresenter<SkillDetailView, SkillDetailData>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<SkillDetailPopupPresenter> Declared{"Quellmark.Ui",
                                                                                           "SkillDetailPopupPresenter"};
    static constexpr std::string_view DamageIconTag = "<sprite name=\"icon_ingame_attack_0\">";
    static constexpr std::string_view CooldownIconTag = "<sprite name=\"icon_ingame_cool time_0\">";
    static constexpr float PanelDefaultY = 1070;
    static constexpr float CooldownBonusDisplayMin = 0.005f;

    void UpdateData(SkillDetailData data);
    void RequestClose();

protected:
    void OnSetData() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void EnsureServicesResolved();
    void OnActionBarExpandChanged(bool expanded);
    void ApplyPanelY();

    std::shared_ptr<Tavrik::DataExtensions::IConfigsProvider> _configsProvider;
    std::shared_ptr<ISkillService> _skillService;
    std::shared_ptr<ILocalizationService> _localizationService;
    Engine::Handle<ActionBarPresenter> _actionBarPresenter;
    float _bottomSafeAreaOffsetY = 0;
};

} // namespace Quellmark::Ui
