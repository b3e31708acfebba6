#pragma once
// What the layout tests share: a fresh instance of a registered layout run
// on the data set up for it, and the texts of its pages' items.
#include "app/reports/LayoutRegistry.h"
#include "platform/report/Page.h"
#include "platform/report/PreviewWindow.h"
#include "platform/report/Report.h"
#include "support/AppFixture.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>

// A fresh instance of the layout `name`, run; a missing layout or a failed
// run fails the test (null for a missing layout).
inline std::shared_ptr<report::Report> RunLayout(const QString& name) {
    auto layout = CreateLayout(name);
    EXPECT_TRUE(layout) << name.toStdString();
    if (layout) EXPECT_TRUE(layout->Restart()) << layout->lastError().toStdString();
    return layout;
}

// A started program for the list layouts: today is 2005/03/31; the previews
// a test opened are closed after it.
class ListLayoutFixture : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        setToday(QDate(2005, 3, 31));
    }
    void TearDown() override {
        report::PreviewWindow::closeAll();
        AppFixture::TearDown();
    }
};

// The text of the `index`-th item of `control` on the page, or "<none>".
inline QString ItemText(const report::Page& p, const QString& control, int index = 0) {
    const auto items = p.itemsOf(control);
    return index < int(items.size()) ? items[size_t(index)]->text : QStringLiteral("<none>");
}
