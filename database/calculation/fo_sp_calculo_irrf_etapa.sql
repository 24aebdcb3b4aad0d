-- The IRRF stage of a payroll movement (the monthly payroll, the 13th's
-- second instalment, the vacation and the termination): the income
-- tax on the base already written in IN_COD_BASE (911 in the month, 917 in
-- the 13th, already lowered by its 921 there).
--
-- IN_DEPENDENTES: the IRRF dependants the table deducts from the base (0
-- when the base already carries the deduction). IN_PENSAO_LIQ > 0: alimony
-- as that percentage of the net pay is written first (FO_SP_CALCULO_PENSAO_ALIM).
-- The net pay is the payment less its INSS and its IRRF (the base here, with
-- the dependants' deduction a 13th's base carries given back: it is a tax
-- deduction, not a discount), and the alimony paid is itself a legal
-- deduction of the IRRF base (Lei 9.250/1995 art. 4 II), so the tax depends
-- on the alimony and the alimony on the tax: the alimony is the fixed point
-- P = rate x (net before tax - IRRF(base - P)). Within one bracket this is
-- the equation the Receita gives for it (IN RFB 1.500/2014, Solução de
-- Consulta Cosit 354/2014), P = rate x (N - (t x (B - P) - k)), solved as
-- P = rate x (N - t x B + k) / (1 - rate x t), with t and k taken from the
-- bracket the base after the alimony falls in (the Receita's example takes
-- the gross's bracket, which is the same whenever the alimony does not move
-- the base to a lower one); the
-- bracket, the simplified discount, the reduction and the 10.00 floor are
-- all settled by repeating P from 0 until it no longer moves by a cent (the
-- tax moves at most 27.5 % of P's move, so each step shrinks the change by
-- that factor at least), then handed to FO_SP_CALCULO_PENSAO_ALIM as
-- the tax's marginal rate there (0 when the simplified discount wins or no
-- tax is withheld) and the deduction that makes that line pass through the
-- tax at P, so that its closed formula gives P exactly; a rate the clerk
-- typed for the tax is used as it stands.
--
-- The base stored is the base taxed. IN_COD_SALARIO > 0: the taxed base
-- (base less the 921 of the movement, "+[911] -[921]"; when the simplified
-- discount wins, the income less the discount) is written there; without
-- it, a base the simplified discount replaced becomes the income less the
-- discount in IN_COD_BASE itself (917, 918). The tax goes to
-- IN_COD_IRRF with the bracket's rate, its payment date IN_DT_PAGTO;
-- IN_HIST_DEDUCAO 1 gives it the history "(Vlr.Dedução IR: ..., Ref.: ...%)",
-- 0 "[924] x rate%".
--
-- The legal deductions the base already lost (the INSS and the alimony that
-- entered it, the alimony on the net pay written here included, and in the
-- 13th's second instalment the dependants' 921) go to FO_SP_VALOR_IRRF, so
-- that the simplified discount is compared with all of them together and
-- the monthly reduction is judged on the taxable income itself; the tax
-- row's history then says "Desc. simplificado" and "Redução" with their
-- amounts. In a termination (movement 1) the alimony row holds the month's
-- alimony and the 13th's (FO_PENSAO_13_<employee>, FO_SP_CALCULO_PENSAO_ALIM):
-- the 13th's IRRF (917) counts only its own share; a 13th revised after its
-- second instalment counts the INSS that instalment withheld as well
-- (FO_INSS_13_<employee>: the termination's 504 holds only the rest), so
-- that the simplified discount replaces the whole 13th's INSS and is not
-- taken off a base already net of it (Lei 9.250/1995 art. 4 § 2). A
-- share of the net that stands on part of that 13th only (its fraction in
-- FO_PENSAO_13_PARTE_<employee>, given by the termination: the 13th on the
-- indemnified notice left out by its alimony incidence, with its share of
-- the INSS and the IRRF) is the percentage times that fraction of the net.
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
DECLARE VARIABLE VCONTRIBUICAO MOEDA;
DECLARE VARIABLE VDED_DEP MOEDA;
DECLARE VARIABLE VLANCADO SMALLINT;
DECLARE VARIABLE VHIST VARCHAR(100);
DECLARE VARIABLE VDEDUCOES MOEDA;
DECLARE VARIABLE VSIMPLIFICADO MOEDA;
DECLARE VARIABLE VREDUCAO MOEDA;
DECLARE VARIABLE VPENSAO MOEDA;
DECLARE VARIABLE VPENSAO_ANT MOEDA;
DECLARE VARIABLE VIMPOSTO MOEDA;
DECLARE VARIABLE VPASSOS SMALLINT;
DECLARE VARIABLE VDED_PENSAO NUMERIC(18,4);
DECLARE VARIABLE VDED_LIQ MOEDA;
DECLARE VARIABLE VPENSAO_ANTES MOEDA;
DECLARE VARIABLE VPENSAO_DEPOIS MOEDA;
DECLARE VARIABLE VALIM_TIPO CHAR(1);
DECLARE VARIABLE VPERC_LIQ NUMERIC(18,6);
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
       AND ((F.P_ALIM_TIPO = 'L' AND C.PROCOD = 510)
         OR (:IN_COD_BASE = 911 AND COALESCE(E.PROIRF, 0) = 11)
         OR (:IN_COD_BASE = 917 AND (COALESCE(E.PROIRF, 0) = 12 OR (COALESCE(E.PROIRF, 0) = 11 AND :IN_MOVIMENTO = 132)))
         OR (:IN_COD_BASE = 918 AND (COALESCE(E.PROIRF, 0) = 13 OR (COALESCE(E.PROIRF, 0) = 11 AND :IN_MOVIMENTO = 5))))
     -- the employee's rows of the movement first, by their key, whatever
     -- the statistics say: with none recomputed since the table was empty
     -- the engine would walk every deduction rubric of the company instead
     PLAN JOIN (C INDEX (FO_EVENTOS_CALCULADOS_IDX4), E INDEX (PK_FO_EVENTOS), F INDEX (PK_FO_FUNCIONARIOS))
      INTO VDEDUCOES;
    IF (IN_COD_BASE = 917 AND IN_MOVIMENTO = 132) THEN
        SELECT :VDEDUCOES + COALESCE(SUM(VALOR), 0) FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
           AND MOVIMENTO = 132 AND PROCOD = 921
          INTO VDEDUCOES;
    VDEDUCOES = COALESCE(VDEDUCOES, 0);
    -- the alimony row before this step, and whether the sum above counted it
    VPENSAO_ANTES = 0;
    SELECT C.VALOR, F.P_ALIM_TIPO
      FROM FO_FUNCIONARIOS F
      LEFT JOIN FO_EVENTOS_CALCULADOS C ON C.ID_FUNCIONARIO = F.ID_FUNCIONARIO AND C.ANO = :IN_ANO
       AND C.MES = :IN_MES AND C.MOVIMENTO = :IN_MOVIMENTO AND C.PROCOD = 510
     WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
      INTO VPENSAO_ANTES, VALIM_TIPO;
    VPENSAO_ANTES = COALESCE(VPENSAO_ANTES, 0);
    -- a termination: the month's IRRF comes before any alimony of its 13th;
    -- the 13th's counts its own alimony, not the month's
    IF (IN_MOVIMENTO = 1 AND IN_COD_BASE = 911) THEN
        RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_PENSAO_13_' || :IN_ID_FUNCIONARIO, NULL);
    IF (IN_MOVIMENTO = 1 AND IN_COD_BASE = 917) THEN
        VDEDUCOES = VDEDUCOES - IIF(:VALIM_TIPO = 'L', :VPENSAO_ANTES, 0)
                  + COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FO_PENSAO_13_' || :IN_ID_FUNCIONARIO)
                                  AS NUMERIC(18,2)), 0)
                  + COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION', 'FO_INSS_13_' || :IN_ID_FUNCIONARIO)
                                  AS NUMERIC(18,2)), 0);
    VSIMPLIFICADO = 0;
    VREDUCAO = 0;
    IF (COALESCE(IN_PENSAO_LIQ, 0) > 0) THEN
    BEGIN
        VPERC_LIQ = IN_PENSAO_LIQ;
        IF (IN_MOVIMENTO = 1 AND IN_COD_BASE = 917) THEN
            VPERC_LIQ = IN_PENSAO_LIQ * COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION',
                'FO_PENSAO_13_PARTE_' || :IN_ID_FUNCIONARIO) AS NUMERIC(18,9)), 1);
        VTAXA = 0;
        VDED_PENSAO = 0;
        IF (VLANCADO = 0) THEN
        BEGIN
            VBASE = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
               AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = :IN_COD_BASE
              INTO VBASE;
            VBASE = COALESCE(VBASE, 0);
            VDED = 0;
            SELECT VALOR FROM FO_EVENTOS_CALCULADOS
             WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
               AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = 921
              INTO VDED;
            VDED = COALESCE(VDED, 0);
            -- the 13th's base carries its dependants' deduction, which the
            -- net pay does not lose
            VDED_LIQ = IIF(IN_COD_BASE = 917 AND IN_MOVIMENTO = 132, VDED, 0);
            -- the alimony is itself a legal deduction: the tax of the base it
            -- leaves, repeated until the alimony no longer moves
            VPENSAO = 0;
            VPENSAO_ANT = -1;
            VPASSOS = 0;
            WHILE (VPENSAO <> VPENSAO_ANT AND VPASSOS < 40) DO
            BEGIN
                VPENSAO_ANT = VPENSAO;
                VIMPOSTO = 0;
                VTAXA = 0;
                VSIMPLIFICADO = 0;
                SELECT OUT_VALOR, OUT_PERCENTUAL, OUT_DESCONTO_SIMPLIFICADO
                  FROM FO_SP_VALOR_IRRF(:IN_ANO, :IN_MES, :VBASE - :VPENSAO, :IN_DEPENDENTES,
                                        :VDEDUCOES + :VPENSAO)
                  INTO VIMPOSTO, VTAXA, VSIMPLIFICADO;
                VIMPOSTO = COALESCE(VIMPOSTO, 0);
                IF (VIMPOSTO <= 10) THEN
                    VIMPOSTO = 0;
                VPENSAO = MAXVALUE(CAST(VPERC_LIQ / 100 * (VBASE + VDED_LIQ - VIMPOSTO)
                                        AS NUMERIC(18,2)), 0);
                VPASSOS = VPASSOS + 1;
            END
            -- the tax as a line through the tax at the alimony found: its
            -- marginal rate, and the deduction that puts the line there
            IF (VIMPOSTO = 0 OR COALESCE(VSIMPLIFICADO, 0) > 0) THEN
                VTAXA = 0;
            VTAXA = COALESCE(VTAXA, 0);
            VDED_PENSAO = CAST(VTAXA AS NUMERIC(18,4)) / 100 * (VBASE - VDED - VPENSAO) - VIMPOSTO + VDED_LIQ;
            VSIMPLIFICADO = 0;
        END
        ELSE
            VTAXA = IN_LANC_REF;
        EXECUTE PROCEDURE FO_SP_CALCULO_PENSAO_ALIM(:IN_ID_FUNCIONARIO, :IN_DATA, :IN_MOVIMENTO, :IN_DIA, :IN_HORA,
            :IN_PENSAO_LIQ, COALESCE(:VTAXA, 0), COALESCE(:VDED_PENSAO, 0), :IN_COD_BASE);
        -- the alimony just written is one of the legal deductions too
        VPENSAO_DEPOIS = 0;
        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :IN_ANO AND MES = :IN_MES
           AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = 510
          INTO VPENSAO_DEPOIS;
        VDEDUCOES = VDEDUCOES + COALESCE(VPENSAO_DEPOIS, 0) - VPENSAO_ANTES;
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
        SELECT OUT_VALOR, OUT_PERCENTUAL, OUT_DEDUCAO, OUT_DESCONTO_SIMPLIFICADO, OUT_REDUCAO, OUT_SAL_CONTRIBUICAO
          FROM FO_SP_VALOR_IRRF(:IN_ANO, :IN_MES, :VBASE, :IN_DEPENDENTES, :VDEDUCOES)
          INTO OUT_VALOR, OUT_PERCENTUAL, VDEDUCAO, VSIMPLIFICADO, VREDUCAO, VCONTRIBUICAO;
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
            -- the simplified discount taxed the income less the discount
            IF (COALESCE(VSIMPLIFICADO, 0) > 0) THEN
                VSAL = COALESCE(VCONTRIBUICAO, VSAL);
            VDED_DEP = 0;
            IF (COALESCE(IN_DEPENDENTES, 0) > 0) THEN
                SELECT FIRST 1 COALESCE(DEDUCAO_DEP, 0) FROM IRRF_MES
                 WHERE ANO * 100 + MES <= :IN_ANO * 100 + :IN_MES
                 ORDER BY ANO DESC, MES DESC
                  INTO VDED_DEP;
            IF (VSAL > 0) THEN
                EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_SALARIO, :IN_MES,
                    :IN_ANO, 100, :VSAL, :IN_DIA, :IN_HORA, 0,
                    CASE WHEN COALESCE(:VSIMPLIFICADO, 0) > 0 THEN 'Rendimento - desc. simplificado'
                         WHEN COALESCE(:IN_DEPENDENTES, 0) * COALESCE(:VDED_DEP, 0) > 0 THEN '+[911] -[921]'
                         ELSE '+[911]' END, 0);
        END
        -- without a row of its own the base itself becomes the one taxed
        ELSE IF (COALESCE(VSIMPLIFICADO, 0) > 0 AND VCONTRIBUICAO IS NOT NULL AND VCONTRIBUICAO <> VBASE) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, :IN_COD_BASE, :IN_MES, :IN_ANO,
                0, :VCONTRIBUICAO - :VBASE, :IN_DIA, :IN_HORA, 0, ' - desc. simplificado', 0);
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
