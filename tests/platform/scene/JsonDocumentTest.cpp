/*
 * Pins down how JSON text is parsed, and how it is refused. Texts go into JsonDocument::Parse, and
 * the tests then look either at the values reached from Root() or at the message of the LoadError
 * it throws. Refusal turns that exception into a plain string, so a table can pair each bad text
 * with its whole message, including the pointer or the line and column. Changing the wording of a
 * message or the way positions are counted therefore breaks these tests.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/LoadError.h"

namespace {

using platform::JsonDocument;
using platform::JsonValue;

// Gives the message of the LoadError, or "(read)" when parsing succeeds, so a text that is wrongly
// accepted shows up as a readable mismatch. An exception of another type is not caught and fails
// the test.
std::string Refusal(const std::string& text) {
  try {
    JsonDocument::Parse(text, "Assets/Data.json");
  } catch (const platform::LoadError& e) {
    return e.what();
  }
  return "(read)";
}

// Nested(2) is "[[]]": the opening bracket in column n is also the one that opens level n.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

struct RepeatCase {
  // Also becomes the suffix of the test's name, where GoogleTest wants unique names of letters and
  // digits.
  const char* name;
  std::string text;
  const char* message;
};

// GoogleTest finds this overload by its name and prints a failing row by it, instead of dumping
// the bytes of the struct.
void PrintTo(const RepeatCase& row, std::ostream* out) { *out << row.name; }

// Members "k0" to "k<n-1>" valued by their number, then "k1" again.
std::string WithRepeat(int members) {
  // The result has one member more than the argument: WithRepeat(2) gives {"k0": 0, "k1": 1, "k1":
  // 98}. The argument must be at least 2, or "k1" appears only once. Each loop step can end in a
  // comma because the closing member always follows.
  std::string text = "{";
  for (int i = 0; i < members; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  return text + R"("k1": 98})";
}

class JsonDocumentRepeatedKey : public ::testing::TestWithParam<RepeatCase> {};

// Small objects are searched pairwise, larger ones sorted: both find the repeat.
TEST_P(JsonDocumentRepeatedKey, IsRefusedAtItsPointerWhateverTheObjectsSize) {
  EXPECT_EQ(Refusal(GetParam().text), GetParam().message);
}

// The row names count the repeat as well, so WithRepeat(7) is the object of eight members and
// WithRepeat(8) the one of nine. In DeepInside the pointer goes through index 1 of the array, and
// the slash in the key "b/c" is written ~1, since a bare slash would start another step.
INSTANTIATE_TEST_SUITE_P(
    Sizes, JsonDocumentRepeatedKey,
    ::testing::Values(
        RepeatCase{"ThreeMembers", WithRepeat(2), "Assets/Data.json: the key 'k1' is written twice in one object (at /k1)"},
        RepeatCase{"EightMembers", WithRepeat(7), "Assets/Data.json: the key 'k1' is written twice in one object (at /k1)"},
        RepeatCase{"NineMembers", WithRepeat(8), "Assets/Data.json: the key 'k1' is written twice in one object (at /k1)"},
        RepeatCase{"TwentyTwoMembers", WithRepeat(21),
                   "Assets/Data.json: the key 'k1' is written twice in one object (at /k1)"},
        RepeatCase{"DeepInside", R"({"a": [0, {"b/c": {"x": 1, "x": 2}}]})",
                   "Assets/Data.json: the key 'x' is written twice in one object (at /a/1/b~1c/x)"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(JsonDocumentTest, AReaderThatMeetsEveryKeyMayTakeRepeatsItself) {
  // With RefusedByReader, Parse lets the repeat through and drops neither member, so the size is
  // 2. Finding the repeat is then up to whoever walks the members.
  const JsonDocument document =
      JsonDocument::Parse(R"({"a": 1, "a": 2})", "f", platform::RepeatedKeys::RefusedByReader);
  EXPECT_EQ(document.Root().Size(), 2u);
}

TEST(JsonDocumentTest, NumbersKeepTheKindTheirTextGives) {
  // The first value is 2^63 - 1, the largest signed 64-bit integer. One more fits only the
  // unsigned kind, while -2^63 is still signed. 2.0 has a whole value but counts as a float
  // because of its decimal point.
  const JsonDocument document = JsonDocument::Parse(
      "[9223372036854775807, 9223372036854775808, -9223372036854775808, -0, 1e20, 2.0]", "f");
  std::vector<JsonValue> values;
  for (const JsonValue value : document.Root().Items()) values.push_back(value);
  // Must stop the test on a mismatch, since the lines below index up to values[5].
  ASSERT_EQ(values.size(), 6u);
  EXPECT_TRUE(values[0].IsSigned());
  EXPECT_EQ(values[0].Signed(), 9223372036854775807);
  EXPECT_TRUE(values[1].IsUnsigned());
  EXPECT_FALSE(values[1].IsSigned());
  EXPECT_EQ(values[1].Unsigned(), 9223372036854775808u);
  EXPECT_TRUE(values[2].IsSigned());
  EXPECT_TRUE(values[3].IsSigned()) << "-0 is the integer 0";
  EXPECT_EQ(values[3].Signed(), 0);
  EXPECT_FALSE(values[4].IsSigned() || values[4].IsUnsigned()) << "an exponent makes a float";
  EXPECT_DOUBLE_EQ(values[4].Number(), 1e20);
  EXPECT_FALSE(values[5].IsSigned() || values[5].IsUnsigned());
}

TEST(JsonDocumentTest, AByteOrderMarkIsSkipped) {
  // The hex escape ends at the brace, which is no hex digit. A letter from a to f in that place
  // would be swallowed into the escape.
  const JsonDocument document = JsonDocument::Parse("\xEF\xBB\xBF{\"a\": true}", "f");
  EXPECT_TRUE(document.Root().Find("a")->Bool());
}

TEST(JsonDocumentTest, ValuesShowInMessagesAsTheirTextReads) {
  // Scalars are described by their value, but a string only by its kind and an array by its
  // length, with "value" in the singular for one. Floats stay recognisable as floats: 1.0 keeps
  // its ".0" and 1e20 its exponent. 18446744073709551615 is 2^64 - 1, the top of the unsigned
  // range.
  const JsonDocument document = JsonDocument::Parse(
      R"([null, true, -3, 18446744073709551615, 2.5, 1.0, 1e300, 1e20, "x", [], [1], [1, 2], {}])",
      "f");
  const char* expected[] = {"null", "true", "-3", "18446744073709551615", "2.5", "1.0", "1e+300", "1e+20",
                            "a string", "an empty array", "an array of 1 value", "an array of 2 values", "an object"};
  std::size_t i = 0;
  for (const JsonValue value : document.Root().Items()) {
    // Guards the index when there are more values than expectations; the check after the loop
    // catches the opposite case.
    ASSERT_LT(i, std::size(expected));
    EXPECT_EQ(platform::DescribeJson(value), expected[i]) << "value " << i;
    ++i;
  }
  EXPECT_EQ(i, std::size(expected));
  EXPECT_EQ(platform::DescribeJson(JsonValue()), "null");
}

TEST(JsonDocumentTest, RefusesBrokenOrTooDeepTextAtItsLineAndColumn) {
  // Columns start at 1 and count bytes, the byte-order mark included: its three bytes put the
  // brace in column 4 and the stray comma in column 5. The depth limit wins over other faults.
  // Behind the repeated key, 14 characters and one object level come first, so the 128th bracket
  // opens level 129 at column 142. The NUL row passes a length of 9, because a string built from
  // the bare literal would end before the NUL.
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"syntax error", "{\"a\": }",
       "Assets/Data.json: not valid JSON: a value, comma, colon, bracket or brace is missing or out of place (at line 1, "
       "column 7)"},
      {"on a later line", "{\n  \"a\": 1,\n  \"b\": tru\n}",
       "Assets/Data.json: not valid JSON: a word that is not true, false or null (at line 3, column 8)"},
      {"number beyond a double", "[1E400]",
       "Assets/Data.json: not valid JSON: a number is malformed, beyond the range of a double or an integer past 64 "
       "bits (at line 1, column 2)"},
      {"integer past 64 bits", "[100000000000000000000]",
       "Assets/Data.json: not valid JSON: a number is malformed, beyond the range of a double or an integer past 64 "
       "bits (at line 1, column 2)"},
      {"not a number", "[NaN]",
       "Assets/Data.json: not valid JSON: a value, comma, colon, bracket or brace is missing or out of place (at line 1, "
       "column 2)"},
      {"lone surrogate", R"(["\ud800"])",
       "Assets/Data.json: not valid JSON: a string holds a bad escape or a lone surrogate (at line 1, column 10)"},
      {"empty", "", "Assets/Data.json: not valid JSON: the text holds no value (at line 1, column 1)"},
      {"string never closed", "{\"a\": \"b", "Assets/Data.json: not valid JSON: a string is never closed (at line 1, column 9)"},
      {"a NUL after the document", std::string("{\"a\": 1}\0", 9),
       "Assets/Data.json: not valid JSON: something follows the document (at line 1, column 9)"},
      {"a second document", "{} {}", "Assets/Data.json: not valid JSON: something follows the document (at line 1, column 4)"},
      {"one level too deep", Nested(129), "Assets/Data.json: nested deeper than 128 levels (at line 1, column 129)"},
      {"too deep behind a repeated key", R"({"k": 1, "k": )" + Nested(200) + "}",
       "Assets/Data.json: nested deeper than 128 levels (at line 1, column 142)"},
      {"too deep and broken", Nested(2000) + ",",
       "Assets/Data.json: nested deeper than 128 levels (at line 1, column 129)"},
      {"a mark, then broken", "\xEF\xBB\xBF{,}",
       "Assets/Data.json: not valid JSON: a value, comma, colon, bracket or brace is missing or out of place (at line 1, "
       "column 5)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.name;
  // The deepest nesting still accepted, one level short of the refused row with 129.
  EXPECT_EQ(Refusal(Nested(128)), "(read)");
}

}  // namespace
