#pragma once
// The one source of the system date and time. Everything that asks "what day
// is it" (compaction schedule, default slip dates, due dates) asks here, so a
// test can fix the clock to the day it needs.
#include <QDate>
#include <QDateTime>
#include <optional>

QDate Today();
QDateTime Now();
// Fixes the clock at this moment (it does not advance); nullopt returns to the
// system clock.
void SetClockForTests(std::optional<QDateTime> fixed);
