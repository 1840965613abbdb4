-- The "Max..." stored queries: the highest id of each payroll table, Null for an empty table.
-- The payroll loader numbers its new rows on from them. This program keeps no investigations,
-- so "MaxOnderzoek" answers Null and a loaded employer gets no OnderzoekId.
-- Each is a parameterless SELECT, so each is also a view of the same name.
CREATE VIEW "MaxOnderzoek" AS SELECT NULL AS MaxId;
CREATE VIEW "MaxInhoudingsPlichtige" AS SELECT Max(InhoudingsPlichtigeId) AS MaxId FROM qs_InhoudingsPlichtige;
CREATE VIEW "MaxAdres" AS SELECT Max(AdresId) AS MaxId FROM qs_Adres;
CREATE VIEW "MaxLoonCom" AS SELECT Max(LoonComponentId) AS MaxId FROM qs_LoonComponent;
CREATE VIEW "MaxWerknemer" AS SELECT Max(WerknemerId) AS MaxId FROM qs_Werknemer;
CREATE VIEW "MaxLegitimatie" AS SELECT Max(WnLegitimatieId) AS MaxId FROM qs_WnLegitimatie;
CREATE VIEW "MaxInkVerhVast" AS SELECT Max(InkomstenVerhoudingVastId) AS MaxId FROM qs_InkomstenVerhoudingVast;
CREATE VIEW "MaxInkVerhVar" AS SELECT Max(InkomstenVerhoudingVarId) AS MaxId FROM qs_InkomstenverhoudingVar;
CREATE VIEW "MaxLoonTijdVak" AS SELECT Max(LoonTijdvakId) AS MaxId FROM qs_LoonTijdvak;
CREATE VIEW "MaxUrenRegistratie" AS SELECT Max(UrenRegistratieId) AS MaxId FROM qs_UrenRegistratie;
CREATE VIEW "MaxLoonBetalingComponent" AS SELECT Max(LoonBetalingsComponentId) AS MaxId FROM qs_LoonBetalingsComponent;
CREATE VIEW "MaxGrondPremieLoon" AS SELECT Max(GrondPremieLoonId) AS MaxId FROM qs_GrondPremieLoon;

INSERT INTO MSysQueries(Name, SQL)
SELECT name, substr(sql, instr(sql, ' AS SELECT') + 4) FROM sqlite_master
WHERE type = 'view' AND name LIKE 'Max%';
