// A colour as the forms give it and the drawing operations take it: red, green and blue, 0 to 255.
#pragma once

namespace fr {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

}  // namespace fr
