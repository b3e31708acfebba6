#pragma once
// A layout's design as a constant table: one row per control of a section,
// in twips, with its font, alignment and output format. The events then work
// on the typed members a layout takes from the section by name once, in its
// constructor.

#include "platform/report/Report.h"

#include <algorithm>
#include <initializer_list>
#include <span>
#include <vector>

enum class Ctl { Label, Field, Line, Shape };

// The alignments as a table's rows spell them.
inline constexpr report::HAlign L = report::HAlign::Left, R = report::HAlign::Right, C = report::HAlign::Center;

struct ControlRow {
    Ctl kind;
    const char16_t* name;
    // Label, Field, Shape: Left, Top, Width, Height. Line: x1, y1, x2, y2.
    double a, b, c, d;
    // Label: the caption; Field: the data field (empty: unbound).
    const char16_t* text = u"";
    double size = 12;  // points
    bool bold = false;
    report::HAlign align = report::HAlign::Left;
    const char16_t* format = u"";  // Field: output format
    const char16_t* face = u"";    // empty: the list face "ＭＳ Ｐ明朝"
};

void AddControl(report::Section& section, const ControlRow& row);
void AddControls(report::Section& section, std::initializer_list<ControlRow> rows);

// A family of N layouts that differ only in where each control stands, in
// which order, and whether it is there at all: one row per control with, for
// each layout of the family, its place in its section's order (1 first; 0:
// not on that layout) and its box there (ControlRow's a, b, c, d).
template <int N>
struct VariantRow {
    int section;  // the family's own numbering of its sections
    Ctl kind;
    const char16_t *name, *text;
    double size;  // points
    bool bold;
    report::HAlign align;
    const char16_t *format, *face;
    int place[N];
    double box[N][4];
};

// Adds to `section` the rows of the family's section `number` that layout
// `variant` has, in their order on it.
template <int N>
void AddVariantControls(report::Section& section, std::span<const VariantRow<N>> rows, int number, int variant) {
    std::vector<const VariantRow<N>*> on;
    for (const VariantRow<N>& r : rows)
        if (r.section == number && r.place[variant] > 0) on.push_back(&r);
    std::stable_sort(on.begin(), on.end(), [variant](auto* x, auto* y) { return x->place[variant] < y->place[variant]; });
    for (const VariantRow<N>* r : on) {
        const double* b = r->box[variant];
        AddControl(section, {r->kind, r->name, b[0], b[1], b[2], b[3], r->text, r->size, r->bold, r->align, r->format,
                             r->face});
    }
}

// A section of a family's layout and its height (twips); the rows'
// `section` numbers index the list of them.
struct VariantSection {
    report::Section* section;
    double height;
};
template <int N>
void BuildVariant(std::initializer_list<VariantSection> sections, std::span<const VariantRow<N>> rows, int variant) {
    int number = 0;
    for (const VariantSection& s : sections) {
        s.section->height = s.height;
        AddVariantControls<N>(*s.section, rows, number++, variant);
    }
}
