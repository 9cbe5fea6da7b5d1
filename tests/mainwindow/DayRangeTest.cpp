#include "mainwindow/DayRange.h"

#include <gtest/gtest.h>

#include <vector>

namespace kal::mainwindow {
namespace {

using store::MakeDate;
using Dates = std::vector<std::vector<std::optional<Date>>>;

// Week rows from `first`, seven days each.
Dates WeekRows(Date first, int rows) {
  Dates out(static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < 7; ++c) out[static_cast<std::size_t>(r)].emplace_back(store::AddDays(first, r * 7 + c));
  return out;
}

// The marked cells as (row, column), row by row.
std::vector<std::pair<int, int>> MarkedCells(const DayRange& range, const Dates& dates) {
  std::vector<std::pair<int, int>> out;
  for (std::size_t r = 0; r < dates.size(); ++r)
    for (std::size_t c = 0; c < dates[r].size(); ++c)
      if (range.Marked(static_cast<int>(r), static_cast<int>(c))) out.emplace_back(r, c);
  return out;
}

TEST(DayRange, ShiftRunsFromTheCellSelectedBeforeAndKeepsItsAnchor) {
  const Dates grid = WeekRows(MakeDate(2026, 11, 29), 5);  // 29 November to 2 January
  DayRange range;
  range.SetGrid(4, grid);
  range.Extend(MakeDate(2026, 12, 10), 2, 1, false);  // from Thursday 10th to Monday 14th
  ASSERT_TRUE(range.Days().has_value());
  EXPECT_EQ(*range.Days(), std::make_pair(MakeDate(2026, 12, 10), MakeDate(2026, 12, 14)));
  EXPECT_EQ(MarkedCells(range, grid), (std::vector<std::pair<int, int>>{{1, 4}, {1, 5}, {1, 6}, {2, 0}, {2, 1}}));
  // The next Shift move keeps the anchor (10th), whatever `before` says, and may go backwards.
  range.Extend(MakeDate(2026, 12, 14), 1, 2, false);  // Tuesday 8th
  EXPECT_EQ(*range.Days(), std::make_pair(MakeDate(2026, 12, 8), MakeDate(2026, 12, 10)));
  EXPECT_EQ(MarkedCells(range, grid), (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}}));
  // Back onto the anchor: no range, the anchor stays.
  range.Extend(MakeDate(2026, 12, 8), 1, 4, false);
  EXPECT_FALSE(range.Days().has_value());
  EXPECT_TRUE(range.Active());
  EXPECT_TRUE(MarkedCells(range, grid).empty());
  range.Extend(MakeDate(2026, 12, 10), 1, 5, false);
  EXPECT_EQ(*range.Days(), std::make_pair(MakeDate(2026, 12, 10), MakeDate(2026, 12, 11)));
  range.Clear();
  EXPECT_FALSE(range.Active());
  EXPECT_TRUE(MarkedCells(range, grid).empty());
}

TEST(DayRange, AGridOfOtherDaysDropsTheRangeTheSameGridKeepsIt) {
  const Dates december = WeekRows(MakeDate(2026, 11, 29), 5);
  DayRange range;
  range.SetGrid(4, december);
  range.Extend(MakeDate(2026, 12, 1), 0, 4, false);
  ASSERT_TRUE(range.Days().has_value());
  range.SetGrid(4, december);  // a repaint of the same days
  EXPECT_TRUE(range.Days().has_value());
  range.SetGrid(4, WeekRows(MakeDate(2026, 12, 27), 5));
  EXPECT_FALSE(range.Days().has_value());
  EXPECT_FALSE(range.Active());
  EXPECT_TRUE(MarkedCells(range, december).empty());
}

TEST(DayRange, MiniModeMakesNoRange) {
  const Dates grid = WeekRows(MakeDate(2026, 11, 29), 5);
  DayRange range;
  range.SetGrid(4, grid);
  range.Extend(MakeDate(2026, 12, 10), 2, 1, true);
  EXPECT_FALSE(range.Active());
}

TEST(DayRange, TheYearlyVerticalViewReadsColumnByColumnAndSkipsMissingDays) {
  // Months as columns (January, February), days 1 to 31 down; 29 to 31 February do not exist.
  Dates grid(31);
  for (int d = 1; d <= 31; ++d) {
    grid[static_cast<std::size_t>(d - 1)].emplace_back(MakeDate(2026, 1, d));
    if (d <= 28)
      grid[static_cast<std::size_t>(d - 1)].emplace_back(MakeDate(2026, 2, d));
    else
      grid[static_cast<std::size_t>(d - 1)].emplace_back(std::nullopt);
  }
  DayRange range;
  range.SetGrid(8, grid);
  range.Extend(MakeDate(2026, 1, 30), 1, 1, false);  // 30 January to 2 February
  EXPECT_EQ(*range.Days(), std::make_pair(MakeDate(2026, 1, 30), MakeDate(2026, 2, 2)));
  EXPECT_EQ(MarkedCells(range, grid), (std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {29, 0}, {30, 0}}));
}

TEST(DayRange, TheSameMonthViewKeepsARangeInItsRow) {
  Dates grid(2);
  for (int d = 1; d <= 31; ++d) {
    grid[0].emplace_back(MakeDate(2026, 3, d));
    grid[1].emplace_back(MakeDate(2025, 3, d));
  }
  DayRange range;
  range.SetGrid(7, grid);
  range.Extend(MakeDate(2026, 3, 5), 1, 7, false);  // another year's row: it becomes the anchor
  EXPECT_FALSE(range.Days().has_value());
  range.Extend(MakeDate(2025, 3, 8), 1, 9, false);
  EXPECT_EQ(*range.Days(), std::make_pair(MakeDate(2025, 3, 8), MakeDate(2025, 3, 10)));
  EXPECT_EQ(MarkedCells(range, grid), (std::vector<std::pair<int, int>>{{1, 7}, {1, 8}, {1, 9}}));
}

}  // namespace
}  // namespace kal::mainwindow
