-- Income tax withheld on a base by the table in force in the month:
-- contribution = base - deduction per dependant x dependants; the first
-- bracket whose limit is not below the contribution gives the rate and the
-- deduction; tax = contribution x rate / 100 - deduction. The last bracket
-- has no upper limit: a contribution above every limit is taxed by it. No
-- row when no table is in force; a tax of 0 or below means none.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_VALOR_IRRF (
    ANO INTEGER,
    MES INTEGER,
    BASE NUMERIC(9,2),
    DEPENDENTES INTEGER)
RETURNS (
    OUT_VALOR NUMERIC(9,2),
    OUT_SAL_CONTRIBUICAO NUMERIC(9,2),
    OUT_PERCENTUAL NUMERIC(9,2),
    OUT_DEDUCAO NUMERIC(9,2))
AS
DECLARE VARIABLE VID_TABELA INTEGER;
DECLARE VARIABLE VDEDUCAO_DEP MOEDA;
DECLARE VARIABLE VTETO MOEDA;
DECLARE VARIABLE VPERCENTUAL MOEDA;
DECLARE VARIABLE VDEDUCAO MOEDA;
BEGIN
    OUT_VALOR = -1;
    OUT_DEDUCAO = 0;
    OUT_PERCENTUAL = 0;

    SELECT FIRST 1 ID_IRRF_MES, DEDUCAO_DEP
      FROM IRRF_MES
     WHERE ANO * 100 + MES <= :ANO * 100 + :MES
     ORDER BY ANO DESC, MES DESC
      INTO VID_TABELA, VDEDUCAO_DEP;
    IF (VID_TABELA IS NULL) THEN
        EXIT;

    OUT_SAL_CONTRIBUICAO = COALESCE(BASE, 0) - COALESCE(VDEDUCAO_DEP, 0) * COALESCE(DEPENDENTES, 0);

    FOR SELECT TETO, PERCENTUAL, DEDUCAO
          FROM IRRF_TABELA
         WHERE ID_IRRF_MES = :VID_TABELA
         ORDER BY TETO, PERCENTUAL
          INTO VTETO, VPERCENTUAL, VDEDUCAO
    DO
    BEGIN
        IF (VTETO >= OUT_SAL_CONTRIBUICAO) THEN
            LEAVE;
    END
    -- Past every limit the variables hold the last bracket.
    IF (VTETO IS NOT NULL) THEN
    BEGIN
        OUT_PERCENTUAL = VPERCENTUAL;
        OUT_DEDUCAO = VDEDUCAO;
        OUT_VALOR = OUT_SAL_CONTRIBUICAO * VPERCENTUAL / 100 - VDEDUCAO;
    END
    SUSPEND;
END^

SET TERM ; ^
