/*
 * Builds a roff manual page from help text in one forward pass. The text is cut into lines, and
 * one index runs on through usage, description and sections, so each step starts at the line where
 * the step before it stopped. Small helpers judge a line by its indent and its ending, and Escape
 * guards the body text on its way out.
 */
#include "tools/manpage/man_page.h"

#include <sstream>
#include <vector>

namespace manpage {
namespace {

// Text as roff reads it: backslashes and hyphens escaped, no line taken for
// a request.
std::string Escape(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else {
      out += c;
    }
  }
  // The zero-width \& prints nothing but keeps the dot or apostrophe from being first on the line.
  // Only the start of the string is checked, so callers pass one output line at a time.
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out = "\\&" + out;
  return out;
}

std::string Upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

std::size_t Indent(const std::string& line) {
  const auto at = line.find_first_not_of(' ');
  // A line of spaces alone counts as indented by its full length, so callers that want text test
  // Trim as well.
  return at == std::string::npos ? line.size() : at;
}

std::string Trim(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool IsHeading(const std::string& line) {
  return !line.empty() && line[0] != ' ' && line.back() == ':' && line.find(": ") == std::string::npos;
}

// An item line: its term and where its description starts ("  term   text").
bool SplitItem(const std::string& line, std::string& term, std::size_t& text_at) {
  if (Indent(line) != 2) return false;
  // For "  -h   show help" the gap is at 4, the text at 7 and the term is "-h". One or two spaces
  // inside a term do not end it.
  const auto gap = line.find("   ", 2);
  if (gap == std::string::npos) return false;
  text_at = line.find_first_not_of(' ', gap);
  if (text_at == std::string::npos) return false;
  term = line.substr(2, gap - 2);
  return true;
}

// The first sentence of the description, for the NAME section.
std::string Summary(const std::string& paragraph) {
  const auto end = paragraph.find(". ");
  return end == std::string::npos ? paragraph : paragraph.substr(0, end);
}

}  // namespace

std::string ManPage(const std::string& help, const std::string& name, const std::string& version) {
  std::vector<std::string> lines;
  {
    std::istringstream in(help);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
  }
  std::ostringstream out;
  out << ".TH " << Upper(name) << " 1 \"\" \"" << Escape(name + " " + version) << "\" \"User Commands\"\n";
  std::size_t i = 0;
  // The usage lines.
  std::vector<std::string> synopsis;
  const std::string usage = "Usage: ";
  if (i < lines.size() && lines[i].rfind(usage, 0) == 0) {
    synopsis.push_back(Trim(lines[i].substr(usage.size())));
    for (++i; i < lines.size() && Indent(lines[i]) > 0 && !Trim(lines[i]).empty(); ++i)
      synopsis.push_back(Trim(lines[i]));
  }
  while (i < lines.size() && Trim(lines[i]).empty()) ++i;
  // The description, up to the first section.
  std::string description;
  for (; i < lines.size() && !IsHeading(lines[i]); ++i) {
    if (Trim(lines[i]).empty()) {
      description += "\n";
    } else {
      // Lines of one paragraph are joined by a space; none is added at the start or after the
      // break a blank line left.
      description += (description.empty() || description.back() == '\n' ? "" : " ") + Trim(lines[i]);
    }
  }
  const std::string first = description.substr(0, description.find('\n'));
  out << ".SH NAME\n" << name << " \\- " << Escape(Summary(first)) << "\n";
  if (!synopsis.empty()) {
    out << ".SH SYNOPSIS\n";
    for (std::size_t k = 0; k < synopsis.size(); ++k) {
      if (k) out << ".br\n";
      const std::string& s = synopsis[k];
      const bool named = s.rfind(name, 0) == 0;
      out << (named ? "\\fB" + name + "\\fR" + Escape(s.substr(name.size())) : Escape(s)) << "\n";
    }
  }
  out << ".SH DESCRIPTION\n";
  {
    std::istringstream paragraphs(description);
    bool started = false;
    for (std::string p; std::getline(paragraphs, p);) {
      // Several blank lines in a row leave empty strings here, which would otherwise give empty
      // paragraphs.
      if (p.empty()) continue;
      if (started) out << ".PP\n";
      out << Escape(p) << "\n";
      started = true;
    }
  }
  // The sections.
  std::size_t text_at = 0;
  for (; i < lines.size(); ++i) {
    const std::string& l = lines[i];
    std::string term;
    if (Trim(l).empty()) continue;
    if (IsHeading(l)) {
      out << ".SH " << Upper(l.substr(0, l.size() - 1)) << "\n";
    } else if (SplitItem(l, term, text_at)) {
      std::string text = l.substr(text_at);
      // Only an indent equal to the description's column continues an item. Each such line is
      // taken with ++i, so the outer loop goes on after the last one.
      while (i + 1 < lines.size() && Indent(lines[i + 1]) == text_at && !Trim(lines[i + 1]).empty()) {
        text += " " + Trim(lines[++i]);
      }
      out << ".TP\n\\fB" << Escape(term) << "\\fR\n" << Escape(text) << "\n";
    } else {
      // Trimmed because roff breaks the output line at leading spaces.
      out << Escape(Trim(l)) << "\n";
    }
  }
  return out.str();
}

}  // namespace manpage
