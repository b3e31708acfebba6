/*
 * Brackets every test with a reset of the program's shared state, fixes the clock at 9:30 on
 * today() and, unless the fixture waits for its own start() call, runs the start-up on the test's
 * folder, failing setup on any start-up message; stop() resets but keeps the clock's time.
 */
#include "support/AppFixture.h"

#include "app/base/Clock.h"
#include "app/base/SharedState.h"
#include "app/base/StartUp.h"

#include <QCoreApplication>

void AppFixture::SetUp() {
    ResetSharedState();
    setToday(today());
    if (when_ == Start::AtSetUp) {
        const QStringList errors = start();
        ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
}

void AppFixture::TearDown() {
    ResetSharedState();
    flush();
}

QStringList AppFixture::start() { return RunStartUp(folder.path()); }

void AppFixture::stop() {
    const QDateTime now = Now();
    // The reset puts the system clock back, so the time read before it is set again afterwards,
    // letting a restart run on the same day and time.
    ResetSharedState();
    SetClockForTests(now);
}

void AppFixture::setToday(QDate day) { SetClockForTests(QDateTime(day, QTime(9, 30))); }

void AppFixture::flush() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList AppFixture::messages() const {
    QStringList out;
    for (const auto& s : boxes.Shown()) out << s.text;
    return out;
}
