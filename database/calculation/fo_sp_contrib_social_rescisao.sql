-- The employer's social contribution of LC 110/2001 art. 1 on a termination
-- of an employee's month (movement 1): 10 % of the contract's FGTS deposits
-- (the balance the clerk gave and the termination's own deposits 35, 36,
-- 44 and 47), rounded to the cent once, for a dismissal without cause (the
-- reasons whose fine is the 40 % of Lei 8.036/1990 art. 18 § 1) with a
-- departure before 01/01/2020, when Lei 13.932/2019 art. 12 ended it.
-- It is no fine of the employee: the termination's fines leave it out and
-- the FGTS guide adds it to what the employer collects. One row, zeros when
-- none is due or the month holds no termination.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CONTRIB_SOCIAL_RESCISAO (
    IN_ID_FUNCIONARIO INTEGER,
    IN_ANO SMALLINT,
    IN_MES SMALLINT)
RETURNS (
    OUT_BASE MOEDA,
    OUT_VALOR MOEDA)
AS
DECLARE VARIABLE VSALDO MOEDA;
DECLARE VARIABLE VDEVIDA SMALLINT;
BEGIN
    OUT_BASE = 0;
    OUT_VALOR = 0;
    VSALDO = NULL;
    VDEVIDA = 0;
    SELECT FIRST 1 COALESCE(R.SALDO_FGTS, 0), IIF(M.MULTA_PERCENTUAL = 40, 1, 0)
      FROM FO_FUNCIONARIOS_RESC R
      LEFT JOIN FO_MOTIVOS_REGRAS M ON M.CODIGO = R.MOTIVO
     WHERE R.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND COALESCE(R.COMPLEMENTAR, 0) = 0
       AND EXTRACT(YEAR FROM R.DT_AFASTAMENTO) = :IN_ANO AND EXTRACT(MONTH FROM R.DT_AFASTAMENTO) = :IN_MES
       AND R.DT_AFASTAMENTO < DATE '2020-01-01'
     ORDER BY R.ID_RESCISAO DESC
      INTO VSALDO, VDEVIDA;
    IF (VSALDO IS NOT NULL AND VDEVIDA = 1) THEN
    BEGIN
        SELECT :VSALDO + COALESCE(SUM(VALOR), 0) FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES AND MOVIMENTO = 1
           AND PROCOD IN (35, 36, 44, 47)
          INTO OUT_BASE;
        OUT_VALOR = ROUND(OUT_BASE * 10 / 100.00, 2);
    END
    SUSPEND;
END^

SET TERM ; ^
