#pragma once
// Shrinking a name until it fits a printed field: an estimate of the text's
// width by character classes, not a measurement with the printer.
//
// Widths are millimetres. The caller sets FitText, FitWidth and FitFlag,
// calls Calc印字サイズ and sets the field's font size to FitFontSize.

#include <QString>
#include <array>

struct 印字サイズWorkRec {
    QString FitText;        // input: the text to fit
    int Fit全角 = 0;        // counts of classes 1 to 10
    int Fit全角英大 = 0;
    int Fit全角英小 = 0;
    int Fitカタカナ = 0;
    int Fitひらがな = 0;
    int Fit全角数字 = 0;
    int Fit半角カナ = 0;
    int Fit英大 = 0;
    int Fit英小 = 0;
    int Fit数字 = 0;
    int FitFontSize = 12;   // result: points, 5 to 12
    double FitWidth = 0;    // input: usable width in mm; 0 = no fitting
    double FitTotal = 0;    // estimate at the size last tried, mm
    int FitFlag = 0;        // input: 0 one line; 1 never below 8 pt; 2 two lines
};
inline 印字サイズWorkRec 印字サイズWork;

struct 文字幅Rec {
    int FontSize = 0;
    std::array<double, 10> Width{};  // width of one character of class 1..10 at FontSize, mm
};
// Sizes 14 down to 5.
inline std::array<文字幅Rec, 10> 文字幅表;

void Init文字幅表();
// Reads FitText, FitWidth and FitFlag; writes the counts, FitTotal and FitFontSize.
void Calc印字サイズ();
