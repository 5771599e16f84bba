/*
 * Subtracts enum values, so Digit0 to Digit9 must stay consecutive and ascending.
 */
#include "engine/events/Touch.h"

namespace eng {

int digitOfKey(KeyCode key)
{
    if (key >= KeyCode::Digit0 && key <= KeyCode::Digit9)
        return static_cast<int>(key) - static_cast<int>(KeyCode::Digit0);
    return -1;
}

} // namespace eng
