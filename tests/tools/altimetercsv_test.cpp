/*
 * Tests run ReadAltimeterCsv over small altimeter logs and check the sample count, the peak
 * altitude and its time, and how many header lines were passed over. They also check that the
 * reader refuses a faulty file whole and names the line at fault, and that ProbeAltimeterCsv
 * suggests columns the reader accepts. In AltimeterCsvOptions the time and altitude columns are
 * counted from 1, followed by the unit and the separator.
 */
#include "tools/altimetercsv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace altivane {
namespace {

struct CsvCase {
    const char *name;
    std::string text;
    AltimeterCsvOptions options;
    std::size_t samples;
    double peak, peakTime;
    int headerLines;
};

class AltimeterCsvTest : public testing::TestWithParam<CsvCase> {};

TEST_P(AltimeterCsvTest, FindsThePeak)
{
    const CsvCase &c = GetParam();
    const auto track = ReadAltimeterCsv(c.text, c.options);
    // The line number is streamed only when the assertion fails, to show where reading stopped.
    ASSERT_TRUE(track) << "line " << track.error().Line;
    EXPECT_EQ(track->Samples.size(), c.samples);
    EXPECT_DOUBLE_EQ(track->Peak, c.peak);
    EXPECT_DOUBLE_EQ(track->PeakTime, c.peakTime);
    EXPECT_EQ(track->HeaderLines, c.headerLines);
}

// Thirteen comment lines whose values hold a comma, then one named header line: 14 header lines in
// all.
std::string FourteenLineHeader()
{
    std::string header;
    for (int i = 1; i <= 13; ++i)
        header += "# logger setting " + std::to_string(i) + ": 1,2\n";
    return header + "time,altitude\n";
}

INSTANTIATE_TEST_SUITE_P(Files, AltimeterCsvTest, testing::Values(
    CsvCase{"metres_comma", "t,h\r\n0,0\r\n1,40.5\r\n2,61\r\n3,58\r\n", {}, 4, 61, 2, 1},
    // 200 ft × 0.3048 = 60.96 m; with the semicolon a comma is the decimal point.
    CsvCase{"feet_semicolon_decimal_comma", "Zeit;Hoehe\n0,0;0\n1,5;200\n2,5;150,5\n",
            {1, 2, AltitudeUnit::Feet, CsvSeparator::Auto}, 3, 200 * 0.3048, 1.5, 1},
    CsvCase{"fourteen_line_header", FourteenLineHeader() + "0,1\n0.5,30\n1,29\n", {}, 3, 30, 0.5, 14},
    // Altitude in the third column, a byte-order mark, blank lines anywhere.
    CsvCase{"chosen_columns_and_blank_lines", "\xEF\xBB\xBFn,t,alt\n\n1,0,2\n2,0.1,9\n\n3,0.2,4\n\n",
            {2, 3, AltitudeUnit::Metres, CsvSeparator::Comma}, 3, 9, 0.1, 1},
    CsvCase{"no_header", "0;0\n1;12\n", {1, 2, AltitudeUnit::Metres, CsvSeparator::Semicolon}, 2, 12, 1, 0}),
    [](const auto &info) { return info.param.name; });

struct BadCsvCase {
    const char *name;
    std::string text;
    AltimeterCsvOptions options;
    int line;
    AltimeterCsvReason reason;
};

class AltimeterCsvRefusedTest : public testing::TestWithParam<BadCsvCase> {};

TEST_P(AltimeterCsvRefusedTest, RefusesTheWholeFileNamingTheLine)
{
    const BadCsvCase &c = GetParam();
    const auto track = ReadAltimeterCsv(c.text, c.options);
    ASSERT_FALSE(track);
    EXPECT_EQ(track.error().Line, c.line);
    EXPECT_EQ(track.error().Reason, c.reason);
}

using R = AltimeterCsvReason;
INSTANTIATE_TEST_SUITE_P(Files, AltimeterCsvRefusedTest, testing::Values(
    BadCsvCase{"broken_line", "t,h\n0,0\n1,4O\n2,8\n", {}, 3, R::NotANumber},
    BadCsvCase{"short_line", "t,h\n0,0\n1\n", {}, 3, R::MissingColumn},
    BadCsvCase{"time_goes_back", "0,0\n2,10\n1,12\n", {}, 3, R::TimeGoesBack},
    BadCsvCase{"only_a_header", "time,altitude\n", {}, 0, R::NoData},
    BadCsvCase{"same_column_twice", "0,0\n", {2, 2, AltitudeUnit::Metres, CsvSeparator::Auto}, 0, R::BadColumnChoice}),
    [](const auto &info) { return info.param.name; });

struct ProbeCase {
    const char *name;
    std::string text;
    int count;
    std::vector<std::string> names;
    int time, altitude;
    AltitudeUnit unit;
};

class AltimeterProbeTest : public testing::TestWithParam<ProbeCase> {};

// The choice offered for a file of more than two columns: what the header names, else the first
// columns with numbers; the suggestion must read the file without a fault.
TEST_P(AltimeterProbeTest, SuggestsColumnsFromTheHeader)
{
    const ProbeCase &c = GetParam();
    const AltimeterColumns columns = ProbeAltimeterCsv(c.text);
    // Count is the number of columns; Names stays empty when no header line has that many fields.
    EXPECT_EQ(columns.Count, c.count);
    EXPECT_EQ(columns.Names, c.names);
    EXPECT_EQ(columns.Suggested.TimeColumn, c.time);
    EXPECT_EQ(columns.Suggested.AltitudeColumn, c.altitude);
    EXPECT_EQ(columns.Suggested.Unit, c.unit);
    // Whatever is suggested has to read the same text without a fault.
    EXPECT_TRUE(ReadAltimeterCsv(c.text, columns.Suggested));
}

INSTANTIATE_TEST_SUITE_P(Files, AltimeterProbeTest, testing::Values(
    ProbeCase{"altitude_in_feet_last", "# logger 2\nTime [s],Temp [C],Altitude [ft]\n0,20,0\n1,19.5,300\n", 3,
              {"Time [s]", "Temp [C]", "Altitude [ft]"}, 1, 3, AltitudeUnit::Feet},
    // Names in Japanese, the altitude before the time.
    ProbeCase{"japanese_names", "高度[m];気圧;時刻\n0;1013;0\n12,5;1011;0,5\n", 3, {"高度[m]", "気圧", "時刻"}, 3, 1,
              AltitudeUnit::Metres},
    // A text column first and no header line of the same width: the first two columns with numbers.
    ProbeCase{"no_names", "flight 7\nA,0,0,20\nA,1,40,20\n", 4, {}, 2, 3, AltitudeUnit::Metres}),
    [](const auto &info) { return info.param.name; });

} // namespace
} // namespace altivane
