#pragma once

#include "engine/assets/TemplateClasses.h"
#include "engine/core/Callback.h"
#include "engine/scene/Handle.h"
#include "framework/services/TypeKey.h"

#include <string>

namespace Engine::Ui {
class Button;
class Label;
} // namespace Engine::Ui

namespace Quellmark::Ui {

// The comparison shown when the platform account to link already has a save: this device's progress
// and the platform account's side by side, and a button for each. The button held as "cancel" keeps
// the guest's data; the one held as "link and overwrite" takes the platform account's.
class AccountDataComparisonPopupView final : public Engine::TemplateBound<AccountDataComparisonPopupView>
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<AccountDataComparisonPopupView> Declared{
        "Quellmark.Ui", "AccountDataComparisonPopupView"};
    using Listener = Engine::Callback<void()>;

    static void DescribeReferences(Engine::ReferenceList<AccountDataComparisonPopupView>& list);

    void SetTexts(const std::string& title, const std::string& description, const std::string& description2);
    void SetGuestData(const std::string& level, const std::string& gold, const std::string& gem,
                      const std::string& stage, const std::string& lastSaveTime);
    void SetPlatformData(const std::string& level, const std::string& gold, const std::string& gem,
                         const std::string& stage, const std::string& lastSaveTime);
    void SetUseGuestButtonText(const std::string& text);
    void SetUsePlatformButtonText(const std::string& text);
    void SetUseGuestListener(Listener callback);
    void SetUsePlatformListener(Listener callback);
    void SetInteractable(bool interactable);
    void RemoveListeners();

protected:
    void Awake() override;

private:
    void OnUseGuestClicked();
    void OnUsePlatformClicked();

    Engine::Handle<Engine::Ui::Label> _titleText;
    Engine::Handle<Engine::Ui::Label> _descriptionText;
    Engine::Handle<Engine::Ui::Label> _descriptionText2;
    Engine::Handle<Engine::Ui::Label> _guestLevelText;
    Engine::Handle<Engine::Ui::Label> _guestGoldText;
    Engine::Handle<Engine::Ui::Label> _guestGemText;
    Engine::Handle<Engine::Ui::Label> _guestStageText;
    Engine::Handle<Engine::Ui::Label> _guestLastSaveTimeText;
    Engine::Handle<Engine::Ui::Label> _platformLevelText;
    Engine::Handle<Engine::Ui::Label> _platformGoldText;
    Engine::Handle<Engine::Ui::Label> _platformGemText;
    Engine::Handle<Engine::Ui::Label> _platformStageText;
    Engine::Handle<Engine::Ui::Label> _platformLastSaveTimeText;
    Engine::Handle<Engine::Ui::Button> _linkAndOverwriteButton;
    Engine::Handle<Engine::Ui::Label> _linkAndOverwriteButtonText;
    Engine::Handle<Engine::Ui::Button> _cancelButton;
    Engine::Handle<Engine::Ui::Label> _cancelButtonText;

    Listener _useGuestCallback;
    Listener _usePlatformCallback;
};

} // namespace Quellmark::Ui
