#pragma once
// The program started by its main menu, as a user starts it.
#include "app/base/DataEnv.h"
#include "app/shell/MainMenu.h"
#include "platform/ui/Form.h"
#include "platform/ui/FormStack.h"
#include "support/AppFixture.h"

#include <memory>

class ShellFixture : public AppFixture {
protected:
    ShellFixture() : AppFixture(Start::ByTest) {}
    void SetUp() override {
        AppFixture::SetUp();
        menu = std::make_unique<MainMenu>(folder.path());
    }
    void TearDown() override {
        // The menu belongs to the test, not to the registry of loaded screens.
        Form::UnloadAll(menu.get());
        flush();
        menu.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<MainMenu> menu;
};
