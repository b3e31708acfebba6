#pragma once
// Connects the widget-free message seam to the real message box. The shell
// library installs it when it is loaded; tests that want it explicitly (or
// after replacing it) call InstallMessagePresenter again.
#include "app/base/Messages.h"
#include "platform/ui/MessageBox.h"

// The message box that a seam request stands for.
MessageBox::Desc ToMessageBoxDesc(const MsgBoxDesc& def);
void InstallMessagePresenter();
