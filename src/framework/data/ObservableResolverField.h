#pragma once

#include "framework/data/ObservableField.h"

#include <functional>

namespace Tavrik::DataExtensions {

template <typename T>
class IObservableResolverField : public virtual IObservableField<T>
{
public:
    using IObservableField<T>::Rebind;
    virtual void Rebind(std::function<T()> fieldResolver, std::function<void(T)> fieldSetter) = 0;
};

// An observable value that lives elsewhere, in a save record for instance, and is reached through a
// getter and a setter. It notifies like ObservableField, with the values that the getter reports before
// and after the setter runs.
template <typename T>
class ObservableResolverField final : public ObservableField<T>, public IObservableResolverField<T>
{
public:
    ObservableResolverField(std::function<T()> fieldResolver, std::function<void(T)> fieldSetter)
        : _fieldResolver(std::move(fieldResolver))
        , _fieldSetter(std::move(fieldSetter))
    {}

    operator T() const { return Value(); }

    T Value() const override
    {
        this->ReportRead();
        return _fieldResolver();
    }

    void SetValue(T value) override
    {
        const T previous = _fieldResolver();
        _fieldSetter(std::move(value));
        this->InvokeUpdate(previous);
    }

    // Writes only the field's own stored value, which this class never shows.
    void Rebind(T initialValue) override { ObservableField<T>::Rebind(std::move(initialValue)); }

    void Rebind(std::function<T()> fieldResolver, std::function<void(T)> fieldSetter) override
    {
        _fieldResolver = std::move(fieldResolver);
        _fieldSetter = std::move(fieldSetter);
    }

protected:
    T GetCurrentValue() const override { return _fieldResolver(); }

private:
    std::function<T()> _fieldResolver;
    std::function<void(T)> _fieldSetter;
};

} // namespace Tavrik::DataExtensions
