// Build check: refuses a capturing lambda written inside a co_await expression.
// GCC 12 destroys such a lambda once more than it constructs it, so a captured
// shared_ptr loses an owner; naming the lambda in a statement first is safe.
//
//   co_await_check <file>...   prints "file:line: ..." per finding, exits 1 if any
//
// The scan is lexical: comments and literals are blanked, then every co_await is
// followed to the end of its full-expression (a ';' or an unmatched closing
// bracket) and each lambda introducer met on the way is checked for captures.
#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

namespace {

bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Blanks comments, string and character literals (raw strings too), keeping
// line breaks so that offsets still give the right line.
std::string StripLiterals(const std::string& in) {
  std::string out = in;
  size_t i = 0;
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < out.size(); ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  while (i < in.size()) {
    if (in.compare(i, 2, "//") == 0) {
      size_t end = in.find('\n', i);
      if (end == std::string::npos) end = in.size();
      blank(i, end);
      i = end;
    } else if (in.compare(i, 2, "/*") == 0) {
      size_t end = in.find("*/", i + 2);
      end = end == std::string::npos ? in.size() : end + 2;
      blank(i, end);
      i = end;
    } else if (in[i] == 'R' && i + 1 < in.size() && in[i + 1] == '"' && (i == 0 || !IsWordChar(in[i - 1]) ||
                                                                         in[i - 1] == 'u' || in[i - 1] == 'U' ||
                                                                         in[i - 1] == 'L' || in[i - 1] == '8')) {
      size_t open = in.find('(', i + 2);
      if (open == std::string::npos) break;
      const std::string close = ")" + in.substr(i + 2, open - i - 2) + "\"";
      size_t end = in.find(close, open);
      end = end == std::string::npos ? in.size() : end + close.size();
      blank(i + 1, end);
      i = end;
    } else if (in[i] == '"' || (in[i] == '\'' && (i == 0 || !std::isxdigit(static_cast<unsigned char>(in[i - 1]))))) {
      // A quote after a hex digit is a digit separator (1'000), not a literal.
      const char quote = in[i];
      size_t k = i + 1;
      while (k < in.size() && in[k] != quote && in[k] != '\n') k += in[k] == '\\' ? 2 : 1;
      blank(i + 1, k);
      i = k + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// The last character before `at` that is not white space, or 0.
char PreviousSignificant(const std::string& s, size_t at) {
  while (at > 0) {
    const char c = s[--at];
    if (!std::isspace(static_cast<unsigned char>(c))) return c;
  }
  return 0;
}

// A '[' that opens a lambda rather than a subscript or an attribute.
bool OpensLambda(const std::string& s, size_t at) {
  if (at + 1 < s.size() && s[at + 1] == '[') return false;
  const char before = PreviousSignificant(s, at);
  if (before == '[') return false;
  return !(IsWordChar(before) || before == ')' || before == ']' || before == '"' || before == '\'');
}

// Offsets of the captures lists met in the co_await expression starting at `from`.
void ScanExpression(const std::string& s, size_t from, std::set<size_t>& found) {
  int depth = 0;
  for (size_t i = from; i < s.size(); ++i) {
    const char c = s[i];
    if (c == ';' && depth == 0) return;
    if (c == '(' || c == '{') {
      ++depth;
    } else if (c == ')' || c == '}' || c == ']') {
      if (--depth < 0) return;
    } else if (c == '[') {
      const size_t close = s.find(']', i);
      if (close == std::string::npos) return;
      bool captures = false;
      for (size_t k = i + 1; k < close; ++k) captures |= !std::isspace(static_cast<unsigned char>(s[k]));
      if (OpensLambda(s, i) && captures) found.insert(i);  // nested co_awaits meet it again
      ++depth;
    }
  }
}

int LineOf(const std::string& s, size_t at) {
  int line = 1;
  for (size_t i = 0; i < at; ++i) line += s[i] == '\n';
  return line;
}

int CheckFile(const char* path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::printf("%s: cannot be read\n", path);
    return 1;
  }
  std::stringstream text;
  text << file.rdbuf();
  const std::string code = StripLiterals(text.str());
  std::set<size_t> found;
  const std::string keyword = "co_await";
  for (size_t at = code.find(keyword); at != std::string::npos; at = code.find(keyword, at + keyword.size())) {
    const bool word = (at == 0 || !IsWordChar(code[at - 1])) &&
                      (at + keyword.size() >= code.size() || !IsWordChar(code[at + keyword.size()]));
    if (word) ScanExpression(code, at + keyword.size(), found);
  }
  for (size_t at : found) {
    std::printf("%s:%d: a capturing lambda inside a co_await expression; GCC 12 destroys it twice. "
                "Name it in a statement before the co_await.\n",
                path, LineOf(code, at));
  }
  return static_cast<int>(found.size());
}

}  // namespace

int main(int argc, char** argv) {
  int findings = 0;
  for (int i = 1; i < argc; ++i) findings += CheckFile(argv[i]);
  if (findings > 0) std::printf("co_await check: %d finding(s)\n", findings);
  return findings > 0 ? 1 : 0;
}
