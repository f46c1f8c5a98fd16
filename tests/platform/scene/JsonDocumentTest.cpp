#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/scene/FieldReader.h"
#include "platform/scene/JsonDocument.h"
#include "platform/scene/LoadError.h"

namespace {

using platform::JsonDocument;
using platform::JsonValue;

std::string Refusal(const std::string& text) {
  try {
    JsonDocument::Parse(text, "Assets/Data.json");
  } catch (const platform::LoadError& e) {
    return e.what();
  }
  return "(read)";
}

std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonDocumentTest, AKeyWrittenTwiceKeepsItsLastValueInItsFirstPlace) {
  const JsonDocument document = JsonDocument::Parse(R"({"a": 1, "b": 2, "a": 3, "c": {"x": 1, "x": [4]}})", "f");
  const JsonValue root = document.Root();
  EXPECT_EQ(root.Size(), 3u);
  EXPECT_EQ(root.Find("a")->Signed(), 3);
  std::string order;
  for (const auto& [key, value] : root.Fields()) order += std::string(key);
  EXPECT_EQ(order, "abc");
  const JsonValue inner = *root.Find("c");
  EXPECT_EQ(inner.Size(), 1u);
  EXPECT_TRUE(inner.Find("x")->IsArray());
}

struct RepeatCase {
  const char* name;
  int members;
};

void PrintTo(const RepeatCase& row, std::ostream* out) { *out << row.name; }

class JsonDocumentRepeatedKey : public ::testing::TestWithParam<RepeatCase> {};

// Members "k0" to "k<n-1>" valued by their number, then "k0" again with 99 and "k1" with 98.
TEST_P(JsonDocumentRepeatedKey, KeepsTheLastValueWhateverTheObjectsSize) {
  const int n = GetParam().members;
  std::string text = "{";
  for (int i = 0; i < n; ++i) text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  text += R"("k0": 99, "k1": 98})";
  const JsonDocument document = JsonDocument::Parse(text, "f");
  const JsonValue root = document.Root();
  EXPECT_EQ(root.Size(), static_cast<std::size_t>(n));
  EXPECT_EQ(root.Find("k0")->Signed(), 99);
  EXPECT_EQ(root.Find("k1")->Signed(), 98);
  EXPECT_EQ(root.Find("k" + std::to_string(n - 1))->Signed(), n - 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, JsonDocumentRepeatedKey,
                         ::testing::Values(RepeatCase{"FiveWithTheRepeats", 3}, RepeatCase{"EightWithTheRepeats", 6},
                                           RepeatCase{"NineWithTheRepeats", 7}, RepeatCase{"TwentyTwoWithTheRepeats", 20}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(JsonDocumentTest, NumbersKeepTheKindTheirTextGives) {
  const JsonDocument document = JsonDocument::Parse(
      "[9223372036854775807, 9223372036854775808, -9223372036854775808, -0, 100000000000000000000, 2.0]", "f");
  std::vector<JsonValue> values;
  for (const JsonValue value : document.Root().Items()) values.push_back(value);
  ASSERT_EQ(values.size(), 6u);
  EXPECT_TRUE(values[0].IsSigned());
  EXPECT_EQ(values[0].Signed(), 9223372036854775807);
  EXPECT_TRUE(values[1].IsUnsigned());
  EXPECT_FALSE(values[1].IsSigned());
  EXPECT_EQ(values[1].Unsigned(), 9223372036854775808u);
  EXPECT_TRUE(values[2].IsSigned());
  EXPECT_TRUE(values[3].IsSigned()) << "-0 is the integer 0";
  EXPECT_EQ(values[3].Signed(), 0);
  EXPECT_FALSE(values[4].IsSigned() || values[4].IsUnsigned()) << "past 64 bits an integer is read as a float";
  EXPECT_DOUBLE_EQ(values[4].Number(), 1e20);
  EXPECT_FALSE(values[5].IsSigned() || values[5].IsUnsigned());
}

TEST(JsonDocumentTest, AByteOrderMarkIsSkipped) {
  const JsonDocument document = JsonDocument::Parse("\xEF\xBB\xBF{\"a\": true}", "f");
  EXPECT_TRUE(document.Root().Find("a")->Bool());
}

TEST(JsonDocumentTest, ValuesShowInMessagesAsTheirTextReads) {
  const JsonDocument document = JsonDocument::Parse(
      R"([null, true, -3, 18446744073709551615, 2.5, 1.0, 1e300, 100000000000000000000, "x", [], [1], [1, 2], {}])",
      "f");
  const char* expected[] = {"null", "true", "-3", "18446744073709551615", "2.5", "1.0", "1e+300", "1e+20",
                            "a string", "an empty array", "an array of 1 value", "an array of 2 values", "an object"};
  std::size_t i = 0;
  for (const JsonValue value : document.Root().Items()) {
    ASSERT_LT(i, std::size(expected));
    EXPECT_EQ(platform::DescribeJson(value), expected[i]) << "value " << i;
    ++i;
  }
  EXPECT_EQ(i, std::size(expected));
  EXPECT_EQ(platform::DescribeJson(JsonValue()), "null");
}

TEST(JsonDocumentTest, RefusesBrokenOrTooDeepText) {
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"syntax error", "{\"a\": }",
       "Assets/Data.json: not valid JSON: syntax error while parsing value - unexpected '}'; expected '[', '{', or a "
       "literal (at line 1, column 7)"},
      {"number out of range", "[1E400]",
       "Assets/Data.json: not valid JSON: [json.exception.out_of_range.406] number overflow parsing '1E400'"},
      {"lone surrogate", R"(["\ud800"])",
       "Assets/Data.json: not valid JSON: syntax error while parsing value - invalid string: surrogate U+D800..U+DBFF "
       "must be followed by U+DC00..U+DFFF; last read: '\"\\ud800\"' (at line 1, column 9)"},
      {"empty", "", "Assets/Data.json: not valid JSON: syntax error while parsing value - unexpected end of input; "
                    "expected '[', '{', or a literal (at line 1, column 1)"},
      {"one level too deep", Nested(129), "Assets/Data.json: nested deeper than 128 levels (at line 1, column 129)"},
      {"too deep behind a repeated key", R"({"k": 1, "k": )" + Nested(200) + "}",
       "Assets/Data.json: nested deeper than 128 levels (at line 1, column 142)"},
      {"too deep and broken", Nested(2000) + ",",
       "Assets/Data.json: nested deeper than 128 levels (at line 1, column 129)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.message) << c.name;
  EXPECT_EQ(Refusal(Nested(128)), "(read)");
}

}  // namespace
