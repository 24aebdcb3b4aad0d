-- Schema script 114: the termination rights the law does not give, taken
-- out of the reasons' rules, and the alimony incidence of the 13th on the
-- indemnified notice.
-- - No indemnified notice for the employee's leaving to meet a legal duty
--   or for the pregnancy's sake (8, CLT arts. 483 § 1 and 394: released
--   from giving notice, owed none), the individual employer's death with the
--   employee choosing to leave (9, CLT art. 483 § 2: neither a dismissal
--   nor a resignation), the apprentice's contract ended early for
--   insufficient performance (15, CLT art. 433 I; its § 2 leaves out arts.
--   479 and 480), the contract void for want of the public competitive
--   exam (16) and the transfers without the contract's end (11, 12, 13 and
--   34, CLT arts. 10 and 448: the contract goes on).
-- - The void contract (16, CF art. 37 II and § 2) pays no 13th and no
--   vacation either, complete or proportional: TST Súmula 363 gives it the
--   pay of the hours worked and the FGTS deposits only.
-- - Rubric 43 "13 SALARIO INDENIZADO" (the 13th's twelfths the indemnified
--   notice adds) is 13th salary and enters the alimony base (STJ Tema 192),
--   in the model (company 0) and in every company's copy; a clerk whose
--   order leaves it out of a share of the gross unticks its alimony
--   incidence.
-- - Rubric 72, the indemnity of Lei 7.238/1984 art. 9, gets its field of
--   the termination form, 95.
-- Only a row that still holds the value it was shipped with changes: a
-- value a clerk set stays hers, and a rubric she renamed to a meaning of
-- her own keeps its incidence. It can run again: a row already mended no
-- longer matches.
SET SQL DIALECT 3;

UPDATE FO_MOTIVOS_REGRAS SET AVISO_INDENIZADO = 0
 WHERE CODIGO IN (8, 9, 11, 12, 13, 15, 16, 34) AND AVISO_INDENIZADO = 1;
UPDATE FO_MOTIVOS_REGRAS SET DECIMO_PERCENTUAL = 0 WHERE CODIGO = 16 AND DECIMO_PERCENTUAL = 100;
UPDATE FO_MOTIVOS_REGRAS SET FERIAS_PROPORCIONAIS = 0 WHERE CODIGO = 16 AND FERIAS_PROPORCIONAIS = 100;
UPDATE FO_MOTIVOS_REGRAS SET FERIAS_VENCIDAS = 0 WHERE CODIGO = 16 AND FERIAS_VENCIDAS = 1;
COMMIT;

UPDATE FO_EVENTOS_CAD_MODELO SET PROPEN = 1
 WHERE PROCOD = 43 AND PROPEN = 0 AND TRIM(PRONOM) = '13 SALARIO INDENIZADO';
UPDATE FO_EVENTOS SET PROPEN = 1
 WHERE PROCOD = 43 AND PROPEN = 0 AND TRIM(PRONOM) = '13 SALARIO INDENIZADO';
COMMIT;

-- Rubric 72 "LEI 7238/84 ART-NONO" (the indemnity of Lei 7.238/1984 art. 9
-- for a dismissal in the 30 days before the union's date-base) prints in
-- field 95 of the termination form, that indemnity's own, in the model and
-- in every company's copy, only where the rubric still has no field and
-- keeps its shipped description.
UPDATE FO_EVENTOS_CAD_MODELO SET CODRESCISAO = 95
 WHERE PROCOD = 72 AND COALESCE(CODRESCISAO, 0) = 0 AND TRIM(PRONOM) = 'LEI 7238/84 ART-NONO';
UPDATE FO_EVENTOS SET CODRESCISAO = 95
 WHERE PROCOD = 72 AND COALESCE(CODRESCISAO, 0) = 0 AND TRIM(PRONOM) = 'LEI 7238/84 ART-NONO';
COMMIT;
