/*
 * Moves a dynamic article's amount by at most one unit per direction once more than a period has
 * passed.
 */
#include "GameLogic/Article.h"

namespace ai {

void Article::UpdateRegeneration(float dt)
{
    if (m_amountDynamic != 1)
        return;
    m_afterLastRegeneration += dt;
    if (m_afterLastRegeneration <= m_regenerationPeriod)
        return;
    if (m_import && m_amount > m_minCount)
        --m_amount;
    if (m_export && m_amount < m_maxCount)
        ++m_amount;
    // Surplus time is dropped, so a step of 2.5 periods still counts as one.
    m_afterLastRegeneration = 0.0f;
}

int Article::AddAmount(int count)
{
    m_amount += count;
    return count;
}

}  // namespace ai
