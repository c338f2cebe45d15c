// docwrap info FILE...: the ParamBlock, sizes and marker statistics in a short
// table, or in JSON.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "app/command.h"
#include "app/program_file.h"

namespace docwrap {

// The table for a loaded document file named name.
std::string document_info(const DocumentFile& doc, const std::string& name);

// The same as one JSON object; for a file that is no document, its name and error.
std::string document_info_json(const DocumentFile& doc, const std::string& name);

// args: what follows "info". Returns the exit status: 0 done, 1 failed, 2 misused.
int info_command(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
CommandEntry info_entry();

}  // namespace docwrap
