#include "pc/command_tail.h"

namespace docwrap {

std::string command_tail_text(std::span<const char* const> args) {
  std::string text;
  for (const char* arg : args) {
    text += ' ';
    text += arg;
  }
  return text;
}

void store_command_tail(std::string_view text, uint8_t* prefix) {
  const std::string_view kept = text.substr(0, kMaxTailText);
  for (size_t i = kTailCountAt; i < kProgramPrefixSize; ++i) prefix[i] = 0;
  prefix[kTailCountAt] = uint8_t(kept.size());
  for (size_t i = 0; i < kept.size(); ++i) prefix[kTailTextAt + i] = uint8_t(kept[i]);
  prefix[kTailTextAt + kept.size()] = 0x0D;
}

void store_command_tail(std::span<const char* const> args, uint8_t* prefix) {
  store_command_tail(command_tail_text(args), prefix);
}

}  // namespace docwrap
