#pragma once

#include "framework/services/IRngService.h"
#include "game/contracts/battle/IDamageTextService.h"
#include "game/data/contracts/IUnitCollectionService.h"

namespace Quellmark {

// The services that the combat preview puts in place of the battle's own, so that it shows a unit at
// its best and quietly: at its top level, with every chance that can fire firing, and without numbers.

// Every unit reads the top level; everything else is the player's collection.
class PreviewMaxLevelUnitCollectionService final : public UnitCollectionServiceDecorator
{
public:
    explicit PreviewMaxLevelUnitCollectionService(std::shared_ptr<IUnitCollectionService> inner);

    std::int32_t GetUnitLevel(std::int32_t unitConfigId) const override;
};

// Every draw gives its minimum, so that a chance roll of at least 0.01 percent succeeds, a weighted pick
// takes the first entry with a weight and a uniform pick the first candidate.
class PreviewAlwaysMinRngService final : public Tavrik::Services::IRngService
{
public:
    const Tavrik::Services::IRngData& Data() const override;
    std::int32_t Counter() const override { return 0; }
    std::int32_t Peek() const override { return 0; }
    std::int32_t Next() override { return 0; }
    Tavrik::DataExtensions::floatP Peekfloat() const override { return Tavrik::DataExtensions::floatP::Zero(); }
    Tavrik::DataExtensions::floatP Nextfloat() override { return Tavrik::DataExtensions::floatP::Zero(); }
    std::int32_t PeekRange(std::int32_t min, std::int32_t, bool) const override { return min; }
    std::int32_t Range(std::int32_t min, std::int32_t, bool) override { return min; }
    Tavrik::DataExtensions::floatP PeekRange(Tavrik::DataExtensions::floatP min, Tavrik::DataExtensions::floatP,
                                             bool) const override
    {
        return min;
    }
    Tavrik::DataExtensions::floatP Range(Tavrik::DataExtensions::floatP min, Tavrik::DataExtensions::floatP,
                                         bool) override
    {
        return min;
    }
    void Restore(std::int32_t) override {}
};

// Shows no floating number or word.
class PreviewNoDamageTextService final : public Contracts::IDamageTextService
{
public:
    void SetEnabled(bool) override {}
    void ShowDamageText(std::int32_t, Engine::Vector2, FloatingTextStyle) override {}
    void ShowDamageText(std::int32_t, Engine::Vector2, Engine::Color, FloatingTextStyle) override {}
    void ShowLabel(const std::string&, Engine::Vector2, FloatingTextStyle) override {}
    Contracts::DamageTextHandle OpenAccumulatedText(Engine::Vector2, FloatingTextStyle) override
    {
        return Contracts::DamageTextHandle::None();
    }
    bool AccumulateDamage(Contracts::DamageTextHandle, std::int32_t, Engine::Vector2) override { return false; }
    void CloseAccumulatedText(Contracts::DamageTextHandle) override {}
    void Update(float) override {}
    void DespawnAll() override {}
};

} // namespace Quellmark
