#pragma once
// Floating-point arithmetic does not trap by itself: every calculation step passes its
// result through checked(), which raises ArithmeticFault on an infinite or undefined value
// (division by zero, root or fractional power of a negative number, 0 to a negative power,
// overflow).

#include <cmath>
#include <stdexcept>

namespace core {

class ArithmeticFault : public std::runtime_error {
public:
    ArithmeticFault() : std::runtime_error("arithmetic fault") {}
};

inline double checked(double value)
{
    if (!std::isfinite(value))
        throw ArithmeticFault();
    return value;
}

} // namespace core
