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
-- The legal deductions the base already lost (the INSS and the alimony that
-- entered it, and in the 13th's second instalment the dependants' 921) go
-- to FO_SP_VALOR_IRRF, so that the simplified discount and the monthly
-- reduction are judged on the taxable income itself; the tax row's history
-- then says "Desc. simplificado" and "Redução" with their amounts.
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
DECLARE VARIABLE VDEDUCOES MOEDA;
DECLARE VARIABLE VSIMPLIFICADO MOEDA;
DECLARE VARIABLE VREDUCAO MOEDA;
BEGIN
    VLANCADO = IIF(COALESCE(IN_LANCADO, 0) = 1, 1, 0);
    -- the INSS and alimony rows that entered this base by their incidence
    -- (as FO_SP_GRAVA_BASE spreads them)
    SELECT COALESCE(SUM(C.VALOR), 0)
      FROM FO_EVENTOS_CALCULADOS C
      JOIN FO_EVENTOS E ON E.ID_FO_EVENTOS = C.ID_FO_EVENTOS
      JOIN FO_FUNCIONARIOS F ON F.ID_FUNCIONARIO = C.ID_FUNCIONARIO
     WHERE C.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND C.ANO = :IN_ANO AND C.MES = :IN_MES
       AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD IN (501, 504, 510) AND E.TIPO = 'D'
       AND ((:IN_COD_BASE = 911 AND (COALESCE(E.PROIRF, 0) = 11 OR (F.P_ALIM_TIPO = 'L' AND C.PROCOD = 510)))
         OR (:IN_COD_BASE = 917 AND (COALESCE(E.PROIRF, 0) = 12 OR (COALESCE(E.PROIRF, 0) = 11 AND :IN_MOVIMENTO = 132)))
         OR (:IN_COD_BASE = 918 AND (COALESCE(E.PROIRF, 0) = 13 OR (COALESCE(E.PROIRF, 0) = 11 AND :IN_MOVIMENTO = 5))))
      INTO VDEDUCOES;
    IF (IN_COD_BASE = 917 AND IN_MOVIMENTO = 132) THEN
        SELECT :VDEDUCOES + COALESCE(SUM(VALOR), 0) FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
           AND MOVIMENTO = 132 AND PROCOD = 921
          INTO VDEDUCOES;
    VDEDUCOES = COALESCE(VDEDUCOES, 0);
    VSIMPLIFICADO = 0;
    VREDUCAO = 0;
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
            -- the alimony is itself a legal deduction: its rate and bracket
            -- deduction are those of the legal deductions
            SELECT OUT_PERCENTUAL, OUT_DEDUCAO FROM FO_SP_VALOR_IRRF(:IN_ANO, :IN_MES, :VBASE, :IN_DEPENDENTES, NULL)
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
        SELECT OUT_VALOR, OUT_PERCENTUAL, OUT_DEDUCAO, OUT_DESCONTO_SIMPLIFICADO, OUT_REDUCAO
          FROM FO_SP_VALOR_IRRF(:IN_ANO, :IN_MES, :VBASE, :IN_DEPENDENTES, :VDEDUCOES)
          INTO OUT_VALOR, OUT_PERCENTUAL, VDEDUCAO, VSIMPLIFICADO, VREDUCAO;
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
        IF (COALESCE(VSIMPLIFICADO, 0) > 0) THEN
            VHIST = VHIST || ' Desc. simplificado: ' || CAST(:VSIMPLIFICADO AS NUMERIC(15,2));
        IF (COALESCE(VREDUCAO, 0) > 0) THEN
            VHIST = VHIST || ' Redução: ' || CAST(:VREDUCAO AS NUMERIC(15,2));
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_IRRF, :IN_MES, :IN_ANO,
            :OUT_PERCENTUAL, :OUT_VALOR, :IN_DIA, :IN_HORA, IIF(:IN_HIST_DEDUCAO = 1, :IN_COD_BASE, 0),
            :VHIST, :VLANCADO);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS_DTPAGTO(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_IRRF, :IN_MES,
            :IN_ANO, :IN_DT_PAGTO);
    END
END^

SET TERM ; ^
