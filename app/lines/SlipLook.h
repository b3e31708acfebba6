#pragma once
// The colours the slip screens share (sales, purchase, quotation), as
// 0x00BBGGRR values.
#include <QtGlobal>

inline constexpr quint32 SlipBackground = 0x00E0E0E0;  // the window, behind the frames
inline constexpr quint32 SlipFreeCombo = 0x00B4FEA9;   // combos that take typed text
inline constexpr quint32 SlipPickCombo = 0x0098DDE0;   // pick-only combos
inline constexpr quint32 SlipPanelPick = 0x00CAEFFD;   // the partner-detail panel's pick-only combos
