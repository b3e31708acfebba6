#pragma once
// Builders that make a control, name it and place it in one call, with the
// positions and sizes in twips as the screens are laid out. Screens and
// lookup windows build their controls through these.
#include "platform/ui/Units.h"

#include <QString>
#include <QWidget>
#include <concepts>

class CommandButton;
class Frame3D;
class QLabel;

// A rectangle in twips within the parent: left, top, width, height.
struct Twips {
    int left = 0, top = 0, width = 0, height = 0;
};

inline void PlaceTwips(QWidget* w, const Twips& r) { PlaceTwips(w, r.left, r.top, r.width, r.height); }

// A control of type T named `name`, child of `parent`, at `r`.
template <class T>
T* Place(QWidget* parent, const QString& name, const Twips& r) {
    T* w;
    if constexpr (std::constructible_from<T, QWidget*, QString>) {
        w = new T(parent, name);
    } else {
        w = new T(parent);
        w->setObjectName(name);
    }
    PlaceTwips(w, r);
    return w;
}

// A plain-text label, vertically centred, left aligned unless told.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QString& text, const Twips& r,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
Frame3D* MakeFrame(QWidget* parent, const QString& name, const Twips& r);
CommandButton* MakeButton(QWidget* parent, const QString& name, const QString& caption, const Twips& r);
// A caption on the form's grey ground, its text centred.
QLabel* MakeCaption(QWidget* parent, const QString& name, const QString& text, const Twips& r);
// Draws the lines of a label's text one under the other at its face's em
// (the font's pixel size), as the classic labels lay out their lines: the
// IPA faces' own line spacing is about a third larger, and a label made for
// so many lines in its height would lose the last ones. A word-wrapping
// label also breaks a line too wide for it.
void SetClassicLinePitch(QLabel* l);
// The distance in pixels between the lines a label draws.
int LinePitch(const QLabel* l);
// The lines a label with the classic pitch draws, in order (a line break at
// the end of its text starts no further line).
QStringList LinesOf(const QLabel* l);
// An entry control placed with the entry colours (white unless told).
template <class T>
T* PlaceInput(QWidget* parent, const QString& name, const Twips& r, quint32 bgr = InputWhite) {
    T* w = Place<T>(parent, name, r);
    SetInputPalette(w, bgr);
    return w;
}
