/*
 * Table tests for two jobs on URL text: escaping a string so that it stays one path segment, and
 * telling the scheme and the kind of host of an address. Each row is one independent test, and its
 * name field becomes the end of the test's name, so names must be unique within a table and free
 * of spaces and punctuation.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Url.h"

namespace {

struct SegmentCase {
  const char* name;
  const char* text;
  // Dots are escaped as well as slashes, so "../" becomes "%2E%2E%2F" and cannot climb out of the
  // path.
  const char* escaped;
};

class UrlPathSegment : public ::testing::TestWithParam<SegmentCase> {};

// Escaping works byte by byte: "é" is two bytes in UTF-8 and gives two escapes. A percent sign is
// itself escaped, so "100%" gives "100%25" and input is never taken as already escaped.
TEST_P(UrlPathSegment, StandsAsOneSegment) { EXPECT_EQ(platform::Url::PathSegment(GetParam().text), GetParam().escaped); }

INSTANTIATE_TEST_SUITE_P(
    Url, UrlPathSegment,
    ::testing::Values(SegmentCase{"SheetIdUnchanged", "1AbC-d_e~9", "1AbC-d_e~9"},
                      SegmentCase{"ClimbingOutOfThePath", "../../../admin?x=", "%2E%2E%2F%2E%2E%2F%2E%2E%2Fadmin%3Fx%3D"},
                      SegmentCase{"FragmentAndSpace", "a b#c", "a%20b%23c"},
                      SegmentCase{"PercentItself", "100%", "100%25"},
                      SegmentCase{"LineBreak", "a\r\nb", "a%0D%0Ab"},
                      SegmentCase{"Utf8Bytes", "é", "%C3%A9"},
                      SegmentCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<SegmentCase>& row) { return std::string(row.param.name); });

struct AddressCase {
  const char* name;
  const char* url;
  bool https;
  bool loopback;
};

class UrlAddress : public ::testing::TestWithParam<AddressCase> {};

// The two answers are independent. The host is what follows any user name and "@" and ends before
// the port or path, and it is compared as a whole, so a name that merely begins with a loopback
// address is not loopback. Without a scheme both answers are false.
TEST_P(UrlAddress, TellsSchemeAndHost) {
  EXPECT_EQ(platform::Url::IsHttps(GetParam().url), GetParam().https);
  EXPECT_EQ(platform::Url::IsLoopback(GetParam().url), GetParam().loopback);
}

INSTANTIATE_TEST_SUITE_P(
    Url, UrlAddress,
    ::testing::Values(AddressCase{"Https", "https://sheets.example.test/v4/", true, false},
                      AddressCase{"HttpsInCapitals", "HTTPS://Sheets.example.test", true, false},
                      AddressCase{"PlainHttp", "http://sheets.example.test/", false, false},
                      AddressCase{"LoopbackWithPort", "http://127.0.0.1:8080/x", false, true},
                      AddressCase{"OtherLoopbackAddress", "http://127.1.2.3/", false, true},
                      AddressCase{"Localhost", "http://LocalHost:9/", false, true},
                      AddressCase{"LoopbackV6", "http://[::1]:9/", false, true},
                      AddressCase{"LoopbackAsUserName", "http://127.0.0.1@collector.example.test/", false, false},
                      AddressCase{"LoopbackLookalikeHost", "http://127.0.0.1.example.test/", false, false},
                      AddressCase{"HttpsWordInPath", "http://example.test/https://", false, false},
                      AddressCase{"NoScheme", "127.0.0.1:80", false, false}),
    [](const ::testing::TestParamInfo<AddressCase>& row) { return std::string(row.param.name); });

}  // namespace
