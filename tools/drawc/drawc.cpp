/*
 * Turns a textual drawing list into binary records and back, with one table of commands driving
 * both directions. Compile reads the source line by line: a line is cut into tokens, its first
 * word is looked up in the table, and its named fields are written in the row's order behind a
 * four-byte header whose length word is filled in last. List walks the bytes with the same table
 * and writes a source line where the record can be reproduced, otherwise raw hex. The first
 * SourceError ends Compile, so no partial list is returned.
 */
#include "tools/drawc/drawc.h"

#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <sstream>

#include "formats/stroke_glyphs.h"
#include "platform/heap.h"
#include "tools/textc/display_line.h"

namespace drawc {

namespace {

using Bytes = std::vector<std::uint8_t>;

// A field's kind: b byte, w word, i signed word, n file name of 14 bytes,
// t counted string.
struct Field {
  std::string name;
  char kind;
};

// One row serves both directions: code0 and code1 are the record's first two bytes, then come the
// length word, a count word if entries is set, the fields and the entries. Specs are "name:kind"
// items in byte order, so reordering them changes the format.
struct Command {
  const char* name;
  std::uint8_t code0, code1;
  const char* fields;   // after the header, and after the count of a counted one
  const char* entries;  // nullptr: not counted
};

// The pair of codes identifies a row, not one byte alone: dcFillPoly is 'Y', 0 and dcPolyline is
// 1, 'Y'. Both lookups keep the last match, so names and pairs must stay unique. Entries need
// kinds of fixed width, since ListRecord multiplies one entry width by the count.
const std::array<Command, 29> kCommands = {{
    {"dcPixels", 'P', 0, "", "x:i y:i colour:b"},
    {"dcDots", 'R', 0, "colour:b", "x:i y:i"},
    {"dcPicture", 0, '>', "name:n x:i y:i", nullptr},
    {"dcLines", 'L', 0, "colour:b", "x1:i y1:i x2:i y2:i"},
    {"dcRectangle", 'Q', 0, "colour:b x1:i y1:i x2:i y2:i", nullptr},
    {"dcBar", 'B', 0, "fill:b bg:b pattern:b x1:i y1:i x2:i y2:i", nullptr},
    {"dcCircle", 'O', 0, "colour:b x:i y:i radius:w", nullptr},
    {"dcEllipse", 'E', 0, "colour:b x:i y:i rx:w ry:w", nullptr},
    {"dcFillEllipse", 'F', 0, "outline:b fill:b bg:b pattern:b x:i y:i rx:w ry:w", nullptr},
    {"dcCopyArea", 'T', 0, "sx1:i sy1:i sx2:i sy2:i tx1:i ty1:i tx2:i ty2:i mode:b", nullptr},
    {"dcFillArea", 'U', 0, "fill:b bg:b pattern:b x:i y:i", nullptr},
    {"dcFillPoly", 'Y', 0, "outline:b fill:b bg:b pattern:b", "x:i y:i"},
    {"dcSmooth", 'M', 0, "x1:i y1:i x2:i y2:i", nullptr},
    {"dcDim", 'D', 0, "x1:i y1:i x2:i y2:i", nullptr},
    {"dcBrighten", 'G', 0, "x1:i y1:i x2:i y2:i", nullptr},
    {"dcDarken", 'I', 0, "x1:i y1:i x2:i y2:i", nullptr},
    {"dcLighten", 'J', 0, "x1:i y1:i x2:i y2:i", nullptr},
    {"dcRecolour", 'X', 0, "fill:b bg:b pattern:b x1:i y1:i x2:i y2:i target:b", nullptr},
    {"dcTint", 'Z', 0, "colour:b x1:i y1:i x2:i y2:i", nullptr},
    {"dcPolyline", 1, 'Y', "colour:b", "x:i y:i"},
    {"dcNoise", 'N', 0, "x1:i y1:i x2:i y2:i", nullptr},
    {"dcGradient", 'H', 0, "a:b b:b x1:i y1:i x2:i y2:i", nullptr},
    {"dcText", 'S', 0, "across:b size:b colour:b bg:b x:i y:i text:t", nullptr},
    {"dcBlend", 0, '2', "x1:i y1:i x2:i y2:i mode:b", nullptr},
    {"dcSlant", 0, 0x1F, "x1:i y1:i x2:i y2:i tx:i ty:i shift:i", nullptr},
    {"dcRotate", 0, 0x14, "x1:i y1:i x2:i y2:i tx:i ty:i angle:w", nullptr},
    {"dcDitherBox", 0, '#', "a:b b:b x1:i y1:i x2:i y2:i", nullptr},
    {"dcGradEllipse", 0, 0x12, "a:b b:b x:i y:i rx:w ry:w", nullptr},
    {"dcDitherEllipse", 0, '!', "a:b b:b x:i y:i rx:w ry:w", nullptr},
}};

// Splits a spec at blanks and cuts the last two characters off an item: "x1:i" gives the name x1
// and the kind i. A null spec gives an empty list, so rows without entries need no test before the
// call.
std::vector<Field> Fields(const char* spec) {
  std::vector<Field> out;
  std::istringstream in(spec ? spec : "");
  std::string f;
  while (in >> f) out.push_back({f.substr(0, f.size() - 2), f.back()});
  return out;
}

// The result 2 is meaningless for a t field, whose size depends on its count byte; ListRecord
// handles that kind itself before asking here.
std::size_t Width(const Field& f) { return f.kind == 'b' ? 1 : f.kind == 'n' ? 14 : 2; }

std::string Hex(const std::uint8_t* p, std::size_t n) {
  std::string s;
  // Two digits and the terminating zero that snprintf writes.
  char buf[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(buf, sizeof buf, "%02X", p[i]);
    s += buf;
  }
  return s;
}

// Reverses the quoted branch of Tokens. A byte outside 0x20 to 0x7E becomes \x with exactly two
// digits, so a hex digit after it is not swallowed: the bytes 05 41 give \x05A, which reads back
// as the same two bytes.
std::string Quoted(const std::uint8_t* p, std::size_t n) {
  std::string s = "\"";
  for (std::size_t i = 0; i < n; ++i) {
    const std::uint8_t c = p[i];
    if (c == '"' || c == '\\') {
      s += '\\';
      s += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      s += "\\x" + Hex(&c, 1);
    }
  }
  return s + "\"";
}

// One line as tokens: words, `[`, `]`, and key=value pairs whose quoted
// values are unescaped.
struct Token {
  // A pair keeps the equals sign in its key: x=3 has the key "x=", so a bare word x cannot pass
  // for a field.
  std::string key, value;
  bool quoted = false;
};

std::vector<Token> Tokens(const std::string& line, int no) {
  std::vector<Token> out;
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    // The carriage return counts as a blank because getline leaves it at the end of a CRLF line.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // Reached only where a token would begin. Inside a word or an unquoted value # is an
      // ordinary character, so colour=5#a has the value 5#a.
      break;
    } else if (c == '[' || c == ']') {
      out.push_back({std::string(1, c), ""});
      ++i;
    } else {
      Token t;
      while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != ']' &&
             line[i] != '[' && line[i] != '\r')
        t.key += line[i++];
      if (i < line.size() && line[i] == '=') {
        ++i;
        // The quote must follow the equals sign directly. Up to the closing quote, blanks,
        // brackets and # are plain text.
        if (i < line.size() && line[i] == '"') {
          t.quoted = true;
          ++i;
          for (;;) {
            if (i >= line.size()) throw SourceError(no, "unclosed quote");
            const char q = line[i++];
            if (q == '"') break;
            if (q != '\\') {
              t.value += q;
              continue;
            }
            if (i >= line.size()) throw SourceError(no, "unclosed quote");
            const char e = line[i++];
            if (e == 'x') {
              if (i + 2 > line.size()) throw SourceError(no, "bad \\x escape");
              t.value += static_cast<char>(std::stoi(line.substr(i, 2), nullptr, 16));
              i += 2;
            } else {
              t.value += e;
            }
          }
        } else {
          while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != ']' && line[i] != '\r')
            t.value += line[i++];
        }
        t.key += '=';
      }
      out.push_back(t);
    }
  }
  return out;
}

// Base 0 lets the prefix decide: 16 and 0x10 are both sixteen, while 010 is octal and gives 8. The
// whole string must be used up, so 12a is refused.
long Number(const std::string& s, long lo, long hi, int no, const std::string& what) {
  std::size_t used = 0;
  long v = 0;
  try {
    v = std::stol(s, &used, 0);
  } catch (const std::exception&) {
    // With used at 0 a text that stol refuses, or one too large for a long, fails the length test
    // below. An empty string would pass that test, hence its own check.
    used = 0;
  }
  if (s.empty() || used != s.size() || v < lo || v > hi)
    throw SourceError(no,
                      what + ": " + s + " is not a number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

// Takes two digits at a time, so 0A1F gives the bytes 10 and 31. The 0x prefix makes Number read
// them as hex and refuse anything else, as its use count then falls short.
Bytes FromHex(const std::string& s, int no) {
  if (s.size() % 2) throw SourceError(no, "odd number of hex digits");
  Bytes b;
  for (std::size_t i = 0; i < s.size(); i += 2)
    b.push_back(static_cast<std::uint8_t>(Number("0x" + s.substr(i, 2), 0, 255, no, "hex")));
  return b;
}

// Appends one field in its binary form. The caller loops over the spec, so the byte order comes
// from the table and the source may name its fields in any order.
void Put(Bytes& out, const Field& f, const std::map<std::string, Token>& given, int no) {
  const auto it = given.find(f.name + "=");
  if (it == given.end()) throw SourceError(no, "missing field " + f.name);
  const Token& t = it->second;
  switch (f.kind) {
    case 'b':
      out.push_back(static_cast<std::uint8_t>(Number(t.value, 0, 255, no, f.name)));
      break;
    case 'w':
    case 'i': {
      const long v = f.kind == 'w' ? Number(t.value, 0, 65535, no, f.name) : Number(t.value, -32768, 32767, no, f.name);
      out.push_back(static_cast<std::uint8_t>(v & 0xFF));
      out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
      break;
    }
    case 'n':
      // A name of the full 14 bytes has no terminating zero; a shorter one is padded with zeros,
      // which Value strips again.
      if (t.value.size() > 14) throw SourceError(no, "name longer than 14 bytes");
      for (std::size_t i = 0; i < 14; ++i)
        out.push_back(i < t.value.size() ? static_cast<std::uint8_t>(t.value[i]) : 0);
      break;
    case 't':
      if (t.value.size() > 255) throw SourceError(no, "text longer than 255 bytes");
      out.push_back(static_cast<std::uint8_t>(t.value.size()));
      out.insert(out.end(), t.value.begin(), t.value.end());
      break;
  }
}

std::map<std::string, Token> Named(std::vector<Token>::const_iterator from, std::vector<Token>::const_iterator to,
                                   const std::vector<Field>& allowed, int no) {
  std::map<std::string, Token> m;
  for (auto it = from; it != to; ++it) {
    // tail= and len= pass for every caller; those that cannot use them, labels and bracketed
    // entries, refuse them afterwards.
    bool ok = it->key == "tail=" || it->key == "len=";
    for (const Field& f : allowed) ok = ok || it->key == f.name + "=";
    if (!ok) throw SourceError(no, "unknown field " + it->key);
    if (!m.emplace(it->key, *it).second) throw SourceError(no, "field given twice: " + it->key);
  }
  return m;
}

// Low byte first; a negative value goes out in two's complement, so -2 becomes FE FF.
void PutWord(Bytes& out, long v) {
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}

// A label: one dcLines record of the strokes of its text in the stroke font
// of the text pages, its leftmost column at x and the top of its 8-row cells
// at y; each letter as wide as it is drawn (kLabelLetterGap, kLabelWordGap);
// dots are lines of one pixel.
void CompileLabel(const std::vector<Token>& tokens, int no, Bytes& out) {
  const std::vector<Field> fields = Fields("x:i y:i colour:b text:t");
  const auto named = Named(tokens.begin() + 1, tokens.end(), fields, no);
  // Checked up front because the at() calls below would otherwise throw std::out_of_range, which
  // carries no source line.
  for (const Field& f : fields) {
    if (!named.count(f.name + "=")) throw SourceError(no, "missing field " + f.name);
  }
  if (named.count("tail=") || named.count("len=")) throw SourceError(no, "a label takes no tail or len");
  const long x = Number(named.at("x=").value, -32768, 32767, no, "x");
  const long y = Number(named.at("y=").value, -32768, 32767, no, "y");
  const long colour = Number(named.at("colour=").value, 0, 255, no, "colour");
  const auto text = tools::textc::DecodeUtf8(named.at("text=").value);
  if (!text) throw SourceError(no, "label text is not UTF-8");
  std::vector<int> positions;
  // The letters are put in display order first, so positions and cells run in the order in which
  // the glyphs stand on the line.
  for (const char32_t cp : tools::textc::ToDisplayOrder(*text)) {
    const auto byte = tools::textc::ToCp862(cp);
    // Position 0 also stands for a character that code page 862 lacks, so one test refuses both
    // cases.
    const int pos = byte ? formats::StrokePosition(static_cast<std::uint8_t>(*byte)) : 0;
    if (pos == 0 || pos >= formats::kStrokeFirstFontChar)
      throw SourceError(no, "label text has a character without strokes");
    positions.push_back(pos);
  }
  const std::vector<long> cells = formats::LabelCells(positions, x);
  Bytes strokes;
  std::size_t count = 0;
  for (std::size_t k = 0; k < positions.size(); ++k) {
    const formats::StrokeGlyph& g = formats::kStrokeGlyphs[static_cast<std::size_t>(positions[k])];
    for (std::size_t i = 0; i < g.count; ++i) {
      const formats::Stroke& st = g.strokes[i];
      // The sums are tested, not just x and y: with x=32760 a stroke that starts 10 columns into
      // its cell would land at 32770, which no signed word holds.
      for (const long v : {cells[k] + st.x1, y + st.y1, cells[k] + st.x2, y + st.y2}) {
        if (v < -32768 || v > 32767) throw SourceError(no, "label runs off the coordinates");
        PutWord(strokes, v);
      }
      ++count;
    }
  }
  // Same layout as a compiled dcLines: header, count word, colour, then 8 bytes a stroke. The size
  // is 7 + 8 * count, so the limit below allows 8191 strokes and the count fits its word.
  Bytes rec{'L', 0, 0, 0};
  PutWord(rec, static_cast<long>(count));
  rec.push_back(static_cast<std::uint8_t>(colour));
  rec.insert(rec.end(), strokes.begin(), strokes.end());
  if (rec.size() > 65535) throw SourceError(no, "record longer than 65535 bytes");
  rec[2] = static_cast<std::uint8_t>(rec.size() & 0xFF);
  rec[3] = static_cast<std::uint8_t>(rec.size() >> 8);
  out.insert(out.end(), rec.begin(), rec.end());
}

// Compiles one line and appends its bytes to out. The record is built in rec first, since its
// length is known only once the fields, entries and tail are in.
void CompileLine(const std::string& line, int no, Bytes& out) {
  const std::vector<Token> tokens = Tokens(line, no);
  // Blank lines and lines with only a comment add nothing, but Compile still counts them.
  if (tokens.empty()) return;
  if (tokens[0].key == "label") return CompileLabel(tokens, no, out);
  if (tokens[0].key == "raw") {
    // The digits may be split by blanks, but a group must hold whole bytes: "raw 50 00" is
    // accepted, "raw 5 000" is not. No header or length is added.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
      const Bytes b = FromHex(tokens[i].key, no);
      out.insert(out.end(), b.begin(), b.end());
    }
    return;
  }
  const Command* cmd = nullptr;
  for (const Command& c : kCommands) {
    if (tokens[0].key == c.name) cmd = &c;
  }
  if (!cmd) throw SourceError(no, "unknown command " + tokens[0].key);
  const std::vector<Field> fields = Fields(cmd->fields);
  const std::vector<Field> entry = Fields(cmd->entries);
  // The record's own fields are those outside brackets.
  std::vector<Token> own;
  std::vector<std::vector<Token>> entries;
  for (std::size_t i = 1; i < tokens.size(); ++i) {
    if (tokens[i].key == "[") {
      if (!cmd->entries) throw SourceError(no, std::string(cmd->name) + " has no entries");
      std::vector<Token> e;
      // Moves the outer index too, leaving it on the closing bracket, which the outer loop then
      // steps over. A nested [ is collected like a word and refused by Named as an unknown field.
      for (++i; i < tokens.size() && tokens[i].key != "]"; ++i) e.push_back(tokens[i]);
      if (i >= tokens.size()) throw SourceError(no, "unclosed [");
      entries.push_back(e);
    } else if (tokens[i].key == "]") {
      throw SourceError(no, "] without [");
    } else {
      own.push_back(tokens[i]);
    }
  }
  const auto named = Named(own.begin(), own.end(), fields, no);
  Bytes rec{cmd->code0, cmd->code1, 0, 0};
  // The count word precedes the record's own fields, although the source writes the entries last.
  // Without brackets it is 0.
  if (cmd->entries) {
    if (entries.size() > 65535) throw SourceError(no, "too many entries");
    rec.push_back(static_cast<std::uint8_t>(entries.size() & 0xFF));
    rec.push_back(static_cast<std::uint8_t>(entries.size() >> 8));
  }
  for (const Field& f : fields) Put(rec, f, named, no);
  for (const auto& e : entries) {
    const auto en = Named(e.begin(), e.end(), entry, no);
    if (en.count("tail=") || en.count("len=")) throw SourceError(no, "tail and len belong to the record");
    for (const Field& f : entry) Put(rec, f, en, no);
  }
  if (auto t = named.find("tail="); t != named.end()) {
    const Bytes b = FromHex(t->second.value, no);
    rec.insert(rec.end(), b.begin(), b.end());
  }
  // The length covers the whole record with its header: dcLines with one entry has 4 + 2 + 1 + 8 =
  // 15. len= changes only the stored word, not the bytes written, so the size is still checked on
  // its own.
  long len = static_cast<long>(rec.size());
  if (auto l = named.find("len="); l != named.end()) len = Number(l->second.value, 0, 65535, no, "len");
  if (rec.size() > 65535) throw SourceError(no, "record longer than 65535 bytes");
  rec[2] = static_cast<std::uint8_t>(len & 0xFF);
  rec[3] = static_cast<std::uint8_t>(len >> 8);
  out.insert(out.end(), rec.begin(), rec.end());
}

// Reads low byte first; both o and o + 1 must lie within b.
std::uint16_t WordAt(const Bytes& b, std::size_t o) { return static_cast<std::uint16_t>(b[o] | b[o + 1] << 8); }

std::string Value(const Bytes& b, std::size_t o, const Field& f) {
  switch (f.kind) {
    case 'b':
      return std::to_string(b[o]);
    case 'w':
      return std::to_string(WordAt(b, o));
    case 'i':
      return std::to_string(static_cast<std::int16_t>(WordAt(b, o)));
    case 'n':
      // Drops the zero padding from the end. ListRecord has already refused names with anything
      // behind their first zero, so this cuts exactly there.
      return Quoted(
          &b[o], 14 - [&] {
            std::size_t z = 0;
            while (z < 14 && b[o + 13 - z] == 0) ++z;
            return z;
          }());
    default:
      // The byte at o is the count, and the text starts after it.
      return Quoted(&b[o + 1], b[o]);
  }
}

// The source line of the record at `o`, or nothing when it is not one the
// compiler writes back the same.
std::optional<std::string> ListRecord(const Bytes& b, std::size_t o, std::size_t& next) {
  const std::size_t left = b.size() - o;
  if (left < 4) return std::nullopt;
  const Command* cmd = nullptr;
  for (const Command& c : kCommands) {
    if (c.code0 == b[o] && c.code1 == b[o + 1]) cmd = &c;
  }
  if (!cmd) return std::nullopt;
  const std::size_t len = WordAt(b, o + 2);
  const std::vector<Field> fields = Fields(cmd->fields);
  const std::vector<Field> entry = Fields(cmd->entries);
  // The least size of the record, a text counted by its count byte alone. It is compared with the
  // bytes left before the count words are read, so those reads stay inside b.
  std::size_t need = 4 + (cmd->entries ? 2 : 0);
  for (const Field& f : fields) need += f.kind == 't' ? 1 : Width(f);
  if (need > left) return std::nullopt;
  std::size_t n = 0;
  if (cmd->entries) {
    n = WordAt(b, o + 4);
    std::size_t w = 0;
    for (const Field& f : entry) w += Width(f);
    // For dcLines with two entries this gives 4 + 2 + 1 + 2 * 8 = 23.
    need += n * w;
  }
  if (cmd->fields && std::string(cmd->fields).find(":t") != std::string::npos) {
    // Works because the text is the last field and its command has no entries, so the last byte
    // counted so far is the count byte. dcText needs 13 bytes, with the count at offset 12; the
    // text "Hi" makes it 15.
    need += b[o + need - 1];
  }
  // A name with bytes after its first zero does not come back the same.
  if (need > left || len < need) return std::nullopt;
  std::string s = cmd->name;
  std::size_t at = o + 4 + (cmd->entries ? 2 : 0);
  for (const Field& f : fields) {
    if (f.kind == 'n') {
      std::size_t z = 0;
      while (z < 14 && b[at + z] != 0) ++z;
      for (std::size_t k = z; k < 14; ++k) {
        if (b[at + k] != 0) return std::nullopt;
      }
    }
    s += " " + f.name + "=" + Value(b, at, f);
    at += f.kind == 't' ? 1u + b[at] : Width(f);
  }
  for (std::size_t i = 0; i < n; ++i) {
    s += " [";
    for (std::size_t k = 0; k < entry.size(); ++k) {
      s += (k ? " " : "") + entry[k].name + "=" + Value(b, at, entry[k]);
      at += Width(entry[k]);
    }
    s += "]";
  }
  // A length word may reach past the end of the list. The bytes that exist then become fields and
  // tail, and len= keeps the stored word: 15 bytes left under a length of 20 are listed with
  // len=20.
  const std::size_t end = std::min(o + len, b.size());
  if (end > at) s += " tail=" + Hex(&b[at], end - at);
  if (o + len > b.size()) s += " len=" + std::to_string(len);
  // The length is at least need, which is 4 or more, so List moves forward with each listed
  // record.
  next = end;
  return s + "\n";
}

}  // namespace

// Lines are numbered from 1 for SourceError; a list that is too long is reported at the last line.
Bytes Compile(const std::string& source) {
  Bytes out;
  std::istringstream in(source);
  std::string line;
  int no = 0;
  while (std::getline(in, line)) CompileLine(line, ++no, out);
  // The program reads a list into one heap block.
  if (out.size() > platform::kMaxHeapBlock) throw SourceError(no, "list longer than 65520 bytes");
  return out;
}

// Both header words are low byte first: a list of 300 bytes starts with 224, 0, 44, 1. The size
// has 16 bits, so the list must not exceed 65535 bytes.
Bytes PictureFile(const Bytes& list) {
  Bytes f{224, 0, static_cast<std::uint8_t>(list.size() & 0xFF), static_cast<std::uint8_t>(list.size() >> 8)};
  f.insert(f.end(), list.begin(), list.end());
  return f;
}

std::string List(const Bytes& list) {
  std::string out;
  std::size_t o = 0;
  while (o < list.size()) {
    std::size_t next = o;
    // After the first record that cannot be reproduced, everything up to the end goes out as raw
    // lines, even if commands follow it, and the outer loop ends.
    if (auto line = ListRecord(list, o, next)) {
      out += *line;
      o = next;
      continue;
    }
    // The rest as it stands, in lines of 32 bytes.
    for (; o < list.size(); o += 32) out += "raw " + Hex(&list[o], std::min<std::size_t>(32, list.size() - o)) + "\n";
  }
  return out;
}

}  // namespace drawc
