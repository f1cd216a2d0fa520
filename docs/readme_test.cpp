// The README's examples run as written. The commands are taken from README.md itself: every code
// block after a "<!-- readme-test: run in build -->" line, and the surface-data template (after
// "<!-- readme-test: surfd template -->") once for every row of the table after
// "<!-- readme-test: surfd table -->", its "SURFD" line and database put in. Each runs in a
// scratch copy of the build folder's layout (the programs and sample databases of the build, the
// sample answers of the source tree one level up) and must end with exit status 0 and leave a
// plausible result in the file it shows. Their "cmake" parts are checked instead of run: each
// build names its targets and bounds its jobs, and builds each program before a command runs it.
// The builder and the benchmarks answer --help, as the README says.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "testsupport/testsupport.h"

namespace {

namespace fs = std::filesystem;
using testsupport::readFile;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The lines of the code block (four-space indent) that follows the marker line at index i.
std::vector<std::string> codeBlockAfter(const std::vector<std::string>& text, std::size_t i) {
  std::vector<std::string> block;
  std::size_t k = i + 1;
  while (k < text.size() && text[k].empty()) ++k;
  for (; k < text.size() && text[k].rfind("    ", 0) == 0; ++k) block.push_back(text[k].substr(4));
  return block;
}

struct Readme {
  std::vector<std::string> commands;  // run in build as written
  std::string surfdTemplate;
  struct Row {
    std::string surfd;     // "SURFD 206 7"
    std::string database;  // "sample/jacket-shape.raf"
  };
  std::vector<Row> rows;
  std::vector<std::string> commandFile;  // the example command file, for sample/jacket.raf
};

Readme readReadme() {
  const std::vector<std::string> text = lines(readFile(testsupport::sourceDir() / "README.md"));
  Readme r;
  const std::regex row("^\\|\\s*`(SURFD [-0-9 ]+)`\\s*\\|\\s*`(sample/[A-Za-z0-9._-]+\\.raf)`\\s*\\|");
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == "<!-- readme-test: run in build -->") {
      for (const std::string& c : codeBlockAfter(text, i)) r.commands.push_back(c);
    } else if (text[i] == "<!-- readme-test: surfd template -->") {
      const std::vector<std::string> block = codeBlockAfter(text, i);
      if (!block.empty()) r.surfdTemplate = block.front();
    } else if (text[i] == "<!-- readme-test: command file on sample/jacket.raf -->") {
      r.commandFile = codeBlockAfter(text, i);
    } else if (text[i] == "<!-- readme-test: surfd table -->") {
      std::size_t k = i + 1;
      while (k < text.size() && text[k].empty()) ++k;
      for (std::smatch m; k < text.size() && text[k].rfind("|", 0) == 0; ++k)
        if (std::regex_search(text[k], m, row)) r.rows.push_back({m[1], m[2]});
    }
  }
  return r;
}

// A scratch folder laid out as the README's commands expect: build/ with the built programs and
// sample databases, and beside it the source folders with their sample answers.
class ReadmeLayout {
 public:
  ReadmeLayout() {
    fs::create_directory("build");
    for (const char* program : {"front", "k2v", "wavprof", "corvane"}) {
      fs::create_directory_symlink(testsupport::binaryDir() / program, fs::path("build") / program);
      fs::create_directory_symlink(testsupport::sourceDir() / program, program);
    }
    fs::create_directory_symlink(testsupport::binaryDir() / "sample", "build/sample");
  }
  fs::path build() const { return dir_.path() / "build"; }

 private:
  testsupport::ScratchDir dir_;
};

struct CommandRun {
  int status;
  std::string output;
};

// Runs a command line with /bin/sh in folder; standard output and error are collected.
CommandRun runIn(const fs::path& folder, const std::string& command) {
  const fs::path out = folder / "readme_test_output.txt";
  const std::string cmd = "cd '" + folder.string() + "' && (timeout 300 /bin/sh -c '" +
                          std::regex_replace(command, std::regex("'"), "'\\''") + "') > '" + out.string() +
                          "' 2>&1";
  const int rc = std::system(cmd.c_str());
  CommandRun r{WIFEXITED(rc) ? WEXITSTATUS(rc) : 128 + WTERMSIG(rc), fs::exists(out) ? readFile(out) : std::string()};
  fs::remove(out);
  return r;
}

// A README command taken apart at its " && ": the "cmake --build" parts, and the rest that runs in
// build (the configure part and the "cd build" dropped).
struct CommandParts {
  std::vector<std::string> builds;
  std::string run;
};

CommandParts partsOf(const std::string& command) {
  CommandParts parts;
  const std::string sep = " && ";
  for (std::size_t p = 0;;) {
    const std::size_t q = command.find(sep, p);
    const std::string part = command.substr(p, q == std::string::npos ? std::string::npos : q - p);
    if (part.rfind("cmake --build ", 0) == 0) {
      parts.builds.push_back(part);
    } else if (part.rfind("cmake ", 0) != 0 && part != "cd build") {
      parts.run += (parts.run.empty() ? "" : sep) + part;
    }
    if (q == std::string::npos) return parts;
    p = q + sep.size();
  }
}

// The targets a "cmake --build" part names after --target. Every -j of it must carry its number of
// jobs (a bare -j starts every compile at once).
std::vector<std::string> checkedTargets(const std::string& build) {
  std::vector<std::string> words, targets;
  std::istringstream in(build);
  for (std::string w; in >> w;) words.push_back(w);
  static const std::regex bound("(\\$\\(nproc\\)|\"\\$\\(nproc\\)\"|[1-9][0-9]*)");
  for (std::size_t k = 0; k < words.size(); ++k) {
    if (words[k] == "-j" || words[k] == "--parallel") {
      EXPECT_TRUE(k + 1 < words.size() && std::regex_match(words[k + 1], bound)) << "unbounded jobs: " << build;
    } else if (words[k].rfind("-j", 0) == 0) {
      EXPECT_TRUE(std::regex_match(words[k].substr(2), bound)) << "unbounded jobs: " << build;
    } else if (words[k] == "--target") {
      for (++k; k < words.size() && words[k].rfind("-", 0) != 0; ++k) targets.push_back(words[k]);
      --k;
    }
  }
  EXPECT_FALSE(targets.empty()) << "a build of everything: " << build;
  return targets;
}

// The target names the project's CMakeLists.txt files define (executables, libraries and custom
// targets).
std::vector<std::string> projectTargets() {
  std::vector<std::string> names;
  static const std::regex defined("(?:add_executable|add_library|add_custom_target|zp_subsystem)\\(([A-Za-z0-9_]+)");
  for (auto it = fs::recursive_directory_iterator(testsupport::sourceDir()); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name.rfind("build", 0) == 0 || name.rfind(".", 0) == 0)) {
      it.disable_recursion_pending();
    } else if (name == "CMakeLists.txt") {
      const std::string text = readFile(it->path());
      for (std::sregex_iterator m(text.begin(), text.end(), defined), end; m != end; ++m) names.push_back((*m)[1]);
    }
  }
  return names;
}

// The file a command shows at its end ("cat FILE", "head -n N FILE").
std::string shownFile(const std::string& command) {
  std::smatch m;
  static const std::regex shown("(?:cat|head(?: -n [0-9]+)?) ([A-Za-z0-9._/-]+)\\s*$");
  return std::regex_search(command, m, shown) ? std::string(m[1]) : std::string();
}

// The numbers of a line; false when a field is no finite number.
bool numbersOf(const std::string& line, std::vector<double>& values) {
  values.clear();
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    char* end = nullptr;
    const double v = std::strtod(w.c_str(), &end);
    if (end == w.c_str() || *end != '\0' || !std::isfinite(v)) return false;
    values.push_back(v);
  }
  return true;
}

// A surface-data series: one line a stored step, an abscissa and a value, not all values 0.
void expectSeries(const std::string& text) {
  const std::vector<std::string> ls = lines(text);
  ASSERT_FALSE(ls.empty());
  bool someValue = false;
  for (const std::string& l : ls) {
    std::vector<double> v;
    ASSERT_TRUE(numbersOf(l, v) && v.size() == 2) << l;
    someValue = someValue || v[1] != 0;
  }
  EXPECT_TRUE(someValue) << text;
}

// What each result file the README shows must look like.
void expectPlausible(const fs::path& folder, const std::string& file) {
  SCOPED_TRACE(file);
  ASSERT_FALSE(file.empty());
  ASSERT_TRUE(fs::exists(folder / file));
  const std::string text = readFile(folder / file);
  ASSERT_FALSE(text.empty());
  if (file == "trov_out.txt") {
    for (const char* header : {"ElemID", "Mises Stress [MPa]", "Elastic Utilization", "Plastic Utilization"})
      EXPECT_NE(text.find(header), std::string::npos) << header << "\n" << text;
  } else if (file == "surfd_out.txt") {
    expectSeries(text);
  } else if (file == "processed.inp") {
    EXPECT_NE(text.find("Sprng2Gr"), std::string::npos) << text;
  } else if (file.rfind("wavprof_out_", 0) == 0) {
    // A profile: rows of numbers from the sea bottom up.
    const std::vector<std::string> ls = lines(text);
    ASSERT_GE(ls.size(), 2u);
    std::vector<double> first, last;
    ASSERT_TRUE(numbersOf(ls.front(), first) && numbersOf(ls.back(), last));
    ASSERT_FALSE(first.empty());
    EXPECT_LT(first[0], last[0]);
  } else if (file.find(".qex") != std::string::npos) {
    EXPECT_EQ(text.rfind("IDENT", 0), 0u) << text.substr(0, 200);
    EXPECT_NE(text.find("GNODE"), std::string::npos);
  }
}

// The README runs the main job, the sample series, k2v, wavprof and corvane; each as written.
TEST(Readme, CommandsRunAsWritten) {
  const Readme readme = readReadme();
  for (const char* program : {"./front/trov", "./k2v/k2v", "./wavprof/wavprof", "./corvane/corvane"}) {
    bool shown = false;
    for (const std::string& c : readme.commands) shown = shown || c.find(program) != std::string::npos;
    EXPECT_TRUE(shown) << program << " has no marked command in README.md";
  }
  // The first command builds the sample databases, and each program is built before a command
  // runs it, by a target the project has.
  const std::vector<std::string> known = projectTargets();
  std::vector<std::string> built;
  ReadmeLayout layout;
  for (const std::string& written : readme.commands) {
    SCOPED_TRACE(written);
    const CommandParts parts = partsOf(written);
    for (const std::string& b : parts.builds)
      for (const std::string& t : checkedTargets(b)) {
        EXPECT_NE(std::find(known.begin(), known.end(), t), known.end()) << "no such target: " << t;
        built.push_back(t);
      }
    if (parts.run.empty()) continue;
    EXPECT_NE(std::find(built.begin(), built.end(), "sample_database"), built.end()) << "sample databases not built";
    static const std::regex program("(?:^| )(\\./[a-z0-9]+/([a-z0-9]+))");
    for (std::sregex_iterator m(parts.run.begin(), parts.run.end(), program), end; m != end; ++m)
      EXPECT_NE(std::find(built.begin(), built.end(), (*m)[2]), built.end()) << (*m)[1] << " is run before it is built";
    const CommandRun r = runIn(layout.build(), parts.run);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_FALSE(r.output.empty());
    expectPlausible(layout.build(), shownFile(parts.run));
  }
}

// Every "SURFD" line of the README's table runs on the database named beside it.
TEST(Readme, EverySurfdExampleRuns) {
  const Readme readme = readReadme();
  ASSERT_FALSE(readme.surfdTemplate.empty()) << "README.md has no marked SURFD template";
  ASSERT_FALSE(readme.rows.empty()) << "README.md has no marked SURFD table";
  // The template's own line and database, replaced by each row's.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(readme.surfdTemplate, m, std::regex("SURFD [-0-9 ]*[0-9]")));
  const std::string templateLine = m[0];
  ASSERT_TRUE(std::regex_search(readme.surfdTemplate, m, std::regex("sample/[A-Za-z0-9._-]+\\.raf")));
  const std::string templateDatabase = m[0];
  ReadmeLayout layout;
  for (const Readme::Row& row : readme.rows) {
    SCOPED_TRACE(row.surfd + " on " + row.database);
    std::string command = readme.surfdTemplate;
    command.replace(command.find(templateLine), templateLine.size(), row.surfd);
    command.replace(command.find(templateDatabase), templateDatabase.size(), row.database);
    fs::remove(layout.build() / shownFile(command));
    const CommandRun r = runIn(layout.build(), command);
    EXPECT_EQ(r.status, 0) << r.output;
    expectPlausible(layout.build(), shownFile(command));
  }
}

// The example command file of the README's command language gives its tables on the sample.
TEST(Readme, CommandFileExampleRuns) {
  const Readme readme = readReadme();
  ASSERT_FALSE(readme.commandFile.empty()) << "README.md has no marked command file";
  ReadmeLayout layout;
  std::string file;
  for (const std::string& l : readme.commandFile) file += l + "\n";
  testsupport::writeFile(layout.build() / "example.txt", file);
  const CommandRun r =
      runIn(layout.build(), "printf 'sample/jacket.raf\\nexample.txt\\nexample_out.txt\\n' | ./front/trov 1");
  EXPECT_EQ(r.status, 0) << r.output;
  // Its comments are skipped silently: no line of the file is named on the screen.
  EXPECT_EQ(r.output.find("of the command file"), std::string::npos) << r.output;
  const std::string out = readFile(layout.build() / "example_out.txt");
  EXPECT_NE(out.find("ElemID"), std::string::npos) << out;
  for (const std::string& l : readme.commandFile)
    if (l.rfind("IDENTIF", 0) == 0) {
      EXPECT_EQ(out.rfind(l + "\n", 0), 0u) << out;
    }
  // Its "ELEMENT FORCE" lines add up to one force table (of the one step "LOADC" finds), in file
  // order.
  std::vector<std::string> listed;
  int forceLines = 0;
  for (const std::string& l : readme.commandFile)
    if (l.rfind("ELEMENT FORCE ", 0) == 0) {
      ++forceLines;
      std::istringstream in(l.substr(14));
      for (std::string w; in >> w && w[0] != '!';) listed.push_back(w);
    }
  ASSERT_GE(forceLines, 2) << "the example shows no list that adds up";
  const std::vector<std::string> ls = lines(out);
  auto row = std::find_if(ls.begin(), ls.end(), [](const std::string& l) { return l.find("Fx1") != std::string::npos; });
  ASSERT_NE(row, ls.end()) << out;
  std::vector<std::string> rows;
  for (++row; row != ls.end() && row->find("ElemID") == std::string::npos; ++row) {
    std::istringstream in(*row);
    std::string first;
    in >> first;
    rows.push_back(first);
  }
  EXPECT_EQ(rows, listed) << out;
}

// The README's bullet that begins with the text, its lines joined by single blanks.
std::string readmeBullet(const std::string& start) {
  const std::string text = readFile(testsupport::sourceDir() / "README.md");
  const std::size_t at = text.find("\n- " + start);
  if (at == std::string::npos) return {};
  const std::size_t end = text.find("\n- ", at + 1);
  return std::regex_replace(text.substr(at + 3, end == std::string::npos ? std::string::npos : end - at - 3),
                            std::regex("\\s+"), " ");
}

// The codes of a list such as "255, 256 and 263-268" (a range a-b gives every code from a to b).
std::vector<int> codesOf(const std::string& list) {
  std::vector<int> codes;
  static const std::regex code("([0-9]+)(?:-([0-9]+))?");
  for (std::sregex_iterator m(list.begin(), list.end(), code), end; m != end; ++m) {
    const int a = std::stoi((*m)[1]), b = (*m)[2].matched ? std::stoi((*m)[2]) : a;
    for (int c = a; c <= b; ++c) codes.push_back(c);
  }
  return codes;
}

// The codes the README's "All zeros" bullet names for `jacket` give a series of zeros there; those
// its "Arrays the database lacks" bullet names end with status 1 and a screen line that names the
// code and its arrays, in the words of the example it quotes.
TEST(Readme, ZeroAndLackingFramesOnTheJacket) {
  const std::string zeros = readmeBullet("All zeros:"), lacking = readmeBullet("Arrays the database lacks:");
  ASSERT_FALSE(zeros.empty()) << "README.md has no \"All zeros\" bullet";
  const std::regex zeroList("\\(([0-9][0-9 ,and-]*) on `jacket`\\)");
  std::vector<int> zeroCodes;
  for (std::sregex_iterator m(zeros.begin(), zeros.end(), zeroList), end; m != end; ++m)
    for (int c : codesOf((*m)[1])) zeroCodes.push_back(c);
  ASSERT_FALSE(zeroCodes.empty());
  ReadmeLayout layout;
  const auto run = [&](int code) {
    return runIn(layout.build(), "echo 'SURFD " + std::to_string(code) +
                                     " 1' > surfd.txt && printf 'sample/jacket.raf\\nsurfd.txt\\nsurfd_out.txt\\n' | "
                                     "./front/trov 1");
  };
  for (int code : zeroCodes) {
    SCOPED_TRACE(code);
    fs::remove(layout.build() / "surfd_out.txt");
    const CommandRun r = run(code);
    EXPECT_EQ(r.status, 0) << r.output;
    const std::vector<std::string> ls = lines(readFile(layout.build() / "surfd_out.txt"));
    EXPECT_FALSE(ls.empty());
    for (const std::string& l : ls) {
      std::vector<double> v;
      EXPECT_TRUE(numbersOf(l, v) && v.size() == 2 && v[1] == 0) << l;
    }
  }
  ASSERT_FALSE(lacking.empty()) << "README.md has no \"Arrays the database lacks\" bullet";
  std::smatch m;
  ASSERT_TRUE(std::regex_search(lacking, m, std::regex("\\(([0-9][0-9 ,and-]*)\\) end with status 1 on `jacket`")))
      << lacking;
  const std::vector<int> lackCodes = codesOf(m[1]);
  ASSERT_TRUE(std::regex_search(lacking, m, std::regex("\"(SURFD code ([0-9]+) [^\"]*)\""))) << lacking;
  const std::string example = m[1];
  const int exampleCode = std::stoi(m[2]);
  EXPECT_NE(std::find(lackCodes.begin(), lackCodes.end(), exampleCode), lackCodes.end());
  for (int code : lackCodes) {
    SCOPED_TRACE(code);
    const CommandRun r = run(code);
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("   SURFD code " + std::to_string(code) + " needs the arr"), std::string::npos) << r.output;
    if (code == exampleCode) {
      EXPECT_NE(r.output.find("   " + example + "\n"), std::string::npos) << r.output;
    }
  }
}

// zpdbbuild and every benchmark the build made answer --help with their usage and status 0.
TEST(Readme, BuilderAndBenchmarksAnswerHelp) {
  std::vector<fs::path> programs{testsupport::binaryDir() / "dbbuild" / "zpdbbuild"};
  for (const fs::directory_entry& e : fs::directory_iterator(testsupport::binaryDir() / "bench"))
    if (e.is_regular_file() && (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none)
      programs.push_back(e.path());
  ASSERT_GT(programs.size(), 1u) << "no benchmark in " << (testsupport::binaryDir() / "bench");
  testsupport::ScratchDir dir;
  for (const fs::path& p : programs) {
    SCOPED_TRACE(p.string());
    const CommandRun r = runIn(dir.path(), "'" + p.string() + "' --help");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.rfind("usage: " + p.filename().string(), 0), 0u) << r.output;
  }
}

// Every benchmark that bench/CMakeLists.txt builds is named in the README (in backticks), and the
// docs tests build it so that the --help test above reaches it.
TEST(Readme, NamesEveryBenchmark) {
  const std::string benchList = readFile(testsupport::sourceDir() / "bench" / "CMakeLists.txt");
  const std::string readme = readFile(testsupport::sourceDir() / "README.md");
  const std::string docsList = readFile(testsupport::sourceDir() / "docs" / "CMakeLists.txt");
  const std::regex target("add_executable\\(([A-Za-z0-9_]+)");
  int benchmarks = 0;
  for (std::sregex_iterator m(benchList.begin(), benchList.end(), target), end; m != end; ++m) {
    const std::string name = (*m)[1];
    SCOPED_TRACE(name);
    ++benchmarks;
    EXPECT_NE(readme.find("`" + name), std::string::npos);
    EXPECT_TRUE(std::regex_search(docsList, std::regex("foreach\\(bench[^)]*\\b" + name + "\\b")));
  }
  EXPECT_GT(benchmarks, 0);
}

// A benchmark that takes --dir refuses a folder that does not exist with a line naming it and
// status 1, as it refuses its other wrong options.
TEST(Readme, BenchmarksRefuseAMissingFolder) {
  testsupport::ScratchDir dir;
  int withDir = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(testsupport::binaryDir() / "bench")) {
    if (!e.is_regular_file() || (e.status().permissions() & fs::perms::owner_exec) == fs::perms::none) continue;
    const std::string program = e.path().filename().string();
    if (runIn(dir.path(), "'" + e.path().string() + "' --help").output.find("--dir") == std::string::npos) continue;
    ++withDir;
    SCOPED_TRACE(program);
    const CommandRun r = runIn(dir.path(), "'" + e.path().string() + "' --dir no-such-folder");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_EQ(r.output, program + ": cannot work in no-such-folder: No such file or directory\n");
  }
  EXPECT_GT(withDir, 0) << "no benchmark takes --dir";
}

}  // namespace
