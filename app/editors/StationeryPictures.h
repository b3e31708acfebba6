#pragma once
// The catalogue's pictures of a stationery: the pair of JPEG files in the
// program's DenpyoImg folder that a catalogue row's No selects. Two
// consecutive numbers select the same stationery.
#include "platform/db/Value.h"

#include <QString>
#include <optional>

struct StationeryPictureFiles {
    QString code;     // "n410": the model code in lower case without the hyphen
    QString example;  // "n410k.jpg": the stationery as printed
    QString blank;    // "n410.jpg" ("b640-2.jpg" for B-640): where each item prints
};

// The pair for a No from 1 to 32; no value for anything else (Null, 0, a
// negative, 33, text).
std::optional<StationeryPictureFiles> StationeryPictures(const Value& no);

// The pair of a model code ("N-410", "LG-920"); no value for a stationery
// without pictures.
std::optional<StationeryPictureFiles> StationeryPicturesOf(const QString& model);
