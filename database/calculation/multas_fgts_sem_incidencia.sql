-- The termination's FGTS fines (32 on the settlement's deposit, 45 on the
-- indemnified 13th's) are not remuneration: they carry no FGTS incidence,
-- so they never enter the deposit bases 906, 910 and 926 nor the month's
-- remuneration of the guide and the GRRF; the termination documents still
-- show them by their codes and the fine bases 933 and 934 still take them.
-- The model rubrics, and the copies the companies already hold.
SET SQL DIALECT 3;

UPDATE FO_EVENTOS_CAD_MODELO SET PROFGT = 0 WHERE PROCOD IN (32, 45);
UPDATE FO_EVENTOS SET PROFGT = 0 WHERE PROCOD IN (32, 45) AND TIPO = 'IC';
