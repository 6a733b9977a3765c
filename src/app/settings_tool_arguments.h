#pragma once
// The command line of `quorrings-settings`, read apart from its work: a wrong
// command line is refused before any file is opened, and the reading can be
// fuzzed without touching files.

#include "platform/command_line.h"
#include "storage/setting_link.h"

#include <string>
#include <vector>

namespace quor {

inline constexpr program_description settings_tool_program_description{
    "quorrings-settings",
    "usage: quorrings-settings list FILE\n"
    "       quorrings-settings unpack FILE.cmp OUT.txt\n"
    "       quorrings-settings pack FILE.txt OUT.cmp\n"
    "       quorrings-settings check FILE\n"
    "       quorrings-settings link FILE NAME [--seed S] [--size WxH --frames N]\n"
    "       quorrings-settings (--help | --version)\n"};

enum class settings_tool_command { list, unpack, pack, check, link };

struct settings_tool_arguments {
    settings_tool_command command = settings_tool_command::list;
    // FILE for list and check; FILE and OUT for unpack and pack; FILE and NAME for link.
    std::vector<std::string> operands;
    // link's --seed, --size and --frames; its setting is the caller's to find.
    setting_link link;
};

// The arguments after the program's name. Throws usage_error. --help and
// --version are the caller's, before this.
settings_tool_arguments parse_settings_tool_arguments(const std::vector<std::string>& arguments);

}  // namespace quor
