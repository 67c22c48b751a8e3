#pragma once

#include "engine/core/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/contracts/GameForward.h"
#include "game/ui/kit/glossary/GlossaryRuntimeTerm.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Ui {
class Label;
}

namespace Quellmark {

enum class Language : std::int32_t;

// A description label whose glossary markers become orange links in the player's language; a tap on
// one opens the term's bubble, pointing at the link. Terms come from the glossary table, or first from
// the ones the screen hands in with the text.
class GlossaryLinkTextView final : public Engine::Component
{
public:
    GlossaryLinkTextView() = default;
    GlossaryLinkTextView(const GlossaryLinkTextView& other);

    void SetLabel(Engine::Handle<Engine::Ui::Label> label);
    void SetText(std::string raw);
    void SetText(std::string raw, std::vector<GlossaryRuntimeTerm> contextTerms);

    // Screens keep a slot for the glossary view and one for a plain label: the glossary view gets the
    // text when there is one, else the label shows it as written, markers included.
    static void SetTextOrFallback(GlossaryLinkTextView* glossary, Engine::Ui::Label* fallback, std::string text);
    static void SetTextOrFallback(GlossaryLinkTextView* glossary, Engine::Ui::Label* fallback, std::string text,
                                  std::vector<GlossaryRuntimeTerm> contextTerms);

    // The bubble that a tap on the link would open, for the link's id; none for an unknown id.
    struct Bubble
    {
        std::string Body;
        std::string Key;
    };
    std::optional<Bubble> BubbleFor(const std::string& linkId) const;
    // Where the link lies on the canvas: the centre of its visible characters and half their height.
    std::optional<std::pair<Engine::Vector2, float>> LinkAnchor(const std::string& linkId);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void OnLanguageChanged(const Language& previous, const Language& current);
    void OnLinkClicked(const std::string& linkId);
    void Listen(bool listen);
    void Render();
    Language CurrentLanguage() const;
    const GlossaryRuntimeTerm* FindContextTerm(std::string_view termId) const;

    Engine::Handle<Engine::Ui::Label> _text;
    std::optional<std::string> _lastRaw;
    std::vector<GlossaryRuntimeTerm> _contextTerms;
    std::shared_ptr<ILocalizationService> _localization;
    bool _listening = false;
};

} // namespace Quellmark
