/*
 * Turns one ControlRow into a control of a section, setting its font, alignment and output format.
 */
#include "app/reports/ControlTable.h"

using namespace report;

void AddControl(Section& section, const ControlRow& r) {
    const QString name = QString::fromUtf16(r.name);
    const QString text = QString::fromUtf16(r.text);
    TextControl* t = nullptr;
    switch (r.kind) {
    case Ctl::Label: t = section.addLabel(name, r.a, r.b, r.c, r.d, text); break;
    case Ctl::Field: {
        report::Field* f = section.addField(name, r.a, r.b, r.c, r.d, text);
        f->outputFormat = QString::fromUtf16(r.format);
        t = f;
        break;
    }
    // Lines and shapes get no font or alignment.
    case Ctl::Line: section.addLine(name, r.a, r.b, r.c, r.d); break;
    case Ctl::Shape: section.addShape(name, r.a, r.b, r.c, r.d); break;
    }
    // Only labels and fields reach the text settings below.
    if (!t) return;
    t->font.setSize(r.size);
    t->font.bold = r.bold;
    t->align = r.align;
    // An empty face keeps the control's default face.
    if (*r.face) t->font.face = QString::fromUtf16(r.face);
}

void AddControls(Section& section, std::initializer_list<ControlRow> rows) {
    for (const ControlRow& r : rows) AddControl(section, r);
}
