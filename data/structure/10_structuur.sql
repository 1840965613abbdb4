-- The data-set tables of a flat ledger file (ADF): one row per table ("tabel", which also
-- makes the table's first field) and one per further field ("veld"), in table order.
-- VeldType is the DAO field type: 3 Short, 4 Long, 7 Double, 8 Date, 10 Text; veldlengte is
-- the text size (0: the type's own size). Text sizes are at least the file's column widths.
-- The journal, account and relation lookups seek on the indexed `code`.
CREATE TABLE structuur(
  soort TEXT(10) COLLATE NOCASE,
  TabelNaam TEXT(64) COLLATE NOCASE,
  volgorde LONG,
  VeldNaam TEXT(64) COLLATE NOCASE,
  VeldType LONG,
  veldlengte LONG,
  PrimaireSleutel BIT,
  Autonummering BIT,
  "Index" BIT
);
-- One description per field: a repeated field would make the import fail half-way.
CREATE UNIQUE INDEX "structuur$TabelVeld" ON structuur(TabelNaam, VeldNaam);

INSERT INTO structuur(soort, TabelNaam, volgorde, VeldNaam, VeldType, veldlengte, PrimaireSleutel, Autonummering, "Index") VALUES
  ('tabel', 'Bedrijf',  1, 'versie vonkelier',         10, 12, 0, 0, 0),
  ('veld',  'Bedrijf',  2, 'Boekhoudpakket en versie', 10, 50, 0, 0, 0),
  ('veld',  'Bedrijf',  3, 'Administratiecode',        10, 20, 0, 0, 0),
  ('veld',  'Bedrijf',  4, 'Jaar periode',             10, 15, 0, 0, 0),
  ('veld',  'Bedrijf',  5, 'FiscaalNummer',            10, 15, 0, 0, 0),
  ('veld',  'Bedrijf',  6, 'Naam',                     10, 50, 0, 0, 0),
  ('veld',  'Bedrijf',  7, 'Adres',                    10, 30, 0, 0, 0),
  ('veld',  'Bedrijf',  8, 'Plaats',                   10, 30, 0, 0, 0),
  ('veld',  'Bedrijf',  9, 'aantal mutaties',           4,  0, 0, 0, 0),
  ('veld',  'Bedrijf', 10, 'datum aanmaak',             8,  0, 0, 0, 0),
  ('veld',  'Bedrijf', 11, 'telling debet',             7,  0, 0, 0, 0),
  ('veld',  'Bedrijf', 12, 'telling credit',            7,  0, 0, 0, 0),

  ('tabel', 'Dagboeken', 1, 'code',          10, 20, 0, 0, 1),
  ('veld',  'Dagboeken', 2, 'omschrijving',  10, 30, 0, 0, 0),
  ('veld',  'Dagboeken', 3, 'totaal debet',   7,  0, 0, 0, 0),
  ('veld',  'Dagboeken', 4, 'totaal credit',  7,  0, 0, 0, 0),
  ('veld',  'Dagboeken', 5, 'Saldo debet',    7,  0, 0, 0, 0),
  ('veld',  'Dagboeken', 6, 'Saldo credit',   7,  0, 0, 0, 0),

  ('tabel', 'Grootboekrekeningen', 1, 'code',          10, 15, 0, 0, 1),
  ('veld',  'Grootboekrekeningen', 2, 'omschrijving',  10, 30, 0, 0, 0),
  ('veld',  'Grootboekrekeningen', 3, 'soort',         10,  5, 0, 0, 0),
  ('veld',  'Grootboekrekeningen', 4, 'cluster',       10, 15, 0, 0, 0),
  ('veld',  'Grootboekrekeningen', 5, 'totaal debet',   7,  0, 0, 0, 0),
  ('veld',  'Grootboekrekeningen', 6, 'totaal credit',  7,  0, 0, 0, 0),
  ('veld',  'Grootboekrekeningen', 7, 'Saldo debet',    7,  0, 0, 0, 0),
  ('veld',  'Grootboekrekeningen', 8, 'Saldo credit',   7,  0, 0, 0, 0),

  ('tabel', 'Mutaties',  1, 'dagboekcode',           10, 20, 0, 0, 0),
  ('veld',  'Mutaties',  2, 'grootboekrekeningcode', 10, 15, 0, 0, 0),
  ('veld',  'Mutaties',  3, 'periode',               10,  5, 0, 0, 0),
  ('veld',  'Mutaties',  4, 'mutatiedatum',           8,  0, 0, 0, 0),
  ('veld',  'Mutaties',  5, 'verwerkingsdatum',       8,  0, 0, 0, 0),
  ('veld',  'Mutaties',  6, 'omschrijving',          10, 30, 0, 0, 0),
  ('veld',  'Mutaties',  7, 'btwcode',               10,  5, 0, 0, 0),
  ('veld',  'Mutaties',  8, 'boekstuknummer',        10, 15, 0, 0, 0),
  ('veld',  'Mutaties',  9, 'volgnummer',            10, 10, 0, 0, 0),
  ('veld',  'Mutaties', 10, 'valuta',                10, 10, 0, 0, 0),
  ('veld',  'Mutaties', 11, 'koers',                  7,  0, 0, 0, 0),
  ('veld',  'Mutaties', 12, 'regelnummer',            7,  0, 0, 0, 0),
  ('veld',  'Mutaties', 13, 'mutatiesoort',          10,  5, 0, 0, 0),
  ('veld',  'Mutaties', 14, 'journaalpostcode',      10, 20, 0, 0, 0),
  ('veld',  'Mutaties', 15, 'externe koppeling',     10, 15, 0, 0, 0),
  ('veld',  'Mutaties', 16, 'kostenplaats',          10, 15, 0, 0, 0),
  ('veld',  'Mutaties', 17, 'kostensoort',           10, 15, 0, 0, 0),
  ('veld',  'Mutaties', 18, 'kostendrager',          10, 15, 0, 0, 0),
  ('veld',  'Mutaties', 19, 'debet',                  7,  0, 0, 0, 0),
  ('veld',  'Mutaties', 20, 'credit',                 7,  0, 0, 0, 0),
  ('veld',  'Mutaties', 21, 'relatiecode',           10, 15, 0, 0, 0),

  ('tabel', 'Relaties',  1, 'code',           10, 15, 0, 0, 1),
  ('veld',  'Relaties',  2, 'naam',           10, 30, 0, 0, 0),
  ('veld',  'Relaties',  3, 'adres',          10, 30, 0, 0, 0),
  ('veld',  'Relaties',  4, 'postcode',       10, 10, 0, 0, 0),
  ('veld',  'Relaties',  5, 'plaats',         10, 30, 0, 0, 0),
  ('veld',  'Relaties',  6, 'land',           10, 15, 0, 0, 0),
  ('veld',  'Relaties',  7, 'soort',          10,  5, 0, 0, 0),
  ('veld',  'Relaties',  8, 'fiscaalnummer',  10, 16, 0, 0, 0),
  ('veld',  'Relaties',  9, 'totaal debet',    7,  0, 0, 0, 0),
  ('veld',  'Relaties', 10, 'totaal credit',   7,  0, 0, 0, 0),
  ('veld',  'Relaties', 11, 'Saldo debet',     7,  0, 0, 0, 0),
  ('veld',  'Relaties', 12, 'Saldo credit',    7,  0, 0, 0, 0),

  -- The file-type row; bestandsnaam holds a full path, so it gets a path's length.
  ('tabel', 'vonkelier', 1, 'Type',         10,   10, 0, 0, 0),
  ('veld',  'vonkelier', 2, 'bestandsnaam', 10, 4096, 0, 0, 0);
