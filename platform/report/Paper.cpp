#include "platform/report/Paper.h"

#include "platform/report/PrintJob.h"

#include <QPrinterInfo>
#include <cmath>
#include <optional>

namespace report {

const std::vector<PaperDesc>& paperDescs() {
    // Millimetre sizes turned into twips (1440 / 25.4 to the millimetre) and
    // rounded, as the printer drivers report them: A4 is 11906 x 16838.
    static const std::vector<PaperDesc> descs = {
        {1, QPageSize::Letter, {12240, 15840}},
        {5, QPageSize::Legal, {12240, 20160}},
        {8, QPageSize::A3, {16838, 23811}},
        {PaperA4, QPageSize::A4, {11906, 16838}},
        {11, QPageSize::A5, {8391, 11906}},
        {12, QPageSize::JisB4, {14570, 20636}},
        {13, QPageSize::JisB5, {10318, 14570}},
    };
    return descs;
}

const PaperDesc* findPaper(int code) {
    for (const PaperDesc& p : paperDescs())
        if (p.code == code) return &p;
    return nullptr;
}

const PaperDesc* findPaperBySize(QSizeF upright) {
    for (const PaperDesc& p : paperDescs())
        if (std::abs(p.twips.width() - upright.width()) < 1 && std::abs(p.twips.height() - upright.height()) < 1)
            return &p;
    return nullptr;
}

namespace {

// A standard paper takes the table's rounded twips, so that its pages match
// the same paper asked for by code.
QSizeF twipsOf(const QPageSize& size) {
    const QSizeF exact = size.size(QPageSize::Millimeter) * (1440.0 / 25.4);
    if (const PaperDesc* p = findPaperBySize(exact)) return p->twips;
    return exact;
}

}  // namespace

QSizeF printerDefaultPaper() {
    const QSizeF a4 = findPaper(PaperA4)->twips;
    if (const PrintDialogScript* script = PrintDialogScript::current())
        return script->printerInstalled() && script->defaultPaper().isValid() ? twipsOf(script->defaultPaper()) : a4;
    // Asked of the printer system once a run of the program.
    static const std::optional<QSizeF> installed = []() -> std::optional<QSizeF> {
        const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
        if (printer.isNull() || !printer.defaultPageSize().isValid()) return std::nullopt;
        return twipsOf(printer.defaultPageSize());
    }();
    return installed ? *installed : a4;
}

}  // namespace report
