// CVector2 is a pair of floats: points and sizes on the screen and in the interface, and the
// two-float values of data files.
#pragma once

struct CVector2 {
    float x, y;

    // To unit length in place; (0, 0) when the squared length is at most 1e-5, so a near-zero
    // pair never divides by zero.
    void Normalize();
};
