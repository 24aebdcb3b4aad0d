-- Income tax withheld on a base by the table in force in the month.
--
-- BASE is the taxable income less the legal deductions already taken from
-- it (DEDUCOES: the employee's INSS and alimony; zero when the base holds
-- none), so that BASE + DEDUCOES is the taxable income itself.
--
-- Legal deductions: contribution = base - deduction per dependant x
-- dependants; the first bracket whose limit is not below the contribution
-- gives the rate and the deduction; tax = contribution x rate / 100 -
-- deduction. The last bracket has no upper limit: a contribution above every
-- limit is taxed by it.
--
-- A table with a simplified discount (DESCONTO_SIMPLIFICADO) also taxes the
-- taxable income less that discount in place of every legal deduction, and
-- the lower of the two taxes is withheld (the legal one on a tie);
-- OUT_DESCONTO_SIMPLIFICADO then names the discount, and the contribution,
-- rate and deduction are the simplified ones. DEDUCOES NULL asks for the
-- legal deductions alone.
--
-- A table with a monthly reduction lowers the tax by it, judged on the
-- taxable income: up to REDUCAO_ISENTO_ATE the whole tax; up to
-- REDUCAO_LIMITE by REDUCAO_PARCELA - REDUCAO_PERCENTUAL % of the income,
-- never below zero nor above the tax; above it nothing. OUT_REDUCAO is the
-- reduction, OUT_VALOR the tax after it.
--
-- No row when no table is in force; a tax of 0 or below means none.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_VALOR_IRRF (
    ANO INTEGER,
    MES INTEGER,
    BASE NUMERIC(9,2),
    DEPENDENTES INTEGER,
    DEDUCOES NUMERIC(9,2) = 0)
RETURNS (
    OUT_VALOR NUMERIC(9,2),
    OUT_SAL_CONTRIBUICAO NUMERIC(9,2),
    OUT_PERCENTUAL NUMERIC(9,2),
    OUT_DEDUCAO NUMERIC(9,2),
    OUT_DESCONTO_SIMPLIFICADO NUMERIC(9,2),
    OUT_REDUCAO NUMERIC(9,2))
AS
    -- The tax of a contribution by the table's brackets, unrounded, with the
    -- bracket's rate and deduction; NULL rate when the table has no bracket.
    DECLARE PROCEDURE PELA_TABELA (IN_ID INTEGER, IN_CONTRIBUICAO NUMERIC(18,2))
    RETURNS (O_IMPOSTO NUMERIC(18,6), O_PERCENTUAL NUMERIC(9,2), O_DEDUCAO NUMERIC(9,2))
    AS
    DECLARE VARIABLE VTETO MOEDA;
    DECLARE VARIABLE VPERCENTUAL MOEDA;
    DECLARE VARIABLE VDEDUCAO MOEDA;
    BEGIN
        FOR SELECT TETO, PERCENTUAL, DEDUCAO
              FROM IRRF_TABELA
             WHERE ID_IRRF_MES = :IN_ID
             ORDER BY TETO, PERCENTUAL
              INTO VTETO, VPERCENTUAL, VDEDUCAO
        DO
        BEGIN
            IF (VTETO >= IN_CONTRIBUICAO) THEN
                LEAVE;
        END
        -- Past every limit the variables hold the last bracket.
        IF (VTETO IS NOT NULL) THEN
        BEGIN
            O_PERCENTUAL = VPERCENTUAL;
            O_DEDUCAO = VDEDUCAO;
            O_IMPOSTO = CAST(IN_CONTRIBUICAO AS NUMERIC(18,6)) * VPERCENTUAL / 100 - VDEDUCAO;
        END
        SUSPEND;
    END

DECLARE VARIABLE VID_TABELA INTEGER;
DECLARE VARIABLE VDEDUCAO_DEP MOEDA;
DECLARE VARIABLE VSIMPLIFICADO MOEDA;
DECLARE VARIABLE VISENTO_ATE MOEDA;
DECLARE VARIABLE VLIMITE MOEDA;
DECLARE VARIABLE VPARCELA MOEDA;
DECLARE VARIABLE VFATOR MOEDA_CALC;
DECLARE VARIABLE VRENDIMENTO NUMERIC(18,2);
DECLARE VARIABLE VIMPOSTO NUMERIC(18,6);
DECLARE VARIABLE VPERCENTUAL NUMERIC(9,2);
DECLARE VARIABLE VDEDUCAO NUMERIC(9,2);
DECLARE VARIABLE VIMPOSTO_S NUMERIC(18,6);
DECLARE VARIABLE VPERCENTUAL_S NUMERIC(9,2);
DECLARE VARIABLE VDEDUCAO_S NUMERIC(9,2);
DECLARE VARIABLE VREDUCAO NUMERIC(18,6);
BEGIN
    OUT_VALOR = -1;
    OUT_DEDUCAO = 0;
    OUT_PERCENTUAL = 0;
    OUT_DESCONTO_SIMPLIFICADO = 0;
    OUT_REDUCAO = 0;

    SELECT FIRST 1 ID_IRRF_MES, DEDUCAO_DEP, DESCONTO_SIMPLIFICADO, REDUCAO_ISENTO_ATE, REDUCAO_LIMITE,
           REDUCAO_PARCELA, REDUCAO_PERCENTUAL
      FROM IRRF_MES
     WHERE ANO * 100 + MES <= :ANO * 100 + :MES
     ORDER BY ANO DESC, MES DESC
      INTO VID_TABELA, VDEDUCAO_DEP, VSIMPLIFICADO, VISENTO_ATE, VLIMITE, VPARCELA, VFATOR;
    IF (VID_TABELA IS NULL) THEN
        EXIT;

    VRENDIMENTO = COALESCE(BASE, 0) + COALESCE(DEDUCOES, 0);
    OUT_SAL_CONTRIBUICAO = COALESCE(BASE, 0) - COALESCE(VDEDUCAO_DEP, 0) * COALESCE(DEPENDENTES, 0);
    SELECT O_IMPOSTO, O_PERCENTUAL, O_DEDUCAO FROM PELA_TABELA(:VID_TABELA, :OUT_SAL_CONTRIBUICAO)
      INTO VIMPOSTO, VPERCENTUAL, VDEDUCAO;
    IF (VPERCENTUAL IS NULL) THEN
    BEGIN
        SUSPEND;
        EXIT;
    END

    IF (COALESCE(VSIMPLIFICADO, 0) > 0 AND DEDUCOES IS NOT NULL) THEN
    BEGIN
        SELECT O_IMPOSTO, O_PERCENTUAL, O_DEDUCAO FROM PELA_TABELA(:VID_TABELA, :VRENDIMENTO - :VSIMPLIFICADO)
          INTO VIMPOSTO_S, VPERCENTUAL_S, VDEDUCAO_S;
        IF (VIMPOSTO_S < VIMPOSTO AND VIMPOSTO > 0) THEN
        BEGIN
            VIMPOSTO = VIMPOSTO_S;
            VPERCENTUAL = VPERCENTUAL_S;
            VDEDUCAO = VDEDUCAO_S;
            OUT_SAL_CONTRIBUICAO = VRENDIMENTO - VSIMPLIFICADO;
            OUT_DESCONTO_SIMPLIFICADO = VSIMPLIFICADO;
        END
    END
    OUT_PERCENTUAL = VPERCENTUAL;
    OUT_DEDUCAO = VDEDUCAO;

    VREDUCAO = 0;
    IF (VISENTO_ATE IS NOT NULL AND VIMPOSTO > 0) THEN
    BEGIN
        IF (VRENDIMENTO <= VISENTO_ATE) THEN
            VREDUCAO = VIMPOSTO;
        ELSE IF (VRENDIMENTO <= COALESCE(VLIMITE, 0)) THEN
            VREDUCAO = MINVALUE(MAXVALUE(COALESCE(VPARCELA, 0) - VRENDIMENTO * COALESCE(VFATOR, 0) / 100, 0), VIMPOSTO);
    END
    OUT_REDUCAO = ROUND(VREDUCAO, 2);
    OUT_VALOR = ROUND(VIMPOSTO - VREDUCAO, 2);
    SUSPEND;
END^

SET TERM ; ^
