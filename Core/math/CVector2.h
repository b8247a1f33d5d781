// CVector2 is a pair of floats: points and sizes on the screen and in the interface, and the
// two-float values of data files.
#pragma once

struct CVector2 {
    float x, y;
};
