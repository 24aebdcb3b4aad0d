-- The IRRF stage of a payroll movement (the monthly payroll, the 13th's
-- second instalment, and later the vacation and termination): the income
-- tax on the base already written in IN_COD_BASE (911 in the month, 917 in
-- the 13th, already lowered by its 921 there).
--
-- IN_DEPENDENTES: the IRRF dependants the table deducts from the base (0
-- when the base already carries the deduction). IN_PENSAO_LIQ > 0: alimony
-- as that percentage of the net pay is written first (FO_SP_CALCULO_PENSAO_ALIM,
-- with the rate and bracket deduction of the gross base, or the rate the
-- clerk typed). IN_COD_SALARIO > 0: the taxed base (base less the 921 of
-- the movement) is written there ("+[911] -[921]"). The tax goes to
-- IN_COD_IRRF with the bracket's rate, its payment date IN_DT_PAGTO;
-- IN_HIST_DEDUCAO 1 gives it the history "(Vlr.Dedução IR: ..., Ref.: ...%)",
-- 0 "[924] x rate%".
--
-- The clerk's entry (IN_LANCADO 1 with IN_LANC_VALOR / IN_LANC_REF) takes
-- the place of the computed tax. A computed tax of 10.00 or less is not
-- withheld (Lei 9.430/1996, art. 67): no row, and OUT_VALOR 0.
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_IRRF_ETAPA (
    IN_MOVIMENTO SMALLINT,
    IN_ID_FUNCIONARIO INTEGER,
    IN_MES SMALLINT,
    IN_ANO SMALLINT,
    IN_DATA DATE,
    IN_COD_BASE INTEGER,
    IN_COD_SALARIO INTEGER,
    IN_COD_IRRF INTEGER,
    IN_DEPENDENTES INTEGER,
    IN_PENSAO_LIQ MOEDA,
    IN_LANCADO SMALLINT,
    IN_LANC_VALOR MOEDA_CALC,
    IN_LANC_REF MOEDA_CALC,
    IN_DT_PAGTO DATE,
    IN_HIST_DEDUCAO SMALLINT,
    IN_DIA MOEDA_CALC,
    IN_HORA MOEDA_CALC)
RETURNS (
    OUT_VALOR MOEDA_CALC,
    OUT_PERCENTUAL MOEDA_CALC)
AS
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VDED MOEDA;
DECLARE VARIABLE VTAXA MOEDA;
DECLARE VARIABLE VDEDUCAO MOEDA;
DECLARE VARIABLE VSAL MOEDA;
DECLARE VARIABLE VDED_DEP MOEDA;
DECLARE VARIABLE VLANCADO SMALLINT;
DECLARE VARIABLE VHIST VARCHAR(100);
BEGIN
    VLANCADO = IIF(COALESCE(IN_LANCADO, 0) = 1, 1, 0);
    IF (COALESCE(IN_PENSAO_LIQ, 0) > 0) THEN
    BEGIN
        VTAXA = 0;
        VDEDUCAO = 0;
        IF (VLANCADO = 0) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
               AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = :IN_COD_BASE
              INTO VBASE;
            SELECT OUT_PERCENTUAL, OUT_DEDUCAO FROM FO_SP_VALOR_IRRF(:IN_ANO, :IN_MES, :VBASE, :IN_DEPENDENTES)
              INTO VTAXA, VDEDUCAO;
        END
        ELSE
            VTAXA = IN_LANC_REF;
        EXECUTE PROCEDURE FO_SP_CALCULO_PENSAO_ALIM(:IN_ID_FUNCIONARIO, :IN_DATA, :IN_MOVIMENTO, :IN_DIA, :IN_HORA,
            :IN_PENSAO_LIQ, COALESCE(:VTAXA, 0), COALESCE(:VDEDUCAO, 0));
    END

    OUT_VALOR = COALESCE(IN_LANC_VALOR, 0);
    OUT_PERCENTUAL = COALESCE(IN_LANC_REF, 0);
    VDEDUCAO = 0;
    IF (VLANCADO = 0) THEN
    BEGIN
        VBASE = 0;
        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
           AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = :IN_COD_BASE
          INTO VBASE;
        VBASE = COALESCE(VBASE, 0);
        OUT_VALOR = -1;
        OUT_PERCENTUAL = 0;
        SELECT OUT_VALOR, OUT_PERCENTUAL, OUT_DEDUCAO FROM FO_SP_VALOR_IRRF(:IN_ANO, :IN_MES, :VBASE, :IN_DEPENDENTES)
          INTO OUT_VALOR, OUT_PERCENTUAL, VDEDUCAO;
        OUT_VALOR = COALESCE(OUT_VALOR, -1);
        IF (OUT_VALOR > 0 AND OUT_VALOR <= 10) THEN
            OUT_VALOR = 0;
        OUT_PERCENTUAL = COALESCE(OUT_PERCENTUAL, 0);
        VDEDUCAO = COALESCE(VDEDUCAO, 0);
        IF (COALESCE(IN_COD_SALARIO, 0) > 0) THEN
        BEGIN
            VDED = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
               AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = 921
              INTO VDED;
            VSAL = VBASE - COALESCE(VDED, 0);
            VDED_DEP = 0;
            IF (COALESCE(IN_DEPENDENTES, 0) > 0) THEN
                SELECT FIRST 1 COALESCE(DEDUCAO_DEP, 0) FROM IRRF_MES
                 WHERE ANO * 100 + MES <= :IN_ANO * 100 + :IN_MES
                 ORDER BY ANO DESC, MES DESC
                  INTO VDED_DEP;
            IF (VSAL > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_SALARIO, :IN_MES,
                    :IN_ANO, 100, :VSAL, :IN_DIA, :IN_HORA, 0,
                    IIF(COALESCE(:IN_DEPENDENTES, 0) * COALESCE(:VDED_DEP, 0) > 0, '+[911] -[921]', '+[911]'), 0);
        END
    END
    IF (OUT_VALOR > 0) THEN
    BEGIN
        IF (COALESCE(IN_HIST_DEDUCAO, 0) = 1) THEN
            VHIST = '(Vlr.Dedução IR: ' || CAST(:VDEDUCAO AS NUMERIC(15,2)) || ', Ref.: '
                 || CAST(:OUT_PERCENTUAL AS NUMERIC(15,2)) || '%)';
        ELSE
            VHIST = '[924] x ' || CAST(:OUT_PERCENTUAL AS NUMERIC(15,2)) || '%';
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_IRRF, :IN_MES, :IN_ANO,
            :OUT_PERCENTUAL, :OUT_VALOR, :IN_DIA, :IN_HORA, IIF(:IN_HIST_DEDUCAO = 1, :IN_COD_BASE, 0),
            :VHIST, :VLANCADO);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_IRRF, :IN_MES,
            :IN_ANO, :IN_DT_PAGTO);
    END
END^

SET TERM ; ^
