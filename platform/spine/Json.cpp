/*
 * Parses JSON text into a tree of Value nodes by recursive descent and offers typed lookups on the
 * result. parse runs a Reader over the caller's buffer; its value method looks at the next
 * character, hands strings, numbers and literals to their own methods and calls itself for members
 * and items. These steps share one cursor that only moves forward. A failure records its message
 * and returns false through each level, so parsing stops at the first error. The lookups answer
 * null or the caller's fallback when a member is absent.
 */
#include "Json.h"

#include <cstdlib>
#include <cstring>

namespace spjson {

namespace {

// Nesting deep enough for any skeleton, shallow enough for the stack.
constexpr int kMaxDepth = 64;

struct Reader {
  const char* p;
  const char* end;
  std::string error;

  void skipSpace() {
    while (p < end && (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
  }
  bool fail(const char* what) {
    if (error.empty()) error = what;
    return false;
  }
  bool literal(const char* word) {
    size_t n = std::strlen(word);
    if (size_t(end - p) < n || std::memcmp(p, word, n) != 0) return fail("unexpected token");
    p += n;
    return true;
  }
  // U+20AC, for example, takes the three bytes E2 82 AC: the top 4 bits, then two groups of 6.
  static void appendUtf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
      s += char(cp);
    } else if (cp < 0x800) {
      s += char(0xC0 | (cp >> 6));
      s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += char(0xE0 | (cp >> 12));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    } else {
      s += char(0xF0 | (cp >> 18));
      s += char(0x80 | ((cp >> 12) & 0x3F));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    }
  }
  bool hex4(unsigned* out) {
    if (end - p < 4) return fail("short \\u escape");
    unsigned v = 0;
    for (int i = 0; i < 4; ++i) {
      char c = *p++;
      v <<= 4;
      if (c >= '0' && c <= '9') v |= unsigned(c - '0');
      else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
      else return fail("bad \\u escape");
    }
    *out = v;
    return true;
  }
  // Expects p on the opening quote and leaves it just past the closing one. Bytes outside escapes
  // are copied unchanged, so UTF-8 in the text passes through.
  bool string(std::string* out) {
    ++p;  // the opening quote
    out->clear();
    while (true) {
      if (p >= end) return fail("unterminated string");
      char c = *p++;
      if (c == '"') return true;
      if (c != '\\') {
        *out += c;
        continue;
      }
      if (p >= end) return fail("unterminated string");
      char e = *p++;
      switch (e) {
        case '"': *out += '"'; break;
        case '\\': *out += '\\'; break;
        case '/': *out += '/'; break;
        case 'b': *out += '\b'; break;
        case 'f': *out += '\f'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case 't': *out += '\t'; break;
        case 'u': {
          unsigned cp;
          if (!hex4(&cp)) return false;
          // Code points above 0xFFFF come as two escapes, a high and a low half. D83D followed by
          // DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
          if (cp >= 0xD800 && cp < 0xDC00 && end - p >= 6 && p[0] == '\\' && p[1] == 'u') {
            p += 2;
            unsigned low;
            if (!hex4(&low)) return false;
            if (low >= 0xDC00 && low < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(*out, cp);
          break;
        }
        default: return fail("bad escape");
      }
    }
  }
  bool number(Value* out) {
    // strtod needs a terminated copy; numbers are short.
    const char* start = p;
    while (p < end && (std::strchr("+-0123456789.eE", *p) != nullptr)) ++p;
    std::string digits(start, size_t(p - start));
    if (digits.empty()) return fail("unexpected character");
    char* stop = nullptr;
    out->number = std::strtod(digits.c_str(), &stop);
    // The scan above takes any run of number characters, so a run like "1-2" is caught here
    // because strtod stops before its end.
    if (stop != digits.c_str() + digits.size()) return fail("bad number");
    out->type = Value::Number;
    return true;
  }
  // Reads one value and leaves p just past it. depth is 0 for the outermost value and grows by one
  // per array or object, which bounds the recursion. out must be freshly constructed, since null
  // leaves type untouched and false leaves boolean untouched.
  bool value(Value* out, int depth) {
    if (depth > kMaxDepth) return fail("nested too deeply");
    skipSpace();
    if (p >= end) return fail("unexpected end");
    switch (*p) {
      case '{': {
        ++p;
        out->type = Value::Object;
        skipSpace();
        if (p < end && *p == '}') {
          ++p;
          return true;
        }
        while (true) {
          skipSpace();
          if (p >= end || *p != '"') return fail("expected a member name");
          std::pair<std::string, Value> member;
          if (!string(&member.first)) return false;
          skipSpace();
          if (p >= end || *p != ':') return fail("expected ':'");
          ++p;
          if (!value(&member.second, depth + 1)) return false;
          out->members.push_back(std::move(member));
          skipSpace();
          if (p < end && *p == ',') {
            ++p;
            continue;
          }
          if (p < end && *p == '}') {
            ++p;
            return true;
          }
          return fail("expected ',' or '}'");
        }
      }
      case '[': {
        ++p;
        out->type = Value::Array;
        skipSpace();
        if (p < end && *p == ']') {
          ++p;
          return true;
        }
        while (true) {
          // The item is parsed in place at the back of the array; deeper calls add only to their
          // own items, so the reference stays valid.
          out->items.emplace_back();
          if (!value(&out->items.back(), depth + 1)) return false;
          skipSpace();
          if (p < end && *p == ',') {
            ++p;
            continue;
          }
          if (p < end && *p == ']') {
            ++p;
            return true;
          }
          return fail("expected ',' or ']'");
        }
      }
      case '"':
        out->type = Value::String;
        return string(&out->text);
      case 't':
        out->type = Value::Bool;
        out->boolean = true;
        return literal("true");
      case 'f':
        out->type = Value::Bool;
        return literal("false");
      case 'n':
        return literal("null");
      default:
        return number(out);
    }
  }
};

}  // namespace

// Members are searched in file order, so with a repeated key the first one counts.
const Value* Value::get(const char* key) const {
  if (type != Object) return nullptr;
  for (const auto& m : members)
    if (m.first == key) return &m.second;
  return nullptr;
}

float Value::num(const char* key, float fallback) const {
  const Value* v = get(key);
  return v && v->type == Number ? float(v->number) : fallback;
}

// Unless it is the fallback, the returned pointer refers into the member's text, so it lasts only
// while that Value is alive and unchanged.
const char* Value::str(const char* key, const char* fallback) const {
  const Value* v = get(key);
  return v && v->type == String ? v->text.c_str() : fallback;
}

bool Value::flag(const char* key, bool fallback) const {
  const Value* v = get(key);
  return v && v->type == Bool ? v->boolean : fallback;
}

bool parse(const char* text, size_t length, Value* out, std::string* error) {
  Reader r{text, text + length, {}};
  *out = Value();
  // One value must fill the whole text apart from surrounding white space. On failure out may hold
  // a partly built tree.
  bool ok = r.value(out, 0);
  if (ok) {
    r.skipSpace();
    if (r.p != r.end) ok = r.fail("text after the value");
  }
  if (!ok && error) *error = r.error;
  return ok;
}

}  // namespace spjson
