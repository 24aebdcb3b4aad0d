-- INSS of a base by the table in force in the month (the latest year and
-- month not after it): the whole base at the rate of the bracket it falls
-- in (a base equal to a bracket's limit falls in that bracket); above the
-- last limit, the last limit at the last rate. No row when no table is in
-- force. A base of 999999 gives the ceiling amount and ceiling salary.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_VALOR_INSS (
    ANO INTEGER,
    MES INTEGER,
    BASE NUMERIC(9,2))
RETURNS (
    OUT_VALOR NUMERIC(9,2),
    OUT_SAL_CONTRIBUICAO NUMERIC(9,2),
    OUT_PERCENTUAL NUMERIC(9,2))
AS
DECLARE VARIABLE VID_TABELA INTEGER;
DECLARE VARIABLE VTETO MOEDA;
DECLARE VARIABLE VPERCENTUAL MOEDA;
DECLARE VARIABLE VBASE MOEDA;
BEGIN
    OUT_VALOR = 0;
    OUT_SAL_CONTRIBUICAO = 0;
    OUT_PERCENTUAL = 0;
    VBASE = COALESCE(BASE, 0);

    SELECT FIRST 1 ID_INSS_MES
      FROM INSS_MES
     WHERE ANO * 100 + MES <= :ANO * 100 + :MES
     ORDER BY ANO DESC, MES DESC
      INTO VID_TABELA;
    IF (VID_TABELA IS NULL) THEN
        EXIT;

    FOR SELECT TETO, PERCENTUAL
          FROM INSS_TABELA
         WHERE ID_INSS_MES = :VID_TABELA
         ORDER BY TETO, PERCENTUAL
          INTO VTETO, VPERCENTUAL
    DO
    BEGIN
        IF (VBASE <= VTETO) THEN
        BEGIN
            OUT_VALOR = VBASE * VPERCENTUAL / 100;
            OUT_SAL_CONTRIBUICAO = VBASE;
            OUT_PERCENTUAL = VPERCENTUAL;
            LEAVE;
        END
        OUT_VALOR = VTETO * VPERCENTUAL / 100;
        OUT_SAL_CONTRIBUICAO = VTETO;
        OUT_PERCENTUAL = VPERCENTUAL;
    END
    SUSPEND;
END^

SET TERM ; ^
