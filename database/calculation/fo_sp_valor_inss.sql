-- INSS of a base by the table in force in the month (the latest year and
-- month not after it). No row when no table is in force. A base of 999999
-- gives the ceiling amount and ceiling salary.
--
-- A table in force from March 2020 on is progressive: each slice of the base
-- up to the last limit at its bracket's rate (the first slice from zero to
-- the first limit, each next one from the previous limit to its own), the
-- slices summed exactly and rounded to the cent once.
--
-- An older table charges the whole base at the rate of the bracket it falls
-- in (a base equal to a bracket's limit falls in that bracket); above the
-- last limit, the last limit at the last rate.
--
-- Either way the contribution salary is the base up to the last limit and
-- the rate is that of the bracket the base reaches.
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
DECLARE VARIABLE VANO_TABELA INTEGER;
DECLARE VARIABLE VMES_TABELA INTEGER;
DECLARE VARIABLE VPROGRESSIVA SMALLINT;
DECLARE VARIABLE VTETO MOEDA;
DECLARE VARIABLE VANTERIOR MOEDA;
DECLARE VARIABLE VPERCENTUAL MOEDA;
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VSOMA NUMERIC(18,6);
BEGIN
    OUT_VALOR = 0;
    OUT_SAL_CONTRIBUICAO = 0;
    OUT_PERCENTUAL = 0;
    VBASE = COALESCE(BASE, 0);

    SELECT FIRST 1 ID_INSS_MES, ANO, MES
      FROM INSS_MES
     WHERE ANO * 100 + MES <= :ANO * 100 + :MES
     ORDER BY ANO DESC, MES DESC
      INTO VID_TABELA, VANO_TABELA, VMES_TABELA;
    IF (VID_TABELA IS NULL) THEN
        EXIT;
    VPROGRESSIVA = IIF(VANO_TABELA * 100 + VMES_TABELA >= 202003, 1, 0);

    VSOMA = 0;
    VANTERIOR = 0;
    FOR SELECT TETO, PERCENTUAL
          FROM INSS_TABELA
         WHERE ID_INSS_MES = :VID_TABELA
         ORDER BY TETO, PERCENTUAL
          INTO VTETO, VPERCENTUAL
    DO
    BEGIN
        IF (VPROGRESSIVA = 1) THEN
        BEGIN
            -- the slice of this bracket: from the previous limit to this one
            -- or to the base, whichever is lower
            IF (VBASE > VANTERIOR) THEN
            BEGIN
                VSOMA = VSOMA + CAST(MINVALUE(VBASE, VTETO) - VANTERIOR AS NUMERIC(18,6)) * VPERCENTUAL / 100;
                OUT_PERCENTUAL = VPERCENTUAL;
            END
            OUT_SAL_CONTRIBUICAO = MINVALUE(VBASE, VTETO);
            VANTERIOR = VTETO;
            IF (VBASE <= VTETO) THEN
                LEAVE;
        END
        ELSE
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
    END
    IF (VPROGRESSIVA = 1) THEN
    BEGIN
        OUT_VALOR = ROUND(VSOMA, 2);
        -- a base of zero still names the first bracket's rate
        IF (OUT_PERCENTUAL = 0 AND VANTERIOR > 0) THEN
            SELECT FIRST 1 PERCENTUAL FROM INSS_TABELA WHERE ID_INSS_MES = :VID_TABELA ORDER BY TETO, PERCENTUAL
              INTO OUT_PERCENTUAL;
    END
    SUSPEND;
END^

SET TERM ; ^
