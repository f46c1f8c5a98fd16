/*
 * Checks that a plain struct can be written as JSON text and read back. The fields are listed
 * once, in DeclareFields, and that list serves RecordToJson for writing and ReadRecord for
 * reading. Table holds one field of each kind under test, including a list of nested Entry
 * records. Text that does not fit raises a LoadError, whose complete message the refusal tables
 * compare.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/scene/LoadError.h"
#include "platform/scene/RecordReader.h"
#include "platform/scene/RecordWriter.h"

using platform::ReadRecord;
using platform::RecordToJson;
using platform::UnknownKeys;

namespace {

// Written as its number, so Angry is stored as 1. Reordering the values would change the meaning
// of texts already written.
enum class Mood { Calm, Angry };

struct Entry {
  std::string Name;
  std::string Text;
  // The names given here are the JSON keys, and a nested record is declared the same way as the
  // outer one.
  void DeclareFields(platform::FieldVisitor& f) {
    f("Name", Name);
    f("Text", Text);
  }
};

struct Table {
  // This default and that of Scale are not empty or zero, so a test can tell a field left alone
  // from one that was reset.
  std::string Title = "untitled";
  int Count = 0;
  float Scale = 0.7f;
  bool Shown = false;
  Mood Kind = Mood::Calm;
  platform::Vector3 Offset{0.0f};
  std::vector<Entry> Entries;
  // The order of these calls is the order of the members in the written text; reading does not
  // depend on it.
  void DeclareFields(platform::FieldVisitor& f) {
    f("Title", Title);
    f("Count", Count);
    f("Scale", Scale);
    f("Shown", Shown);
    f("Kind", Kind);
    f("Offset", Offset);
    f("Entries", Entries);
  }
};

TEST(RecordText, WritesPrettyTextWithTheMembersInDeclarationOrder) {
  Table table;
  table.Title = "Двери";
  table.Count = 2;
  // 0.1f is not exactly 0.1, and widening it to a double would print extra digits. The expected
  // text is the short form that reads back as the same float.
  table.Scale = 0.1f;
  table.Shown = true;
  table.Kind = Mood::Angry;
  table.Offset = {1.5f, 0.0f, -2.0f};
  table.Entries = {{"Door", "باب"}, {"Zed", "z"}};
  // Whole floats keep their ".0", text outside ASCII is written as it is and not escaped, and no
  // newline follows the last brace.
  EXPECT_EQ(RecordToJson(table), R"({
    "Title": "Двери",
    "Count": 2,
    "Scale": 0.1,
    "Shown": true,
    "Kind": 1,
    "Offset": [
        1.5,
        0.0,
        -2.0
    ],
    "Entries": [
        {
            "Name": "Door",
            "Text": "باب"
        },
        {
            "Name": "Zed",
            "Text": "z"
        }
    ]
})");
}

TEST(RecordText, ReadsByMemberNameInAnyOrderAndKeepsTheDefaultsOfMissingMembers) {
  // Undeclared keys are skipped at both depths, whatever their value: an array inside the entry
  // and a null in the table.
  const std::optional<Table> table = ReadRecord<Table>(R"(
    {"Entries": [{"Text": "t", "Unknown": [1, {}], "Name": "n"}], "Count": 3, "Extra": null})",
                                                       "Table.json", UnknownKeys::Skipped);
  EXPECT_EQ(table->Count, 3);
  EXPECT_EQ(table->Title, "untitled");
  EXPECT_EQ(table->Scale, 0.7f);
  ASSERT_EQ(table->Entries.size(), 1u);
  EXPECT_EQ(table->Entries[0].Name, "n");
  EXPECT_EQ(table->Entries[0].Text, "t");
}

TEST(RecordText, WhatIsWrittenReadsBackTheSame) {
  Table table;
  // A quote, a backslash and a newline all need escaping in JSON, so this title fails to come back
  // if either direction mishandles one.
  table.Title = "a\"b\\c\n";
  table.Scale = 1e-7f;
  table.Entries = {{"x", ""}};
  const std::optional<Table> back = ReadRecord<Table>(RecordToJson(table), "Table.json");
  EXPECT_EQ(back->Title, table.Title);
  // Exact equality on purpose: the written digits must identify the same float, not merely a near
  // one.
  EXPECT_EQ(back->Scale, table.Scale);
  ASSERT_EQ(back->Entries.size(), 1u);
  EXPECT_EQ(back->Entries[0].Name, "x");
}

std::string Refusal(const char* text, UnknownKeys unknown = UnknownKeys::Refused) {
  try {
    // The returned record is dropped, since only the exception matters here.
    ReadRecord<Table>(text, "Table.json", unknown);
  } catch (const platform::LoadError& e) {
    return e.what();
  }
  return "(read)";
}

TEST(RecordText, RefusesTextThatDoesNotFitTheRecordNamingTheFieldAndItsPointer) {
  // Numbers are refused, not wrapped or rounded: 3000000000 is above the int limit of 2147483647,
  // and 1e39 is a valid double but above the largest float, about 3.4e38. A nested fault is named
  // twice, as Entries[1].Name for the reader and as /Entries/1/Name for the position. A fault at
  // the root has neither.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"null", "Table.json: expected an object of fields, found null"},
      {"[1]", "Table.json: expected an object of fields, found an array of 1 value"},
      {R"({"Count": "3"})", "Table.json: field 'Count': expected an integer, found a string (at /Count)"},
      {R"({"Count": 1.5})", "Table.json: field 'Count': expected an integer, found 1.5 (at /Count)"},
      {R"({"Count": 3000000000})", "Table.json: field 'Count': expected an integer, found 3000000000 (at /Count)"},
      {R"({"Shown": 1})", "Table.json: field 'Shown': expected true or false, found 1 (at /Shown)"},
      {R"({"Scale": 1e39})",
       "Table.json: field 'Scale': expected a number in the range of a float, found 1e+39 (at /Scale)"},
      {R"({"Offset": [1, 2]})",
       "Table.json: field 'Offset': expected an array of 3 numbers, found an array of 2 values (at /Offset)"},
      {R"({"Entries": {}})", "Table.json: field 'Entries': expected an array, found an object (at /Entries)"},
      {R"({"Entries": [{"Name": "a"}, {"Name": 7}]})",
       "Table.json: field 'Entries[1].Name': expected a string, found 7 (at /Entries/1/Name)"},
      {R"({"Entries": [3]})",
       "Table.json: field 'Entries[0]': expected an object of fields, found 3 (at /Entries/0)"},
      {R"({"Extra": null})", "Table.json: field 'Extra': no field of this name is declared (at /Extra)"},
      {R"({"Count": 1, "Count": 2})",
       "Table.json: the key 'Count' is written twice in one object (at /Count)"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.text), c.error) << c.text;
  // Only the start is compared, because the rest of the message belongs to the JSON parser.
  EXPECT_THAT(Refusal("{\"Count\": "), ::testing::StartsWith("Table.json: not valid JSON: "));
}

TEST(RecordText, SkippingUnknownKeysStillRefusesARepeatedKeyAndAWrongKind) {
  // Skipping covers undeclared names only. The repeat is refused although nothing would have read
  // either value.
  EXPECT_EQ(Refusal(R"({"Extra": 1, "Extra": 2})", UnknownKeys::Skipped),
            "Table.json: the key 'Extra' is written twice in one object (at /Extra)");
  EXPECT_EQ(Refusal(R"({"Extra": 1, "Count": true})", UnknownKeys::Skipped),
            "Table.json: field 'Count': expected an integer, found true (at /Count)");
}

}  // namespace
