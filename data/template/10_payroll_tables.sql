-- The payroll tables that the payroll loader fills: one employer row per loaded message, its
-- address and wage components, its employees with their addresses, identity documents and
-- employment relations, and per pay period the variable data, hours, payments and premium
-- bases. The loader numbers the ids itself, on from the "Max..." queries.
--
-- The *Id columns without a loader value (LandId, SoortUrenId, LoonComponentDVId, ...) are
-- resolved by the post-import queries from the reference tables; NaamBestand and
-- NaamBeoordeling are filled after the import. Text lengths are the lengths the loader cuts to.

CREATE TABLE "qs_InhoudingsPlichtige"(
  "InhoudingsPlichtigeId" INTEGER PRIMARY KEY,
  "OnderzoekId" LONG,
  "Loonbelastingnummer" TEXT(12) COLLATE NOCASE,
  "Naam" TEXT(35) COLLATE NOCASE,
  "TweedeNaam" TEXT(35) COLLATE NOCASE,
  "Belastingjaar" SHORT,
  "DatumAanmaak" DATETIME,
  "DatumAanmaakBericht" DATETIME,
  "VersieVonkeLier" TEXT(5) COLLATE NOCASE,
  "KlantnrLoonserviceBureau" TEXT(12) COLLATE NOCASE,
  "BerichtCode" TEXT(5) COLLATE NOCASE,
  "VersieNrBericht" TEXT(5) COLLATE NOCASE,
  "NaamApplicatie" TEXT(35) COLLATE NOCASE,
  "VersieApplicatie" TEXT(5) COLLATE NOCASE,
  "ValutaCode" TEXT(3) COLLATE NOCASE,
  "TotLoonGeld" DOUBLE,
  "TotLoonGeldLnhef" DOUBLE,
  "BdrVrlAfSO" DOUBLE,
  "NaamBestand" TEXT(255) COLLATE NOCASE,
  "NaamBeoordeling" TEXT(255) COLLATE NOCASE
);

CREATE TABLE "qs_Adres"(
  "AdresId" INTEGER PRIMARY KEY,
  "InhoudingsPlichtigeId" LONG,
  "WerknemerId" LONG,
  "Straat" TEXT(24) COLLATE NOCASE,
  "Huisnummer" SHORT,
  "HuisnummerToevoeging" TEXT(4) COLLATE NOCASE,
  "Postcode" TEXT(6) COLLATE NOCASE,
  "Plaats" TEXT(24) COLLATE NOCASE,
  "LocatieBeschrijving" TEXT(35) COLLATE NOCASE,
  "PostcodeBL" TEXT(9) COLLATE NOCASE,
  "RegionaamBL" TEXT(24) COLLATE NOCASE,
  "HuisnummerBL" TEXT(9) COLLATE NOCASE,
  "Begindatum" DATETIME,
  "Einddatum" DATETIME,
  "CodeLand" TEXT(2) COLLATE NOCASE,
  "LandId" LONG
);
CREATE INDEX "qs_Adres$InhoudingsPlichtigeId" ON "qs_Adres"("InhoudingsPlichtigeId");
CREATE INDEX "qs_Adres$WerknemerId" ON "qs_Adres"("WerknemerId");

CREATE TABLE "qs_LoonComponent"(
  "LoonComponentId" INTEGER PRIMARY KEY,
  "LoonComponentDVId" LONG,
  "InhoudingsPlichtigeId" LONG,
  "IdentLoonComponent" TEXT(20) COLLATE NOCASE,
  "OmschrijvingLoonComponent" TEXT(35) COLLATE NOCASE,
  "CodeWijzeBelastValue" TEXT(1) COLLATE NOCASE,
  "CodeLoonComponentDV" TEXT(2) COLLATE NOCASE,
  "CodeWijzeBelastId" LONG
);
CREATE INDEX "qs_LoonComponent$InhoudingsPlichtigeId" ON "qs_LoonComponent"("InhoudingsPlichtigeId", "IdentLoonComponent");

CREATE TABLE "qs_Werknemer"(
  "WerknemerId" INTEGER PRIMARY KEY,
  "InhoudingsPlichtigeId" LONG,
  "Personeelsnummer" TEXT(35) COLLATE NOCASE,
  "SofiNummer" TEXT(9) COLLATE NOCASE,
  "Naam" TEXT(35) COLLATE NOCASE,
  "Voorletters" TEXT(6) COLLATE NOCASE,
  "Voorvoegsel" TEXT(10) COLLATE NOCASE,
  "Geboortedatum" DATETIME,
  "Geslacht" SHORT,
  "BurgStaat" SHORT
);
CREATE INDEX "qs_Werknemer$InhoudingsPlichtigeId" ON "qs_Werknemer"("InhoudingsPlichtigeId");

CREATE TABLE "qs_WnLegitimatie"(
  "WnLegitimatieId" INTEGER PRIMARY KEY,
  "WerknemerId" LONG,
  "NummerLegitimatie" TEXT(255) COLLATE NOCASE,
  "DatumAfgifte" DATETIME,
  "DatumGeldigTm" DATETIME,
  "PlaatsAfgifte" TEXT(255) COLLATE NOCASE,
  "CodeLegitimatie" TEXT(2) COLLATE NOCASE,
  "LegitimatieId" LONG
);
CREATE INDEX "qs_WnLegitimatie$WerknemerId" ON "qs_WnLegitimatie"("WerknemerId");

CREATE TABLE "qs_InkomstenVerhoudingVast"(
  "InkomstenVerhoudingVastId" INTEGER PRIMARY KEY,
  "WerknemerId" LONG,
  "InhoudingsPlichtigeId" LONG,
  "AansluitnrUWV" TEXT(20) COLLATE NOCASE,
  "Begindatum" DATETIME,
  "Einddatum" DATETIME,
  "JaarloonBijzBeloningen" DOUBLE,
  "BeroepCode" TEXT(4) COLLATE NOCASE,
  "BeroepOmschrijving" TEXT(35) COLLATE NOCASE,
  "CAOCode" TEXT(4) COLLATE NOCASE,
  "SoortInkomenCode" SHORT,
  "SoortInkomenId" LONG
);
CREATE INDEX "qs_InkomstenVerhoudingVast$InhoudingsPlichtigeId" ON "qs_InkomstenVerhoudingVast"("InhoudingsPlichtigeId");
CREATE INDEX "qs_InkomstenVerhoudingVast$WerknemerId" ON "qs_InkomstenVerhoudingVast"("WerknemerId");

-- Spelled with a lower-case "v" in "verhouding": the payroll database check looks for this name.
CREATE TABLE "qs_InkomstenverhoudingVar"(
  "InkomstenVerhoudingVarId" INTEGER PRIMARY KEY,
  "InhoudingsPlichtigeId" LONG,
  "DeeltijdFactor" SINGLE,
  "VerzekerdWAO" TEXT(1) COLLATE NOCASE,
  "VerzekerdZW" TEXT(1) COLLATE NOCASE,
  "VerzekerdWW" TEXT(1) COLLATE NOCASE,
  "VerzekerdZFW" TEXT(1) COLLATE NOCASE,
  "StudentenScholieren" TEXT(1) COLLATE NOCASE,
  "VakantieBonnen" TEXT(1) COLLATE NOCASE,
  "BPMWaardeAuto" SINGLE,
  "IngangsDatumAuto" DATETIME,
  "EinddatumAuto" DATETIME,
  "VervoerInhoudingsplichtige" TEXT(1) COLLATE NOCASE,
  "GemoedsBezwaarde" TEXT(1) COLLATE NOCASE,
  "VerminderingLageLonen" TEXT(1) COLLATE NOCASE,
  "VerminderingLangdurigWerkloos" TEXT(1) COLLATE NOCASE,
  "VerminderingOnderwijs" TEXT(1) COLLATE NOCASE,
  "VerminderingScholingNP" TEXT(1) COLLATE NOCASE,
  "VerminderingKinderOpvang" TEXT(1) COLLATE NOCASE,
  "VerminderingBetaaldOuderschap" TEXT(1) COLLATE NOCASE,
  "VerminderingArboNP" TEXT(1) COLLATE NOCASE,
  "VerminderingSpeurOntw" TEXT(1) COLLATE NOCASE,
  "VerminderingZeevaart" TEXT(1) COLLATE NOCASE,
  "Regeling30Procent" TEXT(1) COLLATE NOCASE,
  "CodeAutoCode" SHORT,
  "VakBonCode" TEXT(2) COLLATE NOCASE,
  "LoonBelKleurCode" SHORT,
  "LoonBelTijdvakCode" SHORT,
  "LoonBelTabelCode" SHORT,
  "LoonBelSpeciaalCode" SHORT,
  "LoonHefKorting" TEXT(1) COLLATE NOCASE,
  "VoordeelToe" TEXT(1) COLLATE NOCASE,
  "BdrGrondAfWVA" DOUBLE,
  "CodeAutoId" LONG,
  "VakBonId" LONG,
  "LoonBelKleurId" LONG,
  "LoonBelTijdvakId" LONG,
  "LoonBelTabelId" LONG,
  "LoonBelSpeciaalId" LONG
);
CREATE INDEX "qs_InkomstenverhoudingVar$InhoudingsPlichtigeId" ON "qs_InkomstenverhoudingVar"("InhoudingsPlichtigeId");

CREATE TABLE "qs_LoonTijdvak"(
  "LoonTijdvakId" INTEGER PRIMARY KEY,
  "InkomstenVerhoudingVastId" LONG,
  "InkomstenVerhoudingVarId" LONG,
  "InhoudingsPlichtigeId" LONG,
  "VolgnrPeriode" SHORT,
  "Begindatum" DATETIME,
  "Einddatum" DATETIME,
  "AantalSVDagen" SHORT
);
CREATE INDEX "qs_LoonTijdvak$InhoudingsPlichtigeId" ON "qs_LoonTijdvak"("InhoudingsPlichtigeId");
CREATE INDEX "qs_LoonTijdvak$InkomstenVerhoudingVastId" ON "qs_LoonTijdvak"("InkomstenVerhoudingVastId");

CREATE TABLE "qs_GrondPremieLoon"(
  "GrondPremieLoonId" INTEGER PRIMARY KEY,
  "GrondslagPremieId" LONG,
  "LoonTijdvakId" LONG,
  "GrondslagCode" TEXT(255) COLLATE NOCASE,
  "Waarde" DOUBLE
);
CREATE INDEX "qs_GrondPremieLoon$LoonTijdvakId" ON "qs_GrondPremieLoon"("LoonTijdvakId");

CREATE TABLE "qs_UrenRegistratie"(
  "UrenRegistratieId" INTEGER PRIMARY KEY,
  "LoonTijdvakId" LONG,
  "WerknemerId" LONG,
  "AantalUren" DOUBLE,
  "TariefPerUur" DOUBLE,
  "SoortUrenCode" TEXT(2) COLLATE NOCASE,
  "SoortUrenId" LONG
);
CREATE INDEX "qs_UrenRegistratie$LoonTijdvakId" ON "qs_UrenRegistratie"("LoonTijdvakId");

CREATE TABLE "qs_LoonBetalingsComponent"(
  "LoonBetalingsComponentId" INTEGER PRIMARY KEY,
  "LoonTijdvakId" LONG,
  "WerknemerId" LONG,
  "InhoudingsPlichtigeId" LONG,
  "Waarde" DOUBLE,
  "RekeningNummer" TEXT(10) COLLATE NOCASE,
  "IBANRekeningNummer" TEXT(35) COLLATE NOCASE,
  "IdentLoonComponent" TEXT(20) COLLATE NOCASE,
  "LoonComponentId" LONG
);
CREATE INDEX "qs_LoonBetalingsComponent$InhoudingsPlichtigeId" ON "qs_LoonBetalingsComponent"("InhoudingsPlichtigeId");
CREATE INDEX "qs_LoonBetalingsComponent$LoonTijdvakId" ON "qs_LoonBetalingsComponent"("LoonTijdvakId");
-- The payroll explorer reads the payments of one wage component, or of one employee.
CREATE INDEX "qs_LoonBetalingsComponent$LoonComponentId" ON "qs_LoonBetalingsComponent"("LoonComponentId");
CREATE INDEX "qs_LoonBetalingsComponent$WerknemerId" ON "qs_LoonBetalingsComponent"("WerknemerId");
