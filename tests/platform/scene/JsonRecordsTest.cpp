/*
 * Checks that records declaring their fields can be written as JSON text and read back. One
 * DeclareFields serves both directions: it passes each member with its name to a visitor, and
 * nested records in a list are visited the same way. Reading yields an empty optional when the
 * text does not fit, with the reason in the error string.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/scene/JsonRecords.h"

using platform::RecordFromJson;
using platform::RecordToJson;

namespace {

// Written as its number, so Angry appears as 1 and reordering the names would change the meaning
// of stored text.
enum class Mood { Calm, Angry };

struct Entry {
  std::string Name;
  std::string Text;
  void DeclareFields(platform::FieldVisitor& f) {
    f("Name", Name);
    f("Text", Text);
  }
};

// The initial values matter: a member missing from the text keeps the one given here.
struct Table {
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

TEST(JsonRecords, WritesPrettyTextWithTheMembersInDeclarationOrder) {
  Table table;
  table.Title = "Двери";
  table.Count = 2;
  table.Scale = 0.1f;
  table.Shown = true;
  table.Kind = Mood::Angry;
  table.Offset = {1.5f, 0.0f, -2.0f};
  table.Entries = {{"Door", "باب"}, {"Zed", "z"}};
  // Compared character by character: indents of four spaces, letters outside ASCII left unescaped,
  // whole floats with ".0", and 0.1f as 0.1 rather than the longer digits it has as a double.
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

TEST(JsonRecords, ReadsByMemberNameInAnyOrderAndKeepsTheDefaultsOfMissingMembers) {
  // Unknown members are skipped both in the record and inside an entry, whatever their value, and
  // Text comes before Name although it is declared after it.
  const std::optional<Table> table = RecordFromJson<Table>(R"(
    {"Entries": [{"Text": "t", "Unknown": [1, {}], "Name": "n"}], "Count": 3, "Extra": null})");
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Count, 3);
  EXPECT_EQ(table->Title, "untitled");
  EXPECT_EQ(table->Scale, 0.7f);
  ASSERT_EQ(table->Entries.size(), 1u);
  EXPECT_EQ(table->Entries[0].Name, "n");
  EXPECT_EQ(table->Entries[0].Text, "t");
}

TEST(JsonRecords, WhatIsWrittenReadsBackTheSame) {
  Table table;
  // The quote, the backslash and the line break each need escaping in JSON.
  table.Title = "a\"b\\c\n";
  table.Scale = 1e-7f;
  table.Entries = {{"x", ""}};
  const std::optional<Table> back = RecordFromJson<Table>(RecordToJson(table));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Title, table.Title);
  // Exact equality holds only if the text carries enough digits to restore the same float.
  EXPECT_EQ(back->Scale, table.Scale);
  ASSERT_EQ(back->Entries.size(), 1u);
  EXPECT_EQ(back->Entries[0].Name, "x");
}

struct RefusalCase {
  const char* text;
  const char* error;
};

TEST(JsonRecords, RefusesTextThatDoesNotFitTheRecordNamingTheMember) {
  // 3000000000 is whole but above the int limit of 2147483647, so it is refused like 1.5. Entries
  // count from 0, so Entries[1].Name belongs to the second entry.
  const RefusalCase cases[] = {
      {"null", "the document is null, expected an object"},
      {"[1]", "the document is an array, expected an object"},
      {R"({"Count": "3"})", "member 'Count' is a string, expected an integer"},
      {R"({"Count": 1.5})", "member 'Count' is a number, expected an integer"},
      {R"({"Count": 3000000000})", "member 'Count' is a number, expected an integer"},
      {R"({"Shown": 1})", "member 'Shown' is a number, expected a boolean"},
      {R"({"Offset": [1, 2]})", "member 'Offset' is an array, expected an array of 3 numbers"},
      {R"({"Entries": {}})", "member 'Entries' is an object, expected an array"},
      {R"({"Entries": [{"Name": "a"}, {"Name": 7}]})", "member 'Entries[1].Name' is a number, expected a string"},
      {R"({"Entries": [3]})", "member 'Entries[0]' is a number, expected an object"},
  };
  for (const RefusalCase& c : cases) {
    // Fresh for each case, so a message left from an earlier one cannot satisfy the check.
    std::string error;
    EXPECT_EQ(RecordFromJson<Table>(c.text, &error), std::nullopt) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  std::string error;
  EXPECT_EQ(RecordFromJson<Table>("{\"Count\": ", &error), std::nullopt);
  // Only the prefix is fixed; the rest of the message may change freely.
  EXPECT_THAT(error, ::testing::StartsWith("not JSON: "));
}

}  // namespace
