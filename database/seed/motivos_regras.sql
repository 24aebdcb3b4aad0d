-- The rules of every termination reason (see schema/motivos_regras.sql).
-- The employee's FGTS fine (Lei 8.036/1990 art. 18 §§ 1-2) is 40 % of the
-- contract's deposits (the balance and the termination's own deposits) for
-- a dismissal without cause: 2, the employer's early end of a fixed-term
-- contract 3 (Decreto 99.684/1990 art. 14), the closing of the company or
-- establishment 14, the stoppage by an authority's act 26 and the indirect
-- termination 17; 20 % for culpa recíproca 5, força maior 27 and the
-- agreement 33 (CLT art. 484-A I b); none otherwise (dismissal for cause,
-- resignation, the employee's early end of a fixed-term contract, the
-- fixed-term contract's end, death, transfers, retirements and the public
-- servants' reasons). The reasons with a fine collect the month's FGTS with
-- the termination and carry every fine rubric. The employer's 10 % social
-- contribution of LC 110/2001 art. 1 (dismissal without cause; ended by Lei
-- 13.932/2019 art. 12 on 01/01/2020) goes with the 40 % fine: the
-- agreement and the 20 % reasons never owed it.
-- What each reason pays besides the salary balance (always due): the
-- indemnified notice whole, half (culpa recíproca 5, TST Súmula 14; the
-- agreement 33, CLT art. 484-A I a) or none (dismissal for cause 1, the
-- fixed-term contract's end 6, death 10, the employee's leaving to meet a
-- legal duty or for the pregnancy's sake 8, CLT arts. 483 § 1 and 394,
-- which release him from giving notice and owe him none, the individual
-- employer's death with the employee choosing to leave 9, CLT art. 483
-- § 2, which is neither
-- a dismissal nor a resignation; the apprentice's contract ended early for
-- insufficient performance 15, CLT art. 433 I, whose § 2 leaves out arts.
-- 479 and 480, read as owing no notice; the transfers without the
-- contract's end 11, 12, 13 and 34, CLT arts. 10 and 448: the contract
-- goes on), or owed by the employee (4, 7); the proportional 13th and
-- vacation whole, half (5) or none (1: Lei 4.090/1962 art. 3, CLT art. 146
-- sole paragraph, TST Súmula 171); the complete vacation periods not taken,
-- with their third, for every reason (CLT art. 146) but the contract void
-- for want of the public competitive exam (16, CF art. 37 II and § 2): TST
-- Súmula 363 gives it the pay of the hours worked and the FGTS deposits
-- only, no notice, 13th nor vacation.
--   1 dismissal for cause: no fine, no proportional notice
--   3 the employer ends a fixed-term contract early: article 479 (71)
--   4 the employee ends a fixed-term contract early: FGTS without fines,
--     article 479 (535), the notice owed by the employee
--   6 the fixed-term contract's end: FGTS without fines, no notice
--   7 resignation: the notice owed by the employee
--   8 the employee's termination for his own interest: no notice
--  11 transfer within the group: no worked notice
--  13 transfer without termination: payment the next working day
SET SQL DIALECT 3;

INSERT INTO FO_MOTIVOS_REGRAS (CODIGO, FGTS_RESCISAO, MULTA_DEPOSITOS, MULTA_SALDO, MULTA_PERCENTUAL,
    AVISO_INDENIZADO, AVISO_DO_EMPREGADO, AVISO_TRABALHADO, RUBRICA_ARTIGO_479, FERIAS_NO_AFASTAMENTO,
    PROJECAO_NO_AFASTAMENTO, AVISO_PROPORCIONAL, PAGAMENTO_NOVE_DIAS, INDENIZA_ARTIGO_9,
    AVISO_PERCENTUAL, DECIMO_PERCENTUAL, FERIAS_VENCIDAS, FERIAS_PROPORCIONAIS)
SELECT CODIGO,
    IIF(CODIGO IN (2, 3, 4, 5, 6, 14, 17, 26, 27, 33), 1, 0),
    IIF(CODIGO IN (2, 3, 5, 14, 17, 26, 27, 33), 1, 0),
    IIF(CODIGO IN (2, 3, 5, 14, 17, 26, 27, 33), 1, 0),
    CASE WHEN CODIGO IN (2, 3, 14, 17, 26) THEN 40 WHEN CODIGO IN (5, 27, 33) THEN 20 END,
    IIF(CODIGO IN (1, 6, 8, 9, 10, 11, 12, 13, 15, 16, 34), 0, 1),
    IIF(CODIGO IN (4, 7), 1, 0),
    IIF(CODIGO = 11, 0, 1),
    CASE CODIGO WHEN 3 THEN 71 WHEN 4 THEN 535 ELSE 0 END,
    IIF(CODIGO IN (4, 7), 1, 0),
    IIF(CODIGO IN (6, 7), 1, 0),
    IIF(CODIGO IN (1, 7, 8), 0, 1),
    IIF(CODIGO = 13, 0, 1),
    IIF(CODIGO IN (2, 3), 1, 0),
    IIF(CODIGO IN (5, 33), 50, 100),
    CASE CODIGO WHEN 1 THEN 0 WHEN 16 THEN 0 WHEN 5 THEN 50 ELSE 100 END,
    IIF(CODIGO = 16, 0, 1),
    CASE CODIGO WHEN 1 THEN 0 WHEN 16 THEN 0 WHEN 5 THEN 50 ELSE 100 END
FROM FO_MOTIVOS_DESLIGAMENTO;

UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '01', OFICIAL_CODIGO = 'JC2', OFICIAL_RAIS = '10',
    OFICIAL_DESCRICAO = 'Despedida por justa causa, pelo empregador' WHERE CODIGO = 1;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '02', OFICIAL_CODIGO = 'SJ2', OFICIAL_RAIS = '11',
    OFICIAL_DESCRICAO = 'Despedida sem justa causa, pelo empregador' WHERE CODIGO = 2;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '03', OFICIAL_CODIGO = 'RA2', OFICIAL_RAIS = '11',
    OFICIAL_DESCRICAO = 'Rescisão antecipada, pelo empregador, do contrato de trabalho por prazo determinado'
    WHERE CODIGO = 3;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '04', OFICIAL_CODIGO = 'RA1', OFICIAL_RAIS = '21',
    OFICIAL_DESCRICAO = 'Rescisão antecipada, pelo empregado, do contrato de trabalho por prazo indeterminado'
    WHERE CODIGO = 4;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '05', OFICIAL_CODIGO = 'CR0', OFICIAL_RAIS = '',
    OFICIAL_DESCRICAO = 'Rescisão por culpa recíproca' WHERE CODIGO = 5;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '06', OFICIAL_CODIGO = 'PD0', OFICIAL_RAIS = '12',
    OFICIAL_DESCRICAO = 'Extinção normal do contrato de trabalho por prazo determinado' WHERE CODIGO = 6;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '07', OFICIAL_CODIGO = 'SJ1', OFICIAL_RAIS = '21',
    OFICIAL_DESCRICAO = 'Rescisão contratual a pedido do empregado' WHERE CODIGO = 7;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '09', OFICIAL_CODIGO = 'FT1', OFICIAL_RAIS = '60',
    OFICIAL_DESCRICAO = 'Rescisão do contrato de trabalho por falecimento do empregado' WHERE CODIGO = 10;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '16', OFICIAL_CODIGO = 'RI2', OFICIAL_RAIS = '20',
    OFICIAL_DESCRICAO = 'Rescisão indireta' WHERE CODIGO = 17;
UPDATE FO_MOTIVOS_REGRAS SET OFICIAL_MOTIVO = '33', OFICIAL_CODIGO = 'I5', OFICIAL_RAIS = '90',
    OFICIAL_DESCRICAO = 'Rescisão por acordo entre as partes (art. 484-A da CLT)' WHERE CODIGO = 33;
