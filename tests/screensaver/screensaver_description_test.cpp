// XScreenSaver's description of the module offers every shipped setting by
// name, in the library's order, each as the arguments a shell gives the module.

#include "platform/stderr_message_box.h"
#include "storage/library_file.h"
#include "storage/settings_library.h"
#include "support/program_runner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace quor {
namespace {

// Replaces the five XML entities, with &amp; last, so "&amp;lt;" becomes "&lt;" rather than "<".
// Each search resumes one character past the spot just replaced.
std::string unescaped_xml(std::string text) {
    for (const auto& [entity, character] :
         {std::pair{"&apos;", "'"}, {"&quot;", "\""}, {"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (std::size_t at = 0; (at = text.find(entity, at)) != std::string::npos; at += 1)
            text.replace(at, std::string(entity).size(), character);
    return text;
}

TEST(ScreensaverDescription, OffersEveryShippedSettingAsTheShellGivesItToTheModule) {
    // The generated description in the build folder; it must exist and be non-empty.
    const std::string description =
        testing::file_text(std::filesystem::path(QUOR_BUILD_DIR) / "packaging/quorrings.xml");
    ASSERT_FALSE(description.empty());
    settings_library shipped;
    stderr_message_box messages("test: ", false);
    const std::vector<std::uint8_t> text =
        read_library_text(std::filesystem::path(QUOR_BIN_DIR) / "Quor_Rings_32_Settings.cmp");
    // The shipped library gives the expected names in its own order.
    ASSERT_TRUE(
        shipped.read_settings(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()), messages));

    // Captures each setting option's label and arg-set. Option ids may hold only lowercase
    // letters, digits and hyphens.
    const std::regex option(R"re(<option id="setting-[a-z0-9-]*" _label="([^"]*)" arg-set="([^"]*)"/>)re");
    std::vector<std::string> names;
    for (auto match = std::sregex_iterator(description.begin(), description.end(), option);
         match != std::sregex_iterator(); ++match) {
        const std::string name = unescaped_xml((*match)[1]);
        names.push_back(name);
        // What the shell makes of the arguments.
        const testing::tool_run words =
            testing::run_program("/bin/sh", {"-c", "printf '%s\\n' " + unescaped_xml((*match)[2])});
        EXPECT_EQ(words.out, "--setting\n" + name + "\n");
    }
    std::vector<std::string> expected;
    for (const Quor_setting& setting : shipped.settings) expected.push_back(setting.name());
    // Comparing the vectors checks the count, the names and the order all at once.
    EXPECT_EQ(names, expected);
    // Beside the named settings, the description must offer a random choice among all of them and
    // a free-text setting name.
    EXPECT_NE(description.find("arg-set=\"--all\""), std::string::npos) << "a random setting among all";
    EXPECT_NE(description.find("arg=\"--setting %\""), std::string::npos) << "one's own setting by name";
}

}  // namespace
}  // namespace quor
