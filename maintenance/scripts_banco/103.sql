-- Schema script 103: the model rubrics' incidences and eSocial natures as
-- the law stands, in the model (company 0) and in every company's copy whose
-- clerk left the column as it was shipped:
--   95 "AUXILIO DOENÇA - INSS" leaves the FGTS base: the deposit goes on
--     during a leave only for a work accident (94 keeps it) and military
--     service (Lei 8.036/1990 art. 15 § 5; Decreto 99.684/1990 art. 28);
--   43 "13 SALARIO INDENIZADO" joins the 13th salary's INSS and IRRF bases:
--     the indemnified notice counts as service (CLT art. 487 § 1; Lei
--     8.212/1991 art. 28 § 7);
--   16, 94 and 95 get the eSocial nature their S-1010 needs (1050 days of
--     leave paid by the employer, 9932 the accident leave's FGTS base, 9933
--     sickness benefit) where the nature is empty.
-- A column a clerk changed keeps the clerk's value. It can run again: a row
-- already converted no longer matches.
SET SQL DIALECT 3;

UPDATE FO_EVENTOS_CAD_MODELO SET PROFGT = 0 WHERE PROCOD = 95 AND PROFGT = 11;
UPDATE FO_EVENTOS SET PROFGT = 0 WHERE PROCOD = 95 AND PROFGT = 11;

UPDATE FO_EVENTOS_CAD_MODELO SET PROIAP = 12, PROIRF = 12
 WHERE PROCOD = 43 AND COALESCE(PROIAP, 0) = 0 AND COALESCE(PROIRF, 0) = 0;
UPDATE FO_EVENTOS SET PROIAP = 12, PROIRF = 12
 WHERE PROCOD = 43 AND COALESCE(PROIAP, 0) = 0 AND COALESCE(PROIRF, 0) = 0;

UPDATE FO_EVENTOS_CAD_MODELO
   SET COD_NAT_RUBRICA = DECODE(PROCOD, 16, 1050, 94, 9932, 95, 9933)
 WHERE PROCOD IN (16, 94, 95) AND COALESCE(COD_NAT_RUBRICA, 0) = 0;
UPDATE FO_EVENTOS
   SET COD_NAT_RUBRICA = DECODE(PROCOD, 16, 1050, 94, 9932, 95, 9933)
 WHERE PROCOD IN (16, 94, 95) AND COALESCE(COD_NAT_RUBRICA, 0) = 0;

COMMIT;
