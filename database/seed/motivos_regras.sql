-- The rules of every termination reason (see schema/motivos_regras.sql).
--   1 dismissal for cause: no fine, no proportional notice
--   2 dismissal without cause: FGTS of the termination with its fines
--   3 the employer ends a fixed-term contract early: as 2, article 479 (71)
--   4 the employee ends a fixed-term contract early: FGTS without fines,
--     article 479 (535), the notice owed by the employee
--   6 the fixed-term contract's end: FGTS without fines, no notice
--   7 resignation: the notice owed by the employee, no fine
--   8 the employee's termination for his own interest: no proportional
--     notice
--  11 transfer within the group: no worked notice
--  13 transfer without termination: payment the next working day
--  33 agreement: fines at 20 %
SET SQL DIALECT 3;

INSERT INTO FO_MOTIVOS_REGRAS (CODIGO, FGTS_RESCISAO, MULTA_DEPOSITOS, MULTA_SALDO, MULTA_PERCENTUAL,
    AVISO_INDENIZADO, AVISO_DO_EMPREGADO, AVISO_TRABALHADO, RUBRICA_ARTIGO_479, FERIAS_NO_AFASTAMENTO,
    PROJECAO_NO_AFASTAMENTO, AVISO_PROPORCIONAL, PAGAMENTO_NOVE_DIAS, INDENIZA_ARTIGO_9)
SELECT CODIGO,
    IIF(CODIGO IN (2, 3, 4, 6), 1, 0),
    IIF(CODIGO IN (2, 3), 1, 0),
    IIF(CODIGO IN (1, 4, 6, 7), 0, 1),
    IIF(CODIGO = 33, 20, NULL),
    IIF(CODIGO = 6, 0, 1),
    IIF(CODIGO IN (4, 7), 1, 0),
    IIF(CODIGO = 11, 0, 1),
    CASE CODIGO WHEN 3 THEN 71 WHEN 4 THEN 535 ELSE 0 END,
    IIF(CODIGO IN (4, 7), 1, 0),
    IIF(CODIGO IN (6, 7), 1, 0),
    IIF(CODIGO IN (1, 7, 8), 0, 1),
    IIF(CODIGO = 13, 0, 1),
    IIF(CODIGO IN (2, 3), 1, 0)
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
