// The month model rebuild over a data folder: three month files and a detail file, Holiday.dat and
// a day file, read the way the month and mini views read them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "model/MonthModel.h"
#include "store/DayFile.h"
#include "store/HolidayFile.h"
#include "store/ScheduleFile.h"
#include "store/TextFile.h"

using namespace kal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = fuzz::SplitParts(data, size, 6);
  fuzz::MemoryFileSystem fs;
  const std::string folder = "/data/";
  fs.files[store::MonthFilePath(folder, 2026, 11)] = parts[0];
  fs.files[store::MonthFilePath(folder, 2026, 12)] = parts[1];
  fs.files[store::DetailFilePath(folder, 2026, 12)] = parts[2];
  fs.files[store::MonthFilePath(folder, 2027, 1)] = parts[3];
  fs.files[store::HolidayFilePath(folder)] = parts[4];
  fs.files[store::DayFilePath(folder, 2026, 12)] = parts[5];
  fs.files[folder + "20261224.mem"] = "memo\r\n";

  for (const bool mini : {false, true}) {
    store::MonthModel model;
    store::ModelRequest request;
    request.view_mode = store::kModeMonthly;
    request.mini = mini;
    request.selected = store::MakeDate(2026, 12, 15);
    request.today = store::MakeDate(2026, 12, 11);
    request.data_folder = folder;
    request.memo_folder = folder;
    request.todo_marks.push_back({store::MakeDate(2026, 12, 3), 2, 0, "todo"});
    const store::RebuildResult result = store::SchUpdate(model, fs, request);
    fuzz::Check(result.rebuilt, "the rebuild ran");
    const std::size_t month_lines = store::SplitLines(parts[1]).size();
    for (const store::DamagedLine& damaged : result.damaged) {
      fuzz::Check(damaged.index >= 0, "a damaged line's index is not negative");
      if (damaged.path == store::MonthFilePath(folder, 2026, 12))
        fuzz::Check(static_cast<std::size_t>(damaged.index) < month_lines, "a damaged line is a line of its file");
      fuzz::Check(!damaged.message.empty(), "a damaged line has a message");
    }
    const int slot = model.SlotOf(2026, 12);
    fuzz::Check(slot != 0, "the selected month is held");
    for (int day = 1; day <= 31; ++day) (void)model.cell(day, slot);
  }
  return 0;
}
