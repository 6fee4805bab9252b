// Every layout text written in the engine's sources must be one that the
// layout parser accepts: a malformed one would otherwise surface only when a
// run reaches the line that writes it, as a fatal error in the user's run.
//
// A layout text is a string literal (adjacent literals joined, as the
// compiler joins them, across lines and comments) that is passed directly to
// writeLayout, or any literal that reads "( ... )" such as a layout constant.
// printf templates (with '%') are not layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/run_events.h"
#include "output/layout_parser.h"

namespace keldan {
namespace {

namespace fs = std::filesystem;

struct LiteralGroup {
  int line = 0;        // line of the first literal
  std::size_t at = 0;  // offset of the first literal's opening quote
  std::string text;    // the joined contents, escapes resolved
};

struct ScannedSource {
  std::vector<LiteralGroup> groups;
  std::string code;  // the source with comments and literal contents blanked
};

char escaped(char c) {
  switch (c) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    default:
      return c;  // \\, \', \" and \?
  }
}

// Walks C++ source text: comments, character literals, digit separators and
// string literals; adjacent string literals form one group.
class SourceScanner {
 public:
  explicit SourceScanner(std::string_view text) : text_(text), code_(text) {}

  ScannedSource scan() {
    while (pos_ < text_.size()) step();
    return {std::move(groups_), std::move(code_)};
  }

 private:
  void step() {
    const char c = text_[pos_];
    if (text_.substr(pos_, 2) == "//") return blankUntil(text_.find('\n', pos_));
    if (text_.substr(pos_, 2) == "/*") return blankUntil(text_.find("*/", pos_) + 2);
    if (c == '\'' && isDigitSeparator()) return advance(false);
    if (c == '\'') return skipQuoted('\'', false);
    if (c == '"') return skipQuoted('"', true);
    advance(!std::isspace(static_cast<unsigned char>(c)));
  }
  bool isDigitSeparator() const {
    return pos_ > 0 && pos_ + 1 < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_ - 1])) &&
           std::isxdigit(static_cast<unsigned char>(text_[pos_ + 1]));
  }
  // Moves one character on; anything but blanks and comments ends a group.
  void advance(bool endsGroup) {
    if (text_[pos_] == '\n') ++line_;
    if (endsGroup) joining_ = false;
    ++pos_;
  }
  void blankUntil(std::size_t end) {
    end = std::min(end, text_.size());
    for (; pos_ < end; ++pos_) {
      if (text_[pos_] == '\n') {
        ++line_;
      } else {
        code_[pos_] = ' ';
      }
    }
  }
  void skipQuoted(char quote, bool isString) {
    const std::size_t open = pos_;
    std::string content;
    for (++pos_; pos_ < text_.size() && text_[pos_] != quote; ++pos_) {
      if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) {
        content += escaped(text_[++pos_]);
      } else {
        content += text_[pos_];
      }
      code_[pos_] = ' ';
    }
    ++pos_;
    if (!isString) {
      joining_ = false;
      return;
    }
    if (joining_) {
      groups_.back().text += content;
    } else {
      groups_.push_back({line_, open, content});
    }
    joining_ = true;
  }

  std::string_view text_;
  std::string code_;
  std::size_t pos_ = 0;
  int line_ = 1;
  bool joining_ = false;
  std::vector<LiteralGroup> groups_;
};

// Offsets of the literal groups that stand as the layout argument (the
// second) of a writeLayout call.
std::vector<std::size_t> writeLayoutArguments(const std::string& code) {
  std::vector<std::size_t> starts;
  constexpr std::string_view kCall = "writeLayout(";
  for (std::size_t at = code.find(kCall); at != std::string::npos; at = code.find(kCall, at + 1)) {
    int depth = 0;
    std::size_t i = at + kCall.size();
    for (; i < code.size(); ++i) {
      if (code[i] == '(' || code[i] == '{' || code[i] == '[') ++depth;
      if (code[i] == ')' || code[i] == '}' || code[i] == ']') {
        if (depth == 0) break;
        --depth;
      }
      if (code[i] == ',' && depth == 0) break;
    }
    if (i >= code.size() || code[i] != ',') continue;
    const std::size_t next = code.find_first_not_of(" \t\r\n", i + 1);
    if (next != std::string::npos && code[next] == '"') starts.push_back(next);
  }
  return starts;
}

bool readsAsLayout(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  const std::size_t last = text.find_last_not_of(' ');
  if (first == std::string_view::npos) return false;
  return text[first] == '(' && text[last] == ')' && text.find('%') == std::string_view::npos;
}

struct FoundLayout {
  int line;
  std::string text;
};

std::vector<FoundLayout> layoutsIn(std::string_view source) {
  const ScannedSource scanned = SourceScanner(source).scan();
  const std::vector<std::size_t> arguments = writeLayoutArguments(scanned.code);
  std::vector<FoundLayout> layouts;
  for (const LiteralGroup& group : scanned.groups) {
    const bool passed = std::find(arguments.begin(), arguments.end(), group.at) != arguments.end();
    if (passed || readsAsLayout(group.text)) layouts.push_back({group.line, group.text});
  }
  return layouts;
}

// The parser's complaint, or an empty text when the layout is well formed.
std::string layoutFault(const std::string& layout) {
  try {
    parseLayout(layout);
    return {};
  } catch (const FatalRunError& error) {
    return error.message.empty() ? "malformed layout" : error.message;
  }
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(LayoutLiterals, ScannerFindsTheLayoutsAsTheCompilerJoinsThem) {
  const std::string source =
      "constexpr std::string_view kClosing = \"(/, 'END', \"  // comment \"(x)\"\n"
      "    /* block */ \"I5)\";\n"
      "constexpr long kBig = 1'000'000;\n"
      "bool quote(char c) { return c == '\"' || c == '\\''; }\n"
      "void f() {\n"
      "  writeLayout(unit,\n"
      "              \"6X, 'no parentheses'\", {1});\n"
      "  writeLayout(unit, std::string(\"(I3)\").c_str());\n"
      "  message(\"(see the message above)\");\n"
      "  std::snprintf(b, 9, \"(I%02d)\", 5);\n"
      "}\n";
  const std::vector<FoundLayout> found = layoutsIn(source);
  ASSERT_EQ(found.size(), 4u);
  EXPECT_EQ(found[0].line, 1);
  EXPECT_EQ(found[0].text, "(/, 'END', I5)");
  EXPECT_EQ(found[1].line, 7);
  EXPECT_EQ(found[1].text, "6X, 'no parentheses'");  // passed to writeLayout: checked, and malformed
  EXPECT_EQ(found[2].text, "(I3)");
  EXPECT_EQ(found[3].text, "(see the message above)");  // reads as a layout: checked too
  EXPECT_EQ(layoutFault(found[0].text), "");
  EXPECT_NE(layoutFault(found[1].text), "");
}

TEST(LayoutLiterals, EveryLayoutInTheSourcesParses) {
  const fs::path sources = fs::path(KELDAN_SOURCE_DIR) / "src";
  std::size_t checked = 0;
  for (const auto& entry : fs::recursive_directory_iterator(sources)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    for (const FoundLayout& layout : layoutsIn(readText(entry.path()))) {
      ++checked;
      const std::string fault = layoutFault(layout.text);
      if (!fault.empty()) {
        ADD_FAILURE() << fs::relative(entry.path(), KELDAN_SOURCE_DIR).string() << ":" << layout.line << ": "
                      << fault;
      }
    }
  }
  // The engine writes well over a hundred layouts; far fewer means the scan
  // missed them rather than that they are all well formed.
  EXPECT_GT(checked, 100u);
}

}  // namespace
}  // namespace keldan
