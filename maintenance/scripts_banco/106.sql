-- Schema script 106: the FGTS fine of every termination reason as the law
-- gives it (Lei 8.036/1990 art. 18 §§ 1-2; CLT art. 484-A): 40 % of the
-- contract's deposits for a dismissal without cause (2, 3, 14, 17, 26), 20 %
-- for culpa recíproca (5), força maior (27) and the agreement (33), no fine
-- for any other reason. A reason with a fine collects the month's FGTS with
-- the termination and carries the fine on the balance and on each of the
-- termination's deposits. The fine rate was a fallback of 50 % before, the
-- worker's 40 % with the employer's 10 % social contribution of LC 110/2001,
-- which ended on 01/01/2020 (Lei 13.932/2019 art. 12) and which the FGTS
-- guide now adds apart for the terminations before that date. The same
-- values as a new database's; it can run again.
SET SQL DIALECT 3;

UPDATE FO_MOTIVOS_REGRAS
   SET MULTA_PERCENTUAL = CASE WHEN CODIGO IN (2, 3, 14, 17, 26) THEN 40 WHEN CODIGO IN (5, 27, 33) THEN 20 END,
       MULTA_DEPOSITOS = IIF(CODIGO IN (2, 3, 5, 14, 17, 26, 27, 33), 1, 0),
       MULTA_SALDO = IIF(CODIGO IN (2, 3, 5, 14, 17, 26, 27, 33), 1, 0),
       FGTS_RESCISAO = IIF(CODIGO IN (2, 3, 4, 5, 6, 14, 17, 26, 27, 33), 1, 0)
 WHERE CODIGO BETWEEN 1 AND 34;
COMMIT;
