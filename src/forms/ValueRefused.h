#pragma once

#include <stdexcept>
#include <string>

namespace fw::forms {

// Thrown when a control is given a value it cannot hold (a check box value
// other than 0, 1 or 2; a slider value outside its range). The control keeps
// its previous value and runs no action.
class ValueRefused : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

} // namespace fw::forms
