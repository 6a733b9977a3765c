// Runs the built quorrings-render preview program as a user would.

#include "support/program_runner.h"

#include "export/render_arguments.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <iomanip>
#include <sstream>
#include <string>

namespace quor {
namespace {

using testing::file_text;
using testing::run_program;

// QUOR_TEST_DIR comes from the build; the fixture library holds the "Sample setting 2" entry used
// below.
const std::string library = (std::filesystem::path(QUOR_TEST_DIR) / "storage/fixtures/lzh/library3.txt").string();

TEST(RenderTool, TheSameSeedGivesTheSamePictureAndAnotherSeedAnother) {
    const testing::temporary_directory work;
    // Runs the tool with a fixed frame count and size, varying only the seed, and returns the
    // bytes it wrote.
    const auto picture = [&](const std::string& file, const std::string& seed) {
        const std::string out = (work.path() / file).string();
        const auto run = run_program("quorrings-render", {library, "Sample setting 2", out, "--frames", "60", "--size",
                                                          "320x200", "--seed", seed});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        return file_text(out);
    };
    const std::string first = picture("a.png", "7");
    // A PNG file starts with one byte followed by "PNG", so bytes 1 to 3 are checked; the size
    // test keeps substr within the text.
    ASSERT_GT(first.size(), 8u);
    EXPECT_EQ(first.substr(1, 3), "PNG");
    // A byte-for-byte match means rendering depends only on its arguments and the seed.
    EXPECT_EQ(picture("b.png", "7"), first);
    EXPECT_NE(picture("c.png", "8"), first);
}

TEST(RenderTool, BadRequestsSayWhyAndFail) {
    const testing::temporary_directory work;
    const std::string out = (work.path() / "out.png").string();
    struct request {
        std::vector<std::string> arguments;
        int exit_code;
    };
    // Exit code 2 is expected for argument errors and 1 for failures found after parsing, such as
    // an unknown setting or a missing library; each must print to stderr and leave no output file
    // behind.
    const request requests[] = {
        {{}, 2},
        {{library, "Sample setting 2", out, "--frames"}, 2},
        {{library, "Sample setting 2", out, "--size", "wide"}, 2},
        {{library, "No such setting", out}, 1},
        {{(work.path() / "missing.txt").string(), "Sample setting 2", out}, 1},
    };
    for (const request& bad : requests) {
        const auto run = run_program("quorrings-render", bad.arguments);
        EXPECT_EQ(run.exit_code, bad.exit_code) << testing::quoted(bad.arguments.empty() ? "" : bad.arguments.back());
        EXPECT_FALSE(run.err.empty());
        EXPECT_FALSE(std::filesystem::exists(out));
    }
}

TEST(RenderTool, TheManualNamesTheOptionsTheUsageNames) {
    // Collects the first capture group of every match into a set, so the order and repeats of
    // options do not matter.
    const auto options = [](const std::string& text, const std::regex& option) {
        std::set<std::string> names;
        for (auto match = std::sregex_iterator(text.begin(), text.end(), option); match != std::sregex_iterator();
             ++match)
            names.insert((*match)[1]);
        return names;
    };
    const std::string manual =
        file_text(std::filesystem::path(QUOR_TEST_DIR) / "../packaging/man/quorrings-render.1.in");
    ASSERT_FALSE(manual.empty());
    const std::set<std::string> in_usage = options(std::string(quorrings_render_usage), std::regex("--([a-z]+)"));
    // The manual's roff source writes each hyphen as \-, hence a separate pattern for it.
    EXPECT_EQ(options(manual, std::regex(R"(\\-\\-([a-z]+))")), in_usage);
    // The message lists the 11 names that the usage text is expected to hold.
    EXPECT_EQ(in_usage.size(), 11u) << "size seed frames seconds fps skip every pixel(-size) quiet help version";
}

TEST(RenderTool, TheReadmesPreviewIsWhatItsCommandMakes) {
    const std::filesystem::path source = std::filesystem::path(QUOR_TEST_DIR) / "..";
    const std::string readme = file_text(source / "README.md");
    const std::string installed = "/usr/share/quorrings/Quor_Rings_32_Settings.cmp";
    const std::string start = "quorrings-render " + installed + " ";
    const std::size_t at = readme.find(start);
    ASSERT_NE(at, std::string::npos) << "the README shows the command with the installed library";
    // Keeps the rest of the README's line after the library path, up to its newline.
    std::istringstream words(readme.substr(at + start.size(), readme.find('\n', at) - at - start.size()));
    // The setting's name is quoted; the rest are plain words.
    std::string name;
    words >> std::quoted(name);
    // The README names the installed library; the run uses the one built in QUOR_BIN_DIR.
    std::vector<std::string> arguments{(std::filesystem::path(QUOR_BIN_DIR) / "Quor_Rings_32_Settings.cmp").string(),
                                       name};
    const testing::temporary_directory work;
    std::string out;
    // The next word is the output file name, which is written inside the temporary folder and also
    // names the committed preview; the remaining words pass through unchanged.
    words >> out;
    arguments.push_back((work.path() / out).string());
    for (std::string word; words >> word;) arguments.push_back(word);
    arguments.push_back("--quiet");
    const testing::tool_run run = testing::run_program("quorrings-render", arguments);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    // EXPECT_TRUE on the comparison keeps gtest from printing both whole files when they differ.
    EXPECT_TRUE(file_text(work.path() / out) == file_text(source / "docs/previews" / out))
        << "docs/previews/" << out << " is not what the README's command makes";
}

}  // namespace
}  // namespace quor
