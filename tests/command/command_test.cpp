#include "command/command_fixture.h"

namespace kel::testing {
namespace {

TEST_F(CommandTest, HelpOfEveryVerbIsItsUsageOnStandardOutput) {
  const std::string general = Keldll({"--help"}).out;
  for (const std::string verb : {"report", "browse", "words", "setup", "settings"}) {
    EXPECT_TRUE(Contains(general, "keldll " + verb)) << verb;
    const RunResult help = Keldll({"help", verb});
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(help.out.starts_with("usage: keldll " + verb)) << help.out;
    EXPECT_EQ(Keldll({verb, "--help"}).out, help.out);
  }
  EXPECT_TRUE(Keldll({"--version"}).out.starts_with("keldll "));
}

// None of the files exists: wrong usage is told before any work.
TEST_F(CommandTest, WrongUsageIsOneLineAndTheVerbsUsage) {
  const std::string no_key = ": a key is written Section/Key";
  const std::vector<std::pair<Words, std::string>> cases = {
      {{}, "a verb is missing"},
      {{"print"}, "there is no verb \"print\""},
      {{"words"}, "an amount is missing"},
      {{"words", "5", "--extended=yes"}, "--extended takes no value"},
      {{"words", "5", "--paise=a", "--paise=b"}, "--paise is given twice"},
      {{"words", "--extended", "-.5"}, "write -- before negative amounts"},
      {{"settings", "get"}, "something is missing"},
      {{"settings", "get", "/Lines"}, "\"/Lines\"" + no_key},
      {{"settings", "get", "Setup/"}, "\"Setup/\"" + no_key},
      {{"settings", "set", "Setup\\DOS/Lines", "32768"}, "\"32768\" is not a whole number"},
      {{"report"}, "the source is missing"},
      {{"report", "a.csv", "b.csv"}, "unexpected \"b.csv\""},
      {{"report", "a.txt"}, ".json or .csv"},
      {{"report", "--db", "b.db"}, "--db needs --sql"},
      {{"report", "a.csv", "--db", "b.db", "--sql", "SELECT 1"}, "one source"},
      {{"report", "a.csv", "--colour"}, "unknown option --colour"},
      {{"report", "a.csv", "-o"}, "-o needs a value"},
      {{"report", "a.csv", "-o", "rpt"}, ".rpt, .txt, .pdf, .doc, .xls or .xlsx"},
      {{"report", "a.csv", "--widths", "5,,6"}, "\"\" is not a whole number"},
      {{"report", "a.csv", "--align", "l,c"}, "\"c\" is neither l nor r"},
      {{"report", "a.csv", "--rows", "5-2"}, "--rows \"5-2\": a range is written A-B"},
      {{"report", "a.csv", "--cols", "1-2147483648"}, "--cols \"1-2147483648\""},
      {{"report", "a.csv", "--print", "--pages", "0-1"}, "--pages \"0-1\""},
      {{"report", "a.csv", "--start-page", "one"}, "--start-page: \"one\""},
      {{"report", "a.csv", "--set", "Lines"}, "NAME=VALUE"},
      {{"report", "a.csv", "--set", "Line=60"}, "no print setting \"Line\""},
      {{"report", "a.csv", "--set", "lines=40000"}, "--set Lines: \"40000\" is not a whole number"},
      {{"report", "a.csv", "--set", "Portrait=1"}, "--set Portrait: \"1\" is not True or False"},
  };
  for (const auto& [words, part] : cases) {
    const RunResult result = Keldll(words);
    SCOPED_TRACE(::testing::PrintToString(words) + result.err);
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.out, "");
    const std::size_t usage = result.err.find('\n') + 1;
    EXPECT_TRUE(result.err.starts_with("keldll: "));
    EXPECT_TRUE(Contains(result.err.substr(0, usage), part));
    const bool has_verb = !words.empty() && Contains("report words settings", words[0]);
    EXPECT_TRUE(result.err.substr(usage).starts_with("usage: keldll " +
                                                     (has_verb ? words[0] : "report SOURCE")));
  }
}

TEST_F(CommandTest, FailureIsOneLine) {
  const std::string plain = Write("plain", "");
  const std::vector<std::pair<Words, std::string>> cases = {
      {{"words", "--extended", "5", "12\nabc"}, "\"12 abc\""},
      {{"settings", "get", "Setup/Nothing"}, "Setup/Nothing"},
      {{"report", "--db", "odbc:DSN=None;PWD=secret", "--sql", "SELECT 1"},
       "odbc:DSN=None;PWD=***: "},
      {{"report", "--db", "postgresql://u:secret@127.0.0.1:1/books", "--sql", "SELECT 1"},
       "cannot open postgresql://u@127.0.0.1:1/books: "},
  };
  for (const auto& [words, part] : cases) ExpectFailure(words, {part});
  for (const char* const screen : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    unsetenv(screen);
  }
  ExpectFailure({"report", "none.csv", "--preview"}, {"--preview needs a screen"});
  setenv("DISPLAY", ":4711", 1);
  ExpectFailure({"report", "none.csv", "--preview"}, {"--preview needs a screen"});
  setenv("XDG_CONFIG_HOME", plain.c_str(), 1);
  ExpectFailure({"settings", "set", "Setup/Mode", "WINDOWS"}, {plain});
}

}  // namespace
}  // namespace kel::testing
