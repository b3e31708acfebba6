#pragma once
// Runs a master list layout by name: a new instance per printout, previewed
// (the preview stays open on its own) or printed after the printer dialog.
// A layout that is not built into the program is told to the user. Returns
// whether the pages were shown or printed.
#include "platform/ui/Place.h"

#include <QString>
#include <functional>

bool RunMasterLayout(const QString& layoutName, bool preview, bool printOnly = false);

// The hidden print choice panel "SelEnt" of a list screen, in `parent` at
// `frame`: the buttons cmd印刷サブ0 "印刷", 1 "ﾌﾟﾚﾋﾞｭｰ" and 2 "ｷｬﾝｾﾙ", the
// first at `button`, each next `step` twips to the right of the one before;
// a click calls `clicked` with the button's index.
Frame3D* MakePrintChoice(QWidget* parent, const Twips& frame, const Twips& button, int step,
                         const std::function<void(int index)>& clicked);
