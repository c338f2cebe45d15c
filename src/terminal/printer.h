// Handle 4, the standard printer: a file or device appended to, a command that
// gets each print job on its standard input, or no printer at all (every write
// fails). A job runs from its first write until end_job(), which the terminal
// calls when the viewer next waits for a key and when the program ends: so the
// command sees the end of its input as soon as a print has been written. The
// printer never blocks on its own: where it must wait (a full pipe, a command
// still at work) it asks its Wait, which may abandon the job instead.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

#include "pc/pc.h"

namespace docwrap {

class Printer {
 public:
  // Sleeps until fd is ready for events, or with fd -1 until a signal (a
  // child's end among them); false abandons the job.
  using Wait = std::function<bool(int fd, short events)>;

  // "|command" runs the command through /bin/sh; any other non-empty text is a path.
  Printer(std::string setting, Wait wait);
  ~Printer();  // abandons a job still running
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // After a job was abandoned every write fails until end_job(). A write that
  // takes fewer than count bytes says why in failure().
  WriteResult write(const uint8_t* bytes, uint16_t count);
  bool job_open() const { return fd_ >= 0 || child_ > 0; }
  // Closes the file, or the command's input and waits for the command. False
  // when the command ended with a non-zero status or by a signal, or the job
  // was abandoned: the bytes it was given may never have been printed.
  bool end_job();
  // Ends the job at once, the command and its process group with it; the job
  // counts as failed.
  void abandon_job();
  // The setting, as a person named it: the path or "|command".
  const std::string& setting() const { return setting_; }
  // Why the last write that fell short, or the job that end_job() last found
  // failed, did: one clause for the line on stderr.
  const std::string& failure() const { return failure_; }
  // While the screen is taken over the command's own output would garble it.
  void hide_command_output(bool hide) { hide_output_ = hide; }

 private:
  bool start_job();
  void note_write_error(int error);
  bool start_command();
  bool wait_for_command();

  std::string setting_;
  Wait wait_;
  int fd_ = -1;
  pid_t child_ = -1;  // also the command's process group
  bool abandoned_ = false;
  bool hide_output_ = false;
  std::string failure_;
};

// DOCWRAP_PRINTER's value when it is set; else "|lp" when lp is on the PATH,
// else "|lpr" when lpr is, else "" (no printer).
std::string printer_setting(const char* configured, const char* path);

}  // namespace docwrap
