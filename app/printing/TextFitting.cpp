#include "app/printing/TextFitting.h"

#include "app/base/SharedState.h"
#include "platform/text/Cp932.h"

#include <cmath>

namespace {

// Widths in hundredths of a millimetre, sizes 14 down to 5, classes 1 to 10.
// Kept as the stationery was tuned: class 3 at 9 points is wider than at 10.
constexpr int WidthTable[10][11] = {
    {14, 490, 360, 250, 430, 445, 300, 295, 305, 210, 245},
    {13, 455, 335, 235, 400, 415, 280, 275, 285, 195, 225},
    {12, 420, 310, 215, 370, 385, 260, 255, 265, 185, 210},
    {11, 385, 285, 200, 340, 350, 240, 230, 240, 165, 190},
    {10, 350, 255, 180, 310, 315, 220, 210, 220, 150, 175},
    {9, 315, 230, 190, 280, 285, 200, 190, 200, 135, 155},
    {8, 280, 205, 145, 250, 255, 175, 170, 180, 125, 140},
    {7, 245, 180, 125, 220, 225, 155, 150, 155, 105, 120},
    {6, 210, 155, 110, 185, 185, 135, 130, 135, 90, 105},
    {5, 175, 130, 90, 155, 160, 110, 105, 110, 75, 85},
};

// The class lists as the stationery was tuned, quirks included (Ｇ twice and
// no Ｍ; the ば row, small ゃゅょっ and the hiragana ら row missing).
const QString Class10 = QStringLiteral("0123456789");
const QString Class8 = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ#$%&'()=~! ");
const QString Class9 = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
const QString Class5 = QStringLiteral(
    "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほまみむめもやゆよわゑをんぁぃぅぇぉがぎぐげござじずぜぞだじずでどぱぴぷぺぽ　");
const QString Class4 = QStringLiteral(
    "アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレロワヱヲンァィゥェォガギグゲゴザジズゼゾダジズデドパピプペポ");
const QString Class2 = QStringLiteral("ＡＢＣＤＥＦＧＨＩＧＪＫＬＮＯＰＱＲＳＴＵＶＷＸＹＺ！＃＄％＆’（）＝");
const QString Class3 = QStringLiteral("ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｑｐｒｓｔｕｖｗｘｙｚ");
const QString Class6 = QStringLiteral("０１２３４５６７８９");
const QString Class7 = QStringLiteral("ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅﾆﾇﾈﾉﾊﾋﾌﾍﾎﾏﾐﾑﾒﾓﾔﾗﾘﾙﾚﾛﾕﾖﾜｦﾝｧｨｩｪｫﾞﾟ-ｰ");

}  // namespace

void Init文字幅表() {
    for (int r = 0; r < 10; ++r) {
        文字幅表[size_t(r)].FontSize = WidthTable[r][0];
        for (int k = 0; k < 10; ++k) 文字幅表[size_t(r)].Width[size_t(k)] = WidthTable[r][k + 1] / 100.0;
    }
}

void Calc印字サイズ() {
    auto& w = 印字サイズWork;
    w.FitFontSize = 12;
    if (w.FitWidth == 0) return;
    Init文字幅表();
    std::array<int, 10> count{};  // classes 1..10 at index 0..9
    const QByteArray bytes = ToCp932(w.FitText);
    int p = 1;
    for (char32_t u : w.FitText.toUcs4()) {
        const QString ch = QString::fromUcs4(&u, 1);
        const int kind = JChrType(bytes, p);
        if (kind == JChrSingle) {
            if (Class10.contains(ch)) ++count[9];
            if (Class8.contains(ch)) ++count[7];
            if (Class9.contains(ch)) ++count[8];
            p += 1;
        } else if (kind == JChrLead) {
            // A character outside CP932 arrives here as "？" and counts as class 1.
            if (Class5.contains(ch)) ++count[4];
            else if (Class4.contains(ch)) ++count[3];
            else if (Class2.contains(ch)) ++count[1];
            else if (Class3.contains(ch)) ++count[2];
            else if (Class6.contains(ch)) ++count[5];
            else ++count[0];
            p += 2;
        } else if (kind == JChrHalfKana) {
            if (Class7.contains(ch)) ++count[6];
            p += 1;
        } else {
            p += 1;
        }
    }
    w.Fit全角 = count[0];
    w.Fit全角英大 = count[1];
    w.Fit全角英小 = count[2];
    w.Fitカタカナ = count[3];
    w.Fitひらがな = count[4];
    w.Fit全角数字 = count[5];
    w.Fit半角カナ = count[6];
    w.Fit英大 = count[7];
    w.Fit英小 = count[8];
    w.Fit数字 = count[9];
    // Whole hundredths of a millimetre: an estimate equal to the width does not fit.
    const long long width = std::llround(w.FitWidth * 100.0);
    for (int r = 2; r < 10; ++r) {  // 12 points down to 5
        long long total = 0;
        for (int k = 0; k < 10; ++k) total += (long long)count[size_t(k)] * WidthTable[r][k + 1];
        w.FitTotal = total / 100.0;
        const int size = WidthTable[r][0];
        if (w.FitFlag == 0) {
            if (width > total) { w.FitFontSize = size; return; }
        } else if (w.FitFlag == 1) {
            if (width > total) { w.FitFontSize = size <= 7 ? 8 : size; return; }
        } else if (w.FitFlag == 2) {
            if (2 * width > total) { w.FitFontSize = size <= 6 ? 8 : size; return; }
        } else {
            return;
        }
    }
}

namespace {
const SharedStateReset fittingReset([] {
    印字サイズWork = 印字サイズWorkRec();
    文字幅表 = {};
});
}  // namespace
