// Points of the calendar grid for the window tests, taken from what the grid shows now.
#pragma once

#include <QPoint>

#include "store/DateText.h"

namespace kal::mainwindow {
class QtCalendarGrid;
}

namespace kal::test {

// A point in the cell of `date`, a third in from its left and 20 pixels above its bottom: on a day
// with few items, the empty part of the cell. A test failure (and a null point) when the grid
// does not show the date.
QPoint GridCellPoint(const mainwindow::QtCalendarGrid& grid, const store::Date& date);

}  // namespace kal::test
