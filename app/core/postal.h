#pragma once
// The address of a postal code, from the dictionary at DataEnv.YubinFilePath.

#include <QString>
#include <optional>

// Prefecture, city and town of the first dictionary row of the code, joined
// without separators. No value when the code has no row or the dictionary
// cannot be read; when no file is there, the "ファイルなし" message as well.
// The dictionary is opened read-only for the one lookup and closed again.
std::optional<QString> Get住所from郵便番号(QString code);
