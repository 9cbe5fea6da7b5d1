// The main window's weather command: "天気情報の入力(&W)" of the calendar's pop-up menu.
#include "app/TDlgWeather.h"
#include "app/TFrmMain.h"
#include "mainwindow/GridDays.h"
#include "mainwindow/TFrmMainLayout.h"
#include "platform/Dialogs.h"
#include "store/DayFile.h"
#include "store/TextFile.h"

namespace kal::app {

void TFrmMain::PopGrdWeatherClick() {
  const store::Date date = selected_date_;
  const std::string path =
      store::DayFilePath(session_.folders.data, store::YearOf(date), store::MonthOf(date));
  try {
    store::LoadLines(ports_.files, path);  // a file that cannot be read is not offered for editing
  } catch (const store::FileError& e) {
    ports_.dialogs.Error(e.what(), store::kFileErrorCaption);
    return;
  }
  // The dialog opens on the day's line as the calendar holds it; OK rebuilds the line from the file.
  TDlgWeather dialog(ports_.dialogs, ports_.files, path, date, model_->Day(date).day_line, this);
  if (dialog.exec() == QDialog::Accepted) layout_->SchUpdate();
}

}  // namespace kal::app
