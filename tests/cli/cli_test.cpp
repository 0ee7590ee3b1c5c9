#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct CliRun {
  int exit_code = -1;
  std::string out;
  std::string err;
};

// Runs the tool through the shell with a fixed "C" locale, capturing both streams.
CliRun RunCli(const std::string& arguments) {
  const std::string err_path = ::testing::TempDir() + "kombira_cli_stderr.txt";
  const std::string command =
      std::string("LC_ALL=C LANG=C '") + KOMBIRA_CLI_PATH + "' " + arguments + " 2>'" + err_path + "'";
  CliRun run;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer{};
  size_t got;
  while ((got = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), got);
  const int status = pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(err_path);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  return run;
}

TEST(CliCalc, JsonOfSevenNumbersAndThreeStars) {
  const CliRun run = RunCli("calc --numbers 1-7 --stars 1-3 --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  for (const char* piece : {"\"initial\":21", "\"filtered\":21", "\"reduced\":21",
                            "\"star_factor\":3", "\"total_reduced\":63", "\"cycles\":0",
                            "\"best_cycle\":0", "\"eliminated\":[0,0,0,0,0,0,0,0,0,0,0,0]",
                            "\"price_total_reduced\":157.5"}) {
    EXPECT_NE(run.out.find(piece), std::string::npos) << piece << " in " << run.out;
  }
}

TEST(CliCalc, OutWritesBetsInPairOrder) {
  const CliRun run = RunCli("calc --numbers 1-7 --stars 1-3 --out -");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  std::istringstream lines(run.out);
  std::string line;
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  ASSERT_EQ(rows.size(), 63u);
  EXPECT_EQ(rows[0], "01 02 03 04 05 01 02");
  EXPECT_EQ(rows[20], "03 04 05 06 07 01 02");
  EXPECT_EQ(rows[21], "01 02 03 04 05 01 03");
  EXPECT_EQ(rows[62], "03 04 05 06 07 02 03");
}

TEST(CliCalc, PanelSpeaksTheChosenLanguage) {
  const CliRun es = RunCli("calc --numbers 1-20 --stars 1-2");
  ASSERT_EQ(es.exit_code, 0) << es.err;
  EXPECT_NE(es.out.find("20 Números y 2 Estrellas"), std::string::npos) << es.out;
  EXPECT_NE(es.out.find("Apu. reducidas :"), std::string::npos);
  EXPECT_NE(es.out.find("15.504"), std::string::npos);
  EXPECT_NE(es.out.find("38.760,00 Euros"), std::string::npos);

  const CliRun en = RunCli("calc --numbers 1-20 --stars 1-2 --lang en --price 1");
  ASSERT_EQ(en.exit_code, 0) << en.err;
  EXPECT_NE(en.out.find("20 Numbers and 2 Stars"), std::string::npos) << en.out;
  EXPECT_NE(en.out.find("15,504.00 Euros"), std::string::npos);
}

TEST(CliCalc, CoveringReductionReportsCycles) {
  const CliRun run = RunCli("calc --numbers 1-8 --stars 1-2 --type \"4 (n-1)\" --max-cycles 3 --json");
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("\"initial\":56"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"cycles\":3"), std::string::npos) << run.out;
}

TEST(CliCalc, PipelineMessagesExitWithThree) {
  struct Case {
    const char* args;
    const char* message;
  };
  const Case cases[] = {
      {"calc --numbers 1-4 --stars 1-2", "AVISO: DEBE SELECCIONAR MINIMO 5 NUMEROS"},
      {"calc --numbers 1-5 --stars 1 --lang en", "WARNING: MINIMUM 2 STARS"},
      {"calc --numbers 1-6 --stars 1-2 --bets 7 --exact --lang en",
       "ERROR: REQUESTED NUMBER OF TICKETS EXCEEDS FILTERING SYSTEM"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exit_code, 3) << c.args;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.args << ": " << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(CliCalc, BadOptionsExitWithTwo) {
  const char* cases[] = {
      "calc --numbers 1-51 --stars 1-2",  "calc --numbers 0,3 --stars 1-2",
      "calc --numbers 1-7 --stars 13",    "calc --numbers 1-7 --stars 1-2 --bets ten",
      "calc --numbers 1-7 --stars 1-2 --colour red", "calc --numbers x --stars 1-2",
      "calc --numbers 1-7 --stars 1-2 --type 9",      "calc --numbers 1-7 --stars 1-2 --percent",
      "launch",
  };
  for (const char* args : cases) {
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exit_code, 2) << args;
    EXPECT_FALSE(run.err.empty()) << args;
  }
}

}  // namespace
