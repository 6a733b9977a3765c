// export_formats_manual PAGE OUT
// Writes the render tool's manual page PAGE to OUT with its formats put in
// where the page marks them, from the same table the tool reads OUT's name
// with, so the page never lists a format the tool does not write.

#include "export/export_formats.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: export_formats_manual PAGE OUT\n";
        return 2;
    }
    std::ifstream page(argv[1], std::ios::binary);
    std::ostringstream text;
    text << page.rdbuf();
    std::string manual = text.str();
    const std::string marker = ".\\\" export formats:";
    const std::size_t at = manual.find(marker);
    if (!page || at == std::string::npos) {
        std::cerr << "export_formats_manual: " << argv[1] << " has no line starting " << marker << '\n';
        return 1;
    }
    manual.replace(at, manual.find('\n', at) + 1 - at, quor::export_formats_manual());
    std::ofstream out(argv[2], std::ios::binary);
    out << manual;
    return out.flush() ? 0 : 1;
}
