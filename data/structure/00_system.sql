-- The system table of stored queries, as the database layer keeps it in every file.
CREATE TABLE MSysQueries(Name TEXT PRIMARY KEY COLLATE NOCASE, SQL TEXT);
