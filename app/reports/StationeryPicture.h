#pragma once
// The catalogue's pictures of a stationery, drawn from the first page of its
// layout: on white paper of the page's size with a thin outline, about
// `longSide` pixels on the long side.
#include <QImage>

namespace report { struct Page; }

// The page as printed: a filled-in example.
QImage StationeryExamplePicture(const report::Page& page, int longSide = 800);
// Where each item prints: its rectangle as a grey box, without text.
QImage StationeryBlankPicture(const report::Page& page, int longSide = 800);
