-- Tables of the payroll template that no loader writes: the derived wage statements, the work
-- table of the derivation and the scratch tables of the overview and the explorer. The scratch
-- tables are emptied and refilled by the program; none of them is ever dropped.

-- The wage statement per employee, fixed employment relation, pay period and component: either
-- a component of the tax authority (LoonComponentDVId) or a derived amount (LoonComponentDVHId).
CREATE TABLE "qs_LoonStaat"(
  "InhoudingsPlichtigeId" LONG,
  "LoonComponentDVId" LONG,
  "LoonComponentDVHId" LONG,
  "InkomstenVerhoudingVastId" LONG,
  "LoonTijdvakId" LONG,
  "WerknemerId" LONG,
  "Waarde" DOUBLE
);
CREATE INDEX "qs_LoonStaat$InhoudingsPlichtigeId" ON "qs_LoonStaat"("InhoudingsPlichtigeId");

-- Work table of one derivation: the signed terms of one derived amount.
CREATE TABLE "qs_Bereken"(
  "LoonComponentDVId" LONG,
  "LoonComponentDVHId" LONG,
  "InkomstenVerhoudingVastId" LONG,
  "LoonTijdvakId" LONG,
  "WerknemerId" LONG,
  "RekenWaarde" DOUBLE
);

-- Year totals of the wage statement per employee and fixed employment relation.
CREATE TABLE "qs_VerzamelLoonStaat"(
  "InhoudingsPlichtigeId" LONG,
  "WerknemerId" LONG,
  "InkomstenVerhoudingVastId" LONG,
  "LoonComponentDVId" LONG,
  "LoonComponentDVHId" LONG,
  "Waarde" DOUBLE
);
CREATE INDEX "qs_VerzamelLoonStaat$InhoudingsPlichtigeId" ON "qs_VerzamelLoonStaat"("InhoudingsPlichtigeId");
CREATE INDEX "qs_VerzamelLoonStaat$WerknemerId" ON "qs_VerzamelLoonStaat"("WerknemerId");

-- The wage statement per pay period in readable form: code, description and amount, with the
-- social-insurance days as code 'SV'.
CREATE TABLE "_qs_TempLoonstaat"(
  "InhoudingsPlichtigeId" LONG,
  "WerknemerId" LONG,
  "InkomstenVerhoudingVastId" LONG,
  "LoonTijdvakId" LONG,
  "VolgnrPeriode" SHORT,
  "CodeLoonComponentDV" TEXT(4) COLLATE NOCASE,
  "OmschrijvingLoonComponentDV" TEXT(80) COLLATE NOCASE,
  "Waarde" DOUBLE
);
CREATE INDEX "_qs_TempLoonstaat$InhoudingsPlichtigeId" ON "_qs_TempLoonstaat"("InhoudingsPlichtigeId");

-- One total per wage component of an employer (0 for a component without payments).
CREATE TABLE "_qs_metaloonslip"(
  "InhoudingsPlichtigeId" LONG,
  "LoonComponentId" LONG,
  "Waarde" DOUBLE
);
CREATE INDEX "_qs_metaloonslip$LoonComponentId" ON "_qs_metaloonslip"("LoonComponentId");
CREATE INDEX "_qs_metaloonslip$InhoudingsPlichtigeId" ON "_qs_metaloonslip"("InhoudingsPlichtigeId");

-- The order in which the payroll explorer lists the payments of a wage component: by employee
-- name (UNICODE_NOCASE), sofi-nummer, start of the employment and pay period, numbered per
-- employer. The explorer reads the first screen of a component with a hundred thousand payments
-- in this order from the index instead of sorting all of them by name.
CREATE TABLE "_qs_BetalingVolgorde"(
  "LoonBetalingsComponentId" INTEGER PRIMARY KEY,
  "InhoudingsPlichtigeId" LONG,
  "LoonComponentId" LONG,
  "Volgorde" LONG
);
CREATE INDEX "_qs_BetalingVolgorde$LoonComponentId" ON "_qs_BetalingVolgorde"("LoonComponentId", "InhoudingsPlichtigeId", "Volgorde");
CREATE INDEX "_qs_BetalingVolgorde$InhoudingsPlichtigeId" ON "_qs_BetalingVolgorde"("InhoudingsPlichtigeId");

-- Payments marked as checked by the auditor.
CREATE TABLE "qs_BetalingControle"(
  "LoonBetalingsComponentId" LONG
);
CREATE INDEX "qs_BetalingControle$LoonBetalingsComponentId" ON "qs_BetalingControle"("LoonBetalingsComponentId");

-- The employer overview of the main window (emptied and refilled per employer).
CREATE TABLE "_qs_tempvls"(
  "TempVlsId" INTEGER PRIMARY KEY,
  "WerknemerId" LONG,
  "InkomstenVerhoudingVastId" LONG,
  "Naam" TEXT(50) COLLATE NOCASE,
  "Sofinummer" TEXT(12) COLLATE NOCASE,
  "AantalSVDagen" DOUBLE,
  "LoonInGeld" DOUBLE,
  "LoonNietInGeld" DOUBLE,
  "Fooien" DOUBLE,
  "TotaalLoon" DOUBLE,
  "AftrekHeffingen" DOUBLE,
  "BrutoSV" DOUBLE,
  "LoonLHinGeld" DOUBLE,
  "LoonLHNietInGeld" DOUBLE,
  "WW" DOUBLE,
  "LoonVoorLH" DOUBLE,
  "LH" DOUBLE,
  "ZFW" DOUBLE,
  "Uitbetaald" DOUBLE,
  "NettoUitkeringen" DOUBLE,
  "NettoInhoudingen" DOUBLE,
  "NettoLoon" DOUBLE,
  "Onbekend" DOUBLE
);

-- Scratch tables of the payroll explorer, over which the user builds selections. The amount
-- stays a number, so a selection compares and sorts amounts as numbers; grids format it.
CREATE TABLE "_kpw_uitbetalingen"(
  "InhoudingsplichtigeId" LONG,
  "LooncomponentId" LONG,
  "Naam" TEXT(50) COLLATE NOCASE,
  "sofi-nummer" TEXT(12) COLLATE NOCASE,
  "Ingangsdatum" DATETIME,
  "einddatum" DATETIME,
  "periode" SHORT,
  "bedrag" DOUBLE
);

CREATE TABLE "_kpw_werknemers"(
  "InhoudingsplichtigeId" LONG,
  "InkVV" LONG,
  "werknemerid" LONG,
  "naam" TEXT(50) COLLATE NOCASE,
  "sofi-nummer" TEXT(12) COLLATE NOCASE,
  "Ingangsdatum" DATETIME,
  "einddatum" DATETIME
);
