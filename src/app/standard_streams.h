// Standard input, output and error held open from the start of the run.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "app/program_file.h"

namespace docwrap {

// Opens /dev/null on each of descriptors 0, 1 and 2 that was closed, so that no
// file opened later (the printer, a clone, the terminal) takes that number and
// receives what was meant for the closed stream.
void hold_standard_streams();

// Whether out is standard output and that is a terminal.
bool writes_to_terminal(const std::ostream& out);

// The name "-" stands for in messages.
inline constexpr char kStandardInputName[] = "standard input";

// Standard input to its end, at most limit bytes; false with a complete message
// ("standard input: more than 1,000 bytes") when it fails or holds more.
bool read_standard_input(std::string& bytes, size_t limit, std::string& error);

// The document named by a command's FILE argument, from standard input for "-".
DocumentFile load_document_argument(const std::string& file);

}  // namespace docwrap
