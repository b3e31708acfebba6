#pragma once
// The names under which screens are registered (Form.h's RegisterForm), for
// tools and tests that visit every screen.
#include <QStringList>

// Every registered name, sorted.
QStringList RegisteredFormNames();
