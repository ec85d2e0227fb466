// Centring a form on the screen by its outer size; half pixels go to the even neighbour.
#pragma once

#include <cmath>

#include "formruntime.h"

inline int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

inline void centreOnScreen(fr::Form& form, int outerWidth, int outerHeight)
{
    fr::moveForm(form, roundHalfEven((fr::screenWidth() - outerWidth) / 2.0),
                 roundHalfEven((fr::screenHeight() - outerHeight) / 2.0));
}
