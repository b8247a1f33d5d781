/*
 * Init sets up the error term and the count of points left, and each Next yields the current point
 * before stepping on.
 */
#include "Engine/scene/GridLineWalker.h"

#include <cstdlib>

int GridLineWalker::Init(int x0, int z0, int x1, int z1)
{
    const int dx = std::abs(x1 - x0);
    const int dz = std::abs(z1 - z0);
    m_x = x0;
    m_z = z0;
    m_stepX = x1 > x0 ? 1 : x1 < x0 ? -1 : 0;
    m_stepZ = z1 > z0 ? 1 : z1 < z0 ? -1 : 0;
    m_xMajor = dx >= dz;
    m_major = m_xMajor ? dx : dz;
    m_minor = m_xMajor ? dz : dx;
    m_error = m_major / 2;
    m_left = m_major + 1;
    return m_left;
}

bool GridLineWalker::Next(int& x, int& z)
{
    if (m_left <= 0)
        return false;
    x = m_x;
    z = m_z;
    --m_left;
    // Step towards the next point.
    m_error -= m_minor;
    // From (0, 0) to (4, 2) the error starts at 2 and runs 0, -2 (back to 2), 0, -2, giving (0,
    // 0), (1, 0), (2, 1), (3, 1), (4, 2).
    const bool minorStep = m_error < 0;
    if (minorStep)
        m_error += m_major;
    if (m_xMajor) {
        m_x += m_stepX;
        if (minorStep)
            m_z += m_stepZ;
    } else {
        m_z += m_stepZ;
        if (minorStep)
            m_x += m_stepX;
    }
    return true;
}
