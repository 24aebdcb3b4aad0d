-- Alimony (rubric 510) as IN_FUNPEN % of the net pay, where the income tax
-- of the net pay depends on the alimony itself. With B the IRRF base
-- (IN_COD_BASE: 911 in the month, 917 in the 13th, 918 in the vacation),
-- D the dependants' deduction (921), T the IRRF rate of the gross base's
-- bracket and PD that bracket's deduction:
--   alimony = N/100 x (B - T/100 x (B - D) + PD) / (1 - N x T / 10000).
-- (FO_SP_CALCULO_IRRF_ETAPA finds the alimony and hands over the rate and
-- the deduction that make this line pass through it.) With IN_BRUTO given
-- the alimony is IN_FUNPEN % of that gross amount instead.
-- The clerk's entry of 510 for the month, when there is one, is written
-- instead. The alimony then lowers the IRRF base through its incidence.
--
-- The 13th a termination pays (IN_COD_BASE 917 in the month's movement 1)
-- has its own alimony: it is added to the month's row of 510, and the
-- income-tax base it lowers is the 13th's (917), not the month's (911);
-- the amount is kept for the 13th's IRRF step in the transaction's context
-- FO_PENSAO_13_<employee>. A clerk's entry of 510 in that month stands for
-- the whole alimony: nothing is added for the 13th. A share of the net
-- that stands on part of that 13th only takes IN_FUNPEN times the fraction
-- the termination keeps in FO_PENSAO_13_PARTE_<employee> (see
-- FO_SP_CALCULO_IRRF_ETAPA).
SET TERM ^ ;

CREATE OR ALTER PROCEDURE FO_SP_CALCULO_PENSAO_ALIM (
    IN_ID_FUNCIONARIO INTEGER,
    IN_DATA DATE,
    IN_MOVIMENTO SMALLINT,
    IN_DIAS MOEDA_CALC,
    IN_HORAS MOEDA_CALC,
    IN_FUNPEN NUMERIC(15,4),
    IN_ALIQ_IR NUMERIC(15,4),
    IN_DED_PADRAO NUMERIC(15,4),
    IN_COD_BASE INTEGER = 911,
    IN_BRUTO MOEDA_CALC = NULL)
AS
DECLARE VARIABLE VMES SMALLINT;
DECLARE VARIABLE VANO SMALLINT;
DECLARE VARIABLE VLANCADO SMALLINT;
DECLARE VARIABLE VLANC_VALOR MOEDA_CALC;
DECLARE VARIABLE VLANC_REF MOEDA_CALC;
DECLARE VARIABLE VBASE MOEDA;
DECLARE VARIABLE VDEDUCAO MOEDA;
DECLARE VARIABLE VINTERNO NUMERIC(18,4);
DECLARE VARIABLE VNUMERADOR NUMERIC(18,6);
DECLARE VARIABLE VDENOMINADOR NUMERIC(18,6);
DECLARE VARIABLE VPENSAO MOEDA_CALC;
DECLARE VARIABLE VDECIMO SMALLINT;
DECLARE VARIABLE VANTES MOEDA;
DECLARE VARIABLE VREF MOEDA;
DECLARE VARIABLE VNO_IR SMALLINT;
DECLARE VARIABLE VESCRITO MOEDA;
DECLARE VARIABLE VPERC NUMERIC(18,6);
BEGIN
    VMES = EXTRACT(MONTH FROM IN_DATA);
    VANO = EXTRACT(YEAR FROM IN_DATA);

    VLANCADO = 0;
    SELECT OUT_TRUE, OUT_SALARIO, OUT_HORAMES
      FROM FO_SP_EVENTOS_LANCADOS(:IN_MOVIMENTO, 510, :IN_ID_FUNCIONARIO, :VMES, :VANO, :IN_DIAS, :IN_HORAS)
      INTO VLANCADO, VLANC_VALOR, VLANC_REF;
    VDECIMO = IIF(IN_MOVIMENTO = 1 AND COALESCE(IN_COD_BASE, 911) = 917, 1, 0);
    IF (VLANCADO = 1 AND VDECIMO = 1) THEN
        EXIT;
    IF (VLANCADO = 1) THEN
    BEGIN
        IF (VLANC_VALOR > 0) THEN
            EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 510, :VMES, :VANO,
                :VLANC_REF, :VLANC_VALOR, :IN_DIAS, :IN_HORAS, 0, '', 1);
        EXIT;
    END

    IF (IN_BRUTO IS NOT NULL) THEN
        VPENSAO = IN_BRUTO * COALESCE(IN_FUNPEN, 0) / 100;
    ELSE
    BEGIN
        VBASE = 0;
        VDEDUCAO = 0;
        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = COALESCE(:IN_COD_BASE, 911)
          INTO VBASE;
        SELECT VALOR FROM FO_EVENTOS_CALCULADOS
         WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
           AND MOVIMENTO = :IN_MOVIMENTO AND PROCOD = 921
          INTO VDEDUCAO;
        VBASE = COALESCE(VBASE, 0);
        VDEDUCAO = COALESCE(VDEDUCAO, 0);

        VPERC = COALESCE(IN_FUNPEN, 0);
        IF (VDECIMO = 1) THEN
            VPERC = VPERC * COALESCE(CAST(RDB$GET_CONTEXT('USER_TRANSACTION',
                'FO_PENSAO_13_PARTE_' || :IN_ID_FUNCIONARIO) AS NUMERIC(18,9)), 1);
        -- intermediate scales kept small so that the products stay within 18 digits
        VINTERNO = VBASE - CAST(COALESCE(IN_ALIQ_IR, 0) AS NUMERIC(18,4)) / 100 * (VBASE - VDEDUCAO)
                 + COALESCE(IN_DED_PADRAO, 0);
        VNUMERADOR = VPERC / 100 * VINTERNO;
        VDENOMINADOR = 1 - VPERC * COALESCE(IN_ALIQ_IR, 0) / 10000;
        IF (VDENOMINADOR <= 0) THEN
            EXIT;
        VPENSAO = CAST(VNUMERADOR AS NUMERIC(18,4)) / VDENOMINADOR;
    END

    IF (VPENSAO <= 0) THEN
        EXIT;
    IF (VDECIMO = 0) THEN
    BEGIN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(:IN_MOVIMENTO, :IN_ID_FUNCIONARIO, 510, :VMES, :VANO,
            IIF(:IN_BRUTO IS NULL, 0, :IN_FUNPEN), :VPENSAO, :IN_DIAS, :IN_HORAS, 0, '', 0);
        EXIT;
    END

    -- the termination's 13th: the month's row grows by the 13th's alimony
    -- (a rewrite moves the bases by the difference only)
    VANTES = 0;
    VREF = NULL;
    SELECT VALOR, REFERENCIA FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
       AND MOVIMENTO = 1 AND PROCOD = 510
      INTO VANTES, VREF;
    VANTES = COALESCE(VANTES, 0);
    EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 510, :VMES, :VANO,
        COALESCE(:VREF, IIF(:IN_BRUTO IS NULL, 0, :IN_FUNPEN)), :VANTES + :VPENSAO, :IN_DIAS, :IN_HORAS, 0, '', 0);
    VESCRITO = 0;
    SELECT VALOR FROM FO_EVENTOS_CALCULADOS
     WHERE ID_FUNCIONARIO = :IN_ID_FUNCIONARIO AND ANO = :VANO AND MES = :VMES
       AND MOVIMENTO = 1 AND PROCOD = 510
      INTO VESCRITO;
    VESCRITO = COALESCE(VESCRITO, 0) - VANTES;
    RDB$SET_CONTEXT('USER_TRANSACTION', 'FO_PENSAO_13_' || :IN_ID_FUNCIONARIO, :VESCRITO);
    -- what the write took from the month's base goes to the 13th's
    SELECT IIF(COALESCE(E.PROIRF, 0) = 11 OR F.P_ALIM_TIPO = 'L', 1, 0)
      FROM FO_FUNCIONARIOS F
      JOIN FO_EVENTOS E ON E.ID_EMPRESA = F.ID_EMPRESA AND E.PROCOD = 510
     WHERE F.ID_FUNCIONARIO = :IN_ID_FUNCIONARIO
      INTO VNO_IR;
    IF (COALESCE(VNO_IR, 0) = 1 AND VESCRITO <> 0) THEN
    BEGIN
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 911, :VMES, :VANO,
            0, :VESCRITO, :IN_DIAS, :IN_HORAS, 510, '', 0);
        EXECUTE PROCEDURE FO_SP_GRAVA_EVENTOS(1, :IN_ID_FUNCIONARIO, 917, :VMES, :VANO,
            0, -:VESCRITO, :IN_DIAS, :IN_HORAS, 510, '', 0);
    END
END^

SET TERM ; ^
