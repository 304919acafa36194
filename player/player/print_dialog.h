#pragma once
// The print dialog: printer or PostScript file, copies, the range of pictures and the layout.

#include <optional>
#include <string>

namespace tessaly::player {

enum class PrintLayout { Report, ContactSheet, OnePerPage, OnePerPageWithText };

struct PrintChoice {
    PrintLayout layout = PrintLayout::Report;
    int first = 0; // 0-based, both included
    int last = 0;
    std::string printer; // empty: into `file`
    std::string file;
    int copies = 1;
};

/// `fullPictures` false disables the one-per-page layouts.
std::optional<PrintChoice> AskPrint(int count, bool fullPictures);

} // namespace tessaly::player
