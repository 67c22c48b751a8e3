#pragma once

#include <cstdint>

namespace Quellmark {

struct DamageFormulaInput;

// Turns the factors of one hit into its damage, in single precision and in a fixed order, so that the
// same factors always give the same number.
class DamageFormula final
{
public:
    DamageFormula() = delete;

    // Truncated toward zero; damage too large for 32 bits stops at the largest value.
    static std::int32_t Compute(const DamageFormulaInput& input);
};

} // namespace Quellmark
