#pragma once

#include "framework/data/ObservableField.h"

#include <cstdint>

namespace Quellmark {

// The stats of an allied voidling as the voidling skill gives them.
struct VoidlingStats
{
    std::int32_t MaxHp = 0;
    float MoveSpeed = 0.0f;
    float AttackSpeed = 0.0f;
    float AttackRange = 0.0f;
};

// One allied voidling on the board; its pooled view makes a new one on every spawn.
class VoidlingModel final
{
public:
    template <typename T>
    using Field = Tavrik::DataExtensions::ObservableField<T>;

    VoidlingModel(const VoidlingStats& stats, std::int32_t attackDamage);
    VoidlingModel(const VoidlingModel&) = delete;
    VoidlingModel& operator=(const VoidlingModel&) = delete;

    std::int32_t InstanceId = 0;
    const std::int32_t MaxHp;
    Field<std::int32_t> CurrentHp;
    const float MoveSpeed;
    const float AttackSpeed;
    const float AttackRange;
    const std::int32_t AttackDamage;
    Field<bool> IsAlive{true};

    // True when this hit killed it; a non-positive amount or a dead voidling changes nothing.
    bool ApplyDamage(std::int32_t amount);
};

} // namespace Quellmark
