// Plain string scans of the charts page for the tests (no regular
// expressions: the standard library's warn under the sanitizer build).
#ifndef KELDAN_TESTS_APP_PAGE_TEXT_H
#define KELDAN_TESTS_APP_PAGE_TEXT_H

#include <string>
#include <vector>

namespace keldan::testing {

// Every text between `open` and the next `close` after it, in order.
inline std::vector<std::string> textsBetween(const std::string& text, const std::string& open,
                                             const std::string& close) {
  std::vector<std::string> found;
  for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
    const std::size_t start = at + open.size();
    const std::size_t end = text.find(close, start);
    if (end == std::string::npos) break;
    found.push_back(text.substr(start, end - start));
  }
  return found;
}

// The points="..." of each series polyline.
inline std::vector<std::string> seriesPoints(const std::string& svg) {
  std::vector<std::string> points;
  for (const std::string& tag : textsBetween(svg, "<polyline class=\"series", ">")) {
    const std::vector<std::string> attribute = textsBetween(tag, "points=\"", "\"");
    points.push_back(attribute.empty() ? std::string() : attribute.front());
  }
  return points;
}

// The names of the charts, in order.
inline std::vector<std::string> chartNames(const std::string& html) {
  return textsBetween(html, "<svg data-chart=\"", "\"");
}

// The cell texts of the first table row that starts with `rowStart`.
inline std::vector<std::string> rowCells(const std::string& html, const std::string& rowStart) {
  const std::size_t at = html.find(rowStart);
  if (at == std::string::npos) return {};
  const std::size_t end = html.find("</tr>", at);
  return textsBetween(html.substr(at, end - at), "<td>", "</td>");
}

}  // namespace keldan::testing

#endif
