#include "dos/dosbox.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace docwrap::testing {

namespace fs = std::filesystem;

namespace {

constexpr int kTimeoutSeconds = 120;
constexpr size_t kDumpSize = 2000 * 2 + 4;
constexpr char kDosBoxVersion[] = "5 0";  // what DOSBox reports unless told otherwise
// The exit codes told apart; the test build ends with 3 when its input runs out.
constexpr int kExitCodes[] = {0, 1, 2, 3};
const char* const kOwnFiles[] = {"DOC.EXE",   "KEYS.BIN",   "OUT.TXT",    "RC.TXT",
                                 "MOUSE.COM", "SCREEN.DMP", "PRINTER.OUT"};

// "" for a file that is missing or not a file (a folder made to fail a create).
std::string read_file(const fs::path& path) {
  if (!fs::is_regular_file(path)) return "";
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void write_file(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// DOS's own exit code, caught exactly: "if errorlevel N" holds for N and above.
std::string run_lines(const DosRun& run) {
  std::string lines = "cd \\" + run.folder + "\r\ncls\r\n";
  if (!run.dos_version.empty()) lines += "ver set " + run.dos_version + "\r\n";
  if (!run.mouse_driver.empty()) lines += "MOUSE.COM " + run.mouse_tail + "\r\n";
  lines += "DOC.EXE";
  if (!run.tail.empty()) lines += " " + run.tail;
  if (run.mouse_driver.empty()) lines += " < KEYS.BIN";
  if (run.stdout_to_file) lines += " > OUT.TXT";
  lines += "\r\n";
  for (int code : kExitCodes) {
    lines += "if errorlevel " + std::to_string(code) + " if not errorlevel " +
             std::to_string(code + 1) + " echo " + std::to_string(code) + " >> RC.TXT\r\n";
  }
  if (!run.dos_version.empty()) lines += "ver set " + std::string(kDosBoxVersion) + "\r\n";
  return lines;
}

bool own_file(const std::string& name) {
  for (const char* own : kOwnFiles) {
    if (name == own) return true;
  }
  return false;
}

DosResult read_result(const fs::path& folder) {
  DosResult result;
  std::string rc = read_file(folder / "RC.TXT");
  while (!rc.empty() && (rc.back() == '\n' || rc.back() == '\r' || rc.back() == ' ')) rc.pop_back();
  result.exit_code = rc;
  const std::string dump = read_file(folder / "SCREEN.DMP");
  if (dump.size() == kDumpSize) {
    result.dumped = true;
    result.cells.assign(dump.begin(), dump.begin() + 4000);
    for (int i = 0; i < 4; ++i) result.cursor[i] = static_cast<uint8_t>(dump[4000 + i]);
  }
  result.stdout_bytes = read_file(folder / "OUT.TXT");
  result.printer_bytes = read_file(folder / "PRINTER.OUT");
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && !own_file(name)) result.files[name] = read_file(entry.path());
  }
  return result;
}

}  // namespace

std::vector<DosResult> run_in_dosbox(const std::vector<DosRun>& runs) {
  const fs::path work = fs::temp_directory_path() / ("docwrap-dosbox-" + std::to_string(getpid()));
  fs::remove_all(work);
  const fs::path drive = work / "c";
  fs::create_directories(drive);
  std::string batch = "@echo off\r\n";
  for (const DosRun& run : runs) {
    const fs::path folder = drive / run.folder;
    fs::create_directories(folder);
    write_file(folder / "DOC.EXE", std::string(run.program.begin(), run.program.end()));
    write_file(folder / "KEYS.BIN", run.keys);
    if (!run.mouse_driver.empty()) {
      write_file(folder / "MOUSE.COM",
                 std::string(run.mouse_driver.begin(), run.mouse_driver.end()));
    }
    for (const std::string& directory : run.directories) fs::create_directories(folder / directory);
    batch += run_lines(run);
  }
  write_file(drive / "RUN.BAT", batch);
  // DOSBox runs as fast as it can, on a 386 in its plain interpreting core, so that a
  // newer instruction or a dynamic core's quirk cannot pass unseen; it writes its
  // own settings file under $HOME.
  write_file(work / "dosbox.conf",
             "[cpu]\ncputype=386\ncore=normal\ncycles=max\n[autoexec]\n"
             "mount c \"" +
                 drive.string() + "\"\nc:\ncall RUN.BAT\nexit\n");
  const std::string command = "cd '" + work.string() + "' && HOME='" + work.string() +
                              "' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout " +
                              std::to_string(kTimeoutSeconds) +
                              " dosbox -conf dosbox.conf > dosbox.log 2>&1";
  const int status = std::system(command.c_str());
  if (status != 0) {
    const std::string log = read_file(work / "dosbox.log");
    throw std::runtime_error("dosbox did not run to its end (status " + std::to_string(status) +
                             "; is the package dosbox installed?): " + log.substr(0, 2000));
  }
  std::vector<DosResult> results;
  for (const DosRun& run : runs) results.push_back(read_result(drive / run.folder));
  // DOCWRAP_KEEP_DOSBOX=1 leaves the folders, the batch file and DOSBox's log to look at.
  if (std::getenv("DOCWRAP_KEEP_DOSBOX") == nullptr) {
    fs::remove_all(work);
  } else {
    std::fprintf(stderr, "DOSBox runs kept in %s\n", work.c_str());
  }
  return results;
}

}  // namespace docwrap::testing
