-- The postal-code dictionary yubin2000.mdb.
CREATE TABLE 郵便番号 (番号 TEXT(8), 県漢字 TEXT(20), 市町村漢字 TEXT(100), 町名漢字 TEXT(255));
CREATE INDEX 郵便番号_番号 ON 郵便番号 (番号);
