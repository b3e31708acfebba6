#pragma once
// Paper codes of the layouts' printer settings and the sizes they stand for.
// Sizes are in twips, upright (portrait); the codes are the printer
// driver's paper numbers.

#include <QPageSize>
#include <QSizeF>
#include <vector>

namespace report {

constexpr int PaperPrinterDefault = 0;  // whatever paper the default printer holds
constexpr int PaperA4 = 9;
constexpr int PaperCustom = 256;        // the layout's own width and height

struct PaperDesc {
    int code;
    QPageSize::PageSizeId id;
    QSizeF twips;  // upright
};
const std::vector<PaperDesc>& paperDescs();
// The paper of a code; nullptr for PaperPrinterDefault, PaperCustom and
// codes the program does not know.
const PaperDesc* findPaper(int code);
// The paper whose upright size is within a twip of the given one.
const PaperDesc* findPaperBySize(QSizeF upright);

// The default printer's paper, upright, in twips; A4 with no printer.
QSizeF printerDefaultPaper();

}  // namespace report
