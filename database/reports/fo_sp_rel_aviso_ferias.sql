-- The rows of the vacation notice and receipt: an employee's calculated
-- vacation (movement 5) of a month with codes below 906, in code order, the
-- earnings and the net (903, 905) on the earnings side, deductions and 904
-- on the deductions side.
--   IN_ABONO 0: the vacation document: every row but the days sold (13) and
--     their third (40), with 903 and 905 lowered by those two;
--   IN_ABONO 1: the allowance document, only when there are days sold: 13,
--     40 and 903, whose value is then 13 + 40.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_REL_AVISO_FERIAS (
    IN_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_ABONO SMALLINT)
RETURNS (
    OUT_PROCOD INTEGER,
    OUT_NOME VARCHAR(60),
    OUT_REFER MOEDA,
    OUT_VLRPROV MOEDA,
    OUT_VLRDESC MOEDA)
AS
DECLARE VARIABLE VABONO MOEDA;
DECLARE VARIABLE VTIPO VARCHAR(2);
DECLARE VARIABLE VVALOR MOEDA;
BEGIN
    VABONO = 0;
    SELECT COALESCE(SUM(VALOR), 0) FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_FUNCIONARIO AND MOVIMENTO = 5 AND ANO = :IN_ANO AND MES = :IN_MES
       AND PROCOD IN (13, 40)
      INTO VABONO;
    IF (COALESCE(IN_ABONO, 0) = 1 AND VABONO = 0) THEN EXIT;

    FOR SELECT C.PROCOD, COALESCE(E.PRONOM, ''), COALESCE(C.REFERENCIA, 0), COALESCE(C.VALOR, 0), COALESCE(E.TIPO, '')
          FROM FO_EVENTOS_CALCULADOS C
          JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
          LEFT JOIN FO_EVENTOS E ON E.ID_EMPRESA = F.ID_EMPRESA AND E.PROCOD = C.PROCOD
         WHERE C.ID_FUNCIONARIO = :IN_FUNCIONARIO AND C.MOVIMENTO = 5 AND C.ANO = :IN_ANO AND C.MES = :IN_MES
           AND C.PROCOD < 906
         ORDER BY C.PROCOD
          INTO OUT_PROCOD, OUT_NOME, OUT_REFER, VVALOR, VTIPO
    DO
    BEGIN
        IF (COALESCE(IN_ABONO, 0) = 1) THEN
        BEGIN
            IF (OUT_PROCOD NOT IN (13, 40, 903)) THEN CONTINUE;
            IF (OUT_PROCOD = 903) THEN VVALOR = VABONO;
        END
        ELSE
        BEGIN
            IF (OUT_PROCOD IN (13, 40)) THEN CONTINUE;
            IF (OUT_PROCOD IN (903, 905)) THEN VVALOR = VVALOR - VABONO;
        END
        OUT_VLRPROV = 0;
        OUT_VLRDESC = 0;
        IF (OUT_PROCOD = 904 OR TRIM(VTIPO) IN ('D', 'ID')) THEN
            OUT_VLRDESC = VVALOR;
        ELSE
            OUT_VLRPROV = VVALOR;
        SUSPEND;
    END
END^

SET TERM ; ^
