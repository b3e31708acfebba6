#pragma once
// A layout's design as a constant table: one row per control of a section,
// in twips, with its font, alignment and output format. The events then work
// on the typed members a layout takes from the section by name once, in its
// constructor.

#include "platform/report/Report.h"

#include <initializer_list>

enum class Ctl { Label, Field, Line, Shape };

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

void AddControls(report::Section& section, std::initializer_list<ControlRow> rows);
