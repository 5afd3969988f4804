-- The applications register: one row per participating institution, keyed by
-- region number and place number within the region. Every column but the key
-- is text, so postal codes and counts keep their leading zeros and the counts
-- are stored exactly as typed.
--
-- Make an empty register next to the programs with:
--   sqlite3 Addresses.mdb < db/schema.sql
CREATE TABLE Application1 (
  CodeOfPlace  INTEGER NOT NULL,
  CodeOfRegion INTEGER NOT NULL,
  NameOfSchool TEXT, Surname TEXT, FirstName TEXT, PostIndex TEXT,
  Pay TEXT, Paid TEXT, Debt TEXT, Fax TEXT, WorkPhone TEXT, HomePhone TEXT,
  MobilePhone TEXT, Tel TEXT, District TEXT, Town TEXT, Street TEXT,
  Email TEXT, MidName TEXT,
  KlassUkrN7 TEXT, KlassUkrN8 TEXT, KlassUkrN9 TEXT, KlassUkrN9S TEXT,
  KlassUkrN10 TEXT, KlassUkrN10S TEXT, KlassUkrN11 TEXT, KlassUkrN11S TEXT,
  KlassRusN7 TEXT, KlassRusN8 TEXT, KlassRusN9 TEXT, KlassRusN9S TEXT,
  KlassRusN10 TEXT, KlassRusN10S TEXT, KlassRusN11 TEXT, KlassRusN11S TEXT,
  PRIMARY KEY (CodeOfRegion, CodeOfPlace)
);
