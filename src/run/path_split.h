// Splitting a file name into drive, directory, name and extension, the way
// the report header shows file names (Windows path rules: '/' and '\' both
// separate, a leading "X:" is a drive).
#ifndef KELDAN_RUN_PATH_SPLIT_H
#define KELDAN_RUN_PATH_SPLIT_H

#include <string>
#include <string_view>

namespace keldan {

// Each part is cut to its field (drive 3, directory 256, name 256,
// extension 5 characters, leading characters kept) and has no trailing blanks.
struct PathParts {
  std::string Drive;      // "C:" or empty
  std::string Directory;  // up to and including the last separator, or empty
  std::string Name;       // last component without its extension
  std::string Extension;  // the last dot of the last component and up to 4 characters after it
};

PathParts splitPath(std::string_view fileName);

}  // namespace keldan

#endif
