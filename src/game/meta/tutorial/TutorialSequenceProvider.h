#pragma once

#include "framework/services/TypeKey.h"
#include "game/contracts/GameForward.h"
#include "game/data/configs/TutorialConfigs.h"
#include "game/meta/tutorial/TutorialStep.h"
#include "game/meta/tutorial/TutorialStepPayload.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace Quellmark {

// The tutorial sequences of the config rows, as ready step lists.
class ITutorialSequenceProvider
{
public:
    static constexpr Tavrik::Services::TypeDeclaration<ITutorialSequenceProvider> Declared{"Quellmark.Tutorial",
                                                                                           "ITutorialSequenceProvider"};

    virtual ~ITutorialSequenceProvider() = default;

    // Empty for an empty id or one that no row has; ids ignore case. Shared: callers do not change it.
    virtual const std::vector<TutorialStep>& GetSteps(std::string_view sequenceId) = 0;
    virtual std::optional<TutorialSpeakerConfig> TryGetSpeaker(std::string_view speakerId) = 0;
    virtual void InvalidateCache() = 0;
};

// Groups the step rows by sequence, orders them and builds each into a step, with the speakers' names
// and the lines' texts localized; built on first use and kept until InvalidateCache.
class TutorialSequenceProvider final : public ITutorialSequenceProvider
{
public:
    TutorialSequenceProvider(std::vector<TutorialSequenceConfig> sequenceRows,
                             std::vector<TutorialSpeakerConfig> speakerRows, const ILocalizationService* localization);

    const std::vector<TutorialStep>& GetSteps(std::string_view sequenceId) override;
    std::optional<TutorialSpeakerConfig> TryGetSpeaker(std::string_view speakerId) override;
    void InvalidateCache() override;

private:
    void EnsureBuilt();
    std::optional<TutorialStep> BuildStep(const TutorialSequenceConfig& row) const;
    TutorialDialogLine BuildLine(const TutorialSequenceConfig& row) const;
    std::string Localized(const std::string& key, const std::string& fallback) const;

    std::vector<TutorialSequenceConfig> _sequenceRows;
    std::vector<TutorialSpeakerConfig> _speakerRows;
    const ILocalizationService* _localization;
    std::optional<std::map<std::string, std::vector<TutorialStep>, TutorialStepPayload::KeyLess>> _steps;
    std::optional<std::map<std::string, TutorialSpeakerConfig, TutorialStepPayload::KeyLess>> _speakers;
};

} // namespace Quellmark
