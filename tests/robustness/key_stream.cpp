/*
 * Builds a pseudo-random string of keystrokes from a seed, line by line, each line made of a few
 * pieces of different kinds. One generator is handed by reference through all the helpers, so each
 * draw shifts the ones after it. Adding, removing or reordering a draw therefore changes the
 * streams of known seeds, and a failure noted by its seed can no longer be replayed. The size
 * limit for answers is passed down to the number tokens, while the other kinds ignore it.
 */
#include "key_stream.hpp"

#include <array>
#include <string_view>

namespace suite_test {

namespace {

// Several entries are cut short, such as a lone escape or one ending in a semicolon, so the piece
// that follows may be taken as the rest of the sequence.
constexpr std::array<std::string_view, 18> escape_sequences = {
    "\x1b[A",  "\x1b[B", "\x1b[C",   "\x1b[D",    "\x1b[H",     "\x1b[4~",
    "\x1b[3~", "\x1bOP", "\x1b[21~", "\x1b[1;5C", "\x1b",       "\x1b[",
    "\x1b[1;", "\x1bO",  "\x1b[99~", "\x1b[[",    "\x1b\x1b[A", "\x1b[200~"};

// The first two lie one beyond each end of the signed 32-bit range, and $100000000 is 2 to the
// power of 32. They are drawn whatever largest_answer is.
constexpr std::array<std::string_view, 10> out_of_range = {
    "2147483648", "-2147483649",
    "$100000000", "99999999999999999999",
    "1e99999",    "-$FFFFFFFFF",
    "1E-99999",   "1e4999",
    "1e64",       "123456789012345678901234567890123"};

constexpr std::array<std::string_view, 14> real_forms = {"1.5",    "-0",     ".5",     "5.",  "1e3",
                                                         "2.5E-3", "-1E-30", "1E4000", "3,5", ".",
                                                         "1e",     "1e+",    "--1",    "+.e"};

// 65536 and 65546 keep only 0 and 10 in their low 16 bits, which shows up an answer that is
// narrowed.
constexpr std::array<std::int64_t, 12> boundaries = {
    0, 1, -1, 2, 3, 32767, -32768, 65535, 65536, 65546, 2147483647, -2147483647 - 1};

std::string number_token(stream_random& random, std::int64_t largest_answer) {
  switch (random.below(6)) {
    case 0:
      return std::string(out_of_range[random.below(out_of_range.size())]);
    case 1:
      return std::string(real_forms[random.below(real_forms.size())]);
    case 2: {
      const auto value = boundaries[random.below(boundaries.size())];
      // With a limit of 120, for example, 32767 is replaced by 7, which fits every limit in use.
      if (value > largest_answer || value < -largest_answer) {
        return "7";
      }
      return std::to_string(value);
    }
    case 3: {
      static constexpr char hex[] = "0123456789abcdefABCDEF";
      std::string token = random.chance(30) ? "-$" : "$";
      // Up to three digits reach $FFF = 4095; with a smaller limit two digits reach $FF = 255.
      const auto digits = 1 + random.below(largest_answer > 0xFFFFFF ? 3 : 2);
      for (std::uint64_t i = 0; i < digits; ++i) {
        // The subtraction leaves out the terminating null of the literal.
        token.push_back(hex[random.below(sizeof hex - 1)]);
      }
      return token;
    }
    default: {
      const auto span =
          static_cast<std::uint64_t>(largest_answer < 120 ? largest_answer : 120) + 20;
      // Four in five magnitudes are below span, 0 to 139 for limits from 120 up. The others spread
      // over the full range, where the + 1 makes the limit itself reachable.
      const auto magnitude = random.chance(80)
                                 ? random.below(span)
                                 : random.below(static_cast<std::uint64_t>(largest_answer) + 1);
      std::string token = random.chance(25) ? "-" : (random.chance(5) ? "+" : "");
      token += std::to_string(magnitude);
      return token;
    }
  }
}

std::string noise(stream_random& random) {
  std::string text;
  const auto length = random.below(12);
  for (std::uint64_t i = 0; i < length; ++i) {
    text.push_back(static_cast<char>(0x20 + random.below(0x5F)));
  }
  return text;
}

std::string control_key(stream_random& random) {
  static constexpr char keys[] = {'\b', '\x7f', '\x13', '\x1b', '\x01', '\x04', '\x06',
                                  '\t', '\x00', '\x02', '\x1a', '\x0a', '\x07', '\x1c'};
  // The count constructor keeps the null byte as a one-character string; built from a C string it
  // would be empty. The array has no terminator, so sizeof is the number of keys.
  return std::string(1, keys[random.below(sizeof keys)]);
}

std::string odd_bytes(stream_random& random) {
  // The last entry encodes a surrogate, which is not valid UTF-8 although its bytes have the usual
  // pattern.
  static constexpr std::array<std::string_view, 6> utf8 = {
      "\xc3\xa4", "\xe2\x82\xac", "\xc3\x9f", "\xe2\x96\x92", "\xf0\x9f\x98\x80", "\xed\xa0\x80"};
  if (random.chance(50)) {
    return std::string(utf8[random.below(utf8.size())]);
  }
  std::string bytes;
  const auto length = 1 + random.below(4);
  for (std::uint64_t i = 0; i < length; ++i) {
    bytes.push_back(static_cast<char>(0x80 + random.below(0x80)));
  }
  return bytes;
}

}  // namespace

std::uint64_t stream_random::next() {
  // Only this addition changes the state; the mixing works on a copy. Both rely on unsigned
  // arithmetic wrapping at 64 bits.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

std::string generate_key_stream(std::uint64_t seed, std::int64_t largest_answer) {
  stream_random random(seed);
  std::string stream;
  const auto lines = 1 + random.below(12);
  for (std::uint64_t line = 0; line < lines; ++line) {
    // The loop below includes its upper bound, so a line has one to four pieces.
    const auto pieces = random.below(4);
    for (std::uint64_t piece = 0; piece <= pieces; ++piece) {
      // Pieces that run together make new tokens; where answers are capped, a blank keeps two
      // small numbers from joining into a large one.
      if (piece > 0 && largest_answer < 2147483647) {
        stream += ' ';
      }
      switch (random.below(10)) {
        case 0:
          stream += noise(random);
          break;
        case 1:
          stream += control_key(random);
          break;
        case 2:
          stream += escape_sequences[random.below(escape_sequences.size())];
          break;
        case 3:
          stream += odd_bytes(random);
          break;
        case 4:
          // At 120 to 159 digits the number is longer than an 80-column row.
          stream += std::string(120 + random.below(40), static_cast<char>('0' + random.below(10)));
          break;
        case 5:
          stream += ' ';
          break;
        // Takes the draws 6 to 9, so four pieces in ten are numbers.
        default:
          stream += number_token(random, largest_answer);
      }
    }
    if (random.chance(3)) {
      stream += '\x03';
    }
    stream += random.chance(85) ? "\r" : (random.chance(50) ? "\n" : "\r\n");
  }
  if (random.chance(80)) {
    stream += "\r\r\rx";  // enough to finish most programs; the rest ends early
  }
  if (random.chance(15)) {
    // The new length runs from 0 to the full size, so the stream may become empty or break off
    // inside an escape sequence or a character.
    stream.resize(random.below(stream.size() + 1));
  }
  return stream;
}

}  // namespace suite_test
