// Text from an input file or a path, made safe to show in a message.
#ifndef KELDAN_APP_ESCAPED_H
#define KELDAN_APP_ESCAPED_H

#include <string>
#include <string_view>

namespace keldan::host {

// Every byte that is not printable ASCII (other than a line end) as \xHH, so
// that a stray byte of an input never reaches the terminal raw.
std::string escapedForMessage(std::string_view text);

}  // namespace keldan::host

#endif
