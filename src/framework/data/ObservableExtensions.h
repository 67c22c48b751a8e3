#pragma once

#include "framework/data/ComputedField.h"

#include <type_traits>
#include <utility>

namespace Tavrik::DataExtensions {

// Computed values made from a computation or from two to four sources. Nothing is read or subscribed
// until the result is first read or observed. The sources are held by reference and must outlive the
// result.
//
//     auto total = ObservableField<>::Combine(gold, bonus, [](int a, int b) { return a + b; });
template <>
class ObservableField<void> final
{
public:
    ObservableField() = delete;

    template <typename F>
    static ComputedField<std::invoke_result_t<F&>> Computed(F computation)
    {
        return ComputedField<std::invoke_result_t<F&>>(std::move(computation));
    }

    template <typename T1, typename T2, typename F>
    static ComputedField<std::invoke_result_t<F&, T1, T2>> Combine(IObservableFieldReader<T1>& first,
                                                                   IObservableFieldReader<T2>& second, F combiner)
    {
        return ComputedField<std::invoke_result_t<F&, T1, T2>>([&first, &second, combiner = std::move(combiner)] {
            // Read in order, one statement each: argument order is unspecified in C++.
            auto a = first.Value();
            auto b = second.Value();
            return combiner(std::move(a), std::move(b));
        });
    }

    template <typename T1, typename T2, typename T3, typename F>
    static ComputedField<std::invoke_result_t<F&, T1, T2, T3>> Combine(IObservableFieldReader<T1>& first,
                                                                       IObservableFieldReader<T2>& second,
                                                                       IObservableFieldReader<T3>& third, F combiner)
    {
        return ComputedField<std::invoke_result_t<F&, T1, T2, T3>>(
            [&first, &second, &third, combiner = std::move(combiner)] {
                auto a = first.Value();
                auto b = second.Value();
                auto c = third.Value();
                return combiner(std::move(a), std::move(b), std::move(c));
            });
    }

    template <typename T1, typename T2, typename T3, typename T4, typename F>
    static ComputedField<std::invoke_result_t<F&, T1, T2, T3, T4>>
    Combine(IObservableFieldReader<T1>& first, IObservableFieldReader<T2>& second, IObservableFieldReader<T3>& third,
            IObservableFieldReader<T4>& fourth, F combiner)
    {
        return ComputedField<std::invoke_result_t<F&, T1, T2, T3, T4>>(
            [&first, &second, &third, &fourth, combiner = std::move(combiner)] {
                auto a = first.Value();
                auto b = second.Value();
                auto c = third.Value();
                auto d = fourth.Value();
                return combiner(std::move(a), std::move(b), std::move(c), std::move(d));
            });
    }
};

// The same as operations on a source: source.Select(f) and first.CombineWith(second, f) elsewhere read
// as ObservableExtensions::Select(source, f) and ObservableExtensions::CombineWith(first, second, f).
class ObservableExtensions final
{
public:
    ObservableExtensions() = delete;

    template <typename T, typename F>
    static ComputedField<std::invoke_result_t<F&, T>> Select(IObservableFieldReader<T>& source, F selector)
    {
        return ComputedField<std::invoke_result_t<F&, T>>(
            [&source, selector = std::move(selector)] { return selector(source.Value()); });
    }

    template <typename T1, typename T2, typename F>
    static auto CombineWith(IObservableFieldReader<T1>& first, IObservableFieldReader<T2>& second, F combiner)
    {
        return ObservableField<>::Combine(first, second, std::move(combiner));
    }

    template <typename T1, typename T2, typename T3, typename F>
    static auto CombineWith(IObservableFieldReader<T1>& first, IObservableFieldReader<T2>& second,
                            IObservableFieldReader<T3>& third, F combiner)
    {
        return ObservableField<>::Combine(first, second, third, std::move(combiner));
    }

    template <typename T1, typename T2, typename T3, typename T4, typename F>
    static auto CombineWith(IObservableFieldReader<T1>& first, IObservableFieldReader<T2>& second,
                            IObservableFieldReader<T3>& third, IObservableFieldReader<T4>& fourth, F combiner)
    {
        return ObservableField<>::Combine(first, second, third, fourth, std::move(combiner));
    }
};

} // namespace Tavrik::DataExtensions
