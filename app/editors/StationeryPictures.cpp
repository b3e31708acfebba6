/*
 * Maps a catalogue row's No, or a model code, to its picture file names. Numbers 1 to 32 index
 * kModels in pairs. filesOf builds the three names from the model code.
 */
#include "app/editors/StationeryPictures.h"

#include <cmath>

namespace {

// In the order of No: 1 and 2 are N-410, 3 and 4 N-420, and so on.
const char16_t* const kModels[] = {u"N-410", u"N-420", u"N-430", u"B-610", u"B-620", u"B-630", u"B-640", u"B-650",
                                   u"B-810", u"N-510", u"B-710", u"Q-310", u"K-210", u"P-210", u"LG-910", u"LG-920"};

StationeryPictureFiles filesOf(const QString& model) {
    // For example, "N-410" becomes "n410", giving "n410k.jpg" and "n410.jpg"; only b640 uses a
    // different blank file.
    const QString code = model.toLower().remove(u'-');
    return {code, code + u"k.jpg"_qs, code == u"b640" ? u"b640-2.jpg"_qs : code + u".jpg"_qs};
}

}  // namespace

std::optional<StationeryPictureFiles> StationeryPictures(const Value& no) {
    if (no.isNull() || no.isEmpty() || no.isText()) return std::nullopt;
    const double n = no.toDouble();
    // A fraction such as 2.5 is refused. n = 5 gives index 2, which is N-430; n = 32 gives index
    // 15, which is LG-920.
    if (n != std::floor(n) || n < 1 || n > 32) return std::nullopt;
    return filesOf(QString::fromUtf16(kModels[(int(n) - 1) / 2]));
}

std::optional<StationeryPictureFiles> StationeryPicturesOf(const QString& model) {
    for (const char16_t* m : kModels)
        if (model == QString::fromUtf16(m)) return filesOf(model);
    return std::nullopt;
}
