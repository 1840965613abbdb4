-- Reference tables of the payroll template: the code lists against which the post-import
-- queries resolve the codes of a loaded payroll file, and the wage components of the annual
-- wage statement from which the derived statements are built.
--
-- Where the lists come from:
--   qs_SoortInkomen        the tax authority's code list "soort inkomstenverhouding" of the payroll
--                          tax return, as publicly documented;
--   qs_LoonComponentDV     the columns of the tax authority's wage statement (loonstaat) whose
--                          numbers the overview captions carry, 50-52 for the net amounts;
--   qs_LoonComponentDVHulp the amounts the post-import derivation computes from those columns;
--   qs_LoonBel*, qs_CodeAuto, qs_VakBon, qs_Legitimatie, qs_SoortUren, qs_GrondslagPremie,
--   qs_CodeWijzeBelast     compiled by us from the wage tax tables, the identity documents the
--                          identification duty accepts and the codes common payroll packages put
--                          in their exports; the message format leaves most of these to the producer.
-- These lists are ours to maintain: when a file's code is reported as unknown after an import
-- and it is a genuine code, add it here.
--
-- Every table that a flag query can point at holds a row with id 0 and no code: "Onbekend".
-- A loaded row whose code is missing from the list gets id 0, so it still joins to a description
-- and the next import finds only its own rows unresolved.

CREATE TABLE "qs_SoortUren"(
  "SoortUrenId" INTEGER PRIMARY KEY,
  "SoortUrenCode" TEXT(2) COLLATE NOCASE,
  "OmschrijvingSoortUren" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_SoortUren$SoortUrenCode" ON "qs_SoortUren"("SoortUrenCode");
INSERT INTO "qs_SoortUren" VALUES
  (0, NULL, 'Onbekend'),
  (1, '01', 'Gewerkte uren'),
  (2, '02', 'Overwerkuren'),
  (3, '03', 'Uren toeslag onregelmatige dienst of ploegendienst'),
  (4, '04', 'Ziekte-uren'),
  (5, '05', 'Vakantie-uren'),
  (6, '06', 'Uren feestdagen'),
  (7, '07', 'Uren bijzonder verlof'),
  (8, '08', 'Uren ouderschapsverlof'),
  (9, '09', 'Uren zwangerschaps- en bevallingsverlof'),
  (10, '10', 'Uren onbetaald verlof'),
  (11, '11', 'Uren arbeidsduurverkorting (ADV)'),
  (12, '12', 'Uren scholing'),
  (13, '13', 'Uren werktijdverkorting en onwerkbaar weer'),
  (14, '14', 'Wachturen en leegloop'),
  (15, '15', 'Uren kort verzuim'),
  (16, '16', 'Uren zorgverlof'),
  (99, '99', 'Overige uren');

CREATE TABLE "qs_GrondslagPremie"(
  "GrondslagPremieId" INTEGER PRIMARY KEY,
  "GrondslagCode" TEXT(20) COLLATE NOCASE,
  "OmschrijvingGrondslag" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_GrondslagPremie$GrondslagCode" ON "qs_GrondslagPremie"("GrondslagCode");
INSERT INTO "qs_GrondslagPremie" VALUES
  (0, NULL, 'Onbekend'),
  (1, 'AWF', 'Premieloon Algemeen Werkloosheidsfonds (WW)'),
  (2, 'WGF', 'Premieloon Wachtgeldfonds (sectorfonds WW)'),
  (3, 'UFO', 'Premieloon Uitvoeringsfonds voor de overheid'),
  (4, 'WAOB', 'Premieloon WAO basispremie'),
  (5, 'WAOG', 'Premieloon WAO gedifferentieerde premie'),
  (6, 'WAOA', 'Premieloon WAO aanvullende premie'),
  (7, 'ZW', 'Premieloon Ziektewet'),
  (8, 'ZFW', 'Premieloon Ziekenfondswet'),
  (9, 'WKO', 'Premieloon kinderopvang'),
  (10, 'WAZ', 'Premieloon WAZ'),
  (11, 'SV', 'Loon voor de werknemersverzekeringen'),
  (12, 'PENS', 'Pensioengevend loon'),
  (13, 'VUT', 'Premieloon VUT en prepensioen');

CREATE TABLE "qs_Legitimatie"(
  "LegitimatieId" INTEGER PRIMARY KEY,
  "CodeLegitimatie" TEXT(2) COLLATE NOCASE,
  "OmschrijvingLegitimatie" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_Legitimatie$CodeLegitimatie" ON "qs_Legitimatie"("CodeLegitimatie");
INSERT INTO "qs_Legitimatie" VALUES
  (0, NULL, 'Onbekend'),
  (1, '01', 'Nederlands paspoort'),
  (2, '02', 'Nederlandse identiteitskaart'),
  (3, '03', 'Nederlands rijbewijs'),
  (4, '04', 'Buitenlands paspoort'),
  (5, '05', 'Identiteitskaart van een lidstaat van de EU of de EER'),
  (6, '06', 'Verblijfsdocument vreemdelingen'),
  (7, '07', 'Vluchtelingenpaspoort'),
  (8, '08', 'Vreemdelingenpaspoort'),
  (9, '09', 'Nederlands diplomatiek of dienstpaspoort'),
  (10, '10', 'Tewerkstellingsvergunning'),
  (99, '99', 'Overig identiteitsbewijs');

-- Code of the company car use; 0 is what the loader writes when the file gives none.
CREATE TABLE "qs_CodeAuto"(
  "CodeAutoId" INTEGER PRIMARY KEY,
  "CodeAutoCode" SHORT,
  "OmschrijvingCodeAuto" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_CodeAuto$CodeAutoCode" ON "qs_CodeAuto"("CodeAutoCode");
INSERT INTO "qs_CodeAuto" VALUES
  (0, NULL, 'Onbekend'),
  (1, 0, 'Niet opgegeven'),
  (2, 1, 'Geen auto van de zaak'),
  (3, 2, 'Auto van de zaak, bijtelling privégebruik'),
  (4, 3, 'Auto van de zaak, verklaring geen privégebruik'),
  (5, 4, 'Auto van de zaak, eigen bijdrage werknemer'),
  (6, 5, 'Bestelauto, doorlopend afwisselend gebruik'),
  (7, 6, 'Auto van de zaak, bijtelling verlaagd tarief');

-- Wage tax table: colour, kind, period and special table.
CREATE TABLE "qs_LoonBelKleur"(
  "LoonBelKleurId" INTEGER PRIMARY KEY,
  "LoonBelKleurCode" SHORT,
  "OmschrijvingLoonBelKleur" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_LoonBelKleur$LoonBelKleurCode" ON "qs_LoonBelKleur"("LoonBelKleurCode");
INSERT INTO "qs_LoonBelKleur" VALUES
  (0, NULL, 'Onbekend'),
  (1, 0, 'Niet opgegeven'),
  (2, 1, 'Witte tabel'),
  (3, 2, 'Groene tabel');

CREATE TABLE "qs_LoonBelTabel"(
  "LoonBelTabelId" INTEGER PRIMARY KEY,
  "LoonBelTabelCode" SHORT,
  "OmschrijvingLoonBelTabel" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_LoonBelTabel$LoonBelTabelCode" ON "qs_LoonBelTabel"("LoonBelTabelCode");
INSERT INTO "qs_LoonBelTabel" VALUES
  (0, NULL, 'Onbekend'),
  (1, 0, 'Niet opgegeven'),
  (2, 1, 'Standaardtabel'),
  (3, 2, 'Tabel bijzondere beloningen'),
  (4, 3, 'Anoniementarief'),
  (5, 4, 'Herleidingsregels'),
  (6, 5, 'Tabel buitenlandse belastingplichtigen');

CREATE TABLE "qs_LoonBelTijdvak"(
  "LoonBelTijdvakId" INTEGER PRIMARY KEY,
  "LoonBelTijdvakCode" SHORT,
  "OmschrijvingLoonBelTijdvak" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_LoonBelTijdvak$LoonBelTijdvakCode" ON "qs_LoonBelTijdvak"("LoonBelTijdvakCode");
INSERT INTO "qs_LoonBelTijdvak" VALUES
  (0, NULL, 'Onbekend'),
  (1, 0, 'Niet opgegeven'),
  (2, 1, 'Dag'),
  (3, 2, 'Week'),
  (4, 3, 'Vier weken'),
  (5, 4, 'Maand'),
  (6, 5, 'Kwartaal'),
  (7, 6, 'Jaar');

CREATE TABLE "qs_LoonBelSpeciaal"(
  "LoonBelSpeciaalId" INTEGER PRIMARY KEY,
  "LoonBelSpeciaalCode" SHORT,
  "OmschrijvingLoonBelSpeciaal" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_LoonBelSpeciaal$LoonBelSpeciaalCode" ON "qs_LoonBelSpeciaal"("LoonBelSpeciaalCode");
INSERT INTO "qs_LoonBelSpeciaal" VALUES
  (0, NULL, 'Onbekend'),
  (1, 0, 'Geen speciale tabel'),
  (2, 1, 'Tabel voor 65-plussers'),
  (3, 2, 'Tabel voor alleenstaande 65-plussers'),
  (4, 3, 'Tabel voor niet-inwoners'),
  (5, 4, 'Tabel voor inwoners van andere landen met verdrag');

-- Holiday vouchers; "0" is what the loader writes when the file gives none.
CREATE TABLE "qs_VakBon"(
  "VakBonId" INTEGER PRIMARY KEY,
  "VakBonCode" TEXT(2) COLLATE NOCASE,
  "OmschrijvingVakBon" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_VakBon$VakBonCode" ON "qs_VakBon"("VakBonCode");
INSERT INTO "qs_VakBon" VALUES
  (0, NULL, 'Onbekend'),
  (1, '0', 'Geen vakantiebonnen'),
  (2, '1', 'Vakantiebonnen bouwnijverheid'),
  (3, '2', 'Vakantiebonnen overige sectoren'),
  (4, '3', 'Vakantiebonnen met verlaagd aantal');

CREATE TABLE "qs_SoortInkomen"(
  "SoortInkomenId" INTEGER PRIMARY KEY,
  "SoortInkomenCode" SHORT,
  "OmschrijvingSoortInkomen" TEXT(200) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_SoortInkomen$SoortInkomenCode" ON "qs_SoortInkomen"("SoortInkomenCode");
INSERT INTO "qs_SoortInkomen" VALUES
  (0, NULL, 'Onbekend'),
  (1, 11, 'Loon of salaris ambtenaren in de zin van de Ambtenarenwet'),
  (2, 13, 'Loon of salaris directeuren van een nv/bv, wel verzekerd voor de werknemersverzekeringen'),
  (3, 15, 'Loon of salaris niet onder te brengen onder 11, 13 of 17'),
  (4, 17, 'Loon of salaris directeuren-grootaandeelhouders van een nv/bv, niet verzekerd voor de werknemersverzekeringen'),
  (5, 18, 'Wachtgeld van een overheidsinstelling'),
  (6, 22, 'Uitkering in het kader van de Algemene Ouderdomswet (AOW)'),
  (7, 23, 'Oorlogs- en verzetspensioenen'),
  (8, 24, 'Uitkering in het kader van de Algemene nabestaandenwet (Anw)'),
  (9, 31, 'Uitkering in het kader van de Ziektewet (ZW) en vrijwillige verzekering Ziektewet'),
  (10, 32, 'Uitkering in het kader van de Wet op de arbeidsongeschiktheidsverzekering (WAO) en particuliere verzekering ziekte, invaliditeit en ongeval'),
  (11, 33, 'Uitkering in het kader van de Werkloosheidswet (WW)'),
  (12, 34, 'Uitkering in het kader van de Wet inkomensvoorziening oudere en gedeeltelijk arbeidsongeschikte werkloze werknemers (IOAW)'),
  (13, 35, 'Vervolguitkering in het kader van de Werkloosheidswet (WW)'),
  (14, 36, 'Uitkering in het kader van de Wet arbeidsongeschiktheidsverzekering zelfstandigen (WAZ)'),
  (15, 37, 'Uitkering in het kader van de Wet arbeidsongeschiktheidsvoorziening jonggehandicapten (Wajong)'),
  (16, 38, 'Samenloop van uitkeringen Wajong met WAZ, WAO/IVA of WGA'),
  (17, 39, 'Uitkering in het kader van de Regeling inkomensvoorziening volledig arbeidsongeschikten (IVA)'),
  (18, 40, 'Uitkering in het kader van de Regeling werkhervatting gedeeltelijk arbeidsgeschikten (WGA)'),
  (19, 42, 'Uitkering in het kader van het Besluit bijstandverlening zelfstandigen (Bbz)'),
  (20, 43, 'Uitkering in het kader van de Wet werk en bijstand (WWB)'),
  (21, 45, 'Uitkering in het kader van de Wet inkomensvoorziening oudere en gedeeltelijk arbeidsongeschikte gewezen zelfstandigen (IOAZ)'),
  (22, 46, 'Uitkering uit hoofde van de Toeslagenwet'),
  (23, 50, 'Uitkeringen in het kader van overige sociale verzekeringswetten'),
  (24, 51, 'Uitkering in het kader van de Wet werk en inkomen kunstenaars (WWIK)'),
  (25, 52, 'Uitkering in het kader van de Wet investeren in jongeren (WIJ)'),
  (26, 53, 'Uitkering in het kader van de Wet inkomensvoorziening oudere werklozen (IOW)'),
  (27, 54, 'Opname levensloopsaldo'),
  (28, 61, 'Aanvulling van de werkgever op een uitkering werknemersverzekeringen na einde dienstbetrekking'),
  (29, 62, 'Ontslagvergoeding');

-- How a wage component is taxed (one character).
CREATE TABLE "qs_CodeWijzeBelast"(
  "CodeWijzeBelastId" INTEGER PRIMARY KEY,
  "CodeWijzeBelastValue" TEXT(1) COLLATE NOCASE,
  "OmschrijvingWijzeBelast" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_CodeWijzeBelast$CodeWijzeBelastValue" ON "qs_CodeWijzeBelast"("CodeWijzeBelastValue");
INSERT INTO "qs_CodeWijzeBelast" VALUES
  (0, NULL, 'Onbekend'),
  (1, 'T', 'Belast volgens de tabel'),
  (2, 'B', 'Belast als bijzondere beloning'),
  (3, 'N', 'Niet belast'),
  (4, 'V', 'Vrijgesteld'),
  (5, 'E', 'Eindheffing voor rekening van de werkgever'),
  (6, 'O', 'Onbelaste vergoeding');

-- The tax authority's wage components: the columns of the wage statement. Row 0 collects the
-- employer's components whose code is not in the list, and the payments of unknown components.
CREATE TABLE "qs_LoonComponentDV"(
  "LoonComponentDVId" INTEGER PRIMARY KEY,
  "CodeLoonComponentDV" TEXT(4) COLLATE NOCASE,
  "OmschrijvingLoonComponentDV" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_LoonComponentDV$CodeLoonComponentDV" ON "qs_LoonComponentDV"("CodeLoonComponentDV");
INSERT INTO "qs_LoonComponentDV" VALUES
  (0, NULL, 'Onbekend'),
  (3, '03', 'Loon in geld'),
  (4, '04', 'Loon niet in geld'),
  (5, '05', 'Fooien en uitkeringen uit fondsen'),
  (6, '06', 'Totaal loon'),
  (7, '07', 'Aftrek voor alle heffingen'),
  (8, '08', 'Brutoloon SV'),
  (9, '09', 'Loon LH in geld'),
  (10, '10', 'Loon LH niet in geld'),
  (11, '11', 'Ingehouden premie WW'),
  (14, '14', 'Loon voor loonheffing'),
  (15, '15', 'Loonheffing'),
  (16, '16', 'Ingehouden premie ZFW'),
  (17, '17', 'Verrekende arbeidskorting'),
  (18, '18', 'Uitbetaald'),
  (50, '50', 'Netto uitkeringen'),
  (51, '51', 'Netto inhoudingen'),
  (52, '52', 'Netto loon');

-- Amounts the post-import derivation computes per employee, employment and pay period.
CREATE TABLE "qs_LoonComponentDVHulp"(
  "LoonComponentDVHId" INTEGER PRIMARY KEY,
  "CodeLoonComponentDV" TEXT(4) COLLATE NOCASE,
  "OmschrijvingLoonComponentDV" TEXT(80) COLLATE NOCASE
);
CREATE UNIQUE INDEX "qs_LoonComponentDVHulp$CodeLoonComponentDV" ON "qs_LoonComponentDVHulp"("CodeLoonComponentDV");
INSERT INTO "qs_LoonComponentDVHulp" VALUES
  (1, '06', 'Totaal loon (berekend: 3 + 4 + 5)'),
  (2, '08', 'Brutoloon SV (berekend: 6 + 7)'),
  (3, '14', 'Loon voor loonheffing (berekend: 8 - 9 - 10 + 11)'),
  (4, '18-2', 'Uitbetaald (berekend: -3 + 7 - 9 + 11 + 15 + 16)'),
  (5, '52-2', 'Netto loon (berekend: 18-2 - 50 + 51)');
