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

-- ---- Code mappings: all rows (no parameter) -------------------------------------------------
INSERT INTO MSysQueries(Name, SQL) VALUES
('qs_qdAdresLandUpd',
'UPDATE qs_Adres AS A SET LandId = R.LandId FROM qs_Land AS R
 WHERE R.CodeLand = A.CodeLand AND (A.LandId IS NULL OR A.LandId = 0)'),
('qs_qdUrenRegSoortUrenUpd',
'UPDATE qs_UrenRegistratie AS U SET SoortUrenId = R.SoortUrenId FROM qs_SoortUren AS R
 WHERE R.SoortUrenCode = U.SoortUrenCode AND (U.SoortUrenId IS NULL OR U.SoortUrenId = 0)'),
('qs_qdGrondPremieLoonUpd',
'UPDATE qs_GrondPremieLoon AS G SET GrondslagPremieId = R.GrondslagPremieId FROM qs_GrondslagPremie AS R
 WHERE R.GrondslagCode = G.GrondslagCode AND (G.GrondslagPremieId IS NULL OR G.GrondslagPremieId = 0)'),
('qs_qdWnLegitimatieLegitimatieUpd',
'UPDATE qs_WnLegitimatie AS L SET LegitimatieId = R.LegitimatieId FROM qs_Legitimatie AS R
 WHERE R.CodeLegitimatie = L.CodeLegitimatie AND (L.LegitimatieId IS NULL OR L.LegitimatieId = 0)');

-- ---- Code mappings: the employer's rows -----------------------------------------------------
INSERT INTO MSysQueries(Name, SQL) VALUES
('qs_qdIvVarCodeAutoUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_InkomstenverhoudingVar AS V SET CodeAutoId = R.CodeAutoId FROM qs_CodeAuto AS R
 WHERE V.InhoudingsPlichtigeId = :pIhPId AND R.CodeAutoCode = V.CodeAutoCode
   AND (V.CodeAutoId IS NULL OR V.CodeAutoId = 0)'),
('qs_qdIvVarLoonBelKleurUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_InkomstenverhoudingVar AS V SET LoonBelKleurId = R.LoonBelKleurId FROM qs_LoonBelKleur AS R
 WHERE V.InhoudingsPlichtigeId = :pIhPId AND R.LoonBelKleurCode = V.LoonBelKleurCode
   AND (V.LoonBelKleurId IS NULL OR V.LoonBelKleurId = 0)'),
('qs_qdIvVarLoonBelSpeciaalUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_InkomstenverhoudingVar AS V SET LoonBelSpeciaalId = R.LoonBelSpeciaalId FROM qs_LoonBelSpeciaal AS R
 WHERE V.InhoudingsPlichtigeId = :pIhPId AND R.LoonBelSpeciaalCode = V.LoonBelSpeciaalCode
   AND (V.LoonBelSpeciaalId IS NULL OR V.LoonBelSpeciaalId = 0)'),
('qs_qdIvVarLoonBelTabelUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_InkomstenverhoudingVar AS V SET LoonBelTabelId = R.LoonBelTabelId FROM qs_LoonBelTabel AS R
 WHERE V.InhoudingsPlichtigeId = :pIhPId AND R.LoonBelTabelCode = V.LoonBelTabelCode
   AND (V.LoonBelTabelId IS NULL OR V.LoonBelTabelId = 0)'),
('qs_qdIvVarLoonBelTijdVakUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_InkomstenverhoudingVar AS V SET LoonBelTijdvakId = R.LoonBelTijdvakId FROM qs_LoonBelTijdvak AS R
 WHERE V.InhoudingsPlichtigeId = :pIhPId AND R.LoonBelTijdvakCode = V.LoonBelTijdvakCode
   AND (V.LoonBelTijdvakId IS NULL OR V.LoonBelTijdvakId = 0)'),
('qs_qdIvVarVakBonUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_InkomstenverhoudingVar AS V SET VakBonId = R.VakBonId FROM qs_VakBon AS R
 WHERE V.InhoudingsPlichtigeId = :pIhPId AND R.VakBonCode = V.VakBonCode
   AND (V.VakBonId IS NULL OR V.VakBonId = 0)'),
('qs_qdIvVastSoortInkomenUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_InkomstenVerhoudingVast AS V SET SoortInkomenId = R.SoortInkomenId FROM qs_SoortInkomen AS R
 WHERE V.InhoudingsPlichtigeId = :pIhPId AND R.SoortInkomenCode = V.SoortInkomenCode
   AND (V.SoortInkomenId IS NULL OR V.SoortInkomenId = 0)'),
('qs_qdLoonBetComLoonComUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_LoonBetalingsComponent AS B SET LoonComponentId = LC.LoonComponentId FROM qs_LoonComponent AS LC
 WHERE B.InhoudingsPlichtigeId = :pIhPId AND LC.InhoudingsPlichtigeId = B.InhoudingsPlichtigeId
   AND LC.IdentLoonComponent = B.IdentLoonComponent AND B.LoonComponentId IS NULL'),
('qs_qdLoonComCodeBelastUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_LoonComponent AS LC SET CodeWijzeBelastId = R.CodeWijzeBelastId FROM qs_CodeWijzeBelast AS R
 WHERE LC.InhoudingsPlichtigeId = :pIhPId AND R.CodeWijzeBelastValue = LC.CodeWijzeBelastValue
   AND (LC.CodeWijzeBelastId IS NULL OR LC.CodeWijzeBelastId = 0)'),
('qs_qdLoonComLoonComDVUpd',
'PARAMETERS pIhPId Long;
UPDATE qs_LoonComponent AS LC SET LoonComponentDVId = R.LoonComponentDVId FROM qs_LoonComponentDV AS R
 WHERE LC.InhoudingsPlichtigeId = :pIhPId AND R.CodeLoonComponentDV = LC.CodeLoonComponentDV
   AND (LC.LoonComponentDVId IS NULL OR LC.LoonComponentDVId = 0)');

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
INSERT INTO MSysQueries(Name, SQL) VALUES
('qs_qdUrenRegSoortUrenFoutUpd',
'UPDATE qs_UrenRegistratie SET SoortUrenId = 0
 WHERE SoortUrenId IS NULL AND SoortUrenCode IS NOT NULL'),
('qs_qdWnLegitimatieLegitimatieFoutUpd',
'UPDATE qs_WnLegitimatie SET LegitimatieId = 0
 WHERE LegitimatieId IS NULL AND CodeLegitimatie IS NOT NULL'),
('qs_qdGrondPremieLoonFoutUpd',
'UPDATE qs_GrondPremieLoon SET GrondslagPremieId = 0
 WHERE GrondslagPremieId IS NULL AND GrondslagCode IS NOT NULL'),
('qs_qdIvVarCodeAutoFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_InkomstenverhoudingVar SET CodeAutoId = 0
 WHERE InhoudingsPlichtigeId = :pIhpId AND CodeAutoId IS NULL AND CodeAutoCode IS NOT NULL'),
('qs_qdIvVarLoonBelKleurFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_InkomstenverhoudingVar SET LoonBelKleurId = 0
 WHERE InhoudingsPlichtigeId = :pIhpId AND LoonBelKleurId IS NULL AND LoonBelKleurCode IS NOT NULL'),
('qs_qdIvVarLoonBelTabelFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_InkomstenverhoudingVar SET LoonBelTabelId = 0
 WHERE InhoudingsPlichtigeId = :pIhpId AND LoonBelTabelId IS NULL AND LoonBelTabelCode IS NOT NULL'),
('qs_qdIvVarLoonBelTijdVakFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_InkomstenverhoudingVar SET LoonBelTijdvakId = 0
 WHERE InhoudingsPlichtigeId = :pIhpId AND LoonBelTijdvakId IS NULL AND LoonBelTijdvakCode IS NOT NULL'),
('qs_qdIvVarVakBonFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_InkomstenverhoudingVar SET VakBonId = 0
 WHERE InhoudingsPlichtigeId = :pIhpId AND VakBonId IS NULL AND VakBonCode IS NOT NULL'),
('qs_qdIvVastSoortInkomenFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_InkomstenVerhoudingVast SET SoortInkomenId = 0
 WHERE InhoudingsPlichtigeId = :pIhpId AND SoortInkomenId IS NULL AND SoortInkomenCode IS NOT NULL'),
-- Payments whose component identification the employer does not declare: they move to the
-- employer's placeholder component.
('qs_qdLoonComCodeBelastFoutUpd',
'PARAMETERS pIhpId Long;
UPDATE qs_LoonBetalingsComponent SET LoonComponentId =
  (SELECT Min(LC.LoonComponentId) FROM qs_LoonComponent AS LC
   WHERE LC.InhoudingsPlichtigeId = :pIhpId AND LC.LoonComponentDVId = 0 AND LC.IdentLoonComponent IS NULL)
 WHERE InhoudingsPlichtigeId = :pIhpId AND LoonComponentId IS NULL
   AND EXISTS (SELECT 1 FROM qs_LoonComponent AS LC
               WHERE LC.InhoudingsPlichtigeId = :pIhpId AND LC.LoonComponentDVId = 0 AND LC.IdentLoonComponent IS NULL)'),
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
