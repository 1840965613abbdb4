-- The administration table of the payroll template: which product and structure version a
-- payroll database belongs to. A payroll database is kept only while its first row reads
-- "Kalpawerk" and "2.2"; any other pair makes the program replace it by a fresh copy.
CREATE TABLE "qs_Beheer"(
  "NaamApplicatie" TEXT(50) COLLATE NOCASE,
  "VersieApplicatie" TEXT(10) COLLATE NOCASE
);
INSERT INTO "qs_Beheer"("NaamApplicatie", "VersieApplicatie") VALUES ('Kalpawerk', '2.2');
