/*
 * Turns an entry count into a grid filled column by column, and an index into offsets.
 */
#include "menus/MxGameMenuGrid.h"

#include <algorithm>

MxGameMenuGrid::MxGameMenuGrid(int count)
{
    count = std::max(count, 0);
    // Rounded up, then capped: 17 entries ask for 3 columns, get 2, and so need 9 rows at 43.75.
    m_columns = std::clamp((count + ROWS_AT_FULL_SIZE - 1) / ROWS_AT_FULL_SIZE, 1, static_cast<int>(MAX_COLUMNS));
    m_rows = (count + m_columns - 1) / m_columns;
    // The last row stays where the eighth row of the full-size grid is.
    if (m_rows > ROWS_AT_FULL_SIZE)
        m_rowGap = ROW_GAP * static_cast<float>(ROWS_AT_FULL_SIZE - 1) / static_cast<float>(m_rows - 1);
}

float MxGameMenuGrid::GetX(int index) const
{
    return m_rows > 0 ? COLUMN_GAP * static_cast<float>(index / m_rows) : 0.0f;
}

float MxGameMenuGrid::GetY(int index) const
{
    return m_rows > 0 ? -m_rowGap * static_cast<float>(index % m_rows) : 0.0f;
}
