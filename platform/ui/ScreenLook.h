#pragma once
// The look the screens were designed in: the classic Windows control frames
// and margins (a 2-pixel sunken frame, captions straight inside it) and the
// default face "ＭＳ Ｐゴシック" 9 pt of a window or control that names no
// font of its own, and the classic grey of a disabled caption. The twips of the layouts were made for these; the styles
// of today's desktops draw thicker frames and roomier padding, which cut the
// captions and figures the layouts leave room for.
//
// Installed once for the whole program, by the first form created.
void InstallScreenLook();
