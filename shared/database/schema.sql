-- The tables of a library, and of an archive. The build makes the empty Tessaly.mdb and Archive.tsz from this.
--
-- Dates are days since 1899-12-30, local time. Ids and order keys compare as bytes. Nothing here may need a
-- function or collation of ours, so that the sqlite3 shell can read and check every file.

-- Pictures are large: pages of 16 KB halve the pages, and the write-ahead log's frames, that each one needs,
-- while a change of one small row still writes little.
PRAGMA page_size = 16384;

BEGIN;

CREATE TABLE KV_SHELVES (
    SHELFID    TEXT NOT NULL PRIMARY KEY,
    SHELFNAME  TEXT,
    ORDERINDEX TEXT
);
CREATE INDEX KV_SHELVES_SHELFNAME ON KV_SHELVES (SHELFNAME);
CREATE INDEX KV_SHELVES_ORDERINDEX ON KV_SHELVES (ORDERINDEX);

CREATE TABLE KV_ALBUMS (
    ALBUMID     TEXT,
    ALBUMNAME   TEXT,
    ALBUMTYPE   INTEGER,
    ORDERINDEX  TEXT,
    DateCreated REAL,
    Description TEXT,
    READONLY    INTEGER,
    SHELFID     TEXT
);
CREATE INDEX KV_ALBUMS_ALBUMID ON KV_ALBUMS (ALBUMID);
CREATE INDEX KV_ALBUMS_SHELFID ON KV_ALBUMS (SHELFID);

CREATE TABLE KV_ALBUMPICS (
    ALBUMID    TEXT,
    PICID      TEXT,
    ORDERINDEX TEXT
);
-- Ends in PICID so that an album is listed from the index alone.
CREATE INDEX KV_ALBUMPICS_ORDERINDEX ON KV_ALBUMPICS (ALBUMID, ORDERINDEX, PICID);
CREATE INDEX KV_ALBUMPICS_PICID ON KV_ALBUMPICS (PICID, ALBUMID);

CREATE TABLE KV_PICINFO (
    PICID        TEXT,
    DATECREATED  REAL,
    SOURCETYPE   INTEGER,
    AUDIOFILE    TEXT,
    SOURCE       TEXT,
    NAME         TEXT,
    DESCRIPTION  TEXT,
    DATA1        TEXT,
    DATA2        TEXT,
    DATA3        TEXT,
    MEMO1        TEXT,
    DATEMODIFIED REAL
);
CREATE INDEX KV_PICINFO_PICID ON KV_PICINFO (PICID);
CREATE INDEX KV_PICINFO_DATA1 ON KV_PICINFO (DATA1);
CREATE INDEX KV_PICINFO_DATA2 ON KV_PICINFO (DATA2);
CREATE INDEX KV_PICINFO_DATA3 ON KV_PICINFO (DATA3);

CREATE TABLE KV_FIELDNAMES (
    ALBUMID     TEXT, -- NULL: the default for all albums
    DBFIELDNAME TEXT,
    USERNAME    TEXT
);
CREATE INDEX KV_FIELDNAMES_ALBUMID ON KV_FIELDNAMES (ALBUMID);
CREATE INDEX KV_FIELDNAMES_DBFIELDNAME ON KV_FIELDNAMES (DBFIELDNAME);

-- The numbers of this table are decimal text.
CREATE TABLE KV_BLOB (
    BLOB_PERSON_ID  TEXT, -- the picture's id
    BLOB_IMAGE_ID   TEXT, -- 0 picture, 1 sound, 2 thumbnail
    BLOB_SEGMENT_NO TEXT,
    BLOB_FORMAT     TEXT, -- one character, whose code is the storage kind
    BLOB_SEG_OFFSET TEXT,
    BLOB_TOTAL_SIZE TEXT,
    BLOB_SEGMENT    BLOB  -- last, so that the other columns are read without walking through it
);
CREATE INDEX KV_BLOB_OWNER ON KV_BLOB (BLOB_PERSON_ID, BLOB_IMAGE_ID);
CREATE INDEX KV_BLOB_FORMAT ON KV_BLOB (BLOB_FORMAT);

COMMIT;
