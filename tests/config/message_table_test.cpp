#include "scanner/config/message_table.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace sg {
namespace {

TEST(MessageTable, EntriesAreEmptyBeforeTheFirstFill) {
  const MessageTable table;
  for (const int key : {1000, 1083, 1164}) EXPECT_EQ(table.Text(key), "") << key;
}

TEST(MessageTable, NumbersOutsideTheTableAreRefused) {
  MessageTable table;
  FillMessageTable(table);
  for (const int key : {0, 999, 1165}) {
    EXPECT_THROW(table.Text(key), std::out_of_range) << key;
    EXPECT_THROW(BuiltInMessage(key), std::out_of_range) << key;
  }
}

struct BuiltInCase {
  int key;
  std::string text;
};

class BuiltInText : public testing::TestWithParam<BuiltInCase> {};

TEST_P(BuiltInText, FilledWithoutSourceReadsAsShipped) {
  MessageTable table;
  FillMessageTable(table);
  EXPECT_EQ(table.Text(GetParam().key), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Verbatim, BuiltInText,
    testing::Values(
        BuiltInCase{1000, "Check all"},
        BuiltInCase{1016, "Restore backup.."},
        BuiltInCase{1018,
                    "Click this button to start scanning the sections defined in the list at the "
                    "left.\r\nExpand the drives-node to select\\deselct single drives to "
                    "scan.\r\nYour settings will be remembered for your next session."},
        BuiltInCase{1020,
                    "This button brings up an new window where you can set additional "
                    "properties\r\nand manage your exclude list, define paths and safety options."},
        BuiltInCase{1024, "File already exists.Replace?"},
        BuiltInCase{1028, "Congratulations,no known spyware components detected."},
        BuiltInCase{1029, "Move all checked items to the ignore-list ?"},
        BuiltInCase{1063, "Press \"Abort\" to stop"},
        BuiltInCase{1083, "Suspicious keys found :"},  // trailing blank trimmed
        BuiltInCase{1091,
                    "Remark: Wsock32.dll was propably replaced by a Web3000 installation."},
        BuiltInCase{1107, "unload successfull!"},
        BuiltInCase{1143, "Add \"Scan with Spyglean\" to explorer"},
        BuiltInCase{1152, "Total Spyware components removed :"},
        BuiltInCase{1153,
                    "Warning!\r\nIt appears that the following file has been replaced by "
                    "Web3000: wsock32.dll\r\nPlease run the Web3000\\Netsonic uninstaller PRIOR "
                    "removing Web3000 references with Spyglean."},
        BuiltInCase{1154,
                    "Warning:It appears that an Netsonic\\Web3000 installation has replaced your "
                    "Wsock32.dll"},
        BuiltInCase{1155, "<Skipped autoremoval of the following Web3000 reference:"},
        BuiltInCase{1161, "\r\nYour previous Winsock2 configuration has been restored."},
        BuiltInCase{1162, "\r\n Warning! Nothing selected for removal."},
        BuiltInCase{1164, "X"}));

// A slot left out of the built-in list would shift every later text or
// leave an entry empty; the neighbours of such a gap are checked above.
TEST(MessageTable, EveryKeyHasAFormedBuiltInText) {
  MessageTable table;
  FillMessageTable(table);
  for (int key = kFirstMessage; key <= kLastMessage; ++key) {
    const std::string& text = table.Text(key);
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_EQ(text.find('#'), std::string::npos) << key;
  }
}

struct FormCase {
  const char* name;
  std::string raw;
  std::string formed;
};

class FormRule : public testing::TestWithParam<FormCase> {};

TEST_P(FormRule, Forms) { EXPECT_EQ(FormMessage(GetParam().raw), GetParam().formed); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FormRule,
    testing::Values(
        FormCase{"BlanksAtBothEnds", "  Scan now \t", "Scan now"},
        FormCase{"InnerBlanksStay", "Scan   now", "Scan   now"},
        FormCase{"EnclosingDoubleQuotes", "\"Scan now\"", "Scan now"},
        FormCase{"QuotesInsideBlanks", "  \"Scan now\"  ", "Scan now"},
        FormCase{"QuotesKeepBlanksInside", "\" Scan now \"", " Scan now "},
        FormCase{"OnlyOnePairOfQuotes", "\"\"Scan\"\"", "\"Scan\""},
        FormCase{"QuoteAtOneEndStays", "\"Scan now", "\"Scan now"},
        FormCase{"InnerQuotesStay", "Press \"Abort\" to stop", "Press \"Abort\" to stop"},
        FormCase{"LoneQuote", "\"", "\""},
        FormCase{"EmptyQuotes", "\"\"", ""},
        FormCase{"SingleQuotesStay", "'Scan now'", "'Scan now'"},
        FormCase{"Empty", "", ""},
        FormCase{"HashIsLineBreak", "#a##b#", "\r\na\r\n\r\nb\r\n"},
        FormCase{"BlanksAroundHashStay", " # a # ", "\r\n a \r\n"},
        FormCase{"LongTextCut", std::string(3000, 'a'), std::string(2047, 'a')},
        FormCase{"CutAfterQuotesRemoved", "\"" + std::string(2100, 'b') + "\"",
                 std::string(2047, 'b')},
        FormCase{"CutBeforeLineBreaks", std::string(2046, 'c') + "##",
                 std::string(2046, 'c') + "\r\n"},
        FormCase{"EightBitBytesStay", "Fertig \xe4\xf6\xfc", "Fertig \xe4\xf6\xfc"}),
    [](const testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

TEST(MessageTable, ReplacementsAreFormedAndOtherKeysStayBuiltIn) {
  MessageTable table;
  FillMessageTable(table, [](int key) -> std::optional<std::string> {
    if (key == 1028) return "  \"Keine Spyware#gefunden.\"  ";
    if (key == 1064) return "";
    return std::nullopt;
  });
  EXPECT_EQ(table.Text(1028), "Keine Spyware\r\ngefunden.");
  EXPECT_EQ(table.Text(1064), "");  // an empty translation is a text too
  EXPECT_EQ(table.Text(1027), "Remove the selected components from your system?");
  EXPECT_EQ(table.Text(1083), "Suspicious keys found :");
}

TEST(MessageTable, EachFillReplacesTheWholeTable) {
  MessageTable table;
  FillMessageTable(table, [](int key) -> std::optional<std::string> {
    if (key == 1028) return "Nichts gefunden.";
    return std::nullopt;
  });
  FillMessageTable(table);
  EXPECT_EQ(table.Text(1028), "Congratulations,no known spyware components detected.");
}

TEST(MessageTable, AFailingSourceLeavesTheTableAsItWas) {
  MessageTable table;
  FillMessageTable(table);
  const auto failing = [](int key) -> std::optional<std::string> {
    if (key == 1100) throw std::runtime_error("unreadable module");
    return "replaced";
  };
  EXPECT_THROW(FillMessageTable(table, failing), std::runtime_error);
  EXPECT_EQ(table.Text(1000), "Check all");
  EXPECT_EQ(table.Text(1164), "X");
}

}  // namespace
}  // namespace sg
