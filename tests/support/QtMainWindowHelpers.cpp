#include "support/QtMainWindowHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>

#include "app/TFrmMain.h"
#include "mainwindow/QtCalendarGrid.h"
#include "support/QtTestHelpers.h"

namespace kal::test {

void ShowAndSettle(app::TFrmMain& window) {
  window.resize(1000, 760);
  window.show();
  EXPECT_TRUE(WaitUntil([&] { return !window.Initialising(); })) << "the window's first show did not end";
  QApplication::processEvents();
}

QPoint GridCellPoint(const mainwindow::QtCalendarGrid& grid, const store::Date& date) {
  const auto& dates = grid.Picture().dates;
  for (std::size_t r = 0; r < dates.size(); ++r)
    for (std::size_t c = 0; c < dates[r].size(); ++c)
      if (dates[r][c] == date) {
        const QRect rect = grid.CellRect(static_cast<int>(r), static_cast<int>(c));
        return QPoint(rect.left() + rect.width() / 3, rect.bottom() - 20);
      }
  ADD_FAILURE() << "not shown: " << store::DateText(date);
  return {};
}

}  // namespace kal::test
