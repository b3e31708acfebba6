#pragma once
// A started program in a folder of its own: the menu, the message boxes
// recorded, and everything unloaded afterwards.
#include "app/base/DataEnv.h"
#include "app/shell/MainMenu.h"
#include "app/shell/MessagePresenter.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormStack.h"
#include "platform/ui/MessageBox.h"
#include "support/TempProgramFolder.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        InstallMessagePresenter();
        FormStack.clear();
        menu = std::make_unique<MainMenu>(folder.path());
    }
    void TearDown() override {
        Form::UnloadAll(menu.get());
        flush();
        menu.reset();
        CloseDatabases();
        FormStack.clear();
    }
    static void flush() {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    TempProgramFolder folder;
    MessageBoxScript boxes;
    std::unique_ptr<MainMenu> menu;
};
