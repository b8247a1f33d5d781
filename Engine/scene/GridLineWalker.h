// Walks the integer points of a line on a grid, Bresenham style: max(|dx|, |dz|) + 1 points from
// (x0, z0) to (x1, z1), each step one unit along the major axis and one along the minor axis
// when the error term calls for it. The live world's ray queries walk the collision cells with
// it, and the scene trace the node cells.
#pragma once

class GridLineWalker {
public:
    // The number of points the walk yields.
    int Init(int x0, int z0, int x1, int z1);
    // The next point; false once every point was yielded.
    bool Next(int& x, int& z);

private:
    int m_x = 0;
    int m_z = 0;
    int m_stepX = 0;
    int m_stepZ = 0;
    int m_major = 0;
    int m_minor = 0;
    bool m_xMajor = true;
    int m_error = 0;
    int m_left = 0;
};
