-- Stored queries of the post-import pipeline and of the payroll overviews. The pipeline runs them
-- in a fixed order after each payroll load: resolve codes to reference ids, flag what the
-- reference lists lack, derive the wage statements and their totals. A parameterless SELECT is
-- also a view of the same name, so plain SQL can join it.
--
-- Flag queries set the resolved id to 0 on rows that are still unresolved, so the number of rows
-- they change is exactly the number of new rows with an unknown code. Mapping queries also retry
-- rows flagged earlier, so a code added to a list later resolves at the next import.

-- The newest employer: the one just loaded.
CREATE VIEW "qs_qdMaxInhpSel" AS
SELECT Max(InhoudingsPlichtigeId) AS InhpId FROM qs_InhoudingsPlichtige;

-- ---- Code mappings --------------------------------------------------------------------------
-- Each resolves one code column against its reference list: the first four on all rows of their
-- table, the others on the employer's rows. The id column has the same name in both tables, and
-- so has the code column.
WITH Mapping(Naam, PerWerkgever, Tabel, IdKolom, CodeKolom, Lijst) AS (VALUES
  ('qs_qdAdresLandUpd', 0, 'qs_Adres', 'LandId', 'CodeLand', 'qs_Land'),
  ('qs_qdUrenRegSoortUrenUpd', 0, 'qs_UrenRegistratie', 'SoortUrenId', 'SoortUrenCode', 'qs_SoortUren'),
  ('qs_qdGrondPremieLoonUpd', 0, 'qs_GrondPremieLoon', 'GrondslagPremieId', 'GrondslagCode', 'qs_GrondslagPremie'),
  ('qs_qdWnLegitimatieLegitimatieUpd', 0, 'qs_WnLegitimatie', 'LegitimatieId', 'CodeLegitimatie', 'qs_Legitimatie'),
  ('qs_qdIvVarCodeAutoUpd', 1, 'qs_InkomstenverhoudingVar', 'CodeAutoId', 'CodeAutoCode', 'qs_CodeAuto'),
  ('qs_qdIvVarLoonBelKleurUpd', 1, 'qs_InkomstenverhoudingVar', 'LoonBelKleurId', 'LoonBelKleurCode', 'qs_LoonBelKleur'),
  ('qs_qdIvVarLoonBelSpeciaalUpd', 1, 'qs_InkomstenverhoudingVar', 'LoonBelSpeciaalId', 'LoonBelSpeciaalCode', 'qs_LoonBelSpeciaal'),
  ('qs_qdIvVarLoonBelTabelUpd', 1, 'qs_InkomstenverhoudingVar', 'LoonBelTabelId', 'LoonBelTabelCode', 'qs_LoonBelTabel'),
  ('qs_qdIvVarLoonBelTijdVakUpd', 1, 'qs_InkomstenverhoudingVar', 'LoonBelTijdvakId', 'LoonBelTijdvakCode', 'qs_LoonBelTijdvak'),
  ('qs_qdIvVarVakBonUpd', 1, 'qs_InkomstenverhoudingVar', 'VakBonId', 'VakBonCode', 'qs_VakBon'),
  ('qs_qdIvVastSoortInkomenUpd', 1, 'qs_InkomstenVerhoudingVast', 'SoortInkomenId', 'SoortInkomenCode', 'qs_SoortInkomen'),
  ('qs_qdLoonComCodeBelastUpd', 1, 'qs_LoonComponent', 'CodeWijzeBelastId', 'CodeWijzeBelastValue', 'qs_CodeWijzeBelast'),
  ('qs_qdLoonComLoonComDVUpd', 1, 'qs_LoonComponent', 'LoonComponentDVId', 'CodeLoonComponentDV', 'qs_LoonComponentDV'))
INSERT INTO MSysQueries(Name, SQL)
SELECT Naam,
  iif(PerWerkgever, 'PARAMETERS pIhPId Long;' || char(10), '')
  || 'UPDATE ' || Tabel || ' AS T SET ' || IdKolom || ' = R.' || IdKolom || ' FROM ' || Lijst || ' AS R' || char(10)
  || ' WHERE ' || iif(PerWerkgever, 'T.InhoudingsPlichtigeId = :pIhPId AND ', '')
  || 'R.' || CodeKolom || ' = T.' || CodeKolom || ' AND (T.' || IdKolom || ' IS NULL OR T.' || IdKolom || ' = 0)'
FROM Mapping;

-- Payments find their wage component by the employer's own identification.
INSERT INTO MSysQueries(Name, SQL) VALUES
('qs_qdLoonBetComLoonComUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_LoonBetalingsComponent AS B SET LoonComponentId = LC.LoonComponentId FROM qs_LoonComponent AS LC
 WHERE B.InhoudingsPlichtigeId = :pIhPId AND LC.InhoudingsPlichtigeId = B.InhoudingsPlichtigeId
   AND LC.IdentLoonComponent = B.IdentLoonComponent AND B.LoonComponentId IS NULL');

-- The employer's placeholder component: it takes the payments whose component the employer
-- does not declare, and counts under "Onbekend" (component row 0). Added once per employer.
INSERT INTO MSysQueries(Name, SQL) VALUES ('qs_qdLoonComponentDummyIns',
'PARAMETERS pIhPId Long;
INSERT INTO qs_LoonComponent (LoonComponentId, LoonComponentDVId, InhoudingsPlichtigeId,
  IdentLoonComponent, OmschrijvingLoonComponent, CodeWijzeBelastValue, CodeLoonComponentDV)
SELECT (SELECT IfNull(Max(LoonComponentId), 0) + 1 FROM qs_LoonComponent), 0, IP.InhoudingsPlichtigeId,
  NULL, ''Onbekende looncomponent'', NULL, NULL
FROM qs_InhoudingsPlichtige AS IP
WHERE IP.InhoudingsPlichtigeId = :pIhPId
  AND NOT EXISTS (SELECT 1 FROM qs_LoonComponent AS LC WHERE LC.InhoudingsPlichtigeId = IP.InhoudingsPlichtigeId
                  AND LC.LoonComponentDVId = 0 AND LC.IdentLoonComponent IS NULL)');

-- ---- Flags: rows whose code the reference list lacks ----------------------------------------
WITH Vlag(Naam, PerWerkgever, Tabel, IdKolom, CodeKolom) AS (VALUES
  ('qs_qdUrenRegSoortUrenFoutUpd', 0, 'qs_UrenRegistratie', 'SoortUrenId', 'SoortUrenCode'),
  ('qs_qdWnLegitimatieLegitimatieFoutUpd', 0, 'qs_WnLegitimatie', 'LegitimatieId', 'CodeLegitimatie'),
  ('qs_qdGrondPremieLoonFoutUpd', 0, 'qs_GrondPremieLoon', 'GrondslagPremieId', 'GrondslagCode'),
  ('qs_qdIvVarCodeAutoFoutUpd', 1, 'qs_InkomstenverhoudingVar', 'CodeAutoId', 'CodeAutoCode'),
  ('qs_qdIvVarLoonBelKleurFoutUpd', 1, 'qs_InkomstenverhoudingVar', 'LoonBelKleurId', 'LoonBelKleurCode'),
  ('qs_qdIvVarLoonBelTabelFoutUpd', 1, 'qs_InkomstenverhoudingVar', 'LoonBelTabelId', 'LoonBelTabelCode'),
  ('qs_qdIvVarLoonBelTijdVakFoutUpd', 1, 'qs_InkomstenverhoudingVar', 'LoonBelTijdvakId', 'LoonBelTijdvakCode'),
  ('qs_qdIvVarVakBonFoutUpd', 1, 'qs_InkomstenverhoudingVar', 'VakBonId', 'VakBonCode'),
  ('qs_qdIvVastSoortInkomenFoutUpd', 1, 'qs_InkomstenVerhoudingVast', 'SoortInkomenId', 'SoortInkomenCode'))
INSERT INTO MSysQueries(Name, SQL)
SELECT Naam,
  iif(PerWerkgever, 'PARAMETERS pIhpId Long;' || char(10), '')
  || 'UPDATE ' || Tabel || ' SET ' || IdKolom || ' = 0' || char(10)
  || ' WHERE ' || iif(PerWerkgever, 'InhoudingsPlichtigeId = :pIhpId AND ', '')
  || IdKolom || ' IS NULL AND ' || CodeKolom || ' IS NOT NULL'
FROM Vlag;

-- Payments whose component identification the employer does not declare move to the employer's
-- placeholder component.
INSERT INTO MSysQueries(Name, SQL) VALUES
('qs_qdLoonComCodeBelastFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_LoonBetalingsComponent SET LoonComponentId =
  (SELECT Min(LC.LoonComponentId) FROM qs_LoonComponent AS LC
   WHERE LC.InhoudingsPlichtigeId = :pIhpId AND LC.LoonComponentDVId = 0 AND LC.IdentLoonComponent IS NULL)
 WHERE InhoudingsPlichtigeId = :pIhpId AND LoonComponentId IS NULL
   AND EXISTS (SELECT 1 FROM qs_LoonComponent AS LC
               WHERE LC.InhoudingsPlichtigeId = :pIhpId AND LC.LoonComponentDVId = 0 AND LC.IdentLoonComponent IS NULL)'),
-- A component without a known code counts under "Onbekend" (component row 0), whatever its code.
('qs_qdLoonComLoonComDVFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_LoonComponent SET LoonComponentDVId = 0
 WHERE InhoudingsPlichtigeId = :pIhpId AND LoonComponentDVId IS NULL');

-- ---- Wage statement per pay period ----------------------------------------------------------
INSERT INTO MSysQueries(Name, SQL) VALUES
-- The payments summed per tax-authority component.
('qs_qdLoonstaatIns1',
'PARAMETERS pIhPId Long;
INSERT INTO qs_LoonStaat (InhoudingsPlichtigeId, LoonComponentDVId, LoonComponentDVHId,
  InkomstenVerhoudingVastId, LoonTijdvakId, WerknemerId, Waarde)
SELECT LBC.InhoudingsPlichtigeId, LC.LoonComponentDVId, NULL, LTV.InkomstenVerhoudingVastId,
  LBC.LoonTijdvakId, LBC.WerknemerId, Sum(LBC.Waarde)
FROM qs_LoonBetalingsComponent AS LBC
  INNER JOIN qs_LoonComponent AS LC ON LBC.LoonComponentId = LC.LoonComponentId
  INNER JOIN qs_LoonTijdvak AS LTV ON LBC.LoonTijdvakId = LTV.LoonTijdvakId
WHERE LBC.InhoudingsPlichtigeId = :pIhPId AND LC.LoonComponentDVId IS NOT NULL
GROUP BY LC.LoonComponentDVId, LTV.InkomstenVerhoudingVastId, LBC.LoonTijdvakId, LBC.WerknemerId'),
-- The auxiliary total wage 06 = 03 + 04 + 05.
('qs_qdLoonstaatIns2',
'PARAMETERS pIhPId Long;
INSERT INTO qs_LoonStaat (InhoudingsPlichtigeId, LoonComponentDVId, LoonComponentDVHId,
  InkomstenVerhoudingVastId, LoonTijdvakId, WerknemerId, Waarde)
SELECT LS.InhoudingsPlichtigeId, NULL, H.LoonComponentDVHId, LS.InkomstenVerhoudingVastId,
  LS.LoonTijdvakId, LS.WerknemerId, Sum(LS.Waarde)
FROM qs_LoonStaat AS LS
  INNER JOIN qs_LoonComponentDV AS DV ON LS.LoonComponentDVId = DV.LoonComponentDVId
  INNER JOIN qs_LoonComponentDVHulp AS H ON H.CodeLoonComponentDV = ''06''
WHERE LS.InhoudingsPlichtigeId = :pIhPId AND DV.CodeLoonComponentDV IN (''03'', ''04'', ''05'')
GROUP BY H.LoonComponentDVHId, LS.InkomstenVerhoudingVastId, LS.LoonTijdvakId, LS.WerknemerId'),
('qs_qdBerekenDel',
'DELETE FROM qs_Bereken'),
-- Derivation terms: an auxiliary amount added, a base component added, a base component subtracted.
('qs_qdBerekenIns1',
'PARAMETERS pIhPId Long, pCode Text;
INSERT INTO qs_Bereken (LoonComponentDVId, LoonComponentDVHId, InkomstenVerhoudingVastId,
  LoonTijdvakId, WerknemerId, RekenWaarde)
SELECT LS.LoonComponentDVId, LS.LoonComponentDVHId, LS.InkomstenVerhoudingVastId, LS.LoonTijdvakId,
  LS.WerknemerId, LS.Waarde
FROM qs_LoonStaat AS LS INNER JOIN qs_LoonComponentDVHulp AS H ON LS.LoonComponentDVHId = H.LoonComponentDVHId
WHERE LS.InhoudingsPlichtigeId = :pIhPId AND H.CodeLoonComponentDV = :pCode'),
('qs_qdBerekenIns2',
'PARAMETERS pIhPId Long, pCode Text;
INSERT INTO qs_Bereken (LoonComponentDVId, LoonComponentDVHId, InkomstenVerhoudingVastId,
  LoonTijdvakId, WerknemerId, RekenWaarde)
SELECT LS.LoonComponentDVId, LS.LoonComponentDVHId, LS.InkomstenVerhoudingVastId, LS.LoonTijdvakId,
  LS.WerknemerId, LS.Waarde
FROM qs_LoonStaat AS LS INNER JOIN qs_LoonComponentDV AS DV ON LS.LoonComponentDVId = DV.LoonComponentDVId
WHERE LS.InhoudingsPlichtigeId = :pIhPId AND DV.CodeLoonComponentDV = :pCode'),
('qs_qdBerekenIns3',
'PARAMETERS pIhPId Long, pCode Text;
INSERT INTO qs_Bereken (LoonComponentDVId, LoonComponentDVHId, InkomstenVerhoudingVastId,
  LoonTijdvakId, WerknemerId, RekenWaarde)
SELECT LS.LoonComponentDVId, LS.LoonComponentDVHId, LS.InkomstenVerhoudingVastId, LS.LoonTijdvakId,
  LS.WerknemerId, -LS.Waarde
FROM qs_LoonStaat AS LS INNER JOIN qs_LoonComponentDV AS DV ON LS.LoonComponentDVId = DV.LoonComponentDVId
WHERE LS.InhoudingsPlichtigeId = :pIhPId AND DV.CodeLoonComponentDV = :pCode'),
-- The derived amount: the terms summed per employee, employment and pay period.
('qs_qdLoonstaatIns3',
'PARAMETERS pIhPId Long, pCode Text;
INSERT INTO qs_LoonStaat (InhoudingsPlichtigeId, LoonComponentDVId, LoonComponentDVHId,
  InkomstenVerhoudingVastId, LoonTijdvakId, WerknemerId, Waarde)
SELECT :pIhPId, NULL, H.LoonComponentDVHId, B.InkomstenVerhoudingVastId, B.LoonTijdvakId,
  B.WerknemerId, Sum(B.RekenWaarde)
FROM qs_Bereken AS B INNER JOIN qs_LoonComponentDVHulp AS H ON H.CodeLoonComponentDV = :pCode
GROUP BY H.LoonComponentDVHId, B.WerknemerId, B.InkomstenVerhoudingVastId, B.LoonTijdvakId');

-- ---- Totals and readable statements ---------------------------------------------------------
INSERT INTO MSysQueries(Name, SQL) VALUES
('qs_qdVerzamelloonstaatIns1',
'PARAMETERS pIhPId Long;
INSERT INTO qs_VerzamelLoonStaat (InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId,
  LoonComponentDVId, LoonComponentDVHId, Waarde)
SELECT InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId, LoonComponentDVId, NULL, Sum(Waarde)
FROM qs_LoonStaat
WHERE InhoudingsPlichtigeId = :pIhPId AND LoonComponentDVId IS NOT NULL
GROUP BY InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId, LoonComponentDVId'),
('qs_qdVerzamelloonstaatIns2',
'PARAMETERS pIhPId Long;
INSERT INTO qs_VerzamelLoonStaat (InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId,
  LoonComponentDVId, LoonComponentDVHId, Waarde)
SELECT InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId, NULL, LoonComponentDVHId, Sum(Waarde)
FROM qs_LoonStaat
WHERE InhoudingsPlichtigeId = :pIhPId AND LoonComponentDVHId IS NOT NULL
GROUP BY InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId, LoonComponentDVHId'),
('qs_qdTempLoonstaatIns1',
'PARAMETERS pIhPId Long;
INSERT INTO _qs_TempLoonstaat (InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId,
  LoonTijdvakId, VolgnrPeriode, CodeLoonComponentDV, OmschrijvingLoonComponentDV, Waarde)
SELECT LS.InhoudingsPlichtigeId, LS.WerknemerId, LS.InkomstenVerhoudingVastId, LS.LoonTijdvakId,
  LTV.VolgnrPeriode, DV.CodeLoonComponentDV, DV.OmschrijvingLoonComponentDV, LS.Waarde
FROM (qs_LoonStaat AS LS INNER JOIN qs_LoonComponentDV AS DV ON LS.LoonComponentDVId = DV.LoonComponentDVId)
  INNER JOIN qs_LoonTijdvak AS LTV ON LS.LoonTijdvakId = LTV.LoonTijdvakId
WHERE LS.InhoudingsPlichtigeId = :pIhPId'),
('qs_qdTempLoonstaatIns2',
'PARAMETERS pIhPId Long;
INSERT INTO _qs_TempLoonstaat (InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId,
  LoonTijdvakId, VolgnrPeriode, CodeLoonComponentDV, OmschrijvingLoonComponentDV, Waarde)
SELECT LS.InhoudingsPlichtigeId, LS.WerknemerId, LS.InkomstenVerhoudingVastId, LS.LoonTijdvakId,
  LTV.VolgnrPeriode, H.CodeLoonComponentDV, H.OmschrijvingLoonComponentDV, LS.Waarde
FROM (qs_LoonStaat AS LS INNER JOIN qs_LoonComponentDVHulp AS H ON LS.LoonComponentDVHId = H.LoonComponentDVHId)
  INNER JOIN qs_LoonTijdvak AS LTV ON LS.LoonTijdvakId = LTV.LoonTijdvakId
WHERE LS.InhoudingsPlichtigeId = :pIhPId'),
('qs_qdTempLoonstaatIns3',
'PARAMETERS pIhPId Long;
INSERT INTO _qs_TempLoonstaat (InhoudingsPlichtigeId, WerknemerId, InkomstenVerhoudingVastId,
  LoonTijdvakId, VolgnrPeriode, CodeLoonComponentDV, OmschrijvingLoonComponentDV, Waarde)
SELECT LTV.InhoudingsPlichtigeId, IVV.WerknemerId, LTV.InkomstenVerhoudingVastId, LTV.LoonTijdvakId,
  LTV.VolgnrPeriode, ''SV'', ''SV dagen'', LTV.AantalSVDagen
FROM qs_LoonTijdvak AS LTV
  INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON LTV.InkomstenVerhoudingVastId = IVV.InkomstenVerhoudingVastId
WHERE LTV.InhoudingsPlichtigeId = :pIhPId'),
('qs_qdMetaLoonslipIns1',
'PARAMETERS pIhPId Long;
INSERT INTO _qs_metaloonslip (InhoudingsPlichtigeId, LoonComponentId, Waarde)
SELECT InhoudingsPlichtigeId, LoonComponentId, Sum(Waarde)
FROM qs_LoonBetalingsComponent
WHERE InhoudingsPlichtigeId = :pIhPId AND LoonComponentId IS NOT NULL
GROUP BY InhoudingsPlichtigeId, LoonComponentId'),
('qs_qdMetaLoonslipIns2',
'PARAMETERS pIhPId Long;
INSERT INTO _qs_metaloonslip (InhoudingsPlichtigeId, LoonComponentId, Waarde)
SELECT LC.InhoudingsPlichtigeId, LC.LoonComponentId, 0
FROM qs_LoonComponent AS LC
WHERE LC.InhoudingsPlichtigeId = :pIhPId
  AND NOT EXISTS (SELECT 1 FROM _qs_metaloonslip AS M WHERE M.LoonComponentId = LC.LoonComponentId)');

-- The explorer's order of the employer's payments (_qs_BetalingVolgorde): the payments it lists,
-- numbered in the order it lists them.
INSERT INTO MSysQueries(Name, SQL) VALUES
('qs_qdBetalingVolgordeDel',
'PARAMETERS pIhPId Long;
DELETE FROM _qs_BetalingVolgorde WHERE InhoudingsPlichtigeId = :pIhPId'),
('qs_qdBetalingVolgordeIns',
'PARAMETERS pIhPId Long;
INSERT INTO _qs_BetalingVolgorde (LoonBetalingsComponentId, InhoudingsPlichtigeId, LoonComponentId, Volgorde)
SELECT LBC.LoonBetalingsComponentId, LBC.InhoudingsPlichtigeId, LBC.LoonComponentId,
  row_number() OVER (ORDER BY WN.Naam COLLATE UNICODE_NOCASE, WN.SofiNummer, IVV.Begindatum, LTV.VolgnrPeriode,
                     LBC.LoonBetalingsComponentId)
FROM (qs_LoonTijdvak AS LTV INNER JOIN (qs_Werknemer AS WN INNER JOIN qs_LoonBetalingsComponent AS LBC
  ON WN.WerknemerId = LBC.WerknemerId) ON LTV.LoonTijdvakId = LBC.LoonTijdvakId)
  INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON IVV.InkomstenVerhoudingVastId = LTV.InkomstenVerhoudingVastId
  AND WN.WerknemerId = IVV.WerknemerId
WHERE LBC.InhoudingsPlichtigeId = :pIhPId');

-- ---- Final touches --------------------------------------------------------------------------
INSERT INTO MSysQueries(Name, SQL) VALUES
-- Descriptions of the net payments are used as captions elsewhere: strip the character given.
('qs_qdLooncomponentUpd',
'PARAMETERS pCode Text, pTeken Text;
UPDATE qs_LoonComponent SET OmschrijvingLoonComponent = Trim(Replace(OmschrijvingLoonComponent, :pTeken, ''''))
 WHERE CodeLoonComponentDV = :pCode AND Instr(OmschrijvingLoonComponent, :pTeken) > 0'),
-- A birth date that the file did not give is stored as the zero date: make it empty.
('qs_qdWerknemerGebDatUpd',
'UPDATE qs_Werknemer SET Geboortedatum = NULL
 WHERE Geboortedatum IN (''1899-12-30'', ''1899-12-30 00:00:00'')'),
('qs_qdInhoudingsPlichtigeUpd',
'PARAMETERS pIhPId Long, pBestand Text, pBeoordeling Text;
UPDATE qs_InhoudingsPlichtige SET NaamBestand = :pBestand, NaamBeoordeling = :pBeoordeling
 WHERE InhoudingsPlichtigeId = :pIhPId');

-- ---- Overviews ------------------------------------------------------------------------------
-- The wage-statement totals of one employer; rebuilt for the current employer by the program.
-- The template's copy names no employer.
CREATE VIEW "q_tempverzamelloonstaat" AS
SELECT LCB.LoonComponentDVId, WN.WerknemerId, LCB.CodeLoonComponentDV, LCB.OmschrijvingLoonComponentDV, VLS.Waarde,  VLS.InkomstenVerhoudingVastId FROM (qs_Werknemer AS WN INNER JOIN qs_VerzamelLoonStaat AS VLS ON WN.WerknemerId = VLS.WerknemerId) INNER JOIN qs_LoonComponentDV AS LCB ON VLS.LoonComponentDVId = LCB.LoonComponentDVId WHERE WN.InhoudingsPlichtigeId = 0 UNION ALL SELECT LCB.LoonComponentDVHId, WN.WerknemerId, LCB.CodeLoonComponentDV, LCB.OmschrijvingLoonComponentDV, VLS.Waarde,  VLS.InkomstenVerhoudingVastId FROM (qs_Werknemer AS WN INNER JOIN qs_VerzamelLoonStaat AS VLS ON WN.WerknemerId = VLS.WerknemerId) INNER JOIN qs_LoonComponentDVHulp AS LCB ON VLS.LoonComponentDVHId = LCB.LoonComponentDVHId WHERE WN.InhoudingsPlichtigeId = 0 AND LCB.CodeLoonComponentDV <> '18-2' AND LCB.CodeLoonComponentDV <> '52-2';

-- The employer overview: one row per employee and fixed employment relation, one column per
-- wage-statement code, the social-insurance days of the relation's pay periods, and the amounts
-- of components without a known code.
CREATE VIEW "q_TransformWn2LC" AS
SELECT T.WerknemerId, T.InkomstenVerhoudingVastId,
  (SELECT Sum(LTV.AantalSVDagen) FROM qs_LoonTijdvak AS LTV
   WHERE LTV.InkomstenVerhoudingVastId = T.InkomstenVerhoudingVastId) AS [SV dagen],
  Sum(CASE WHEN T.CodeLoonComponentDV = '03' THEN T.Waarde END) AS [Loon in geld (3)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '04' THEN T.Waarde END) AS [Loon niet in geld (4)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '05' THEN T.Waarde END) AS [Fooien (5)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '06' THEN T.Waarde END) AS [Totaal loon (6)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '07' THEN T.Waarde END) AS [Aftrek voor alle heffingen (7)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '08' THEN T.Waarde END) AS [Brutoloon SV (8)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '09' THEN T.Waarde END) AS [Loon LH in geld (9)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '10' THEN T.Waarde END) AS [Loon LH niet in geld (10)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '11' THEN T.Waarde END) AS [Ingeh premie WW (11)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '14' THEN T.Waarde END) AS [Loon voor loonheffing (14)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '15' THEN T.Waarde END) AS [Loonheffing (15)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '16' THEN T.Waarde END) AS [Ingeh premie ZFW (16)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '18' THEN T.Waarde END) AS [Uitbetaald (18)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '50' THEN T.Waarde END) AS [Netto uitkeringen (50)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '51' THEN T.Waarde END) AS [Netto inhoudingen (51)],
  Sum(CASE WHEN T.CodeLoonComponentDV = '52' THEN T.Waarde END) AS [Netto loon (52)],
  Sum(CASE WHEN IfNull(T.CodeLoonComponentDV, '') = '' THEN T.Waarde END) AS [Onbekend]
FROM q_tempverzamelloonstaat AS T
GROUP BY T.WerknemerId, T.InkomstenVerhoudingVastId;

-- Social-insurance days per employee over all pay periods (the explorer's employee list).
CREATE VIEW "Q_SomSvDagen" AS
SELECT IVV.WerknemerId, Sum(LTV.AantalSVDagen) AS SomSVDagen
FROM qs_LoonTijdvak AS LTV
  INNER JOIN qs_InkomstenVerhoudingVast AS IVV ON LTV.InkomstenVerhoudingVastId = IVV.InkomstenVerhoudingVastId
GROUP BY IVV.WerknemerId;

-- Each view above is also a stored query: its text is the view's SELECT.
INSERT INTO MSysQueries(Name, SQL)
SELECT name, substr(sql, instr(sql, ' AS' || char(10)) + 4) FROM sqlite_master
WHERE type = 'view' AND name IN ('qs_qdMaxInhpSel', 'q_tempverzamelloonstaat', 'q_TransformWn2LC', 'Q_SomSvDagen');
