// The range of days selected in the main calendar grid for a new multi-day schedule: Shift with a
// click or a cursor move extends it from the anchor (the cell selected before), a plain click or
// move clears it, and its cells are drawn with the SEL back colour. The rules of the range are the
// multi-day selection's (`ExtendCellSelect`); this file keeps one over the grid a view shows. The
// model stays behind it, so that window code can hold a range next to the toolkit's headers.
#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "store/DateText.h"

namespace kal::mainwindow {

using store::Date;

class DayRange {
 public:
  DayRange();
  ~DayRange();
  DayRange(const DayRange&) = delete;
  DayRange& operator=(const DayRange&) = delete;

  // The grid the view shows: the date of each cell, [data row][day column] (nothing for a cell
  // without a day). Cells are read row by row, in the yearly vertical view (mode 8) column by
  // column; in the same-month view (mode 7) a range stays within one row (one year). A grid that
  // shows other days than the one before drops the range and its anchor.
  void SetGrid(int mode, const std::vector<std::vector<std::optional<Date>>>& dates);

  // Shift with a click or a cursor move onto the cell (row, column), `before` being the date
  // selected until then: while no anchor is set, the cell of `before` becomes the anchor; the
  // range then runs from the anchor to the cell (none when the cell is the anchor). Nothing in
  // mini mode.
  void Extend(const Date& before, int row, int column, bool mini);
  // A plain click or move: no range and no anchor.
  void Clear();

  // Whether a range or an anchor is held.
  bool Active() const;
  // The range's first and last day (in date order); nothing without a range.
  std::optional<std::pair<Date, Date>> Days() const;
  // Whether the cell is drawn as a part of the range.
  bool Marked(int row, int column) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace kal::mainwindow
