/*
 * Copies printable ASCII and line feeds as they are, and writes any other byte as \x followed by
 * its high and low hex digits, so a tab becomes \x09.
 */
#include "escaped.h"

namespace keldan::host {

std::string escapedForMessage(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 0x20 && byte < 0x7f) || c == '\n') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    }
  }
  return out;
}

}  // namespace keldan::host
