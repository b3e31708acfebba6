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

-- Sales slip: the lines of the slip on screen, one row per line numbered by
-- 行番号 from 1; the snapshot through which they are renumbered (defined as
-- the lines); the products, quantities and prices of a loaded slip.
CREATE TABLE w売伝明細 (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 CURRENCY, 商品区分 TEXT(255), 売上非課税 BIT, 仕入非課税 BIT, メモ BIT, Bold BIT, 実績取得 BIT, 小計 BIT);
CREATE TABLE w売伝明細ソート (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 CURRENCY, 商品区分 TEXT(255), 売上非課税 BIT, 仕入非課税 BIT, メモ BIT, Bold BIT, 実績取得 BIT, 小計 BIT);
CREATE TABLE w売上伝票商品修正 (商品名 TEXT(255), 数量 DOUBLE, 単価 CURRENCY);
