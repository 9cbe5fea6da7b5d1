// The small tables of the program and category folders: Category.tbl, the alarm table, the time
// signal list and the entry dialog's lists, a folder set (.fld) and a colour set (.col).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "app/Folders.h"
#include "app/Startup.h"
#include "catalogues/Category.h"
#include "catalogues/ColourSet.h"
#include "catalogues/ItemTable.h"
#include "reminders/TimeSignal.h"
#include "schedule/ScheduleForm.h"

using namespace kal;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> parts = fuzz::SplitParts(data, size, 8);
  fuzz::MemoryFileSystem fs;
  const std::string folder = "/prog/";
  fs.files[catalogues::CategoryFilePath(folder)] = parts[0];
  fs.files[folder + "Alarm.tbl"] = parts[1];
  fs.files[folder + "SigTime.tbl"] = parts[2];
  fs.files[folder + "SchFrom.tbl"] = parts[3];
  fs.files[folder + "SchTitle.tbl"] = parts[4];
  fs.files[folder + "SchPlace.tbl"] = parts[5];
  fs.files[folder + "set.fld"] = parts[6];
  fs.files[folder + "set.col"] = parts[7];

  const catalogues::CategoryTable table = catalogues::LoadCategoryTable(fs, folder);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const catalogues::CategoryEntry entry = table.Entry(i);
    (void)table.Shown(table.lines()[i], 0);
    (void)entry;
  }
  (void)table.FindText("会議");

  std::vector<std::size_t> ignored;
  const std::vector<int> offsets = catalogues::LoadAlarmOffsets(fs, folder, &ignored);
  for (int offset : offsets) fuzz::Check(offset >= 0, "an alarm lead is not negative");

  const std::vector<std::string> signals = reminders::LoadSignalList(fs, folder);
  for (int minute = 0; minute < 1440; minute += 30) (void)reminders::SignalDue(reminders::kSignalListed, signals, minute);

  (void)schedule::LoadEntryLists(fs, folder, folder, store::MakeDate(2026, 12, 1), false);
  (void)app::LoadFolderSet(fs, folder, "set");

  const store::SettingsDefaults defaults{folder, app::kDefaultFontName, 9};
  store::Settings settings = store::DefaultSettings(defaults);
  fuzz::Check(catalogues::LoadColourSet(fs, folder, "set", defaults, settings), "the colour set is found");
  (void)catalogues::ColourSetLines(settings);
  return 0;
}
