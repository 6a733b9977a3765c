// screensaver_description TEMPLATE LIBRARY OUT
// Writes XScreenSaver's description of the module: TEMPLATE with one option
// of its setting list for each setting of LIBRARY (the shipped one), in the
// library's order, where the template marks them. Made by the build, the
// list never drifts from the library.

#include "storage/library_file.h"
#include "storage/settings_library.h"
#include "platform/stderr_message_box.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

namespace {

std::string xml_attribute(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&apos;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

// XScreenSaver hands the command to a shell: the name is one quoted word.
std::string shell_word(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// An option id: letters and digits, the rest as dashes.
std::string option_id(const std::string& name) {
    std::string id = "setting-";
    for (const char c : name)
        id += std::isalnum(static_cast<unsigned char>(c)) ? static_cast<char>(std::tolower(c)) : '-';
    return id;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: screensaver_description TEMPLATE LIBRARY OUT\n";
        return 2;
    }
    std::ifstream template_file(argv[1], std::ios::binary);
    std::ostringstream text;
    text << template_file.rdbuf();
    std::string description = text.str();
    const std::string marker = "<!-- shipped settings:";
    const std::size_t at = description.find(marker);
    if (!template_file || at == std::string::npos) {
        std::cerr << "screensaver_description: " << argv[1] << " has no line with " << marker << '\n';
        return 1;
    }
    quor::settings_library library;
    quor::stderr_message_box messages("screensaver_description: ", false);
    try {
        const std::vector<std::uint8_t> bytes = quor::read_library_text(argv[2]);
        if (!library.read_settings(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                   messages))
            return 1;
    } catch (const std::exception& error) {
        std::cerr << "screensaver_description: " << error.what() << '\n';
        return 1;
    }
    const std::size_t line_start = description.rfind('\n', at) + 1;
    const std::string indent = description.substr(line_start, at - line_start);
    std::string options;
    for (const quor::Quor_setting& setting : library.settings)
        options += indent + "<option id=\"" + option_id(setting.name()) + "\" _label=\"" +
                   xml_attribute(setting.name()) + "\" arg-set=\"--setting " +
                   xml_attribute(shell_word(setting.name())) + "\"/>\n";
    description.replace(line_start, description.find('\n', at) + 1 - line_start, options);
    std::ofstream out(argv[3], std::ios::binary);
    out << description;
    return out.flush() ? 0 : 1;
}
