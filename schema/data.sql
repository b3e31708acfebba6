-- The main data file Vkt2Data.mdb. Column types are Jet's type words; the
-- database layer reads each column back as the matching value kind.
-- This file is the one declaration of the data file: a fresh file is made
-- from it, and the schema catalogue that upgrades older files is generated
-- from it at build time.

-- The single row of company data, settings, counters and the schema stamp.
CREATE TABLE 自社情報 (
  自社名 TEXT(100), 自社名2 TEXT(100), 郵便番号 TEXT(10), 住所1 TEXT(255), 電話番号 TEXT(30), fax TEXT(30),
  取引銀行1 TEXT(100), 取引銀行2 TEXT(100), 取引銀行3 TEXT(100),
  税区分 TEXT(10), 税端数 TEXT(10), 税処理 TEXT(10), 税率 DOUBLE, 税実施 DATETIME, 税率2 DOUBLE,
  仕入税区分 TEXT(10), 仕入税端数 TEXT(10), 仕入税処理 TEXT(10),
  売上内税消費税表示 TEXT(20), 仕入内税消費税表示 TEXT(20), 見積税計算 BIT,
  売伝行金額端数 TEXT(10), 仕伝行金額端数 TEXT(10), 売上小数 TEXT(10), 仕入小数 TEXT(10), 年号 TEXT(10),
  メモインデント数 SHORT, 商品インデント数 SHORT, メモ太字 BIT, 単価数量ゼロ表示 BIT, 売伝粗利表示 BIT,
  完了メッセージ表示 BIT, 最適化 TEXT(20),
  顧客登録 BIT, 顧客区分 BIT, 商品登録 BIT, 商品区分 BIT, 単位登録 BIT, 担当登録 BIT, 敬称登録 BIT,
  入金金種 BIT, 但書自動登録 BIT, 仕入先登録 BIT, 仕入先区分 BIT, 仕入担当登録 BIT, 出金金種 BIT,
  売上区分 TEXT(10), 顧客情報読込順 TEXT(20), 顧客クイック TEXT(10), 売上一覧読込順 TEXT(20),
  売上商品参照リスト TEXT(20), 売上実績 BIT, 商品実績読込順 TEXT(20), 売上単価入力スキップ BIT,
  売上商品単価固定 BIT, 複数商品参照 BIT, 商品検索入力数量 DOUBLE, 最大入金数 SHORT, 入金予定管理 BIT,
  売上伝票空白行印刷 BIT,
  仕入区分 TEXT(10), 仕入先クイック TEXT(10), 仕入商品参照リスト TEXT(20), 仕入実績 BIT,
  仕入商品実績読込順 TEXT(20), 仕入単価入力スキップ BIT, 仕入商品単価固定 BIT, 最大出金数 SHORT,
  支払予定管理 BIT, 仕入伝票空白行印刷 BIT, 在庫管理 BIT, 在庫単価計算 TEXT(20), 在庫管理表示 BIT,
  YubinLocalEriaSw BIT, YubinLocalEria TEXT(50),
  売伝顧客名 BIT, 売伝名称2 BIT, 売伝郵便番号 BIT, 売伝住所1 BIT, 売伝電話番号 BIT, 売伝FAX BIT,
  売伝取引銀行1 BIT, 売伝取引銀行2 BIT, 売伝取引銀行3 BIT,
  請求書顧客名 BIT, 請求書名称2 BIT, 請求書郵便番号 BIT, 請求書住所1 BIT, 請求書電話番号 BIT, 請求書FAX BIT,
  請求書取引銀行1 BIT, 請求書取引銀行2 BIT, 請求書取引銀行3 BIT,
  請求書用紙 TEXT(10), 売上伝票用紙 TEXT(10), 売上一覧用紙 TEXT(10), 仕入一覧用紙 TEXT(10), 見積書用紙 TEXT(10),
  売上伝票番号MAX LONG, 見積書番号MAX LONG, 仕入伝票番号MAX LONG, 領収書番号Max LONG,
  Version TEXT(10),
  no LONG, 伝票番号 LONG, メモ LONGTEXT, DataPath TEXT(255), YubinDataPath TEXT(255), 入金値引 BIT,
  売上商品読込順 TEXT(20), 仕入商品読込順 TEXT(20)
);

CREATE TABLE 顧客マスタ (
  code LONG, 名称 TEXT(100) COLLATE NOCASE, ふりがな TEXT(100), 郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255),
  電話番号 TEXT(30), fax TEXT(30), mail TEXT(100), 備考 TEXT(255), 敬称 TEXT(20), 顧客区分 TEXT(50),
  売上区分 TEXT(10), 税区分 TEXT(10), 税処理 TEXT(10), 税端数 TEXT(10), 締日 SHORT, 支払日 SHORT, 支払月 TEXT(10),
  登録日 DATETIME, クイック BIT, 印刷名 TEXT(100), 請求先名 TEXT(100) COLLATE NOCASE, 残高 LONG
);
CREATE UNIQUE INDEX 顧客マスタ_名称 ON 顧客マスタ (名称 COLLATE NOCASE);

CREATE TABLE 仕入先マスタ (
  名称 TEXT(100) COLLATE NOCASE, ふりがな TEXT(100), 郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255),
  電話番号 TEXT(30), fax TEXT(30), 敬称 TEXT(20), 仕入先区分 TEXT(50), 仕入区分 TEXT(10), 税区分 TEXT(10),
  税処理 TEXT(10), 税端数 TEXT(10), 締日 SHORT, 支払日 SHORT, 支払月 TEXT(10), 登録日 DATETIME, クイック BIT
);
CREATE UNIQUE INDEX 仕入先マスタ_名称 ON 仕入先マスタ (名称 COLLATE NOCASE);

CREATE TABLE 商品マスタ (
  名称 TEXT(100) COLLATE NOCASE, ふりがな TEXT(100), 単位 TEXT(20), 商品区分 TEXT(50), 単価 CURRENCY, 仕入単価 CURRENCY,
  売上非課税 BIT, 仕入非課税 BIT, クイック BIT, 在庫管理 BIT, 在庫数 DOUBLE, 適正在庫数 DOUBLE,
  在庫単価 CURRENCY, 在庫金額 CURRENCY, 売上回数 LONG, 仕入回数 LONG
);
CREATE UNIQUE INDEX 商品マスタ_名称 ON 商品マスタ (名称 COLLATE NOCASE);

CREATE TABLE コードマスタ (kcode TEXT(20), code TEXT(2), sname TEXT(100));
CREATE INDEX コードマスタ_kcode ON コードマスタ (kcode, code);

-- Customer ledger: one row per slip line, tax row, payment, receipt or opening balance.
-- 日付 carries a time of day that orders a day's rows: opening rows 00:00:01,
-- a slip its own time, period tax rows 23:59:50, receipts 23:59:59. 残高 is
-- the bill-to's running balance after the row, whole yen. 伝票番号 is Null on
-- period tax rows, 9999999 on receipts and 0 on opening rows.
CREATE TABLE 顧客元帳 (
  日付 DATETIME, 伝票番号 LONG, 行番号 SHORT, 伝票区分 SHORT, 請求先名 TEXT(100) COLLATE NOCASE,
  顧客名 TEXT(100) COLLATE NOCASE, 商品名 TEXT(100), 数量 DOUBLE, 単価 CURRENCY, 金額 CURRENCY, 入金額 CURRENCY,
  税区分 TEXT(10), 残高 LONG, 入金日付 DATETIME,
  担当者 TEXT(50), 単位 TEXT(20), 仕入単価 CURRENCY, 粗利 CURRENCY, 商品区分 TEXT(50), メモ BIT, 売上非課税 BIT,
  Bold BIT, 税処理 TEXT(10), 内税額 CURRENCY, 仕入非課税 BIT, 顧客区分 TEXT(50)
);
CREATE INDEX 顧客元帳_請求先 ON 顧客元帳 (請求先名, 日付, 伝票番号, 伝票区分, 行番号);
CREATE INDEX 顧客元帳_伝票 ON 顧客元帳 (伝票番号, 伝票区分, 行番号);
CREATE INDEX 顧客元帳_請求先区分 ON 顧客元帳 (請求先名, 伝票区分, 日付);
-- The period tax sums a bill-to's invoice-taxed lines of its closing period
-- at every save; a customer taxed per slip has none, and its lines are not
-- read one by one to find that out.
CREATE INDEX 顧客元帳_請求書税 ON 顧客元帳 (請求先名, 伝票区分, 日付) WHERE 税処理 = '請求書';
CREATE INDEX 顧客元帳_入金日付 ON 顧客元帳 (伝票区分, 入金日付);
-- The sales list: every customer over a period.
CREATE INDEX 顧客元帳_日付 ON 顧客元帳 (日付);
-- One delivery customer's rows in ledger order: the sales list by 顧客名,
-- the checks and renames of a customer, and the key by which a conversion
-- finds a ledger row again under its customer.
CREATE INDEX 顧客元帳_顧客 ON 顧客元帳 (顧客名, 日付, 伝票番号, 伝票区分, 行番号);

-- One row per saved sales slip: its header as entered. 日付, 入金日 and
-- 入金予定日 carry no time of day; 締日 and 支払日 are the day numbers as text.
CREATE TABLE 顧客元帳ヘッダ (
  伝票番号 LONG, 入金日 DATETIME,
  日付 DATETIME, 請求先名 TEXT(100) COLLATE NOCASE, 名称 TEXT(100) COLLATE NOCASE, ふりがな TEXT(100), 担当者 TEXT(50),
  郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255), 顧客区分 TEXT(50), クイック BIT, 売上区分 TEXT(10),
  税区分 TEXT(10), 税処理 TEXT(10), 税端数 TEXT(10), 電話番号 TEXT(30), fax TEXT(30), 締日 TEXT(10), 支払日 TEXT(10),
  支払月 TEXT(10), 敬称 TEXT(20), 消費税 CURRENCY, 税抜計 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY,
  入金予定日 DATETIME, 但書 TEXT(100), 印刷名 TEXT(100), 入金額 CURRENCY, mail TEXT(100), 備考 TEXT(255)
);
CREATE INDEX 顧客元帳ヘッダ_伝票 ON 顧客元帳ヘッダ (伝票番号);
CREATE INDEX 顧客元帳ヘッダ_名称 ON 顧客元帳ヘッダ (名称);
-- The daily and monthly totals, the rankings and the money schedule.
CREATE INDEX 顧客元帳ヘッダ_日付 ON 顧客元帳ヘッダ (日付);
CREATE INDEX 顧客元帳ヘッダ_名称日付 ON 顧客元帳ヘッダ (名称, 日付);
CREATE INDEX 顧客元帳ヘッダ_入金予定日 ON 顧客元帳ヘッダ (入金予定日);

-- Supplier ledger, in the shape of the customer ledger: one row per purchase
-- line (kind 3), per-slip tax row (5, or 6 with tax included), payment on a
-- slip (9), period tax row (15), payment out (19), its discount (25) and
-- opening balance (0). 日付 carries the time of day that orders a day's rows:
-- opening rows 00:00:01, a slip the time of its first save, period tax rows
-- 23:59:50, payments out 23:59:59. 残高 is the supplier's balance owed after
-- the row, whole yen. 伝票番号 is Null on period tax rows, 9999999 on payments
-- out and 0 on opening rows. 出金額 is the amount paid or the discount.
CREATE TABLE 仕入元帳 (
  日付 DATETIME, 伝票番号 LONG, 行番号 SHORT, 伝票区分 SHORT, 仕入先名 TEXT(100) COLLATE NOCASE,
  商品名 TEXT(100), 数量 DOUBLE, 単価 CURRENCY, 金額 CURRENCY, 出金額 CURRENCY, 税区分 TEXT(10), 残高 LONG,
  出金日付 DATETIME,
  担当者 TEXT(50), 単位 TEXT(20), 商品区分 TEXT(50), ふりがな TEXT(100), 売単価 CURRENCY, 内税額 CURRENCY,
  税処理 TEXT(10), 仕入非課税 BIT, メモ BIT
);
CREATE INDEX 仕入元帳_仕入先 ON 仕入元帳 (仕入先名, 日付, 伝票番号, 伝票区分, 行番号);
CREATE INDEX 仕入元帳_仕入先区分 ON 仕入元帳 (仕入先名, 伝票区分, 日付);
-- The period tax of a supplier taxed per invoice, as for customers.
CREATE INDEX 仕入元帳_請求書税 ON 仕入元帳 (仕入先名, 伝票区分, 日付) WHERE 税処理 = '請求書';
-- A slip's rows by its number, and the payments out of a day (伝票番号
-- 9999999) by their 日付.
CREATE INDEX 仕入元帳_出金 ON 仕入元帳 (伝票番号, 日付);
CREATE INDEX 仕入元帳_出金日付 ON 仕入元帳 (伝票区分, 出金日付);
-- The purchase side of the daily and monthly totals and of the product ranking.
CREATE INDEX 仕入元帳_日付 ON 仕入元帳 (日付);

-- One row per saved purchase slip, its number unique. 名称 repeats 仕入先名:
-- renames and the supplier totals work on it. 日付, 出金日 and 出金予定日
-- carry no time of day; 締日 and 支払日 are the day numbers as text.
CREATE TABLE 仕入元帳ヘッダ (
  伝票番号 LONG, 出金日 DATETIME,
  日付 DATETIME, 仕入先名 TEXT(100) COLLATE NOCASE, 名称 TEXT(100) COLLATE NOCASE, 担当者 TEXT(50), 敬称 TEXT(20),
  ふりがな TEXT(100), 仕入先区分 TEXT(50), 郵便番号 TEXT(10), 住所1 TEXT(255), 住所2 TEXT(255), 電話番号 TEXT(30),
  fax TEXT(30), 締日 TEXT(10), 支払日 TEXT(10), 支払月 TEXT(10), 仕入区分 TEXT(10), 出金額 CURRENCY,
  出金予定日 DATETIME, 税区分 TEXT(10), 税処理 TEXT(10), 税端数 TEXT(10), 消費税 CURRENCY, 税抜計 CURRENCY,
  金額 CURRENCY, メモ LONGTEXT
);
CREATE UNIQUE INDEX 仕入元帳ヘッダ_伝票 ON 仕入元帳ヘッダ (伝票番号);
CREATE INDEX 仕入元帳ヘッダ_名称 ON 仕入元帳ヘッダ (名称);
-- The daily and monthly totals, the rankings and the money schedule.
CREATE INDEX 仕入元帳ヘッダ_日付 ON 仕入元帳ヘッダ (日付);
CREATE INDEX 仕入元帳ヘッダ_名称日付 ON 仕入元帳ヘッダ (名称, 日付);
CREATE INDEX 仕入元帳ヘッダ_出金予定日 ON 仕入元帳ヘッダ (出金予定日);

-- Latest sale and purchase per partner and product.
CREATE TABLE 商品売上実績 (
  顧客名 TEXT(100) COLLATE NOCASE, 名称 TEXT(100) COLLATE NOCASE, ふりがな TEXT(100), 商品区分 TEXT(50), 単位 TEXT(20),
  単価 CURRENCY, 仕入単価 CURRENCY, 売上非課税 BIT, 回数 LONG
);
CREATE INDEX 商品売上実績_キー ON 商品売上実績 (顧客名, 名称);

CREATE TABLE 商品仕入実績 (
  仕入先名 TEXT(100) COLLATE NOCASE, 名称 TEXT(100) COLLATE NOCASE, ふりがな TEXT(100), 商品区分 TEXT(50), 単位 TEXT(20),
  単価 CURRENCY, 仕入非課税 BIT, 回数 LONG
);
CREATE INDEX 商品仕入実績_キー ON 商品仕入実績 (仕入先名, 名称);

-- Saved quotations: one header per quotation (key 伝票番号) and its lines
-- (key 伝票番号, 伝票区分, 行番号). Amounts are yen.
CREATE TABLE 見積書ヘッダ (
  伝票番号 LONG, 日付 DATETIME, 名称 TEXT(100) COLLATE NOCASE, ふりがな TEXT(100), 担当者 TEXT(50), 郵便番号 TEXT(10),
  住所1 TEXT(255), 住所2 TEXT(255), 税区分 TEXT(10), 税端数 TEXT(10), 電話番号 TEXT(30), 敬称 TEXT(20), 売上区分 TEXT(10),
  印刷名 TEXT(100), メモ LONGTEXT, 件名 TEXT(255), 消費税 CURRENCY, 税抜計 CURRENCY, 金額 CURRENCY, 粗利 CURRENCY,
  納期 TEXT(100), 締日 SHORT, 売上伝票番号 LONG, fax TEXT(30), 顧客区分 TEXT(50), クイック BIT, 支払条件 TEXT(100),
  受渡場所 TEXT(100), 有効期限 TEXT(100), 請求先名 TEXT(100) COLLATE NOCASE, 税処理 TEXT(10), ランク TEXT(10)
);
CREATE INDEX 見積書ヘッダ_伝票 ON 見積書ヘッダ (伝票番号);
CREATE INDEX 見積書ヘッダ_名称 ON 見積書ヘッダ (名称);

-- 顧客コード and 商品コード: the codes of a line taken over from ZOH Pro, which
-- names its customers by number; nothing else writes or reads them.
CREATE TABLE 見積書 (
  伝票番号 LONG, 顧客名 TEXT(100) COLLATE NOCASE, 担当者 TEXT(50), 伝票区分 SHORT, 日付 DATETIME, 行番号 SHORT,
  商品名 TEXT(100), 単位 TEXT(20), 商品区分 TEXT(50), 単価 CURRENCY, 数量 DOUBLE, 金額 CURRENCY, 粗利 CURRENCY,
  仕入単価 CURRENCY, 売上非課税 BIT, メモ BIT, 小計 BIT, 非課税 BIT, 顧客コード LONG, 商品コード TEXT(50)
);
CREATE INDEX 見積書_伝票 ON 見積書 (伝票番号, 伝票区分, 行番号);
CREATE INDEX 見積書_顧客名 ON 見積書 (顧客名);
-- The keys by which a conversion finds a quotation line again.
CREATE INDEX 見積書_顧客 ON 見積書 (顧客名, 日付, 伝票番号, 伝票区分, 行番号);
CREATE INDEX 見積書_顧客コード ON 見積書 (顧客コード, 日付, 伝票番号, 伝票区分, 行番号);

-- The older per-document print settings, one row. Only the conversion of an
-- earlier product's settings and the reset of all data write it; nothing
-- reads it. Offsets and sizes keep the earlier product's units.
CREATE TABLE 印刷情報 (
  B610LeftMargin DOUBLE, B610TopMargin DOUBLE, B610宛名サイズ DOUBLE, B610宛名太字 BIT, B610自社名サイズ DOUBLE,
  B610自社名太字 BIT, B610タイトル TEXT(100), N410LeftMargin DOUBLE, N410TopMargin DOUBLE, N410宛名サイズ DOUBLE,
  N410宛名太字 BIT, N410自社名サイズ DOUBLE, N410自社名太字 BIT, 売上一覧用紙 TEXT(10), 合計請求書用紙 TEXT(10),
  合計請求書LeftMargin DOUBLE, 合計請求書TopMargin DOUBLE, 合計請求書宛名サイズ DOUBLE, 合計請求書宛名太字 BIT,
  合計請求書自社名サイズ DOUBLE, 合計請求書自社名太字 BIT, 仕入一覧用紙 TEXT(10), 仕入元帳タイトル TEXT(100),
  売上伝票用紙 TEXT(10), 請求書用紙 TEXT(10), N410タイトル1 TEXT(100), N410タイトル2 TEXT(100), N410タイトル3 TEXT(100),
  N410自社情報印刷 BIT, N420自社情報印刷 BIT, N430自社情報印刷 BIT, B610自社情報印刷 BIT, B620自社情報印刷 BIT,
  B630自社情報印刷 BIT, B640自社情報印刷 BIT, B650自社情報印刷 BIT
);

-- Print layouts, one row per stationery code. Font sizes are points and may
-- have a fraction (10.5); offsets and positions are whole twips or 0.1 mm.
CREATE TABLE 印刷フォーム (
  型番 TEXT(10), タイトル1 TEXT(50), タイトル2 TEXT(50), タイトル3 TEXT(50), タイトル1色 LONG, タイトル2色 LONG,
  タイトル3色 LONG, LM SHORT, TM SHORT, T1 SHORT, T2 SHORT, T3 SHORT, TM1 SHORT, TM2 SHORT, TM3 SHORT,
  自社情報印刷 BIT, 自社名 TEXT(100), 自社名フォント TEXT(50), 自社名サイズ DOUBLE, 自社名太字 BIT, 自社名TM SHORT, 自社名LM SHORT,
  自社名H SHORT, 自社名W SHORT, 自社名色 LONG, 自社名2 TEXT(100), 自社名2フォント TEXT(50), 自社名2サイズ DOUBLE,
  自社名2TM SHORT, 自社名2LM SHORT, 自社名2H SHORT, 自社名2W SHORT, 自社名2色 LONG, 自社情報 LONGTEXT, 自社情報フォント TEXT(50),
  自社情報サイズ DOUBLE, 自社情報TM SHORT, 自社情報LM SHORT, 自社情報H SHORT, 自社情報W SHORT, 自社情報色 LONG,
  顧客名フォント TEXT(50), 顧客名サイズ DOUBLE, 顧客名太字 BIT, 顧客名TM SHORT, 顧客名LM SHORT, 顧客名H SHORT, 顧客名W SHORT,
  顧客名色 LONG, 顧客情報フォント TEXT(50), 顧客情報サイズ DOUBLE, 顧客情報TM SHORT, 顧客情報LM SHORT, 顧客情報H SHORT,
  顧客情報W SHORT, 顧客情報色 LONG, 顧客電話番号印刷 BIT, 顧客FAX番号印刷 BIT, 顧客番号印刷 BIT, 領収書自社名フォント TEXT(50),
  領収書自社名サイズ DOUBLE, 領収書自社情報フォント TEXT(50), 領収書自社情報サイズ DOUBLE, 領収書顧客名フォント TEXT(50), 領収書顧客名サイズ DOUBLE,
  領収書金額フォント TEXT(50), 領収書金額サイズ DOUBLE, 領収書番号印刷 BIT, ロゴ使用 BIT, ロゴパス TEXT(255), ロゴ位置X SHORT,
  ロゴ位置Y SHORT, ロゴH SHORT, ロゴW SHORT, ロゴズーム BIT, 日付フォント TEXT(50), 日付色 LONG, 品名1フォント TEXT(50),
  品名2フォント TEXT(50), 品名3フォント TEXT(50), 品名1色 LONG, 品名2色 LONG, 品名3色 LONG, 単価1印刷 BIT, 数量1印刷 BIT,
  金額1印刷 BIT, 単価2印刷 BIT, 数量2印刷 BIT, 金額2印刷 BIT, 単価3印刷 BIT, 数量3印刷 BIT, 金額3印刷 BIT, 数量計印刷 BIT,
  印鑑タイトル1 TEXT(20), 印鑑タイトル2 TEXT(20), 印鑑タイトル3 TEXT(20), 印鑑タイトル4 TEXT(20), 白紙罫線色 LONG
);
-- One row per stationery code: the code is the key of every reader.
CREATE UNIQUE INDEX 印刷フォーム_型番 ON 印刷フォーム (型番);

-- Lookup components: readings order the kana and text searches.
CREATE INDEX 顧客マスタ_ふりがな ON 顧客マスタ (ふりがな);
CREATE INDEX 仕入先マスタ_ふりがな ON 仕入先マスタ (ふりがな);
CREATE INDEX 商品マスタ_ふりがな ON 商品マスタ (ふりがな);

-- Sales slip: the product lists of a line, by use and by the customer's use.
CREATE INDEX 商品マスタ_売上回数 ON 商品マスタ (売上回数);
CREATE INDEX 商品売上実績_回数 ON 商品売上実績 (顧客名, 回数);
-- Purchase slip: the product list by purchases.
CREATE INDEX 商品マスタ_仕入回数 ON 商品マスタ (仕入回数);
