/*
 * Splits a file name from the left: a leading drive, then everything up to the last '/' or '\',
 * then the last dot of what remains, and the rest is the name. Each part passes through fieldText.
 */
#include "run/path_split.h"

#include <cctype>

namespace keldan {
namespace {

constexpr std::size_t kDriveField = 3;
constexpr std::size_t kDirectoryField = 256;
constexpr std::size_t kNameField = 256;
constexpr std::size_t kExtensionField = 5;

// A part is held in a blank-padded field of fixed width and shown without
// its trailing blanks.
std::string fieldText(std::string_view part, std::size_t width) {
  // A longer part keeps its first `width` characters; an all-blank part becomes empty.
  std::string_view kept = part.substr(0, width);
  const std::size_t last = kept.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{} : kept.substr(0, last + 1));
}

bool startsWithDrive(std::string_view fileName) {
  return fileName.size() >= 2 && fileName[1] == ':' &&
         std::isalpha(static_cast<unsigned char>(fileName[0])) != 0;
}

}  // namespace

PathParts splitPath(std::string_view fileName) {
  PathParts parts;
  std::string_view rest = fileName;
  if (startsWithDrive(rest)) {
    parts.Drive = fieldText(rest.substr(0, 2), kDriveField);
    rest.remove_prefix(2);
  }
  // Example: "C:dir\sub/a.b.txt" leaves "dir\sub/a.b.txt"; the last separator is the '/' at index
  // 7, so the directory is "dir\sub/", then the extension ".txt" and the name "a.b".
  const std::size_t lastSeparator = rest.find_last_of("/\\");
  if (lastSeparator != std::string_view::npos) {
    parts.Directory = fieldText(rest.substr(0, lastSeparator + 1), kDirectoryField);
    rest.remove_prefix(lastSeparator + 1);
  }
  // The directory is already removed, so a dot in it is never taken; ".profile" gives an empty
  // name and the extension ".prof".
  const std::size_t lastDot = rest.find_last_of('.');
  if (lastDot != std::string_view::npos) {
    parts.Extension = fieldText(rest.substr(lastDot), kExtensionField);
    rest = rest.substr(0, lastDot);
  }
  parts.Name = fieldText(rest, kNameField);
  return parts;
}

}  // namespace keldan
