// Standard input, output and error held open from the start of the run.
#pragma once

namespace docwrap {

// Opens /dev/null on each of descriptors 0, 1 and 2 that was closed, so that no
// file opened later (the printer, a clone, the terminal) takes that number and
// receives what was meant for the closed stream.
void hold_standard_streams();

}  // namespace docwrap
