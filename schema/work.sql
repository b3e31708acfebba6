-- The work file Vkt2Work.mdb: control tables, the schema catalogue, hints,
-- the stationery catalogue and the work tables of the screens.

CREATE TABLE 管理 (DataPath TEXT(255), YubinPath TEXT(255));
CREATE TABLE 管理ワーク (最適化日付 DATETIME);

-- Schema catalogue: which columns the data file should have. Its rows are
-- generated from schema/data.sql when the program is built.
CREATE TABLE テーブル更新情報 (テーブル名 TEXT(64), フィールド名 TEXT(64), 型 TEXT(20), 長さ SHORT, 存在 BIT);
CREATE TABLE 更新テーブル名 (テーブル名 TEXT(64));

CREATE TABLE ZohHint (FormName TEXT(64), CtlName TEXT(64), FormTitle TEXT(100), Contents LONGTEXT);

-- Catalogue of the maker's dedicated stationery (read only).
CREATE TABLE 専用伝票 (型番 TEXT(10));

-- Shell: the one row of 管理ワーク, in which the day of the last scheduled
-- compaction is kept.
INSERT INTO 管理ワーク (最適化日付) VALUES (NULL);

-- Lookup components: the memo phrases listed by the memo lookup.
CREATE TABLE wメモ参照 (sname TEXT(100));

-- Sales list: the customer ledger cards LG-910 and LG-920 print this table
-- in stored order (blank rows for a continued card first). Its columns are
-- those of w売上一覧, in the same order, so that the list copies into it whole.
CREATE TABLE w売上一覧印刷 (
  日付 DATETIME, 伝票番号 LONG, 伝票区分 SHORT, 行番号 SHORT, 担当者 TEXT(50), 商品名 TEXT(100), 単位 TEXT(20),
  数量 DOUBLE, 単価 DOUBLE, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 DOUBLE, 入金額 CURRENCY, 残高 CURRENCY,
  顧客名 TEXT(100), 伝票名 TEXT(20), Bold BIT, 売上非課税 BIT, 仕入非課税 BIT, メモ BIT, lno LONG
);

-- Purchase list: the supplier ledger cards print this table the same way;
-- its columns are those of w仕入一覧, in the same order. 日付 holds the day
-- alone.
CREATE TABLE w仕入一覧印刷 (
  日付 DATETIME, 伝票番号 LONG, 伝票名 TEXT(20), 伝票区分 SHORT, 行番号 SHORT, 商品名 TEXT(100), 数量 DOUBLE,
  単位 TEXT(20), 単価 DOUBLE, 金額 CURRENCY, 残高 LONG, 仕入非課税 BIT, 仕入先名 TEXT(100), 担当者 TEXT(50),
  出金額 DOUBLE, 非課税 BIT
);

-- Rankings, written in rank order and printed in stored order.
CREATE TABLE w商品別売上順位 (no LONG, 品名 TEXT(255), 数量 DOUBLE, 数量構成比 SINGLE, 金額 CURRENCY, 構成比 SINGLE);
CREATE TABLE w顧客別売上順位 (no LONG, 名称 TEXT(100), 金額 CURRENCY, 構成比 DOUBLE, 伝票枚数 LONG);

-- Daily and monthly totals, one row per day or month in date order.
-- w月別集計.月 is the month as text: "yyyy/mm", or "gee/mm" in the era calendar.
CREATE TABLE w日別集計 (
  日 DATETIME, 曜日 TEXT(1), 売上金額 CURRENCY, 構成比 DOUBLE, 仕入金額 CURRENCY, 仕入構成比 DOUBLE, 粗利 CURRENCY,
  入金額 CURRENCY, 出金額 CURRENCY
);
CREATE TABLE w月別集計 (
  月 TEXT(10), 売上金額 CURRENCY, 売上構成比 DOUBLE, 仕入金額 CURRENCY, 仕入構成比 DOUBLE, 粗利 CURRENCY, 入金額 CURRENCY,
  出金額 CURRENCY
);
