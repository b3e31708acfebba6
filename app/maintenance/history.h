#pragma once
// The product histories of one customer (商品売上実績) or supplier
// (商品仕入実績) edited through the work table w商品売上実績 (チェック, code,
// 名称, 商品区分, 単位, 単価, 非課税, 回数). The sales flag travels between
// 売上非課税 and 非課税; the purchase side carries no class and no flag.
// Names are bound and compared without regard to case.
#include <QString>
#include <optional>

// Replaces the work table by the name's history, most used first (回数
// descending), numbering code from 1. An empty name does nothing.
void Read商品実績(bool purchase, const QString& name);
// A product named on two lines of the work table, or nothing.
std::optional<QString> 重複商品実績();
// Whether a line of the work table is ticked.
bool 商品実績Ticked();
// Stores the work table as the name's history: each product's row updated
// in place (so ふりがな, 仕入単価 and, on the purchase side, 商品区分 and
// 仕入非課税 survive), lines without a row added, rows without a line
// deleted; lines without a 名称 are not stored. Raises DbError; the caller
// holds the transaction.
void Entry商品実績(bool purchase, const QString& name);
// Drops the ticked lines from the work table.
void DeleteTicked商品実績();
