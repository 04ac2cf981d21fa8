// The manual page made from the help text.
#include <gtest/gtest.h>

#include <string>

#include "tools/manpage/man_page.h"

namespace {

// Holds one sample of each form the tests look for: two usage lines, a paragraph broken over two
// lines, an option whose description continues on the next line, a term with a leading dot, and an
// indented line that is no item and carries a single backslash.
constexpr const char* kHelp =
    "Usage: prog [OPTION]...\n"
    "       prog --help\n"
    "\n"
    "Prog shows things. It also\n"
    "does more.\n"
    "\n"
    "Options:\n"
    "  -h, --help       print this\n"
    "  --data DIR       the data folder, here a long\n"
    "                   description on two lines\n"
    "  .dot             a term that starts with a dot\n"
    "\n"
    "Exit status:\n"
    "  0                ended well\n"
    "  Plain text with a back\\slash.\n";

TEST(ManPage, TurnsTheHelpTextIntoSections) {
  const std::string man = manpage::ManPage(kHelp, "prog", "2.1");
  struct Case {
    const char* what;
    const char* expect;
  };
  // Each entry is a piece that must appear somewhere in the page, so order between pieces is not
  // checked. Line breaks inside a piece do count: the name stops at the first full stop, while the
  // description keeps both sentences on one line.
  const Case cases[] = {
      {"title with the version", ".TH PROG 1 \"\" \"prog 2.1\" \"User Commands\"\n"},
      {"name from the first sentence", ".SH NAME\nprog \\- Prog shows things\n"},
      {"each usage line, the name in bold", ".SH SYNOPSIS\n\\fBprog\\fR [OPTION]...\n.br\n\\fBprog\\fR \\-\\-help\n"},
      {"the paragraph joined", ".SH DESCRIPTION\nProg shows things. It also does more.\n"},
      {"headings in capitals", ".SH OPTIONS\n"},
      {"a heading of two words", ".SH EXIT STATUS\n"},
      {"an item with hyphens escaped", ".TP\n\\fB\\-h, \\-\\-help\\fR\nprint this\n"},
      {"a continued item joined",
       ".TP\n\\fB\\-\\-data DIR\\fR\nthe data folder, here a long description on two lines\n"},
      {"a leading dot is not a request", ".TP\n\\fB\\&.dot\\fR\n"},
      {"plain lines kept, backslash escaped", "\nPlain text with a back\\eslash.\n"},
  };
  for (const Case& c : cases) EXPECT_NE(man.find(c.expect), std::string::npos) << c.what << "\n" << man;
}

// Blank lines between paragraphs become .PP, and the "Keys:" heading ends the description. The
// one-line case above could not show this, as it has a single paragraph.
TEST(ManPage, ADescriptionOfSeveralParagraphsKeepsThem) {
  const std::string man = manpage::ManPage("Usage: p\n\nFirst one. More.\n\nSecond one.\n\nKeys:\n  x   y\n", "p", "1");
  EXPECT_NE(man.find(".SH DESCRIPTION\nFirst one. More.\n.PP\nSecond one.\n.SH KEYS\n"), std::string::npos) << man;
}

}  // namespace
