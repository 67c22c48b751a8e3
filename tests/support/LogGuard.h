#pragma once

#include <string>
#include <string_view>

namespace Testing {

// While alive, an error-level log line that contains `fragment` does not fail the running test.
// Every test fails on any other error line, since the game's flows log and carry on.
class ExpectLogError final
{
public:
    explicit ExpectLogError(std::string fragment);
    ~ExpectLogError();
    ExpectLogError(const ExpectLogError&) = delete;
    ExpectLogError& operator=(const ExpectLogError&) = delete;

    // How many matching lines were written while this was alive.
    int Count() const { return _count; }

private:
    friend bool ConsumeExpectedError(std::string_view line);
    std::string _fragment;
    int _count = 0;
    ExpectLogError* _previous;
};

} // namespace Testing
