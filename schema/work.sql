-- The work file Vkt2Work.mdb: control tables, the schema catalogue, hints,
-- the stationery catalogue and the work tables of the screens.

CREATE TABLE 管理 (DataPath TEXT(255), YubinPath TEXT(255));
CREATE TABLE 管理ワーク (最適化日付 DATETIME);

-- Schema catalogue: which columns the data file should have. Its rows are
-- generated from schema/data.sql when the program is built.
CREATE TABLE テーブル更新情報 (テーブル名 TEXT(64), フィールド名 TEXT(64), 型 TEXT(20), 長さ SHORT, 存在 BIT);
CREATE TABLE 更新テーブル名 (テーブル名 TEXT(64));

CREATE TABLE ZohHint (FormName TEXT(64), CtlName TEXT(64), FormTitle TEXT(100), Contents LONGTEXT);

-- Catalogue of the maker's dedicated stationery (read only): one row for
-- each stationery the program prints on, in the catalogue's order. ボタン marks
-- it usable; No picks its pair of pictures (none for N-440, N-450 and B-640B);
-- サイズ is the paper in millimetres. A work file made before these rows gets
-- them at start, from these same statements.
CREATE TABLE 専用伝票 (ボタン BIT, 伝票区分 TEXT(20), 伝票名 TEXT(20), 価格 CURRENCY, 枚数 LONG, サイズ TEXT(20),
  備考 TEXT(255), No SHORT);
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '売上伝票', 'N-410', 1, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '売上伝票', 'N-420', 3, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '売上伝票', 'N-430', 5, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '売上伝票', 'N-440', NULL, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '売上伝票', 'N-450', NULL, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '請求書', 'B-610', 7, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '請求書', 'B-620', 9, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '請求書', 'B-630', 11, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '請求書', 'B-640', 13, '210×148');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '請求書', 'B-640B', NULL, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '請求書', 'B-650', 15, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '請求書', 'B-810', 17, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '見積書', 'Q-310', 23, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, 'ラベル', 'K-210', 25, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '元帳', 'LG-910', 29, '210×297');
INSERT INTO 専用伝票 (ボタン, 伝票区分, 伝票名, No, サイズ) VALUES (1, '元帳', 'LG-920', 31, '210×297');

-- Shell: the one row of 管理ワーク, in which the day of the last scheduled
-- compaction is kept.
INSERT INTO 管理ワーク (最適化日付) VALUES (NULL);

-- Lookup components: the memo phrases listed by the memo lookup.
CREATE TABLE wメモ参照 (sname TEXT(100));

-- Master screens: the lists (one row per listed master row, in the order the
-- list read added them; チェック is the user's mark, never stored in a master).
CREATE TABLE w商品マスタ (
  チェック BIT, 名称 TEXT(100), 商品区分 TEXT(50), 単位 TEXT(20), 単価 CURRENCY, 仕入単価 CURRENCY,
  売上非課税 BIT, 仕入非課税 BIT, ふりがな TEXT(100), クイック BIT, 在庫管理 BIT, 在庫数 DOUBLE,
  適正在庫数 DOUBLE, 在庫単価 CURRENCY, 在庫金額 CURRENCY, 売上回数 LONG
);
CREATE TABLE w顧客一覧 (
  チェック BIT, 名称 TEXT(100), 電話番号 TEXT(30), 郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255), 敬称 TEXT(20)
);
CREATE TABLE w仕入先一覧 (
  チェック BIT, 名称 TEXT(100), ふりがな TEXT(100), 郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255), 電話番号 TEXT(30)
);
-- The 99 slots "01".."99" of one code kind; sname Null is a free slot.
CREATE TABLE wコードマスタ (チェック BIT, code TEXT(2), sname TEXT(100));

-- Master printouts: filled just before a layout runs, read by the layout.
CREATE TABLE w顧客一覧印刷 (
  チェック BIT, 名称 TEXT(100), 電話番号 TEXT(30), 郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255), 敬称 TEXT(20)
);
CREATE TABLE w顧客マスタ (
  code LONG, 名称 TEXT(100), ふりがな TEXT(100), 郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255),
  電話番号 TEXT(30), fax TEXT(30), mail TEXT(100), 備考 TEXT(255), 敬称 TEXT(20), 顧客区分 TEXT(50),
  売上区分 TEXT(10), 税区分 TEXT(10), 税処理 TEXT(10), 税端数 TEXT(10), 締日 SHORT, 支払日 SHORT, 支払月 TEXT(10),
  登録日 DATETIME, クイック BIT, 印刷名 TEXT(100), 請求先名 TEXT(100), 残高 LONG
);
CREATE TABLE w仕入先マスタ (
  名称 TEXT(100), ふりがな TEXT(100), 郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255), 電話番号 TEXT(30),
  敬称 TEXT(20), 税区分 TEXT(10), 税端数 TEXT(10), 税処理 TEXT(10), 締日 SHORT, 支払日 SHORT, 支払月 TEXT(10)
);
-- Address labels: blank rows first for the cells skipped on the first sheet.
CREATE TABLE wタックシール印刷 (郵便番号 TEXT(10), 名称 TEXT(130), 住所1 TEXT(255), 住所2 TEXT(255));

-- List screens' display tables, printed by the list layouts in stored order.
-- Sales list: one row per listed customer-ledger row.
CREATE TABLE w売上一覧 (
  日付 DATETIME, 伝票番号 LONG, 伝票区分 SHORT, 行番号 SHORT, 担当者 TEXT(50), 商品名 TEXT(100), 単位 TEXT(20),
  数量 DOUBLE, 単価 DOUBLE, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 DOUBLE, 入金額 CURRENCY, 残高 CURRENCY,
  顧客名 TEXT(100), 伝票名 TEXT(20), Bold BIT, 売上非課税 BIT, 仕入非課税 BIT, メモ BIT, lno LONG
);
-- Purchase list: one row per listed supplier-ledger row; 日付 holds the day alone.
CREATE TABLE w仕入一覧 (
  日付 DATETIME, 伝票番号 LONG, 伝票名 TEXT(20), 伝票区分 SHORT, 行番号 SHORT, 商品名 TEXT(100), 数量 DOUBLE,
  単位 TEXT(20), 単価 DOUBLE, 金額 CURRENCY, 残高 LONG, 仕入非課税 BIT, 仕入先名 TEXT(100), 担当者 TEXT(50),
  出金額 DOUBLE, 非課税 BIT
);
-- Quotation entry: the lines of the quotation on screen, 100 rows numbered by
-- 行番号 from 1 after a clear; 小計 is true on a subtotal row (商品名 " 小 計",
-- 金額 the sum of its block). The sort table is the scratch copy each rebuild
-- goes through, defined identically. Flags are never Null.
CREATE TABLE w見積明細 (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 CURRENCY, 商品区分 TEXT(255), 売上非課税 BIT NOT NULL DEFAULT 0, メモ BIT NOT NULL DEFAULT 0, Bold BIT NOT NULL DEFAULT 0, 実績取得 BIT NOT NULL DEFAULT 0, 小計 BIT NOT NULL DEFAULT 0);
CREATE TABLE w見積明細ソート (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 CURRENCY, 商品区分 TEXT(255), 売上非課税 BIT NOT NULL DEFAULT 0, メモ BIT NOT NULL DEFAULT 0, Bold BIT NOT NULL DEFAULT 0, 実績取得 BIT NOT NULL DEFAULT 0, 小計 BIT NOT NULL DEFAULT 0);
-- Quotation handed to a new sales slip: the one row of the last transfer.
-- 日付 "yyyy/mm/dd"; 締日, 支払日 and 支払月 as the boxes showed them (Null
-- when empty); 税処理 is never written (the sales slip takes the company's).
CREATE TABLE w見積転記ヘッダ (
  伝票番号 LONG, 日付 TEXT(10), 名称 TEXT(100), 担当者 TEXT(50), ふりがな TEXT(100), 郵便番号 TEXT(10), 住所1 TEXT(255),
  住所2 TEXT(255), 税区分 TEXT(10), 税端数 TEXT(10), 電話番号 TEXT(30), 敬称 TEXT(20), クイック BIT NOT NULL DEFAULT 0,
  顧客区分 TEXT(50), fax TEXT(30), 締日 TEXT(10), 売上区分 TEXT(10), 支払日 TEXT(10), 支払月 TEXT(10), 税処理 TEXT(10)
);
-- Quotation list: one row per quotation found; チェック starts unmarked.
CREATE TABLE w見積一覧 (
  チェック BIT DEFAULT 0, 日付 DATETIME, 伝票番号 LONG, 顧客名 TEXT(100), 金額 CURRENCY, 件名 TEXT(100),
  担当者 TEXT(50), 売上伝票番号 LONG
);
-- Receipt slip lines: w入金伝票 on the screen, w入金伝票控 as last read from
-- the ledger, w入金伝票バック as the last posting began. One definition for
-- the three, since lines are copied between them column for column. 日付 is
-- the line's own day (Null: the screen's day); 読込日付 and 読込行番号 those of
-- the ledger row the line was read from; an empty 入金額 holds no entry.
CREATE TABLE w入金伝票 (行番号 LONG, チェック BIT, 名称 TEXT(100), 金種 TEXT(100), 入金額 CURRENCY, 値引き BIT, 日付 DATETIME, 読込日付 DATETIME, 読込行番号 LONG);
CREATE TABLE w入金伝票控 (行番号 LONG, チェック BIT, 名称 TEXT(100), 金種 TEXT(100), 入金額 CURRENCY, 値引き BIT, 日付 DATETIME, 読込日付 DATETIME, 読込行番号 LONG);
CREATE TABLE w入金伝票バック (行番号 LONG, チェック BIT, 名称 TEXT(100), 金種 TEXT(100), 入金額 CURRENCY, 値引き BIT, 日付 DATETIME, 読込日付 DATETIME, 読込行番号 LONG);
-- Payment slip lines: w出金伝票 on the screen, w出金伝票控 as last read from
-- the ledger; one definition for both, columns as for the receipts. The two
-- marks are never Null: a blank line starts unmarked.
CREATE TABLE w出金伝票 (行番号 LONG, チェック BIT NOT NULL DEFAULT 0, 名称 TEXT(100), 金種 TEXT(100), 出金額 CURRENCY, 値引き BIT NOT NULL DEFAULT 0, 日付 DATETIME, 読込日付 DATETIME, 読込行番号 LONG);
CREATE TABLE w出金伝票控 (行番号 LONG, チェック BIT NOT NULL DEFAULT 0, 名称 TEXT(100), 金種 TEXT(100), 出金額 CURRENCY, 値引き BIT NOT NULL DEFAULT 0, 日付 DATETIME, 読込日付 DATETIME, 読込行番号 LONG);
-- Receipt list and payment list: 日付 is the day as "yyyy/mm/dd"; 表示日付 the
-- same day in the display form on the first row of a day, else Null;
-- 伝票区分 is the slip kind's name.
CREATE TABLE w入金一覧 (
  チェック BIT, 日付 DATETIME, 表示日付 TEXT(12), 伝票番号 LONG, 顧客名 TEXT(100), 金種 TEXT(100), 入金額 CURRENCY,
  残高 LONG, 伝票区分 TEXT(10)
);
CREATE TABLE w出金一覧 (
  チェック BIT, 日付 DATETIME, 表示日付 TEXT(12), 伝票番号 LONG, 仕入先名 TEXT(100), 金種 TEXT(100), 出金額 CURRENCY,
  残高 LONG, 伝票区分 TEXT(10)
);
-- Invoicing run: one row per customer to bill, in reading order; code counts the rows.
CREATE TABLE w請求一覧 (
  prn BIT, 名称 TEXT(100), 住所1 TEXT(255), 電話番号 TEXT(30), 金額 LONG, code INTEGER PRIMARY KEY
);
-- Stock list: the listed products' stock columns in the chosen order; a zero
-- stock or target quantity is Null.
CREATE TABLE w在庫一覧 (
  チェック BIT, 名称 TEXT(100), 在庫数 DOUBLE, 在庫単価 CURRENCY, 在庫金額 DOUBLE, 適正在庫数 DOUBLE, 単価 CURRENCY,
  仕入単価 CURRENCY, 在庫管理 BIT
);
-- Balance list: rows collected in master order, then listed by falling 金額;
-- 構成比 is the share of the total in percent, Null when the total is 0.
CREATE TABLE w残高一覧ソート (名称 TEXT(100), 金額 LONG);
CREATE TABLE w残高一覧 (名称 TEXT(100), 金額 LONG, 構成比 DOUBLE);
-- Money schedule: one row per due day in date order; 予定差額 runs over the list.
CREATE TABLE w入出金予定明細 (日付 DATETIME, 入金予定額 CURRENCY, 出金予定額 CURRENCY, 予定差額 CURRENCY);
CREATE TABLE w入出金予定明細ソート (日付 DATETIME, 入金予定額 CURRENCY, 出金予定額 CURRENCY, 予定差額 CURRENCY);

-- Sales slip: the lines of the slip on screen, one row per line numbered by
-- 行番号 from 1; the snapshot through which they are renumbered (defined as
-- the lines); the products, quantities and prices of a loaded slip.
CREATE TABLE w売伝明細 (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 CURRENCY, 商品区分 TEXT(255), 売上非課税 BIT, 仕入非課税 BIT, メモ BIT, Bold BIT, 実績取得 BIT, 小計 BIT);
CREATE TABLE w売伝明細ソート (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 CURRENCY, 商品区分 TEXT(255), 売上非課税 BIT, 仕入非課税 BIT, メモ BIT, Bold BIT, 実績取得 BIT, 小計 BIT);
CREATE TABLE w売上伝票商品修正 (商品名 TEXT(255), 数量 DOUBLE, 単価 CURRENCY);
-- Sales slip: the copy of the header and lines taken before every save, from
-- which the recovery window puts an unfinished slip back on the screen.
-- 日付 is the date as the box showed it; 入金予定日 and 入金日 "yyyy/mm/dd".
-- The lines' copy has the definition of w売伝明細.
CREATE TABLE w顧客元帳ヘッダバック (
  Judge BIT, 伝票番号 LONG, 日付 TEXT(30), 名称 TEXT(100), 担当者 TEXT(50), 敬称 TEXT(20), 電話番号 TEXT(30),
  郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255), 入金予定日 TEXT(10), 入金日 TEXT(10), 入金額 CURRENCY,
  売上区分 TEXT(10), ふりがな TEXT(100), 顧客区分 TEXT(50), fax TEXT(30), クイック BIT, 締日 SHORT, 支払日 SHORT,
  支払月 TEXT(10), mail TEXT(100), 税区分 TEXT(10), 税処理 TEXT(10), 税端数 TEXT(10), 印刷名 TEXT(100),
  請求先 TEXT(100), 備考 TEXT(255), 消費税 CURRENCY, 税抜計 CURRENCY, 金額 CURRENCY, 見積番号 TEXT(20)
);
CREATE TABLE w売伝明細バック (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 CURRENCY, 商品区分 TEXT(255), 売上非課税 BIT, 仕入非課税 BIT, メモ BIT, Bold BIT, 実績取得 BIT, 小計 BIT);

-- Sales slip printing: the rows of the one sheet being printed. 数量 and 単価
-- hold the whole parts; 数量小数部 and 単価小数部 the first two decimals as
-- text ("  " for a whole value, empty when the decimal setting leaves them out).
CREATE TABLE w売伝明細印刷 (行番号 LONG, 商品名 TEXT(255), 単位 TEXT(255), 数量 DOUBLE, 数量小数部 TEXT(2), 単価 CURRENCY, 単価小数部 TEXT(2), 金額 CURRENCY, メモ BIT, Bold BIT);
-- Quotation on Q-310: the quotation's named lines, then the tax rows or the
-- note row. 数量小数部 and 単価小数部 hold two decimal digits as text ("00"
-- for a whole value) where the decimal setting asks for them.
CREATE TABLE w見積書明細印刷 (商品名 TEXT(255), 数量 DOUBLE, 数量小数部 TEXT(2), 単位 TEXT(255), 単価 CURRENCY, 単価小数部 TEXT(2), 金額 CURRENCY);

-- Purchase slip: the lines of the slip on screen, 100 rows numbered by
-- 行番号 from 1 (an empty slot has a Null 商品名); the snapshot through which
-- they are renumbered; the A4 print's copy of them (all columns, same order).
CREATE TABLE w仕伝明細 (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 売単価 CURRENCY, 商品区分 TEXT(255), 仕入非課税 BIT, ふりがな TEXT(255), メモ BIT, Bold BIT, 実績取得 BIT);
CREATE TABLE w仕伝明細ソート (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 売単価 CURRENCY, 商品区分 TEXT(255), 仕入非課税 BIT, ふりがな TEXT(255), メモ BIT, Bold BIT, 実績取得 BIT);
CREATE TABLE w仕入伝票明細印刷A4 (行番号 LONG, 商品名 TEXT(255), 数量 DOUBLE, 単位 TEXT(255), 単価 CURRENCY, 金額 CURRENCY, 売単価 CURRENCY, 商品区分 TEXT(255), 仕入非課税 BIT, ふりがな TEXT(255), メモ BIT, Bold BIT, 実績取得 BIT);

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

-- Invoices. w請求明細印刷: one row per invoice line in the order of the
-- sales list (B-640B: the lines of one page). 日付 and 伝票番号 are Null when
-- they repeat the line above; 数量 and 単価 hold the whole parts, 数量小数部
-- and 単価小数部 the first two digits after the point ("  " for a whole
-- number, empty when the decimal setting does not ask for them).
CREATE TABLE w請求明細印刷 (
  行番号 SHORT, 日付 DATETIME, 伝票番号 LONG, 商品名 TEXT(100), 数量 DOUBLE, 単価 DOUBLE, 数量小数部 TEXT(2),
  単価小数部 TEXT(2), 単位 TEXT(20), 金額 CURRENCY, 残高 CURRENCY, メモ BIT, lno LONG
);
-- The A4 invoice's lines: the sales list's rows whole (its columns, in its
-- order), or the customer's ledger rows of the period from batch invoicing.
CREATE TABLE w請求明細 (
  日付 DATETIME, 伝票番号 LONG, 伝票区分 SHORT, 行番号 SHORT, 担当者 TEXT(50), 商品名 TEXT(100), 単位 TEXT(20),
  数量 DOUBLE, 単価 DOUBLE, 金額 CURRENCY, 粗利 CURRENCY, 仕入単価 DOUBLE, 入金額 CURRENCY, 残高 CURRENCY,
  顧客名 TEXT(100), 伝票名 TEXT(20), Bold BIT, 売上非課税 BIT, 仕入非課税 BIT, メモ BIT, lno LONG
);
-- Summary invoices, one row per form: texts as printed (顧客情報 and
-- 自社情報 several lines, 印刷日 the invoice date as text or Null) and the
-- amounts.
CREATE TABLE w合計請求書印刷 (
  顧客名 TEXT(255), 顧客情報 LONGTEXT, 自社名 TEXT(255), 自社名2 TEXT(255), 自社情報 LONGTEXT, 印刷日 TEXT(50), 請求期間 TEXT(100),
  前回請求額 CURRENCY, 入金額 CURRENCY, 税額 CURRENCY, 繰越額 CURRENCY, 税抜額 CURRENCY, 合計金額 CURRENCY
);

-- The balances a data split carries into the data file in use, one customer
-- and one supplier a row (either may be Null; a row's two have nothing to do
-- with each other). Whole yen.
CREATE TABLE w分割期首 (請求先名 TEXT(100), 残高 LONG, 仕入先名 TEXT(100), 仕入残高 LONG);

-- The opening-balance grid: the lines of one side, 名称 (customers) or
-- 仕入先名 (suppliers) and the opening balance in whole yen, signed.
CREATE TABLE w期首 (チェック BIT, 名称 TEXT(100), 仕入先名 TEXT(100), 残高 LONG);

-- The period-tax rows of one name listed for deletion: the ledger row's
-- 日付 (its key) and 商品名, and 金額 + 内税額 in yen.
CREATE TABLE w締日消費税 (チェック BIT, 日付 DATETIME, 商品名 TEXT(100), 金額 CURRENCY);

-- The product history of one customer or supplier being edited: code
-- numbers the lines as read, 単価 in yen, 非課税 the sales flag (Null on the
-- purchase side), 回数 the times sold or bought.
CREATE TABLE w商品売上実績 (
  チェック BIT, code LONG, 名称 TEXT(100), 商品区分 TEXT(50), 単位 TEXT(20), 単価 CURRENCY, 非課税 BIT, 回数 LONG
);
