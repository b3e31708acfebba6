#pragma once
// How Google Test prints a QString in a failure message: as its UTF-8 text.
#include <QString>
#include <ostream>

inline std::ostream& operator<<(std::ostream& os, const QString& s) { return os << s.toStdString(); }
