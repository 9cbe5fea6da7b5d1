#include "mainwindow/DayRange.h"

#include <algorithm>

#include "mainwindow/ViewModes.h"
#include "model/MultiDay.h"

namespace kal::mainwindow {

struct DayRange::Impl {
  int mode = 0;
  std::vector<std::vector<std::optional<Date>>> dates;
  calendar::DateGrid grid;
  calendar::RangeSelection selection;

  std::optional<calendar::GridCell> CellOf(const Date& date) const {
    for (std::size_t i = 0; i < grid.cells.size(); ++i)
      if (grid.dates[i] == date) return grid.cells[i];
    return std::nullopt;
  }
};

DayRange::DayRange() : impl_(std::make_unique<Impl>()) {}
DayRange::~DayRange() = default;

void DayRange::SetGrid(int mode, const std::vector<std::vector<std::optional<Date>>>& dates) {
  if (mode == impl_->mode && dates == impl_->dates) return;
  impl_->mode = mode;
  impl_->dates = dates;
  impl_->selection = {};
  calendar::DateGrid grid;
  grid.rows_apart = mode == kModeMonthly3;  // each row another year
  // Cells without a day are left out: they are never selected and never marked.
  auto add = [&](std::size_t r, std::size_t c) {
    if (c < dates[r].size() && dates[r][c]) grid.Add({static_cast<int>(c), static_cast<int>(r)}, dates[r][c]);
  };
  if (mode == kModeYearly2) {
    std::size_t columns = 0;
    for (const auto& row : dates) columns = std::max(columns, row.size());
    for (std::size_t c = 0; c < columns; ++c)
      for (std::size_t r = 0; r < dates.size(); ++r) add(r, c);
  } else {
    for (std::size_t r = 0; r < dates.size(); ++r)
      for (std::size_t c = 0; c < dates[r].size(); ++c) add(r, c);
  }
  impl_->grid = std::move(grid);
}

void DayRange::Extend(const Date& before, int row, int column, bool mini) {
  if (mini) return;
  calendar::RangeSelection& s = impl_->selection;
  const calendar::GridCell current{column, row};
  const std::optional<calendar::GridCell> anchor = s.selecting ? std::optional(s.anchor) : impl_->CellOf(before);
  // A range that exists is cleared by the first call, anchor and all; the anchor is then set again.
  if (s.exists) calendar::ExtendCellSelect(s, impl_->grid, current, mini);
  if (!s.selecting && anchor) calendar::ExtendCellSelect(s, impl_->grid, *anchor, mini);
  calendar::ExtendCellSelect(s, impl_->grid, current, mini);
}

void DayRange::Clear() { impl_->selection = {}; }

bool DayRange::Active() const { return impl_->selection.selecting || impl_->selection.exists; }

std::optional<std::pair<Date, Date>> DayRange::Days() const {
  const calendar::RangeSelection& s = impl_->selection;
  if (!s.exists) return std::nullopt;
  return std::make_pair(s.first, s.last);
}

bool DayRange::Marked(int row, int column) const {
  const calendar::RangeSelection& s = impl_->selection;
  if (!s.exists) return false;
  const calendar::GridCell cell{column, row};
  return std::find(s.marked.begin(), s.marked.end(), cell) != s.marked.end();
}

}  // namespace kal::mainwindow
